/*
 * Draws a frame and optional label over a group of child views, taking its background from the
 * parent when attached. The constructor adds B_DRAW_ON_CHILDREN to the caller's flags, because all
 * the box's own drawing happens in DrawAfterChildren, which depends on that flag.
 */
#include <Box.h>

#include "ArchiveFields.h"
#include "ControlLook.h"

BBox::BBox(BRect frame, const char* name, uint32 resizingMode, uint32 flags, border_style border)
	: BView(frame, name, resizingMode, flags | B_DRAW_ON_CHILDREN),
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
	// The flag tells no label from an empty one: after SetLabel(nullptr) Label returns nullptr,
	// after SetLabel("") it returns "".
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

void BBox::DrawAfterChildren(BRect)
{
	BPrivate::CurrentLook().DrawBoxFrame(this, Bounds(), fBorder, Label());
}

BBox::BBox(BMessage* archive)
	: BView(archive),
	  fHasLabel(BPrivate::ArchiveFields(archive).HasString("_label")),
	  fBorder(border_style(BPrivate::ArchiveFields(archive).GetInt32("_style", B_FANCY_BORDER)))
{
	if (fHasLabel)
		fLabel = archive->FindString("_label");
}

status_t BBox::Archive(BMessage* into, bool deep) const
{
	status_t status = BView::Archive(into, deep);
	// The field is left out when there is no label, since the archive constructor takes its mere
	// presence to mean that there is one.
	if (status == B_OK && fHasLabel)
		status = into->AddString("_label", fLabel.c_str());
	if (status == B_OK)
		status = into->AddInt32("_style", fBorder);
	return status;
}

BArchivable* BBox::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BBox") ? new BBox(archive) : nullptr;
}
