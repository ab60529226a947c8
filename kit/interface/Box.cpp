#include <Box.h>

#include "Painter.h"

BBox::BBox(BRect frame, const char* name, uint32 resizingMode, uint32 flags, border_style border)
	: BView(frame, name, resizingMode, flags),
	  fHasLabel(false),
	  fBorder(border)
{
}

BBox::~BBox() = default;

void BBox::AttachedToWindow()
{
	// A box groups views on its parent's background; it has none of its own.
	rgb_color back
		= Parent() != nullptr ? Parent()->ViewColor() : ui_color(B_PANEL_BACKGROUND_COLOR);
	SetViewColor(back);
	SetLowColor(back);
	BView::AttachedToWindow();
}

void BBox::SetLabel(const char* label)
{
	fHasLabel = label != nullptr;
	fLabel = label != nullptr ? label : "";
	Invalidate();
}

const char* BBox::Label() const
{
	return fHasLabel ? fLabel.c_str() : nullptr;
}

void BBox::SetBorder(border_style border)
{
	if (border == fBorder)
		return;
	fBorder = border;
	Invalidate();
}

border_style BBox::Border() const
{
	return fBorder;
}

void BBox::_DrawAfterChildren(BPrivate::Painter& painter)
{
	rgb_color back = ViewColor();
	if (back == B_TRANSPARENT_COLOR)
		back = Parent() != nullptr ? Parent()->ViewColor() : ui_color(B_PANEL_BACKGROUND_COLOR);

	BPrivate::CellStyle style = BPrivate::StyleOf(ui_color(B_PANEL_TEXT_COLOR), back);
	BPrivate::CellRect cells = painter.Cells();
	if (fBorder == B_NO_BORDER) {
		if (!fLabel.empty())
			painter.Print(cells.left, cells.top, fLabel, style);
		return;
	}
	painter.Frame(cells, style, fBorder == B_FANCY_BORDER, fLabel);
}
