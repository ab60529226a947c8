#pragma once
// BDragger: the handle by which a view is dragged out as a replicant onto
// a shelf. The kit has no replicants, no shelves and no dragging of
// messages: a dragger draws nothing and drags nothing, ShowAllDraggers and
// HideAllDraggers answer B_UNSUPPORTED, and no dragger is ever in a shelf.
#include <View.h>

class BShelf;

class BDragger : public BView {
public:
	BDragger(BRect frame, BView* target, uint32 resizingMode = B_FOLLOW_NONE,
		uint32 flags = B_WILL_DRAW);
	virtual ~BDragger();

	static status_t ShowAllDraggers();
	static status_t HideAllDraggers();
	static bool AreDraggersDrawn();

	BShelf* Shelf() const;
	bool InShelf() const;
	BView* Target() const;
	// No bitmap: nullptr.
	virtual BBitmap* DragBitmap(BPoint* offset, drawing_mode* mode);
	bool IsVisibilityChangePending() const;

private:
	BView* fTarget;
};
