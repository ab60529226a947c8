/*
 * Draws a single line of text, cut to the view's width and placed by its alignment. The text is
 * held as a string plus fHasText, which tells a null text from an empty one through Text, SetText
 * and the archive. The setters invalidate the view only on a real change, and Draw measures the
 * text anew each time.
 */
#include <StringView.h>

#include "ArchiveFields.h"
#include "TruncatedText.h"

#include <cmath>

BStringView::BStringView(
	BRect frame, const char* name, const char* text, uint32 resizingMode, uint32 flags)
	: BView(frame, name, resizingMode, flags),
	  fHasText(text != nullptr),
	  fAlignment(B_ALIGN_LEFT)
{
	if (text != nullptr)
		fText = text;
	SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
}

BStringView::~BStringView() = default;

void BStringView::AttachedToWindow()
{
	// The text stands on its parent's ground.
	const rgb_color back
		= Parent() != nullptr ? Parent()->ViewColor() : ui_color(B_PANEL_BACKGROUND_COLOR);
	SetViewColor(back);
	SetLowColor(back != B_TRANSPARENT_COLOR ? back : ui_color(B_PANEL_BACKGROUND_COLOR));
	BView::AttachedToWindow();
}

void BStringView::Draw(BRect)
{
	if (fText.empty())
		return;
	const BRect bounds = Bounds();
	// The added 1 turns the BRect width into a pixel count.
	const std::string shown = BPrivate::TruncatedText(*this, fText, bounds.Width() + 1);
	const float width = StringWidth(shown.c_str());
	float x = bounds.left;
	if (fAlignment == B_ALIGN_RIGHT)
		x = bounds.right + 1 - width;
	else if (fAlignment == B_ALIGN_CENTER)
		x = bounds.left + std::floor((bounds.Width() + 1 - width) / 2);
	font_height height;
	GetFontHeight(&height);
	// Centres the span from ascent to descent. In 20 rows with an ascent of 9 and a descent of 3
	// the baseline is at 13, so the text reaches from 4 to 16.
	const float baseline
		= std::round((bounds.top + bounds.bottom + 1 + height.ascent - height.descent) / 2);
	SetDrawingMode(B_OP_OVER);
	DrawString(shown.c_str(), BPoint(x, baseline));
	SetDrawingMode(B_OP_COPY);
}

void BStringView::GetPreferredSize(float* width, float* height)
{
	font_height fontHeight;
	GetFontHeight(&fontHeight);
	if (width != nullptr)
		*width = std::ceil(StringWidth(fText.c_str()));
	if (height != nullptr)
		*height = std::ceil(fontHeight.ascent + fontHeight.descent + fontHeight.leading);
}

void BStringView::SetText(const char* text)
{
	const bool hasText = text != nullptr;
	// The flag is compared first, so going from null to an empty string counts as a change and a
	// null pointer is not compared with fText.
	if (hasText == fHasText && (!hasText || fText == text))
		return;
	fHasText = hasText;
	fText = hasText ? text : "";
	Invalidate();
}

const char* BStringView::Text() const
{
	return fHasText ? fText.c_str() : nullptr;
}

void BStringView::SetAlignment(alignment flag)
{
	if (flag == fAlignment)
		return;
	fAlignment = flag;
	Invalidate();
}

alignment BStringView::Alignment() const
{
	return fAlignment;
}

BStringView::BStringView(BMessage* archive)
	: BView(archive),
	  fHasText(BPrivate::ArchiveFields(archive).HasString("_text")),
	  fAlignment(alignment(BPrivate::ArchiveFields(archive).GetInt32("_align", B_ALIGN_LEFT)))
{
	if (fHasText)
		fText = archive->FindString("_text");
}

status_t BStringView::Archive(BMessage* into, bool deep) const
{
	status_t status = BView::Archive(into, deep);
	// A null text adds no field, and the archive constructor reads the missing field back as null.
	if (status == B_OK && fHasText)
		status = into->AddString("_text", fText.c_str());
	if (status == B_OK)
		status = into->AddInt32("_align", fAlignment);
	return status;
}

BArchivable* BStringView::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BStringView") ? new BStringView(archive) : nullptr;
}
