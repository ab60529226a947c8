#pragma once
// BStringList: an ordered list of strings, which it owns as copies. Indexes
// run from 0; a call given an index outside the list changes nothing and
// says so (false, or an empty string).
#include <String.h>
#include <SupportDefs.h>

#include <vector>

class BStringList {
public:
	BStringList(int32 count = 20);
	BStringList(const BStringList& other);
	virtual ~BStringList();
	BStringList& operator=(const BStringList& other);

	// At the end, or before the string at the index (at CountStrings(): at
	// the end).
	bool Add(const BString& string);
	bool Add(const BString& string, int32 index);
	bool Add(const BStringList& list);
	bool Add(const BStringList& list, int32 index);

	// Every string equal to this one (ignoring the case of ASCII letters
	// when told to); false when there was none.
	bool Remove(const BString& string, bool ignoreCase = false);
	bool Remove(int32 index);
	bool Remove(int32 index, int32 count);
	bool Replace(int32 index, const BString& string);
	void MakeEmpty();

	// Byte order, or ASCII letters' case ignored.
	void Sort(bool ignoreCase = false);
	bool Swap(int32 indexA, int32 indexB);
	bool Move(int32 fromIndex, int32 toIndex);

	BString StringAt(int32 index) const;
	BString First() const;
	BString Last() const;
	bool HasString(const BString& string, bool ignoreCase = false) const;
	int32 IndexOf(const BString& string, bool ignoreCase = false) const;  // -1 when absent
	int32 CountStrings() const;
	bool IsEmpty() const;

	// The strings one after the other, the separator between each two.
	BString Join(const char* separator, int32 length = -1) const;

	bool operator==(const BStringList& other) const;
	bool operator!=(const BStringList& other) const;

private:
	bool _IsIndex(int32 index) const;

	std::vector<BString> fStrings;
};
