/*
 * Draws a dividing line through the current ControlLook, with an optional label. The setters store
 * a property and invalidate the view, and Draw hands the stored properties on in one call. A null
 * label and an empty one are kept apart by a flag beside the string, so Label() can give null
 * back.
 */
#include <SeparatorView.h>

#include "ControlLook.h"

#include <cmath>

BSeparatorView::BSeparatorView(BRect frame, const char* name, const char* label,
	orientation direction, border_style border, uint32 resizingMode)
	: BView(frame, name, resizingMode, B_WILL_DRAW),
	  fLabel(label != nullptr ? label : ""),
	  fHasLabel(label != nullptr),
	  fOrientation(direction),
	  fBorder(border),
	  fAlignment(B_ALIGN_LEFT)
{
}

BSeparatorView::~BSeparatorView() = default;

void BSeparatorView::AttachedToWindow()
{
	const rgb_color back
		= Parent() != nullptr ? Parent()->ViewColor() : ui_color(B_PANEL_BACKGROUND_COLOR);
	SetViewColor(back);
	// The low colour needs a real colour, so a transparent parent is replaced here by the panel
	// colour, while the view colour stays transparent.
	SetLowColor(back != B_TRANSPARENT_COLOR ? back : ui_color(B_PANEL_BACKGROUND_COLOR));
	BView::AttachedToWindow();
}

void BSeparatorView::Draw(BRect)
{
	BPrivate::CurrentLook().DrawSeparator(
		this, Bounds(), fOrientation, fBorder, Label(), fAlignment);
}

void BSeparatorView::GetPreferredSize(float* width, float* height)
{
	font_height line;
	GetFontHeight(&line);
	const float lineHeight = std::ceil(line.ascent + line.descent + line.leading);
	// Either pointer may be null. A horizontal line asks for its label plus four spaces; a
	// vertical one leaves the label out and keeps its present height.
	if (width != nullptr) {
		*width = fOrientation == B_VERTICAL
			? StringWidth("M")
			: std::ceil(StringWidth(fLabel.c_str()) + 4 * StringWidth(" "));
	}
	if (height != nullptr)
		*height = fOrientation == B_VERTICAL ? Bounds().Height() : lineHeight;
}

void BSeparatorView::SetLabel(const char* label)
{
	fHasLabel = label != nullptr;
	fLabel = label != nullptr ? label : "";
	Invalidate();
}

const char* BSeparatorView::Label() const
{
	return fHasLabel ? fLabel.c_str() : nullptr;
}

void BSeparatorView::SetOrientation(orientation direction)
{
	fOrientation = direction;
	Invalidate();
}

orientation BSeparatorView::Orientation() const
{
	return fOrientation;
}

void BSeparatorView::SetBorderStyle(border_style border)
{
	fBorder = border;
	Invalidate();
}

border_style BSeparatorView::BorderStyle() const
{
	return fBorder;
}

void BSeparatorView::SetAlignment(alignment align)
{
	fAlignment = align;
	Invalidate();
}

alignment BSeparatorView::Alignment() const
{
	return fAlignment;
}
