/*
 * Shows a tree using two flat lists. fFullList holds all items in depth-first order, and the base
 * BListView holds only those whose superitems are all expanded. There are no parent links: an
 * item's superitem is the nearest earlier one with a lower outline level, so order and levels
 * together are the tree. Changes go to the full list first, and _IsShown, _ShowSubitems and
 * _HideSubitems then bring the shown list into line. An index counts in one list or the other, and
 * is converted by looking the item up.
 */
#include <OutlineListView.h>

#include <Message.h>

#include "ArchiveFields.h"
#include "ControlLook.h"

#include <algorithm>

BOutlineListView::BOutlineListView(
	BRect frame, const char* name, list_view_type type, uint32 resizingMode, uint32 flags)
	: BListView(frame, name, type, resizingMode, flags)
{
}

BOutlineListView::~BOutlineListView() = default;

void BOutlineListView::KeyDown(const char* bytes, int32 numBytes)
{
	BListItem* item = ItemAt(CurrentSelection());
	if (numBytes == 1 && item != nullptr) {
		// The selection is an index among the shown items; the subitem tests need the place in the
		// full list.
		const int32 full = FullListIndexOf(item);
		// Right is used up even when there is nothing to expand.
		if (bytes[0] == B_RIGHT_ARROW) {
			if (_HasSubitems(full) && !item->IsExpanded())
				Expand(item);
			return;
		}
		if (bytes[0] == B_LEFT_ARROW) {
			// Left first closes an open item; pressed again, it moves to the superitem, which is
			// sure to be shown because the item under it is. On a closed top-level item it does
			// nothing.
			if (_HasSubitems(full) && item->IsExpanded()) {
				Collapse(item);
			} else if (BListItem* above = Superitem(item)) {
				Select(IndexOf(above));
				ScrollToSelection();
			}
			return;
		}
	}
	BListView::KeyDown(bytes, numBytes);
}

void BOutlineListView::MouseDown(BPoint where)
{
	const int32 index = IndexOf(where);
	BListItem* item = ItemAt(index);
	// A click beside the items gives no item, so the null test must come before the latch is
	// worked out.
	if (item != nullptr && _HasSubitems(FullListIndexOf(item))
		&& LatchRect(ItemFrame(index), item->OutlineLevel()).Contains(where)) {
		// A click on the latch leaves the selection alone and does not reach BListView::MouseDown,
		// so the focus is taken here.
		if ((Flags() & B_NAVIGABLE) != 0)
			MakeFocus(true);
		ExpandOrCollapse(item, !item->IsExpanded());
		return;
	}
	BListView::MouseDown(where);
}

bool BOutlineListView::AddUnder(BListItem* item, BListItem* superitem)
{
	const int32 super = FullListIndexOf(superitem);
	// A null or unknown superitem has index -1, so this test also guards the use of superitem
	// below.
	if (item == nullptr || super < 0)
		return false;
	item->SetOutlineLevel(superitem->OutlineLevel() + 1);
	// The item becomes the last one under its superitem: if that stands at 2 and its subitems end
	// before 5, the item goes in at 5.
	return AddItem(item, _EndOfSubitems(super));
}

bool BOutlineListView::AddItem(BListItem* item)
{
	return AddItem(item, FullListCountItems());
}

bool BOutlineListView::AddItem(BListItem* item, int32 fullListIndex)
{
	// An index outside the full list makes fFullList refuse the item, and the shown list is then
	// left as it was.
	if (item == nullptr || !fFullList.AddItem(item, fullListIndex))
		return false;
	if (_IsShown(fullListIndex)) {
		// Say A (level 0, expanded) is followed by B (level 1). A collapsed C of level 0 put in at
		// 1 is shown at 1 and becomes B's superitem, so B has to be hidden.
		const int32 shown = _ShownIndexFor(fullListIndex);
		BListView::AddItem(item, shown);
		// An item put in between may now stand above ones that were shown.
		if (item->IsExpanded())
			_ShowSubitems(fullListIndex);
		else
			_HideSubitems(shown);
	}
	// The item above may have gained its first subitem, and its latch.
	if (BListItem* above = Superitem(item))
		InvalidateItem(IndexOf(above));
	return true;
}

bool BOutlineListView::AddList(BList* newItems)
{
	return AddList(newItems, FullListCountItems());
}

bool BOutlineListView::AddList(BList* newItems, int32 fullListIndex)
{
	if (newItems == nullptr || fullListIndex < 0 || fullListIndex > FullListCountItems())
		return false;
	// The items keep the outline levels they came with, so the list must already be in depth-first
	// order.
	for (int32 i = 0; i < newItems->CountItems(); i++)
		AddItem(static_cast<BListItem*>(newItems->ItemAt(i)), fullListIndex + i);
	return true;
}

bool BOutlineListView::RemoveItem(BListItem* item)
{
	return RemoveItem(FullListIndexOf(item)) != nullptr;
}

BListItem* BOutlineListView::RemoveItem(int32 fullListIndex)
{
	BListItem* item = FullListItemAt(fullListIndex);
	if (item == nullptr)
		return nullptr;
	// Superitem and the end of the subitems are looked up while the item is still in the list;
	// afterwards neither could be found from it.
	BListItem* above = Superitem(item);
	const int32 end = _EndOfSubitems(fullListIndex);
	// Going backwards keeps the indexes still to be visited valid. The subitems leave both lists
	// with their item, and hidden ones, at shown index -1, leave the full list only.
	for (int32 i = end - 1; i >= fullListIndex; i--) {
		BListItem* gone = static_cast<BListItem*>(fFullList.RemoveItem(i));
		const int32 shown = IndexOf(gone);
		if (shown >= 0)
			BListView::RemoveItem(shown);
	}
	if (above != nullptr)
		InvalidateItem(IndexOf(above));
	return item;
}

bool BOutlineListView::RemoveItems(int32 fullListIndex, int32 count)
{
	if (fullListIndex < 0 || fullListIndex >= FullListCountItems() || count < 0)
		return false;
	// Subitems go with their items, so the items are taken from the back.
	const int32 end = std::min(FullListCountItems(), fullListIndex + count);
	// Subitems past the range go too: with levels 0, 1, 1, removing one item at 0 empties the
	// list.
	for (int32 i = end - 1; i >= fullListIndex; i--) {
		if (i < FullListCountItems())
			RemoveItem(i);
	}
	return true;
}

void BOutlineListView::MakeEmpty()
{
	fFullList.MakeEmpty();
	BListView::MakeEmpty();
}

BListItem* BOutlineListView::FullListItemAt(int32 fullListIndex) const
{
	return static_cast<BListItem*>(fFullList.ItemAt(fullListIndex));
}

int32 BOutlineListView::FullListIndexOf(BPoint point) const
{
	const int32 index = IndexOf(point);
	// The point finds a shown item, whose place in the full list is then looked up.
	return index >= 0 ? fFullList.IndexOf(ItemAt(index)) : -1;
}

int32 BOutlineListView::FullListIndexOf(BListItem* item) const
{
	return item != nullptr ? fFullList.IndexOf(item) : -1;
}

BListItem* BOutlineListView::FullListFirstItem() const
{
	return static_cast<BListItem*>(fFullList.FirstItem());
}

BListItem* BOutlineListView::FullListLastItem() const
{
	return static_cast<BListItem*>(fFullList.LastItem());
}

bool BOutlineListView::FullListHasItem(BListItem* item) const
{
	return fFullList.HasItem(item);
}

int32 BOutlineListView::FullListCountItems() const
{
	return fFullList.CountItems();
}

int32 BOutlineListView::FullListCurrentSelection(int32 index) const
{
	// Hidden items are never selected, so the order is the same.
	const int32 shown = CurrentSelection(index);
	return shown >= 0 ? fFullList.IndexOf(ItemAt(shown)) : -1;
}

bool BOutlineListView::FullListIsEmpty() const
{
	return fFullList.IsEmpty();
}

void BOutlineListView::FullListDoForEach(bool (*func)(BListItem* item))
{
	for (int32 i = 0; i < FullListCountItems(); i++) {
		// A function that returns true ends the walk. The count is read anew on each round.
		if (func(FullListItemAt(i)))
			return;
	}
}

void BOutlineListView::FullListDoForEach(
	bool (*func)(BListItem* item, void* argument), void* argument)
{
	for (int32 i = 0; i < FullListCountItems(); i++) {
		if (func(FullListItemAt(i), argument))
			return;
	}
}

BListItem* BOutlineListView::Superitem(const BListItem* item)
{
	const int32 index = fFullList.IndexOf(const_cast<BListItem*>(item));
	if (index < 0 || item->OutlineLevel() == 0)
		return nullptr;
	// The nearest earlier item with a lower level is the superitem. With levels 0, 1, 2, 1 the
	// last item passes over the 2 and the other 1 and finds the item at 0.
	for (int32 i = index - 1; i >= 0; i--) {
		if (FullListItemAt(i)->OutlineLevel() < item->OutlineLevel())
			return FullListItemAt(i);
	}
	return nullptr;
}

void BOutlineListView::Expand(BListItem* item)
{
	ExpandOrCollapse(item, true);
}

void BOutlineListView::Collapse(BListItem* item)
{
	ExpandOrCollapse(item, false);
}

bool BOutlineListView::IsExpanded(int32 fullListIndex)
{
	BListItem* item = FullListItemAt(fullListIndex);
	return item != nullptr && item->IsExpanded();
}

int32 BOutlineListView::CountItemsUnder(BListItem* superitem, bool oneLevelOnly) const
{
	int32 count = 0;
	// The function returns false to go on, so the walk reaches the last item and counts them all.
	_EachUnder(superitem, oneLevelOnly, [&](BListItem*) {
		count++;
		return false;
	});
	return count;
}

BListItem* BOutlineListView::ItemUnderAt(BListItem* superitem, bool oneLevelOnly, int32 index) const
{
	BListItem* found = nullptr;
	_EachUnder(superitem, oneLevelOnly, [&](BListItem* item) {
		// index is this call's own copy and counts down to 0: asking for 2 finds the third item
		// visited. Past the last one, found stays null.
		if (index-- == 0)
			found = item;
		return found != nullptr;
	});
	return found;
}

BListItem* BOutlineListView::EachItemUnder(BListItem* superitem, bool oneLevelOnly,
	BListItem* (*eachFunc)(BListItem* item, void* argument), void* argument)
{
	BListItem* result = nullptr;
	_EachUnder(superitem, oneLevelOnly, [&](BListItem* item) {
		// The first result that is not null ends the walk and is returned.
		result = eachFunc(item, argument);
		return result != nullptr;
	});
	return result;
}

void BOutlineListView::ExpandOrCollapse(BListItem* underItem, bool expand)
{
	const int32 full = FullListIndexOf(underItem);
	if (full < 0 || underItem->IsExpanded() == expand)
		return;
	// Set before the shown list changes, because _ShowSubitems and _IsShown read the flag. For an
	// item that is itself hidden, setting it is all that happens; it takes effect when the items
	// above are expanded.
	underItem->SetExpanded(expand);
	const int32 shown = IndexOf(underItem);
	if (shown < 0)
		return;
	if (expand)
		_ShowSubitems(full);
	else
		_HideSubitems(shown);
	// The item's own row did not move, but its latch now points the other way.
	InvalidateItem(shown);
}

BRect BOutlineListView::LatchRect(BRect itemRect, int32 level) const
{
	const float width = BPrivate::CurrentLook().OutlineLatchWidth(this);
	// Each level moves the latch right by one latch width. With a width of 16 and the row starting
	// at 0, level 2 gives 32 to 47.
	const float left = itemRect.left + level * width;
	return BRect(left, itemRect.top, left + width - 1, itemRect.bottom);
}

void BOutlineListView::DrawLatch(BRect itemRect, int32 level, bool collapsed, bool, bool)
{
	BPrivate::CurrentLook().DrawOutlineLatch(this, LatchRect(itemRect, level), !collapsed, 0);
}

void BOutlineListView::DrawItem(BListItem* item, BRect itemRect, bool complete)
{
	const int32 level = static_cast<int32>(item->OutlineLevel());
	// Only an item with subitems gets a latch, but the content starts right of the latch's place
	// either way, so items of one level line up.
	if (_HasSubitems(FullListIndexOf(item)))
		DrawLatch(itemRect, level, !item->IsExpanded(), item->IsSelected(), false);
	BRect frame = itemRect;
	frame.left = LatchRect(itemRect, level).right + 1;
	item->DrawItem(this, frame, complete);
}

void BOutlineListView::_DrawListItem(BListItem* item, BRect frame)
{
	DrawItem(item, frame, true);
}

bool BOutlineListView::_HasSubitems(int32 fullIndex) const
{
	BListItem* item = FullListItemAt(fullIndex);
	BListItem* next = FullListItemAt(fullIndex + 1);
	// Looking at the very next item is enough, since subitems follow their item directly. An index
	// of -1 or of the last item gives false.
	return item != nullptr && next != nullptr && next->OutlineLevel() > item->OutlineLevel();
}

int32 BOutlineListView::_EndOfSubitems(int32 fullIndex) const
{
	// The index must be valid, as the item is used unchecked. The result is one past the last
	// subitem at any depth: for levels 0, 1, 2, 1, 0 and index 0 it is 4.
	const uint32 level = FullListItemAt(fullIndex)->OutlineLevel();
	int32 end = fullIndex + 1;
	while (end < FullListCountItems() && FullListItemAt(end)->OutlineLevel() > level)
		end++;
	return end;
}

bool BOutlineListView::_IsShown(int32 fullIndex) const
{
	uint32 level = FullListItemAt(fullIndex)->OutlineLevel();
	// Climbs from superitem to superitem. Lowering level at each one passes over its siblings and
	// their subitems, so only real superitems are asked whether they are expanded. The item's own
	// state plays no part.
	for (int32 i = fullIndex - 1; i >= 0 && level > 0; i--) {
		BListItem* above = FullListItemAt(i);
		if (above->OutlineLevel() < level) {
			if (!above->IsExpanded())
				return false;
			level = above->OutlineLevel();
		}
	}
	return true;
}

int32 BOutlineListView::_ShownIndexFor(int32 fullIndex) const
{
	// The item goes right after the nearest earlier one that is shown. With A shown at 0 and B
	// hidden under it, an item at full index 2 gets shown index 1.
	for (int32 i = fullIndex - 1; i >= 0; i--) {
		const int32 shown = IndexOf(FullListItemAt(i));
		if (shown >= 0)
			return shown + 1;
	}
	return 0;
}

void BOutlineListView::_ShowSubitems(int32 fullIndex)
{
	BListItem* item = FullListItemAt(fullIndex);
	if (!item->IsExpanded())
		return;
	int32 at = IndexOf(item) + 1;
	const int32 end = _EndOfSubitems(fullIndex);
	for (int32 i = fullIndex + 1; i < end; i++) {
		BListItem* under = FullListItemAt(i);
		// _IsShown keeps back what lies under a nested collapsed item. Items already shown are not
		// added a second time.
		if (IndexOf(under) < 0 && _IsShown(i))
			BListView::AddItem(under, at);
		// Moves past each shown item, new or old, so the shown list keeps the full list's order.
		if (IndexOf(under) >= 0)
			at = IndexOf(under) + 1;
	}
}

void BOutlineListView::_HideSubitems(int32 shownIndex)
{
	// What shows under the item follows it, down to the next item of its
	// level or above.
	const uint32 level = ItemAt(shownIndex)->OutlineLevel();
	// The next item moves up after each removal, so the same place is taken again. Nested items
	// keep their expanded flags, and expanding the item later shows them as they were.
	while (BListItem* next = ItemAt(shownIndex + 1)) {
		if (next->OutlineLevel() <= level)
			break;
		BListView::RemoveItem(shownIndex + 1);
	}
}

// Walks the items under superitem in order, or the whole outline when it is null, until the
// function returns true. An unknown superitem means no calls at all.
template <typename Function>
void BOutlineListView::_EachUnder(
	const BListItem* superitem, bool oneLevelOnly, Function function) const
{
	int32 start = 0;
	int32 end = FullListCountItems();
	uint32 level = 0;
	if (superitem != nullptr) {
		const int32 super = fFullList.IndexOf(const_cast<BListItem*>(superitem));
		if (super < 0)
			return;
		start = super + 1;
		end = _EndOfSubitems(super);
		level = superitem->OutlineLevel() + 1;
	}
	for (int32 i = start; i < end; i++) {
		BListItem* item = FullListItemAt(i);
		// One level only means exactly one deeper than the superitem, or level 0 without one; an
		// item that skips a level is left out.
		if (oneLevelOnly && item->OutlineLevel() != level)
			continue;
		if (function(item))
			return;
	}
}

BOutlineListView::BOutlineListView(BMessage* archive)
	: BListView(archive)
{
	const int32 items = BPrivate::CountField(archive, "_l_full_items");
	for (int32 i = 0; i < items; i++) {
		BListItem* item = BPrivate::InstantiateField<BListItem>(archive, "_l_full_items", i);
		// Each item is added at the end, so the archived order and levels build the same tree
		// again.
		if (item == nullptr || !AddItem(item)) {
			delete item;
			continue;
		}
		// The list keeps its own account of the selection.
		if (item->IsSelected()) {
			// Cleared first and then selected through the list, extending what is already
			// selected, so that the list's record and the item's flag agree. A hidden item stays
			// unselected.
			item->Deselect();
			if (IndexOf(item) >= 0)
				Select(IndexOf(item), true);
		}
	}
}

status_t BOutlineListView::Archive(BMessage* into, bool deep) const
{
	// A list's archive holds the items shown; an outline's, all of them.
	status_t status = BListView::Archive(into, false);
	// A shallow archive holds no items, and a deep one stops at the first that fails.
	for (int32 i = 0; deep && status == B_OK && i < fFullList.CountItems(); i++) {
		status = BPrivate::AddArchive(
			into, "_l_full_items", *static_cast<BListItem*>(fFullList.ItemAt(i)), deep);
	}
	return status;
}

BArchivable* BOutlineListView::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BOutlineListView") ? new BOutlineListView(archive)
															   : nullptr;
}
