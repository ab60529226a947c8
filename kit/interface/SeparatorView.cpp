/*
 * Draws a separator line through the current look and keeps the settings that shape it. The
 * setters store a value and invalidate the view, and the next Draw() hands all of them to
 * DrawSeparator() at once. Archive() and the BMessage constructor carry the same settings through
 * a message, and must agree on its field names.
 */
#include <SeparatorView.h>

#include <Message.h>

#include "ArchiveFields.h"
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
	// A transparent parent colour is kept as the view colour, but the low colour then falls back
	// to the panel background so that it is never the transparent marker.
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
	// A vertical separator asks for one M of width and its present height, without regard to the
	// label. A horizontal one asks for one text line and the label's width plus four spaces.
	// Either pointer may be null.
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
	// The flag keeps a null label apart from an empty one, which fLabel alone could not: Label()
	// gives back null only for the first.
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

BSeparatorView::BSeparatorView(BMessage* archive)
	: BView(archive),
	  fLabel(BPrivate::ArchiveFields(archive).GetString("_label", "")),
	  fHasLabel(BPrivate::ArchiveFields(archive).HasString("_label")),
	  fOrientation(orientation(BPrivate::ArchiveFields(archive).GetInt32("_orient", B_HORIZONTAL))),
	  fBorder(border_style(BPrivate::ArchiveFields(archive).GetInt32("_style", B_FANCY_BORDER))),
	  fAlignment(alignment(BPrivate::ArchiveFields(archive).GetInt32("_align", B_ALIGN_LEFT)))
{
}

status_t BSeparatorView::Archive(BMessage* into, bool deep) const
{
	status_t status = BView::Archive(into, deep);
	// The label is left out when there is none, since the constructor takes the field's presence
	// as fHasLabel. Each later field is added only while the status is B_OK, so the first error is
	// what the caller gets.
	if (status == B_OK && fHasLabel)
		status = into->AddString("_label", fLabel.c_str());
	if (status == B_OK)
		status = into->AddInt32("_orient", fOrientation);
	if (status == B_OK)
		status = into->AddInt32("_style", fBorder);
	if (status == B_OK)
		status = into->AddInt32("_align", fAlignment);
	return status;
}

BArchivable* BSeparatorView::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BSeparatorView") ? new BSeparatorView(archive)
															 : nullptr;
}
