/*
 * Shows a column of items, keeps track of which are selected, and turns keys and clicks into
 * selection changes and messages. fTops holds each item's top and, in one entry more, the total
 * height; drawing, hit testing and scrolling all read it, so _ItemsChanged has to run after items
 * or heights change. The selection lives in the items' own flags, with fFirstSelected and
 * fLastSelected as the range around them, both -1 when nothing is selected. Keys and plain clicks
 * go through _Choose to Select, which changes items in _SetSelected and reports through _Notify.
 * Removing items, emptying the list or destroying it deletes no item.
 */
#include <ListView.h>

#include <Message.h>
#include <ScrollBar.h>
#include <Window.h>

#include "ArchiveFields.h"
#include "CaretKeys.h"
#include "Invocation.h"

#include <algorithm>
#include <cmath>

BListView::BListView(
	BRect frame, const char* name, list_view_type type, uint32 resizingMode, uint32 flags)
	: BView(frame, name, resizingMode, flags),
	  fTops(1, 0.0f),
	  fListType(type),
	  fFirstSelected(-1),
	  fLastSelected(-1),
	  fAnchor(-1),
	  fCaret(-1),
	  fSelectionMessage(nullptr)
{
	SetViewColor(ui_color(B_DOCUMENT_BACKGROUND_COLOR));
	SetLowColor(ui_color(B_DOCUMENT_BACKGROUND_COLOR));
	SetHighColor(ui_color(B_DOCUMENT_TEXT_COLOR));
}

BListView::~BListView()
{
	delete fSelectionMessage;
}

void BListView::AttachedToWindow()
{
	BView::AttachedToWindow();
	_FixScrollBar();
}

void BListView::Draw(BRect updateRect)
{
	const int32 count = CountItems();
	// The first item that reaches into the rectangle, found by its top.
	auto first = std::upper_bound(fTops.begin(), fTops.begin() + count, updateRect.top);
	// The item before the first top past the rectangle's is the one that reaches into it. With
	// tops 0, 20, 40 and a rectangle from 25, the search stops at 40 and index becomes 1. The max
	// covers an empty list and a rectangle that starts above the first item.
	int32 index = std::max<int32>(0, static_cast<int32>(first - fTops.begin()) - 1);
	for (; index < count && fTops[index] <= updateRect.bottom; index++) {
		BListItem* item = ItemAt(index);
		// An item of no height has no frame to draw in.
		if (fTops[index + 1] > fTops[index])
			_DrawListItem(item, ItemFrame(index));
	}
}

void BListView::KeyDown(const char* bytes, int32 numBytes)
{
	const int32 count = CountItems();
	if (numBytes != 1 || count == 0) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	const bool extend = fListType == B_MULTIPLE_SELECTION_LIST
		&& (BPrivate::CurrentModifiers(this) & B_SHIFT_KEY) != 0;
	// Without a usable caret, the up arrow starts at the last item and the down arrow at the
	// first.
	const int32 from = fCaret >= 0 && fCaret < count ? fCaret : -1;
	const float page = Bounds().Height() + 1;
	int32 to;
	switch (bytes[0]) {
		case B_UP_ARROW:
			to = from < 0 ? count - 1 : std::max<int32>(0, from - 1);
			break;
		case B_DOWN_ARROW:
			to = from < 0 ? 0 : std::min(count - 1, from + 1);
			break;
		case B_HOME:
			to = 0;
			break;
		case B_END:
			to = count - 1;
			break;
		case B_PAGE_UP: {
			// Looks for the item one page above the caret's top: with rows of 20 and a page of
			// 100, item 12 at 240 leads to 140, item 7. Above the list IndexOf gives -1, which
			// becomes the first item.
			const int32 found = IndexOf(BPoint(0, fTops[std::max<int32>(from, 0)] - page));
			to = found >= 0 ? found : 0;
			break;
		}
		case B_PAGE_DOWN: {
			const int32 found = IndexOf(BPoint(0, fTops[std::max<int32>(from, 0)] + page));
			to = found >= 0 ? found : count - 1;
			break;
		}
		case B_ENTER:
			if (fFirstSelected >= 0)
				Invoke();
			return;
		default:
			BView::KeyDown(bytes, numBytes);
			return;
	}
	// Disabled items are passed by, in the direction the key goes.
	const int32 step = to >= from ? 1 : -1;
	while (to >= 0 && to < count && !ItemAt(to)->IsEnabled())
		to += step;
	// No enabled item lies that way, so selection and caret stay put.
	if (to < 0 || to >= count)
		return;
	_Choose(to, extend);
	_ScrollToItem(to);
}

void BListView::MouseDown(BPoint where)
{
	if ((Flags() & B_NAVIGABLE) != 0)
		MakeFocus(true);
	int32 modifiers = BPrivate::CurrentModifiers(this);
	// Stands when there is no current message or it has no "clicks" field.
	int32 clicks = 1;
	if (Window() != nullptr && Window()->CurrentMessage() != nullptr)
		Window()->CurrentMessage()->FindInt32("clicks", &clicks);
	const int32 index = IndexOf(where);
	// Forgets any earlier press, so a press outside the items cannot start a drag.
	fDragIndex = -1;
	if (index < 0) {
		if (!_Modified(modifiers))
			DeselectAll();
		return;
	}
	// A double click invokes only if it lands on the caret's item while that is selected. On
	// another item it counts as a plain click.
	if (clicks >= 2 && index == fCaret && IsItemSelected(index)) {
		Invoke();
		return;
	}
	// The moves and the release come here until the button is let go,
	// wherever the pointer goes.
	fDragIndex = index;
	fDragPoint = where;
	// Has to be read before the selection changes below, as InitiateDrag is told how the item was
	// before the press.
	fDragWasSelected = IsItemSelected(index);
	SetMouseEventMask(B_POINTER_EVENTS);
	const bool multiple = fListType == B_MULTIPLE_SELECTION_LIST;
	if (multiple && (modifiers & B_SHIFT_KEY) != 0) {
		_Choose(index, true);
	} else if (multiple && (modifiers & B_COMMAND_KEY) != 0) {
		if (IsItemSelected(index))
			Deselect(index);
		else
			Select(index, true);
		// Set here because Deselect leaves both alone, and Select returns early for a disabled
		// item.
		fAnchor = fCaret = index;
	} else {
		_Choose(index, false);
	}
}

void BListView::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
	BView::MouseMoved(where, transit, dragMessage);
	if (fDragIndex < 0 || fDragIndex >= CountItems())
		return;
	// A few pixels, so that a click that wobbles stays a click.
	constexpr float kDragDistance = 4;
	// The drag starts once either direction reaches 4: a move of (3, 3) is still a click, (4, 0)
	// is not.
	if (std::fabs(where.x - fDragPoint.x) < kDragDistance
		&& std::fabs(where.y - fDragPoint.y) < kDragDistance)
		return;
	const int32 index = fDragIndex;
	// Cleared before the hook runs, so one press calls InitiateDrag at most once.
	fDragIndex = -1;
	InitiateDrag(fDragPoint, index, fDragWasSelected);
}

void BListView::MouseUp(BPoint where)
{
	BView::MouseUp(where);
	fDragIndex = -1;
}

// A hook for subclasses. MouseMoved does not use the result.
bool BListView::InitiateDrag(BPoint point, int32 index, bool wasSelected)
{
	(void)point;
	(void)index;
	(void)wasSelected;
	return false;
}

void BListView::MakeFocus(bool focus)
{
	// Compared with the state after the call, because asking for the focus need not change it.
	const bool was = IsFocus();
	BView::MakeFocus(focus);
	// The selection looks different with the focus.
	if (was != IsFocus() && fFirstSelected >= 0)
		Invalidate();
}

void BListView::FrameResized(float newWidth, float newHeight)
{
	BView::FrameResized(newWidth, newHeight);
	_FixScrollBar();
}

void BListView::SetFont(const BFont* font, uint32 mask)
{
	// The font has to be in place first, since _UpdateItem measures the items with the view's own.
	BView::SetFont(font, mask);
	for (int32 i = 0; i < CountItems(); i++)
		_UpdateItem(ItemAt(i));
	_ItemsChanged(0);
}

// Either pointer may be null. Asking for the width makes every string item measure its text, which
// Update had put off.
void BListView::GetPreferredSize(float* width, float* height)
{
	if (width != nullptr) {
		float widest = 0;
		for (int32 i = 0; i < CountItems(); i++)
			widest = std::max(widest, ItemAt(i)->Width());
		*width = widest;
	}
	if (height != nullptr)
		*height = std::max(0.0f, _TotalHeight() - 1);
}

bool BListView::AddItem(BListItem* item)
{
	return BListView::AddItem(item, CountItems());
}

bool BListView::AddItem(BListItem* item, int32 atIndex)
{
	if (item == nullptr || !fList.AddItem(item, atIndex))
		return false;
	// Gives the item its height, which _ItemsChanged below adds into fTops.
	_UpdateItem(item);
	// The selection's range and the keys' places move along.
	auto shift = [atIndex](int32& index) {
		// With items 2 to 4 as the selection's range, an insertion at 3 makes it 2 to 5, and one
		// at 2 makes it 3 to 5.
		if (index >= atIndex)
			index++;
	};
	if (fFirstSelected >= 0) {
		shift(fFirstSelected);
		shift(fLastSelected);
	}
	// An item may arrive already selected; the range widens to take it in, without a notification.
	if (item->IsSelected()) {
		fFirstSelected = fFirstSelected < 0 ? atIndex : std::min(fFirstSelected, atIndex);
		fLastSelected = std::max(fLastSelected, atIndex);
	}
	shift(fAnchor);
	shift(fCaret);
	_ItemsChanged(atIndex);
	return true;
}

bool BListView::AddList(BList* newItems)
{
	return newItems != nullptr && BListView::AddList(newItems, CountItems());
}

bool BListView::AddList(BList* newItems, int32 atIndex)
{
	if (newItems == nullptr || atIndex < 0 || atIndex > CountItems())
		return false;
	for (int32 i = 0; i < newItems->CountItems(); i++)
		BListView::AddItem(static_cast<BListItem*>(newItems->ItemAt(i)), atIndex + i);
	return true;
}

bool BListView::RemoveItem(BListItem* item)
{
	// An item that is not in the list has index -1, for which RemoveItem finds nothing and returns
	// null.
	return BListView::RemoveItem(IndexOf(item)) != nullptr;
}

BListItem* BListView::RemoveItem(int32 index)
{
	BListItem* item = ItemAt(index);
	if (item == nullptr)
		return nullptr;
	// Done while the index still names this item. It narrows the range and notifies, so
	// SelectionChanged runs with the item still in the list.
	if (item->IsSelected())
		Deselect(index);
	fList.RemoveItem(index);
	// An anchor or caret on the removed item becomes -1; one further down moves up by one.
	auto shift = [index](int32& at) {
		if (at > index)
			at--;
		else if (at == index)
			at = -1;
	};
	if (fFirstSelected >= 0) {
		fFirstSelected -= fFirstSelected > index ? 1 : 0;
		fLastSelected -= fLastSelected > index ? 1 : 0;
	}
	shift(fAnchor);
	shift(fCaret);
	_ItemsChanged(index);
	return item;
}

bool BListView::RemoveItems(int32 index, int32 count)
{
	if (index < 0 || index >= CountItems() || count < 0)
		return false;
	count = std::min(count, CountItems() - index);
	// Goes from the last to the first, so that the indices still to be removed stay right: index 2
	// and count 3 remove 4, 3, 2.
	for (int32 i = 0; i < count; i++)
		BListView::RemoveItem(index + count - 1 - i);
	return true;
}

void BListView::MakeEmpty()
{
	// Clears the flags directly, so no selection message is sent.
	for (int32 i = fFirstSelected; i >= 0 && i <= fLastSelected; i++)
		ItemAt(i)->Deselect();
	fList.MakeEmpty();
	// The single 0 left is the total height of an empty list.
	fTops.assign(1, 0.0f);
	fFirstSelected = fLastSelected = fAnchor = fCaret = -1;
	ScrollTo(BPoint(Bounds().left, 0));
	_FixScrollBar();
	Invalidate();
}

BListItem* BListView::ItemAt(int32 index) const
{
	return static_cast<BListItem*>(fList.ItemAt(index));
}

BListItem* BListView::FirstItem() const
{
	return static_cast<BListItem*>(fList.FirstItem());
}

BListItem* BListView::LastItem() const
{
	return static_cast<BListItem*>(fList.LastItem());
}

bool BListView::HasItem(BListItem* item) const
{
	return fList.HasItem(item);
}

int32 BListView::IndexOf(BListItem* item) const
{
	return fList.IndexOf(item);
}

int32 BListView::IndexOf(BPoint point) const
{
	const int32 count = CountItems();
	if (count == 0 || point.y < 0 || point.y >= fTops[count])
		return -1;
	// Only y matters. With tops 0, 20, 40, y 39 gives item 0 + 1 = 1 and y 40 gives 2. Where an
	// item of no height shares its top with the next, the next one is found.
	auto after = std::upper_bound(fTops.begin(), fTops.begin() + count + 1, point.y);
	return static_cast<int32>(after - fTops.begin()) - 1;
}

int32 BListView::CountItems() const
{
	return fList.CountItems();
}

bool BListView::IsEmpty() const
{
	return fList.IsEmpty();
}

const BListItem** BListView::Items() const
{
	return static_cast<const BListItem**>(fList.Items());
}

void BListView::DoForEach(bool (*func)(BListItem* item))
{
	for (int32 i = 0; i < CountItems(); i++) {
		// A true result from func ends the walk.
		if (func(ItemAt(i)))
			return;
	}
}

void BListView::DoForEach(bool (*func)(BListItem* item, void* argument), void* argument)
{
	for (int32 i = 0; i < CountItems(); i++) {
		if (func(ItemAt(i), argument))
			return;
	}
}

void BListView::SortItems(int (*compare)(const void*, const void*))
{
	if (compare == nullptr)
		return;
	// compare gets the addresses of the item pointers, as qsort would pass them, not the items
	// themselves.
	fList.SortItems(compare);
	_Reordered();
}

bool BListView::SwapItems(int32 a, int32 b)
{
	if (!fList.SwapItems(a, b))
		return false;
	_Reordered();
	return true;
}

bool BListView::MoveItem(int32 from, int32 to)
{
	if (to < 0 || to >= CountItems() || !fList.MoveItem(from, to))
		return false;
	_Reordered();
	return true;
}

bool BListView::ReplaceItem(int32 index, BListItem* item)
{
	BListItem* old = ItemAt(index);
	// Both are checked before the removal, so a failed call of this kind leaves the list whole.
	if (old == nullptr || item == nullptr)
		return false;
	BListView::RemoveItem(index);
	return BListView::AddItem(item, index);
}

BRect BListView::ItemFrame(int32 index)
{
	if (index < 0 || index >= CountItems())
		return BRect();
	const BRect bounds = Bounds();
	// Both edges count, so tops 20 and 40 give 20 to 39. An item of no height gets a bottom above
	// its top, an invalid frame that InvalidateItem and _ScrollToItem pass over.
	return BRect(bounds.left, fTops[index], bounds.right, fTops[index + 1] - 1);
}

void BListView::InvalidateItem(int32 index)
{
	const BRect frame = ItemFrame(index);
	if (frame.IsValid())
		Invalidate(frame);
}

void BListView::ScrollToSelection()
{
	if (fFirstSelected >= 0)
		_ScrollToItem(fFirstSelected);
}

void BListView::SetListType(list_view_type type)
{
	if (type == fListType)
		return;
	fListType = type;
	// One item at most stays selected in a single selection list.
	if (type == B_SINGLE_SELECTION_LIST && fFirstSelected >= 0 && fFirstSelected != fLastSelected)
		Select(fFirstSelected);
}

list_view_type BListView::ListType() const
{
	return fListType;
}

void BListView::SetSelectionMessage(BMessage* message)
{
	// The list owns its selection message.
	delete fSelectionMessage;
	fSelectionMessage = message;
}

void BListView::SetInvocationMessage(BMessage* message)
{
	SetMessage(message);
}

BMessage* BListView::SelectionMessage() const
{
	return fSelectionMessage;
}

uint32 BListView::SelectionCommand() const
{
	return fSelectionMessage != nullptr ? fSelectionMessage->what : 0;
}

BMessage* BListView::InvocationMessage() const
{
	return Message();
}

uint32 BListView::InvocationCommand() const
{
	return Command();
}

void BListView::Select(int32 index, bool extend)
{
	BListItem* item = ItemAt(index);
	if (item == nullptr || !item->IsEnabled())
		return;
	if (fListType == B_SINGLE_SELECTION_LIST)
		extend = false;
	bool changed = extend ? false : _DeselectOutside(index, index);
	// The call stands before the ||, as it would be skipped after it once changed is true.
	changed = _SetSelected(index, true) || changed;
	fAnchor = fCaret = index;
	if (changed)
		_Notify();
}

void BListView::Select(int32 from, int32 to, bool extend)
{
	if (fListType == B_SINGLE_SELECTION_LIST) {
		Select(from);
		return;
	}
	// The ends may come in either order and reach past the list: 7 to 2 in a list of five becomes
	// 2 to 4.
	if (from > to)
		std::swap(from, to);
	from = std::max<int32>(from, 0);
	to = std::min(to, CountItems() - 1);
	if (from > to)
		return;
	bool changed = extend ? false : _DeselectOutside(from, to);
	for (int32 i = from; i <= to; i++) {
		if (ItemAt(i)->IsEnabled())
			changed = _SetSelected(i, true) || changed;
	}
	fAnchor = from;
	fCaret = to;
	if (changed)
		_Notify();
}

bool BListView::IsItemSelected(int32 index) const
{
	BListItem* item = ItemAt(index);
	return item != nullptr && item->IsSelected();
}

// Gives the list index of the selected item numbered index from 0. With 2, 5 and 6 selected, 1
// gives 5 and 3 gives -1, so a caller can count up until -1.
int32 BListView::CurrentSelection(int32 index) const
{
	if (index < 0 || fFirstSelected < 0)
		return -1;
	for (int32 i = fFirstSelected; i <= fLastSelected; i++) {
		if (ItemAt(i)->IsSelected() && index-- == 0)
			return i;
	}
	return -1;
}

void BListView::Deselect(int32 index)
{
	if (_SetSelected(index, false))
		_Notify();
}

void BListView::DeselectAll()
{
	// The range 0 to -1 is empty, so every item lies outside it.
	if (_DeselectOutside(0, -1))
		_Notify();
}

void BListView::DeselectExcept(int32 exceptFrom, int32 exceptTo)
{
	if (exceptFrom > exceptTo)
		return;
	if (_DeselectOutside(exceptFrom, exceptTo))
		_Notify();
}

void BListView::SelectionChanged() {}

status_t BListView::Invoke(BMessage* message)
{
	// The lambda adds one "index" per selected item to the message, in list order. Selection
	// messages come this way too, from _Notify.
	return BPrivate::SendInvocation(
		*this, message, this, Window(), BPrivate::NoTarget::kWindow, [this](BMessage& copy) {
			for (int32 i = fFirstSelected; i >= 0 && i <= fLastSelected; i++) {
				if (ItemAt(i)->IsSelected())
					copy.AddInt32("index", i);
			}
		});
}

void BListView::_DrawListItem(BListItem* item, BRect frame)
{
	item->DrawItem(this, frame, true);
}

// Rebuilds the range from the items' flags after their order changed. Anchor and caret go to the
// first selected item, as their old indices may now name other items.
void BListView::_Reordered()
{
	fFirstSelected = fLastSelected = -1;
	for (int32 i = 0; i < CountItems(); i++) {
		if (ItemAt(i)->IsSelected()) {
			if (fFirstSelected < 0)
				fFirstSelected = i;
			fLastSelected = i;
		}
	}
	fAnchor = fCaret = fFirstSelected;
	_ItemsChanged(0);
}

void BListView::_ItemsChanged(int32 from)
{
	const int32 count = CountItems();
	fTops.resize(static_cast<size_t>(count) + 1);
	from = std::clamp<int32>(from, 0, count);
	// Tops up to from depend only on the items before it and are kept. Heights 20, 15 and 20 give
	// tops 0, 20, 35 and the total 55. After the last item is removed, from equals count and
	// nothing is summed.
	for (int32 i = from; i < count; i++)
		fTops[i + 1] = fTops[i] + ItemAt(i)->Height();
	_FixScrollBar();
	// What lies from the item on moved; the rest stays.
	const BRect bounds = Bounds();
	if (fTops[from] <= bounds.bottom)
		Invalidate(
			BRect(bounds.left, std::max(bounds.top, fTops[from]), bounds.right, bounds.bottom));
}

bool BListView::_SetSelected(int32 index, bool selected)
{
	BListItem* item = ItemAt(index);
	// False for an item already in that state, so callers notify only of real changes.
	if (item == nullptr || item->IsSelected() == selected)
		return false;
	if (selected) {
		item->Select();
		fFirstSelected = fFirstSelected < 0 ? index : std::min(fFirstSelected, index);
		fLastSelected = std::max(fLastSelected, index);
	} else {
		item->Deselect();
		// The ends of the range are to be selected items, so an end that is deselected moves
		// inward to the next one: with 2, 5 and 6 selected, dropping 2 moves the first to 5.
		if (index == fFirstSelected) {
			while (fFirstSelected <= fLastSelected && !ItemAt(fFirstSelected)->IsSelected())
				fFirstSelected++;
		}
		if (index == fLastSelected) {
			while (fLastSelected >= fFirstSelected && !ItemAt(fLastSelected)->IsSelected())
				fLastSelected--;
		}
		// The ends have crossed, so that was the last selected item.
		if (fFirstSelected > fLastSelected)
			fFirstSelected = fLastSelected = -1;
	}
	InvalidateItem(index);
	return true;
}

bool BListView::_DeselectOutside(int32 from, int32 to)
{
	bool changed = false;
	if (fFirstSelected < 0)
		return false;
	// Copies, because _SetSelected narrows the members while the loop runs.
	const int32 first = fFirstSelected;
	const int32 last = fLastSelected;
	for (int32 i = first; i <= last; i++) {
		if (i < from || i > to)
			changed = _SetSelected(i, false) || changed;
	}
	return changed;
}

void BListView::_Notify()
{
	// The hook comes first, so a subclass sees the change before the message is sent.
	SelectionChanged();
	if (fSelectionMessage != nullptr)
		Invoke(fSelectionMessage);
}

void BListView::_Choose(int32 index, bool extend)
{
	if (!extend || fAnchor < 0) {
		Select(index);
		return;
	}
	// Select makes the lower end the anchor, so the old one is kept and put back. With the anchor
	// at 6, extending to 3 selects 3 to 6, then leaves the anchor at 6 and the caret at 3; the
	// next extension starts from 6 again.
	const int32 anchor = fAnchor;
	Select(std::min(anchor, index), std::max(anchor, index));
	fAnchor = anchor;
	fCaret = index;
}

void BListView::_ScrollToItem(int32 index)
{
	const BRect frame = ItemFrame(index);
	const BRect bounds = Bounds();
	if (!frame.IsValid())
		return;
	// Scrolls no further than needed: an item above the view goes to its top, one below to its
	// bottom. With a bounds height of 99, an item ending at 139 scrolls the view to 40.
	if (frame.top < bounds.top)
		ScrollTo(BPoint(bounds.left, frame.top));
	else if (frame.bottom > bounds.bottom)
		ScrollTo(BPoint(bounds.left, std::max(0.0f, frame.bottom - bounds.Height())));
}

void BListView::_FixScrollBar()
{
	BScrollBar* bar = ScrollBar(B_VERTICAL);
	if (bar == nullptr)
		return;
	const float total = _TotalHeight();
	const float page = Bounds().Height() + 1;
	// A total of 500 and a page of 100 give the range 0 to 400 and a proportion of 0.2.
	bar->SetRange(0, std::max(0.0f, total - page));
	bar->SetProportion(total > 0 ? std::min(1.0f, page / total) : 1.0f);
	// The first item's height serves as the small step for the whole list. The large one is a page
	// less that step, so with rows of 20 and a page of 100 it is 80 and one row stays in view.
	const float step = CountItems() > 0 ? std::max(1.0f, ItemAt(0)->Height()) : page;
	bar->SetSteps(step, std::max(step, page - step));
}

void BListView::_UpdateItem(BListItem* item)
{
	item->Update(this, &_Font());
}

float BListView::_TotalHeight() const
{
	return fTops[CountItems()];
}

bool BListView::_Modified(int32 modifiers) const
{
	return (modifiers & (B_SHIFT_KEY | B_COMMAND_KEY)) != 0;
}

BListView::BListView(BMessage* archive)
	: BView(archive),
	  BInvoker(BPrivate::ArchivedMessage(archive, "_msg"), nullptr),
	  fTops(1, 0.0f),
	  fListType(list_view_type(
		  BPrivate::ArchiveFields(archive).GetInt32("_lv_type", B_SINGLE_SELECTION_LIST))),
	  fFirstSelected(-1),
	  fLastSelected(-1),
	  fAnchor(-1),
	  fCaret(-1),
	  fSelectionMessage(BPrivate::ArchivedMessage(archive, "_2nd_msg"))
{
	const int32 items = BPrivate::CountField(archive, "_l_items");
	for (int32 i = 0; i < items; i++) {
		BListItem* item = BPrivate::InstantiateField<BListItem>(archive, "_l_items", i);
		// An item that cannot be made or added is dropped, and the rest are still read.
		if (item == nullptr || !AddItem(item)) {
			delete item;
			continue;
		}
		// The list keeps its own account of the selection.
		if (item->IsSelected()) {
			item->Deselect();
			Select(CountItems() - 1, true);
		}
	}
}

status_t BListView::Archive(BMessage* into, bool deep) const
{
	status_t status = BView::Archive(into, deep);
	// Keeps the first error. The fields after it are still added, as each argument is evaluated
	// before the call.
	auto add = [&status](status_t added) {
		if (status == B_OK)
			status = added;
	};
	add(into->AddInt32("_lv_type", fListType));
	if (Message() != nullptr)
		add(into->AddMessage("_msg", Message()));
	if (fSelectionMessage != nullptr)
		add(into->AddMessage("_2nd_msg", fSelectionMessage));
	// A shallow archive leaves the items out.
	for (int32 i = 0; deep && i < fList.CountItems(); i++)
		add(BPrivate::AddArchive(
			into, "_l_items", *static_cast<BListItem*>(fList.ItemAt(i)), deep));
	return status;
}

BArchivable* BListView::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BListView") ? new BListView(archive) : nullptr;
}
