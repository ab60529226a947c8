/*
 * Shows one line of text above a progress bar and keeps the value, the maximum and the four
 * strings behind them. Update adds its delta and goes through SetTo, which clamps the result, and
 * the two messages end in Update and Reset, so a value sent by message is held to the same range
 * as a direct call. The setters store their field and invalidate the view; Draw then works out the
 * layout afresh. _LineHeight puts the bar below the text and also counts in the preferred height.
 */
#include <StatusBar.h>

#include <Message.h>

#include "ArchiveFields.h"
#include "ControlLook.h"
#include "TruncatedText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr rgb_color kDefaultBarColor = {50, 150, 255, 255};
constexpr float kDefaultBarHeight = 16;

// The two texts of a side, a space between them when both are there.
std::string Joined(const std::string& first, const std::string& second)
{
	// With one text empty the result is the other alone, so no stray space adds to the measured
	// width.
	if (first.empty() || second.empty())
		return first + second;
	return first + " " + second;
}

}  // namespace

BStatusBar::BStatusBar(BRect frame, const char* name, const char* label, const char* trailingLabel)
	: BView(frame, name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW),
	  fLabel(label != nullptr ? label : ""),
	  fTrailingLabel(trailingLabel != nullptr ? trailingLabel : ""),
	  fMax(100),
	  fCurrent(0),
	  fBarHeight(kDefaultBarHeight),
	  fBarColor(kDefaultBarColor)
{
}

BStatusBar::~BStatusBar() = default;

void BStatusBar::AttachedToWindow()
{
	const rgb_color back
		= Parent() != nullptr ? Parent()->ViewColor() : ui_color(B_PANEL_BACKGROUND_COLOR);
	SetViewColor(back);
	// A transparent parent colour is passed on as the view colour, but the low colour then falls
	// back to the panel's, as text is blended against it.
	SetLowColor(back != B_TRANSPARENT_COLOR ? back : ui_color(B_PANEL_BACKGROUND_COLOR));
	BView::AttachedToWindow();
}

void BStatusBar::MessageReceived(BMessage* message)
{
	// Both stay null when the message lacks the field. Update then keeps the text it has, while
	// Reset empties the label.
	const char* text = nullptr;
	const char* trailing = nullptr;
	switch (message->what) {
		case B_UPDATE_STATUS_BAR: {
			float delta = 0;
			message->FindFloat("delta", &delta);
			message->FindString("text", &text);
			message->FindString("trailing_text", &trailing);
			Update(delta, text, trailing);
			return;
		}
		case B_RESET_STATUS_BAR:
			message->FindString("label", &text);
			message->FindString("trailing_label", &trailing);
			Reset(text, trailing);
			return;
	}
	BView::MessageReceived(message);
}

void BStatusBar::Draw(BRect)
{
	const BPrivate::ControlLook& look = BPrivate::CurrentLook();
	const BRect bounds = Bounds();
	const BRect textRow(bounds.left, bounds.top, bounds.right, bounds.top + _LineHeight() - 1);
	const std::string left = Joined(fLabel, fText);
	const std::string right = Joined(fTrailingText, fTrailingLabel);
	// The trailing side is shown whole; the other is cut short where the
	// two would meet.
	if (!right.empty())
		look.DrawLabel(this, right.c_str(), textRow, 0, B_ALIGN_RIGHT);
	// A BRect's width is one less than the pixels it covers, hence the 1. With 200 pixels, a right
	// side 50 wide and a space of 4, the left side gets 146; with no right side it gets all 200.
	const float room
		= textRow.Width() + 1 - (right.empty() ? 0 : StringWidth(right.c_str()) + StringWidth(" "));
	const std::string shown = BPrivate::TruncatedText(*this, left, room);
	if (!shown.empty())
		look.DrawLabel(this, shown.c_str(), textRow, 0);
	// A maximum of 0 would divide by zero, so it shows an empty bar instead. A value of 30 out of
	// 120 gives 0.25.
	const float fraction = fMax > 0 ? std::clamp(fCurrent / fMax, 0.0f, 1.0f) : 0;
	look.DrawStatusBar(this, _BarFrame(), fraction, fBarColor, 0);
}

void BStatusBar::GetPreferredSize(float* width, float* height)
{
	if (width != nullptr) {
		// The present width is the least that is asked for, so resizing to the preferred size does
		// not shorten the bar.
		const float text = StringWidth(Joined(fLabel, fText).c_str()) + StringWidth(" ")
			+ StringWidth(Joined(fTrailingText, fTrailingLabel).c_str());
		*width = std::ceil(std::max(text, Bounds().Width()));
	}
	// A line of 14 and a bar of 16 cover 30 pixel rows, which is a height of 29.
	if (height != nullptr)
		*height = _LineHeight() + fBarHeight - 1;
}

void BStatusBar::SetBarColor(rgb_color color)
{
	fBarColor = color;
	Invalidate();
}

rgb_color BStatusBar::BarColor() const
{
	return fBarColor;
}

void BStatusBar::SetBarHeight(float height)
{
	// One row at least, so that the bottom _BarFrame computes is not above its top.
	fBarHeight = std::max(height, 1.0f);
	Invalidate();
}

float BStatusBar::BarHeight() const
{
	return fBarHeight;
}

void BStatusBar::SetText(const char* string)
{
	fText = string != nullptr ? string : "";
	Invalidate();
}

const char* BStatusBar::Text() const
{
	return fText.c_str();
}

void BStatusBar::SetTrailingText(const char* string)
{
	fTrailingText = string != nullptr ? string : "";
	Invalidate();
}

const char* BStatusBar::TrailingText() const
{
	return fTrailingText.c_str();
}

void BStatusBar::SetMaxValue(float max)
{
	// A negative maximum becomes 0, because SetTo clamps between 0 and fMax and needs the two in
	// order. Lowering the maximum takes the value down too: 80 of 100 becomes 50 of 50.
	fMax = std::max(max, 0.0f);
	fCurrent = std::min(fCurrent, fMax);
	Invalidate();
}

float BStatusBar::MaxValue() const
{
	return fMax;
}

void BStatusBar::Update(float delta, const char* text, const char* trailingText)
{
	SetTo(fCurrent + delta, text, trailingText);
}

void BStatusBar::Reset(const char* label, const char* trailingLabel)
{
	fLabel = label != nullptr ? label : "";
	fTrailingLabel = trailingLabel != nullptr ? trailingLabel : "";
	fText.clear();
	fTrailingText.clear();
	fCurrent = 0;
	fMax = 100;
	Invalidate();
}

void BStatusBar::SetTo(float value, const char* text, const char* trailingText)
{
	// With a maximum of 100, a value of 95 and a delta of 10 end at 100; a negative delta stops at
	// 0.
	fCurrent = std::clamp(value, 0.0f, fMax);
	// Null keeps the text as it is; an empty string clears it.
	if (text != nullptr)
		fText = text;
	if (trailingText != nullptr)
		fTrailingText = trailingText;
	Invalidate();
}

float BStatusBar::CurrentValue() const
{
	return fCurrent;
}

const char* BStatusBar::Label() const
{
	return fLabel.c_str();
}

const char* BStatusBar::TrailingLabel() const
{
	return fTrailingLabel.c_str();
}

float BStatusBar::_LineHeight() const
{
	font_height height;
	GetFontHeight(&height);
	return std::ceil(height.ascent + height.descent + height.leading);
}

BRect BStatusBar::_BarFrame() const
{
	const BRect bounds = Bounds();
	const float top = bounds.top + _LineHeight();
	return BRect(bounds.left, top, bounds.right, top + fBarHeight - 1);
}

BStatusBar::BStatusBar(BMessage* archive)
	: BView(archive),
	  fLabel(BPrivate::ArchiveFields(archive).GetString("_label", "")),
	  fTrailingLabel(BPrivate::ArchiveFields(archive).GetString("_tlabel", "")),
	  fText(BPrivate::ArchiveFields(archive).GetString("_text", "")),
	  fTrailingText(BPrivate::ArchiveFields(archive).GetString("_ttext", "")),
	  fMax(BPrivate::ArchiveFields(archive).GetFloat("_max", 100)),
	  fCurrent(BPrivate::ArchiveFields(archive).GetFloat("_val", 0)),
	  fBarHeight(BPrivate::ArchiveFields(archive).GetFloat("_high", kDefaultBarHeight)),
	  fBarColor(kDefaultBarColor)
{
	// The colour is archived as a single packed int32. Without that field the default set above
	// stands.
	int32 packed = 0;
	if (BPrivate::ArchiveFields(archive).FindInt32("_bcolor", &packed) == B_OK)
		fBarColor = BPrivate::UnpackedColor(packed);
}

status_t BStatusBar::Archive(BMessage* into, bool deep) const
{
	status_t status = BView::Archive(into, deep);
	// Keeps the first error. The later adds still run, but their results no longer change the
	// status.
	auto add = [&status](status_t added) {
		if (status == B_OK)
			status = added;
	};
	add(into->AddString("_label", fLabel.c_str()));
	add(into->AddString("_tlabel", fTrailingLabel.c_str()));
	add(into->AddString("_text", fText.c_str()));
	add(into->AddString("_ttext", fTrailingText.c_str()));
	add(into->AddFloat("_max", fMax));
	add(into->AddFloat("_val", fCurrent));
	add(into->AddFloat("_high", fBarHeight));
	add(into->AddInt32("_bcolor", BPrivate::PackedColor(fBarColor)));
	return status;
}

BArchivable* BStatusBar::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BStatusBar") ? new BStatusBar(archive) : nullptr;
}
