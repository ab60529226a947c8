#pragma once
// BListView: a column of items (BListItem), one or many of them selected.
// The list does not own its items: whoever adds them deletes them.
//
// Selection: in a B_SINGLE_SELECTION_LIST one item at most is selected;
// in a B_MULTIPLE_SELECTION_LIST Select can extend the selection. A
// disabled item is not selected. Each change of the selection, whoever
// made it, calls SelectionChanged and sends the selection message; Enter
// and a double click on an item send the invocation message. Both carry
// "when", "source" and an "index" for every selected item.
//
// Keys, while the list has the focus: Up and Down select the item before
// or after the last one selected (with nothing selected, Down selects the
// first item and Up the last), Home and End the first and last, Page Up
// and Page Down the item a view's height away; Shift held, in a multiple
// selection list, extends the selection from where it started to there.
// The list scrolls to keep that item in view. A click selects the item
// under it, and in a multiple selection list Shift-click selects the
// range to it and Command-click (Alt on the terminal) adds or removes the
// one item; a click below the items deselects them all.
//
// The items' tops are kept, so that drawing, finding an item at a point
// and moving the selection take no time that grows with the number of
// items: only the items in view are drawn.
#include <Invoker.h>
#include <List.h>
#include <ListItem.h>
#include <View.h>

#include <vector>

enum list_view_type {
	B_SINGLE_SELECTION_LIST,
	B_MULTIPLE_SELECTION_LIST,
};

class BListView : public BView, public BInvoker {
public:
	BListView(BRect frame, const char* name, list_view_type type = B_SINGLE_SELECTION_LIST,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE);
	// Archives add the list type ("_lv_type"), the invocation and
	// selection messages ("_msg", "_2nd_msg") and, archived deep, the
	// items' archives under "_l_items"; the items made from them are the
	// program's, as any others (the list does not delete them).
	BListView(BMessage* archive);
	virtual ~BListView();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void AttachedToWindow();
	virtual void Draw(BRect updateRect);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void MouseDown(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void MouseUp(BPoint where);
	virtual void MakeFocus(bool focus = true);
	virtual void FrameResized(float newWidth, float newHeight);
	virtual void SetFont(const BFont* font, uint32 mask = B_FONT_ALL);
	virtual void GetPreferredSize(float* width, float* height);

	virtual bool AddItem(BListItem* item);
	virtual bool AddItem(BListItem* item, int32 atIndex);
	virtual bool AddList(BList* newItems);
	virtual bool AddList(BList* newItems, int32 atIndex);
	virtual bool RemoveItem(BListItem* item);
	virtual BListItem* RemoveItem(int32 index);
	virtual bool RemoveItems(int32 index, int32 count);
	virtual void MakeEmpty();

	BListItem* ItemAt(int32 index) const;
	BListItem* FirstItem() const;
	BListItem* LastItem() const;
	bool HasItem(BListItem* item) const;
	int32 IndexOf(BListItem* item) const;
	// The item under a point of the view, or -1.
	int32 IndexOf(BPoint point) const;
	int32 CountItems() const;
	bool IsEmpty() const;
	const BListItem** Items() const;
	void DoForEach(bool (*func)(BListItem* item));
	void DoForEach(bool (*func)(BListItem* item, void* argument), void* argument);
	// Orders as qsort does: the function gets pointers to two BListItem*.
	void SortItems(int (*compare)(const void*, const void*));
	bool SwapItems(int32 a, int32 b);
	bool MoveItem(int32 from, int32 to);
	bool ReplaceItem(int32 index, BListItem* item);

	// Where the item is, as wide as the view; an invalid rectangle for an
	// index outside the list.
	BRect ItemFrame(int32 index);
	void InvalidateItem(int32 index);
	// Scrolls as little as needed to show the first selected item.
	void ScrollToSelection();

	virtual void SetListType(list_view_type type);
	list_view_type ListType() const;
	// The list owns these messages; the invocation message is the
	// invoker's.
	virtual void SetSelectionMessage(BMessage* message);
	virtual void SetInvocationMessage(BMessage* message);
	BMessage* SelectionMessage() const;
	uint32 SelectionCommand() const;
	BMessage* InvocationMessage() const;
	uint32 InvocationCommand() const;

	void Select(int32 index, bool extend = false);
	// From one index to the other, both included (in a single selection
	// list: only from).
	void Select(int32 from, int32 to, bool extend = false);
	bool IsItemSelected(int32 index) const;
	// The index of the i-th selected item, in order, or -1.
	int32 CurrentSelection(int32 index = 0) const;
	void Deselect(int32 index);
	void DeselectAll();
	void DeselectExcept(int32 exceptFrom, int32 exceptTo);
	virtual void SelectionChanged();

	virtual status_t Invoke(BMessage* message = nullptr);

	// Called once the pointer, pressed on an item, has moved a few pixels
	// with the button held: a subclass may start a drag there
	// (DragMessage) and return true. The point is where the press was;
	// wasSelected, whether the item was selected before it. The default
	// drags nothing.
	virtual bool InitiateDrag(BPoint point, int32 index, bool wasSelected);

protected:
	// For BOutlineListView: the items as the list shows them changed
	// from this index on; and how an item in view is drawn.
	void _ItemsChanged(int32 from);
	virtual void _DrawListItem(BListItem* item, BRect frame);

private:
	// Sets an item's selection and keeps the selected range; true when
	// it changed.
	bool _SetSelected(int32 index, bool selected);
	// Deselects what is selected outside the range (all when from > to);
	// true when anything changed.
	bool _DeselectOutside(int32 from, int32 to);
	void _Notify();
	// The items changed places: the selected range is found again.
	void _Reordered();
	// Selects as the keys and clicks do: the index alone, or the range
	// from the anchor, which stays.
	void _Choose(int32 index, bool extend);
	void _ScrollToItem(int32 index);
	void _FixScrollBar();
	void _UpdateItem(BListItem* item);
	float _TotalHeight() const;
	bool _Modified(int32 modifiers) const;

	BList fList;
	// fTops[i] is where item i starts, fTops[CountItems()] where the last
	// ends.
	std::vector<float> fTops;
	list_view_type fListType;
	int32 fFirstSelected;
	int32 fLastSelected;
	int32 fAnchor;  // where a range chosen with Shift starts
	int32 fCaret;   // the item the keys last went to
	BMessage* fSelectionMessage;
	// The press a drag may start from: the item pressed (-1 for none), where,
	// and whether it was selected before.
	int32 fDragIndex = -1;
	BPoint fDragPoint;
	bool fDragWasSelected = false;
};
