/*
 * Keeps the state of a list row and draws the kind that shows a line of text. An item has no size
 * until Update or the setters give it one. For BStringItem, Update stores the height and the font
 * and sets fWidthPending; the first Width after that measures the text through _MeasureWidth and
 * keeps the result. Archiving saves the level and flags but not the size, so a restored item needs
 * Update too.
 */
#include <ListItem.h>

#include <Message.h>
#include <View.h>

#include "ArchiveFields.h"
#include "ControlLook.h"
#include "SharedFont.h"

#include <cmath>

namespace {

constexpr rgb_color kDisabledText = {128, 128, 128, 255};

// Rounded up to a whole number: 9.3 + 2.5 + 0.4 is 12.2 and gives 13.
float LineHeight(const BFont* font)
{
	font_height height;
	font->GetHeight(&height);
	return std::ceil(height.ascent + height.descent + height.leading);
}

}  // namespace

BListItem::BListItem(uint32 outlineLevel, bool expanded)
	: fWidth(0),
	  fHeight(0),
	  fLevel(outlineLevel),
	  fSelected(false),
	  fEnabled(true),
	  fExpanded(expanded),
	  fWidthPending(false)
{
}

BListItem::~BListItem() = default;

float BListItem::Height() const
{
	return fHeight;
}

// Const to its callers, yet it fills in the mutable width when a measurement is still due.
float BListItem::Width() const
{
	if (fWidthPending) {
		fWidth = _MeasureWidth();
		fWidthPending = false;
	}
	return fWidth;
}

void BListItem::SetHeight(float height)
{
	fHeight = height;
}

void BListItem::SetWidth(float width)
{
	fWidth = width;
	// A width set by hand replaces the measurement put off, which would otherwise overwrite it at
	// the next Width.
	fWidthPending = false;
}

float BListItem::_MeasureWidth() const
{
	return fWidth;
}

bool BListItem::IsSelected() const
{
	return fSelected;
}

void BListItem::Select()
{
	fSelected = true;
}

void BListItem::Deselect()
{
	fSelected = false;
}

void BListItem::SetEnabled(bool enabled)
{
	fEnabled = enabled;
}

bool BListItem::IsEnabled() const
{
	return fEnabled;
}

bool BListItem::IsExpanded() const
{
	return fExpanded;
}

void BListItem::SetExpanded(bool expanded)
{
	fExpanded = expanded;
}

uint32 BListItem::OutlineLevel() const
{
	return fLevel;
}

void BListItem::SetOutlineLevel(uint32 level)
{
	fLevel = level;
}

// A null owner or font leaves the size that depends on it unchanged.
void BListItem::Update(BView* owner, const BFont* font)
{
	if (owner != nullptr)
		fWidth = owner->Bounds().Width();
	if (font != nullptr)
		fHeight = LineHeight(font);
}

// fHasText tells a null text from an empty one, so that Text can give null back.
BStringItem::BStringItem(const char* text, uint32 outlineLevel, bool expanded)
	: BListItem(outlineLevel, expanded),
	  fText(text != nullptr ? text : ""),
	  fHasText(text != nullptr)
{
}

BStringItem::~BStringItem() = default;

// The owner must not be null. Its colours and drawing mode are put back by PopState.
void BStringItem::DrawItem(BView* owner, BRect frame, bool complete)
{
	owner->PushState();
	owner->SetDrawingMode(B_OP_COPY);
	if (IsSelected()) {
		const uint32 flags = owner->IsFocus() ? BPrivate::ControlLook::kFocused : 0;
		BPrivate::CurrentLook().DrawListHighlight(owner, frame, flags);
	} else if (complete) {
		owner->FillRect(frame, B_SOLID_LOW);
	}
	if (!fText.empty()) {
		font_height height;
		owner->GetFontHeight(&height);
		// Centres ascent and descent in the row: a frame from 0 to 15 with ascent 11 and descent 3
		// gives (0 + 15 + 1 + 11 - 3) / 2 = 12.
		const float baseline
			= std::round((frame.top + frame.bottom + 1 + height.ascent - height.descent) / 2);
		if (!IsEnabled())
			owner->SetHighColor(kDisabledText);
		// Keeps the ground or highlight just drawn visible around the letters.
		owner->SetDrawingMode(B_OP_OVER);
		owner->DrawString(fText.c_str(), BPoint(frame.left + owner->StringWidth(" "), baseline));
	}
	owner->PopState();
}

void BStringItem::SetText(const char* text)
{
	// The width stays what Update made it, of the text it had.
	Width();
	fHasText = text != nullptr;
	fText = text != nullptr ? text : "";
}

const char* BStringItem::Text() const
{
	return fHasText ? fText.c_str() : nullptr;
}

void BStringItem::Update(BView*, const BFont* font)
{
	if (font == nullptr)
		return;
	fWidthFont = BPrivate::SharedFont(*font);
	fWidthPending = true;
	SetHeight(LineHeight(font));
}

// Moves the font out, so it can run once per Update; Width's flag sees to that. A text 40.2 wide
// with spaces of 3.5 gives 47.2, rounded up to 48.
float BStringItem::_MeasureWidth() const
{
	const std::shared_ptr<const BFont> font = std::move(fWidthFont);
	return std::ceil(font->StringWidth(fText.c_str()) + 2 * font->StringWidth(" "));
}

BListItem::BListItem(BMessage* archive)
	: BArchivable(archive),
	  fWidth(0),
	  fHeight(0),
	  fLevel(uint32(BPrivate::ArchiveFields(archive).GetInt32("_li_outline_level", 0))),
	  fSelected(BPrivate::ArchiveFields(archive).GetBool("_sel", false)),
	  fEnabled(!BPrivate::ArchiveFields(archive).GetBool("_disable", false)),
	  fExpanded(BPrivate::ArchiveFields(archive).GetBool("_li_expanded", true)),
	  fWidthPending(false)
{
}

// Each field is added only if all before it succeeded, so the first error is returned. "_sel" and
// "_disable" are left out when they match what the constructor assumes.
status_t BListItem::Archive(BMessage* into, bool deep) const
{
	status_t status = BArchivable::Archive(into, deep);
	if (status == B_OK && fSelected)
		status = into->AddBool("_sel", true);
	if (status == B_OK && !fEnabled)
		status = into->AddBool("_disable", true);
	if (status == B_OK)
		status = into->AddBool("_li_expanded", fExpanded);
	if (status == B_OK)
		status = into->AddInt32("_li_outline_level", int32(fLevel));
	return status;
}

BStringItem::BStringItem(BMessage* archive)
	: BListItem(archive),
	  fText(BPrivate::ArchiveFields(archive).GetString("_label", "")),
	  fHasText(BPrivate::ArchiveFields(archive).HasString("_label"))
{
}

status_t BStringItem::Archive(BMessage* into, bool deep) const
{
	status_t status = BListItem::Archive(into, deep);
	if (status == B_OK && fHasText)
		status = into->AddString("_label", fText.c_str());
	return status;
}

BArchivable* BStringItem::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BStringItem") ? new BStringItem(archive) : nullptr;
}
