/*
 * Keeps untyped pointers in order in a vector and checks indexes before touching it. Items are
 * compared by pointer value and never freed, so removing one or emptying the list leaves the
 * object it points to with the caller. Lookups by item go through IndexOf, and access to an
 * existing item by index goes through _IsIndex. Insertion alone also accepts the index just past
 * the end.
 */
#include <List.h>

#include <algorithm>
#include <cstdlib>

BList::BList(int32 count)
{
	// A negative count would turn into a huge size_t, so it reserves nothing instead.
	fItems.reserve(count > 0 ? size_t(count) : 0);
}

BList::BList(const BList& other) = default;

BList::~BList() = default;

BList& BList::operator=(const BList& other) = default;

bool BList::AddItem(void* item)
{
	fItems.push_back(item);
	return true;
}

bool BList::AddItem(void* item, int32 index)
{
	// _IsIndex would be too strict here, as an index equal to the count is valid and appends.
	if (index < 0 || index > CountItems())
		return false;
	fItems.insert(fItems.begin() + index, item);
	return true;
}

bool BList::AddList(const BList* list)
{
	return AddList(list, CountItems());
}

bool BList::AddList(const BList* list, int32 index)
{
	if (list == nullptr || index < 0 || index > CountItems())
		return false;
	// A copy first: the list may be this one.
	std::vector<void*> items = list->fItems;
	// Inserting a vector's own range into itself is not allowed, which is why the items come from
	// the copy.
	fItems.insert(fItems.begin() + index, items.begin(), items.end());
	return true;
}

bool BList::RemoveItem(void* item)
{
	// Only the first match goes; further duplicates of the pointer stay in the list.
	int32 index = IndexOf(item);
	if (index < 0)
		return false;
	fItems.erase(fItems.begin() + index);
	return true;
}

void* BList::RemoveItem(int32 index)
{
	if (!_IsIndex(index))
		return nullptr;
	// Read before the erase, which shifts the later items down. A stored null pointer gives the
	// same result as a bad index.
	void* item = fItems[index];
	fItems.erase(fItems.begin() + index);
	return item;
}

bool BList::RemoveItems(int32 index, int32 count)
{
	if (!_IsIndex(index) || count < 0)
		return false;
	// The count is cut to what is left before it is added, so a large count cannot overflow the
	// sum. With 5 items, index 3 and count 10, the end is 3 + 2 = 5.
	int32 end = index + std::min(count, CountItems() - index);
	fItems.erase(fItems.begin() + index, fItems.begin() + end);
	return true;
}

bool BList::ReplaceItem(int32 index, void* item)
{
	if (!_IsIndex(index))
		return false;
	fItems[index] = item;
	return true;
}

void BList::MakeEmpty()
{
	fItems.clear();
}

void BList::SortItems(int (*compare)(const void*, const void*))
{
	// qsort promises no order among items that compare equal.
	if (compare != nullptr && !fItems.empty())
		std::qsort(fItems.data(), fItems.size(), sizeof(void*), compare);
}

bool BList::SwapItems(int32 indexA, int32 indexB)
{
	if (!_IsIndex(indexA) || !_IsIndex(indexB))
		return false;
	std::swap(fItems[indexA], fItems[indexB]);
	return true;
}

bool BList::MoveItem(int32 fromIndex, int32 toIndex)
{
	if (!_IsIndex(fromIndex) || !_IsIndex(toIndex))
		return false;
	void* item = fItems[fromIndex];
	fItems.erase(fItems.begin() + fromIndex);
	// The target index counts positions after the removal. Moving 0 to 2 in A B C D first leaves B
	// C D and then gives B C A D. The last valid index puts the item at the end.
	fItems.insert(fItems.begin() + toIndex, item);
	return true;
}

void* BList::ItemAt(int32 index) const
{
	return _IsIndex(index) ? fItems[index] : nullptr;
}

void* BList::FirstItem() const
{
	return ItemAt(0);
}

void* BList::LastItem() const
{
	// In an empty list this asks for index -1, which ItemAt answers with nullptr.
	return ItemAt(CountItems() - 1);
}

void* BList::Items() const
{
	return fItems.empty() ? nullptr : const_cast<void**>(fItems.data());
}

bool BList::HasItem(void* item) const
{
	return IndexOf(item) >= 0;
}

int32 BList::IndexOf(void* item) const
{
	auto found = std::find(fItems.begin(), fItems.end(), item);
	// Compares the pointers themselves, not what they point to.
	return found == fItems.end() ? -1 : int32(found - fItems.begin());
}

int32 BList::CountItems() const
{
	return int32(fItems.size());
}

bool BList::IsEmpty() const
{
	return fItems.empty();
}

void BList::DoForEach(bool (*function)(void* item))
{
	if (function == nullptr)
		return;
	// By index, so that a function that changes the list ends the walk
	// early at worst.
	for (int32 i = 0; i < CountItems(); i++) {
		// The count is read anew on each pass, so the index stays in range if the function removes
		// items. Removing the current item moves the next one into its place, and the walk then
		// skips it.
		if (function(fItems[i]))
			break;
	}
}

void BList::DoForEach(bool (*function)(void* item, void* argument), void* argument)
{
	if (function == nullptr)
		return;
	for (int32 i = 0; i < CountItems(); i++) {
		// The argument is handed through unchanged on each call; the walk otherwise follows the
		// same rules as the one above.
		if (function(fItems[i], argument))
			break;
	}
}

bool BList::_IsIndex(int32 index) const
{
	return index >= 0 && index < CountItems();
}
