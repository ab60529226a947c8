#pragma once
// BObjectList: a BList of one type of object, which it may own. An owning
// list deletes what it removes (unless told not to) and what it holds when
// it goes. Indexes run from 0; a call given an index outside the list
// changes nothing and says so (false, or nullptr).
#include <List.h>
#include <SupportDefs.h>

#include <algorithm>
#include <vector>

template <class T>
class BObjectList {
public:
	BObjectList(int32 itemsPerBlock = 20, bool owning = false)
		: fList(itemsPerBlock),
		  fOwning(owning)
	{
	}
	BObjectList(const BObjectList& other) = delete;
	BObjectList& operator=(const BObjectList& other) = delete;
	virtual ~BObjectList() { MakeEmpty(true); }

	void SetOwning(bool owning) { fOwning = owning; }
	bool Owning() const { return fOwning; }

	bool AddItem(T* item) { return fList.AddItem(item); }
	bool AddItem(T* item, int32 index) { return fList.AddItem(item, index); }
	bool AddList(const BObjectList* list) { return list != nullptr && fList.AddList(&list->fList); }
	bool AddList(const BObjectList* list, int32 index)
	{
		return list != nullptr && fList.AddList(&list->fList, index);
	}

	bool RemoveItem(T* item, bool deleteIfOwning = true)
	{
		if (!fList.RemoveItem(item))
			return false;
		if (fOwning && deleteIfOwning)
			delete item;
		return true;
	}
	// The item taken out, which the caller owns from then on.
	T* RemoveItemAt(int32 index) { return static_cast<T*>(fList.RemoveItem(index)); }
	// The item that was there, which the caller owns from then on.
	T* ReplaceItem(int32 index, T* item)
	{
		T* old = ItemAt(index);
		return old != nullptr && fList.ReplaceItem(index, item) ? old : nullptr;
	}
	void MakeEmpty(bool deleteIfOwning = true)
	{
		if (fOwning && deleteIfOwning) {
			for (int32 i = 0; i < CountItems(); i++)
				delete ItemAtFast(i);
		}
		fList.MakeEmpty();
	}

	T* ItemAt(int32 index) const { return static_cast<T*>(fList.ItemAt(index)); }
	T* ItemAtFast(int32 index) const { return static_cast<T*>(fList.ItemAtFast(index)); }
	T* FirstItem() const { return static_cast<T*>(fList.FirstItem()); }
	T* LastItem() const { return static_cast<T*>(fList.LastItem()); }
	int32 IndexOf(const T* item) const { return fList.IndexOf(const_cast<T*>(item)); }
	bool HasItem(const T* item) const { return fList.HasItem(const_cast<T*>(item)); }
	int32 CountItems() const { return fList.CountItems(); }
	bool IsEmpty() const { return fList.IsEmpty(); }

	bool SwapItems(int32 indexA, int32 indexB) { return fList.SwapItems(indexA, indexB); }
	bool MoveItem(int32 fromIndex, int32 toIndex) { return fList.MoveItem(fromIndex, toIndex); }

	// Ordered by the function, which returns less than, equal to or more
	// than 0; items that compare equal keep their order.
	void SortItems(int (*compare)(const T*, const T*))
	{
		std::vector<T*> items;
		for (int32 i = 0; i < CountItems(); i++)
			items.push_back(ItemAtFast(i));
		std::stable_sort(items.begin(), items.end(),
			[compare](const T* a, const T* b) { return compare(a, b) < 0; });
		for (int32 i = 0; i < CountItems(); i++)
			fList.ReplaceItem(i, items[size_t(i)]);
	}

	// Calls the function on every item in order, until one returns
	// non-null, which is returned; nullptr when none did.
	T* EachElement(T* (*function)(T*, void*), void* argument)
	{
		for (int32 i = 0; i < CountItems(); i++) {
			if (T* result = function(ItemAtFast(i), argument))
				return result;
		}
		return nullptr;
	}
	// The first item the predicate holds for, or nullptr.
	template <class Predicate>
	T* FindIf(Predicate predicate) const
	{
		for (int32 i = 0; i < CountItems(); i++) {
			if (predicate(ItemAtFast(i)))
				return ItemAtFast(i);
		}
		return nullptr;
	}

private:
	BList fList;
	bool fOwning;
};
