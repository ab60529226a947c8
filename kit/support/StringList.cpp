/*
 * Keeps an ordered list of strings in one vector, and edits, searches, sorts and joins it there.
 * Positions of existing strings are checked by _IsIndex, while insertion also accepts the position
 * just past the end. Simpler calls lean on fuller ones: First and Last on StringAt, HasString on
 * IndexOf. Nothing here locks, so threads sharing a list must arrange that themselves.
 */
#include <StringList.h>

#include <algorithm>

BStringList::BStringList(int32 count)
{
	// A negative count would become a huge size_t and make reserve throw, so it is taken as 0.
	fStrings.reserve(count > 0 ? size_t(count) : 0);
}

BStringList::BStringList(const BStringList& other) = default;

BStringList::~BStringList() = default;

BStringList& BStringList::operator=(const BStringList& other) = default;

bool BStringList::Add(const BString& string)
{
	fStrings.push_back(string);
	return true;
}

bool BStringList::Add(const BString& string, int32 index)
{
	if (index < 0 || index > CountStrings())
		return false;
	fStrings.insert(fStrings.begin() + index, string);
	return true;
}

bool BStringList::Add(const BStringList& list)
{
	return Add(list, CountStrings());
}

bool BStringList::Add(const BStringList& list, int32 index)
{
	if (index < 0 || index > CountStrings())
		return false;
	// A copy first: the list may be this one.
	const std::vector<BString> strings = list.fStrings;
	fStrings.insert(fStrings.begin() + index, strings.begin(), strings.end());
	return true;
}

bool BStringList::Remove(const BString& string, bool ignoreCase)
{
	const size_t before = fStrings.size();
	std::erase_if(fStrings, [&](const BString& each) {
		return ignoreCase ? each.ICompare(string) == 0 : each == string;
	});
	return fStrings.size() != before;
}

bool BStringList::Remove(int32 index)
{
	return Remove(index, 1);
}

bool BStringList::Remove(int32 index, int32 count)
{
	if (!_IsIndex(index) || count <= 0)
		return false;
	// The range is cut at the end of the list: with 5 strings, index 3 and count 10, end is 5 and
	// strings 3 and 4 go.
	const int32 end = std::min(CountStrings(), index + count);
	fStrings.erase(fStrings.begin() + index, fStrings.begin() + end);
	return true;
}

bool BStringList::Replace(int32 index, const BString& string)
{
	if (!_IsIndex(index))
		return false;
	fStrings[size_t(index)] = string;
	return true;
}

void BStringList::MakeEmpty()
{
	fStrings.clear();
}

void BStringList::Sort(bool ignoreCase)
{
	// The sort is stable, so strings that differ only in case keep their relative order when case
	// is ignored.
	std::stable_sort(
		fStrings.begin(), fStrings.end(), [ignoreCase](const BString& a, const BString& b) {
			return ignoreCase ? a.ICompare(b) < 0 : a.Compare(b) < 0;
		});
}

bool BStringList::Swap(int32 indexA, int32 indexB)
{
	if (!_IsIndex(indexA) || !_IsIndex(indexB))
		return false;
	std::swap(fStrings[size_t(indexA)], fStrings[size_t(indexB)]);
	return true;
}

bool BStringList::Move(int32 fromIndex, int32 toIndex)
{
	if (!_IsIndex(fromIndex) || !_IsIndex(toIndex))
		return false;
	BString moved = fStrings[size_t(fromIndex)];
	fStrings.erase(fStrings.begin() + fromIndex);
	// toIndex is the string's final position, counted after the removal: moving 0 to 2 in a, b, c
	// first leaves b, c and then gives b, c, a.
	fStrings.insert(fStrings.begin() + toIndex, moved);
	return true;
}

BString BStringList::StringAt(int32 index) const
{
	return _IsIndex(index) ? fStrings[size_t(index)] : BString();
}

BString BStringList::First() const
{
	return StringAt(0);
}

BString BStringList::Last() const
{
	// On an empty list this asks for -1, which StringAt answers with an empty string.
	return StringAt(CountStrings() - 1);
}

bool BStringList::HasString(const BString& string, bool ignoreCase) const
{
	return IndexOf(string, ignoreCase) >= 0;
}

int32 BStringList::IndexOf(const BString& string, bool ignoreCase) const
{
	for (size_t i = 0; i < fStrings.size(); i++) {
		if (ignoreCase ? fStrings[i].ICompare(string) == 0 : fStrings[i] == string)
			return int32(i);
	}
	return -1;
}

int32 BStringList::CountStrings() const
{
	return int32(fStrings.size());
}

bool BStringList::IsEmpty() const
{
	return fStrings.empty();
}

BString BStringList::Join(const char* separator, int32 length) const
{
	BString joined;
	// A null separator puts nothing between the strings, whatever the length.
	const BString between = separator == nullptr ? BString()
		: length < 0                             ? BString(separator)
												 : BString(separator, length);
	for (size_t i = 0; i < fStrings.size(); i++) {
		if (i > 0)
			joined += between;
		joined += fStrings[i];
	}
	return joined;
}

bool BStringList::operator==(const BStringList& other) const
{
	return fStrings == other.fStrings;
}

bool BStringList::operator!=(const BStringList& other) const
{
	return !(*this == other);
}

bool BStringList::_IsIndex(int32 index) const
{
	return index >= 0 && index < CountStrings();
}
