/*
 * A view that remembers its target and gives fixed answers to every question about shelves,
 * dragging and visibility.
 */
#include <Dragger.h>

// The target is only pointed to: the dragger never deletes it, so its owner must keep it valid
// while Target is in use.
BDragger::BDragger(BRect frame, BView* target, uint32 resizingMode, uint32 flags)
	: BView(frame, "_dragger_", resizingMode, flags),
	  fTarget(target)
{
	SetViewColor(B_TRANSPARENT_COLOR);
}

BDragger::~BDragger() = default;

status_t BDragger::ShowAllDraggers()
{
	return B_UNSUPPORTED;
}

status_t BDragger::HideAllDraggers()
{
	return B_UNSUPPORTED;
}

bool BDragger::AreDraggersDrawn()
{
	return false;
}

BShelf* BDragger::Shelf() const
{
	return nullptr;
}

bool BDragger::InShelf() const
{
	return false;
}

BView* BDragger::Target() const
{
	return fTarget;
}

BBitmap* BDragger::DragBitmap(BPoint*, drawing_mode*)
{
	return nullptr;
}

bool BDragger::IsVisibilityChangePending() const
{
	return false;
}
