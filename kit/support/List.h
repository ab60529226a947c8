#pragma once
// BList: an ordered list of untyped pointers, which it neither owns nor
// looks at. Indexes run from 0; a function given an index outside the list
// changes nothing and says so (false, or nullptr).
#include <SupportDefs.h>

#include <vector>

class BList {
public:
	// The count is how many items to make room for at first.
	BList(int32 count = 20);
	BList(const BList& other);
	virtual ~BList();
	BList& operator=(const BList& other);

	// At the end, or before the item at the index (at CountItems(): at the
	// end).
	bool AddItem(void* item);
	bool AddItem(void* item, int32 index);
	bool AddList(const BList* list);
	bool AddList(const BList* list, int32 index);

	// The first item equal to this one.
	bool RemoveItem(void* item);
	// The item that was there, or nullptr.
	void* RemoveItem(int32 index);
	// As many as there are from the index on, at most count.
	bool RemoveItems(int32 index, int32 count);
	bool ReplaceItem(int32 index, void* item);
	void MakeEmpty();

	// Ordered as qsort orders: the function is handed pointers to two
	// items (each a void**) and returns less than, equal to or more than 0.
	void SortItems(int (*compare)(const void*, const void*));
	bool SwapItems(int32 indexA, int32 indexB);
	// Takes the item out and puts it in again at the other index.
	bool MoveItem(int32 fromIndex, int32 toIndex);

	void* ItemAt(int32 index) const;
	// With no check of the index, which must be in the list.
	void* ItemAtFast(int32 index) const { return fItems[size_t(index)]; }
	void* FirstItem() const;
	void* LastItem() const;
	// The items in order, as an array, valid until the list changes;
	// nullptr when it is empty.
	void* Items() const;

	bool HasItem(void* item) const;
	int32 IndexOf(void* item) const;  // -1 when absent
	int32 CountItems() const;
	bool IsEmpty() const;

	// Calls the function on every item in order, until it returns true.
	void DoForEach(bool (*function)(void* item));
	void DoForEach(bool (*function)(void* item, void* argument), void* argument);

private:
	bool _IsIndex(int32 index) const;

	std::vector<void*> fItems;
};
