#pragma once
// BOutlineListView: a list whose items form an outline. Every item has a
// level; the items under one (its subitems, of a higher level) follow it
// in the full list, and show only while it and every item above it are
// expanded. The list view itself (CountItems, ItemAt, the selection's
// indexes) holds the items that show; the FullList calls hold them all.
//
// An item with subitems has a latch before it ("▸" collapsed, "▾"
// expanded on the terminal): a click on the latch, or Right and Left on
// the selected item, expands and collapses it; Left on an item that is
// not expanded selects the item above it. Collapsing deselects the items
// it hides. Removing an item removes its subitems with it (the list owns
// none of them). Sorting the full list is not offered.
#include <ListView.h>

class BOutlineListView : public BListView {
public:
	BOutlineListView(BRect frame, const char* name, list_view_type type = B_SINGLE_SELECTION_LIST,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE);
	// Archives are a list's, with the whole list's items (shown or not, each
	// with its outline level and whether expanded) under "_l_full_items" in
	// place of "_l_items".
	BOutlineListView(BMessage* archive);
	virtual ~BOutlineListView();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void MouseDown(BPoint where);

	// At the end of the items under the superitem, a level below it.
	virtual bool AddUnder(BListItem* item, BListItem* superitem);
	// At the end of the full list, or before the item at the full list's
	// index, at the item's own level.
	virtual bool AddItem(BListItem* item);
	virtual bool AddItem(BListItem* item, int32 fullListIndex);
	virtual bool AddList(BList* newItems);
	virtual bool AddList(BList* newItems, int32 fullListIndex);
	virtual bool RemoveItem(BListItem* item);
	virtual BListItem* RemoveItem(int32 fullListIndex);
	virtual bool RemoveItems(int32 fullListIndex, int32 count);
	virtual void MakeEmpty();

	BListItem* FullListItemAt(int32 fullListIndex) const;
	int32 FullListIndexOf(BPoint point) const;
	int32 FullListIndexOf(BListItem* item) const;
	BListItem* FullListFirstItem() const;
	BListItem* FullListLastItem() const;
	bool FullListHasItem(BListItem* item) const;
	int32 FullListCountItems() const;
	int32 FullListCurrentSelection(int32 index = 0) const;
	bool FullListIsEmpty() const;
	void FullListDoForEach(bool (*func)(BListItem* item));
	void FullListDoForEach(bool (*func)(BListItem* item, void* argument), void* argument);

	// The item the item is under, or nullptr for one of the top level.
	BListItem* Superitem(const BListItem* item);
	void Expand(BListItem* item);
	void Collapse(BListItem* item);
	bool IsExpanded(int32 fullListIndex);

	// The items under the superitem (under none: all of them, or those of
	// the top level), all the way down or one level only.
	int32 CountItemsUnder(BListItem* superitem, bool oneLevelOnly) const;
	BListItem* ItemUnderAt(BListItem* superitem, bool oneLevelOnly, int32 index) const;
	// Calls the function on each of them until it returns an item, which
	// it returns; nullptr when none did.
	BListItem* EachItemUnder(BListItem* superitem, bool oneLevelOnly,
		BListItem* (*eachFunc)(BListItem* item, void* argument), void* argument);

protected:
	virtual void ExpandOrCollapse(BListItem* underItem, bool expand);
	// The latch's place in front of an item of the level in its row.
	virtual BRect LatchRect(BRect itemRect, int32 level) const;
	virtual void DrawLatch(
		BRect itemRect, int32 level, bool collapsed, bool highlighted, bool misTracked);
	virtual void DrawItem(BListItem* item, BRect itemRect, bool complete = false);
	virtual void _DrawListItem(BListItem* item, BRect frame);

private:
	bool _HasSubitems(int32 fullIndex) const;
	// One past the last item under the one at the index.
	int32 _EndOfSubitems(int32 fullIndex) const;
	// Whether every item above the one at the index is expanded.
	bool _IsShown(int32 fullIndex) const;
	// Where an item at the full list's index goes among those that show.
	int32 _ShownIndexFor(int32 fullIndex) const;
	// Shows the items under the one at the full list's index that should
	// show; hides those under the one shown at the index.
	void _ShowSubitems(int32 fullIndex);
	void _HideSubitems(int32 shownIndex);
	// Walks the items under a superitem; the function returns true to stop.
	template <typename Function>
	void _EachUnder(const BListItem* superitem, bool oneLevelOnly, Function function) const;

	BList fFullList;
};
