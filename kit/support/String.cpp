/*
 * Implements BString on top of one std::string, fData, which holds the bytes and their length.
 * Most public methods turn their arguments into string views with the helpers in the first unnamed
 * namespace, which settle null pointers, negative lengths and ranges past the end, and then act on
 * fData. The overloads for text, BString and single bytes funnel into a few workers: CompareBytes
 * for order, FindForward and FindBackward for searches, _Replace and _ReplaceLast for replacing
 * and for removing text. A flag carries the case-blind choice down to those workers, so both
 * variants follow the same path. Results that differ in length from the source are often built in
 * a separate std::string and swapped in last, so the old bytes stay readable until then.
 */
#include <String.h>

#include <StringList.h>

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <system_error>

// std::string's insert, append, assign and replace cope with a text taken
// from the string itself, so a BString given to itself needs no copy. Only
// what is built piece by piece from this string's bytes is built apart.

namespace {

// Shared by std::string's own searches and the hand-written loops below, so Offset can translate
// the result of either. As the largest size_t it also means "no upper limit" when _ReplaceLast
// passes it as the last start.
const size_t kNotFound = std::string_view::npos;

// Building a string_view straight from a null pointer is undefined, so null becomes an empty view
// here. The view borrows the caller's bytes and must not outlive them.
std::string_view ViewOf(const char* text)
{
	return text != nullptr ? std::string_view(text) : std::string_view();
}

// The first bytes of a text, up to length and never past its end.
std::string_view PrefixOf(const char* text, int32 length)
{
	// strnlen reads at most length bytes, so the text needs no terminator if it has that many. For
	// "hello", a length of 3 gives "hel" and a length of 9 gives "hello".
	if (text == nullptr || length <= 0)
		return std::string_view();
	return std::string_view(text, strnlen(text, size_t(length)));
}

// Unlike the pointer form this one knows the size and does not look for a terminator, so null
// bytes inside a BString count like other bytes.
std::string_view PrefixOf(std::string_view text, int32 length)
{
	if (length <= 0)
		return std::string_view();
	return text.substr(0, size_t(length));
}

// The part of a text that a range selects, by the rules in String.h.
std::string_view RangeOf(std::string_view text, int32 fromOffset, int32 length)
{
	// string_view::substr throws when the start lies past the end, so that case is caught first. A
	// start equal to the size passes and gives an empty part. substr cuts the length itself:
	// offset 4 and length 10 on "abcdef" select "ef".
	if (fromOffset < 0 || length < 0 || size_t(fromOffset) > text.size())
		return std::string_view();
	return text.substr(size_t(fromOffset), size_t(length));
}

// Works by plain comparison, so no locale is consulted and bytes of 0x80 and above come back as
// they are, whether char is signed or not.
char LowerAscii(char c)
{
	return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

char UpperAscii(char c)
{
	return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool IsWordByte(char c)
{
	// char may be signed, in which case a UTF-8 byte such as 0xC3 would be negative and fail the
	// test against 0x80.
	unsigned char byte = static_cast<unsigned char>(c);
	return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte >= 0x80;
}

// Written out because isspace depends on the locale and is undefined for negative char values.
bool IsSpace(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The set is a null-terminated list of bytes and must not be null; the callers test that before
// they start.
bool InSet(const char* set, char c)
{
	// strchr finds the terminator too; a null byte is in no set.
	return c != '\0' && strchr(set, c) != nullptr;
}

// Compares as unsigned bytes, as memcmp and strcmp do; the result is -1, 0
// or 1.
int CompareBytes(std::string_view a, std::string_view b, bool ignoreCase)
{
	if (!ignoreCase) {
		// compare promises only a sign, not a size, so the value is reduced to -1, 0 or 1 to agree
		// with the loop below.
		int order = a.compare(b);
		return order < 0 ? -1 : order > 0 ? 1 : 0;
	}
	size_t common = std::min(a.size(), b.size());
	for (size_t i = 0; i < common; i++) {
		// Both sides are lowered before the unsigned comparison, so "ABC" and "abd" differ first
		// at the third byte, where 'c' < 'd' gives -1.
		unsigned char x = static_cast<unsigned char>(LowerAscii(a[i]));
		unsigned char y = static_cast<unsigned char>(LowerAscii(b[i]));
		if (x != y)
			return x < y ? -1 : 1;
	}
	// With the common bytes equal, the shorter text sorts first: "ab" comes before "ABC".
	if (a.size() == b.size())
		return 0;
	return a.size() < b.size() ? -1 : 1;
}

// at must not exceed text.size(), or substr throws. Near the end substr returns fewer bytes than
// the pattern has, and the difference in length then makes the comparison fail.
bool MatchesAt(std::string_view text, size_t at, std::string_view pattern, bool ignoreCase)
{
	return CompareBytes(text.substr(at, pattern.size()), pattern, ignoreCase) == 0;
}

size_t FindForward(std::string_view text, std::string_view pattern, size_t from, bool ignoreCase)
{
	if (!ignoreCase)
		return text.find(pattern, from);
	// The first test guards the subtraction in the second, which would wrap round if from lay past
	// the end. An empty pattern matches at once at from, even when from equals the size, just as
	// std::string_view::find does.
	for (size_t at = from; at <= text.size() && text.size() - at >= pattern.size(); at++) {
		if (MatchesAt(text, at, pattern, ignoreCase))
			return at;
	}
	return kNotFound;
}

// The last occurrence that starts at or before last.
size_t FindBackward(std::string_view text, std::string_view pattern, size_t last, bool ignoreCase)
{
	if (!ignoreCase)
		return text.rfind(pattern, last);
	// Without this the subtraction in the loop's start would wrap round.
	if (pattern.size() > text.size())
		return kNotFound;
	// Counts down with an unsigned index: it starts one too high, and the test lowers it before
	// the body runs. For 5 bytes and a pattern of 2 it starts at 4 and tries 3, 2, 1 and 0. Taking
	// the minimum first also keeps the + 1 from overflowing when last is kNotFound.
	for (size_t at = std::min(last, text.size() - pattern.size()) + 1; at-- > 0;) {
		if (MatchesAt(text, at, pattern, ignoreCase))
			return at;
	}
	return kNotFound;
}

// The step from size_t positions to the int32 results of the public searches; kNotFound becomes
// B_ERROR.
int32 Offset(size_t found)
{
	return found == kNotFound ? B_ERROR : int32(found);
}

template <typename Number>
void AppendNumber(std::string& data, Number value)
{
	// The longest 64-bit integer takes 20 characters with its sign, so the conversion fits and its
	// error code needs no test. to_chars writes no terminator; result.ptr marks the end of the
	// digits.
	char buffer[32];
	std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
	data.append(buffer, result.ptr);
}

template <typename Real>
void AppendReal(std::string& data, Real value)
{
	// Wide enough for the largest double written out in full.
	char buffer[400];
	// The largest double has 309 digits before the point; a sign, the point and two decimals bring
	// that to 313 characters. A value of 2.5 is written as "2.50".
	std::to_chars_result result
		= std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 2);
	if (result.ec == std::errc())
		data.append(buffer, result.ptr);
}

}  // namespace

BString::BString() = default;

BString::BString(const char* text)
	: fData(ViewOf(text))
{
}

BString::BString(const char* text, int32 maxLength)
	: fData(PrefixOf(text, maxLength))
{
}

BString::BString(const BString& other) = default;
BString::~BString() = default;

const char* BString::String() const
{
	return fData.c_str();
}

int32 BString::Length() const
{
	return int32(fData.size());
}

int32 BString::CountChars() const
{
	int32 count = 0;
	for (unsigned char c : fData) {
		// UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the lead bytes are
		// what is counted. For the bytes C3 A9, C3 & C0 is C0 and counts, while A9 & C0 is 80 and
		// does not: one character.
		if ((c & 0xC0) != 0x80)
			count++;
	}
	return count;
}

bool BString::IsEmpty() const
{
	return fData.empty();
}

// Assignment

BString& BString::operator=(const BString& other) = default;

BString& BString::operator=(const char* text)
{
	return SetTo(text);
}

BString& BString::SetTo(const char* text)
{
	fData.assign(ViewOf(text));
	return *this;
}

BString& BString::SetTo(const char* text, int32 maxLength)
{
	fData.assign(PrefixOf(text, maxLength));
	return *this;
}

BString& BString::SetTo(const BString& other)
{
	return *this = other;
}

BString& BString::SetTo(const BString& other, int32 maxLength)
{
	// The prefix is taken before the assignment, which may be to itself.
	std::string copy(PrefixOf(other.fData, maxLength));
	fData.swap(copy);
	return *this;
}

BString& BString::SetTo(char c, int32 count)
{
	// A negative count must become 0 before the cast, which would otherwise turn it into a huge
	// size.
	fData.assign(size_t(std::max<int32>(count, 0)), c);
	return *this;
}

BString& BString::Adopt(BString& from)
{
	// Adopting itself must change nothing; without the test the clear below would empty the
	// string.
	if (&from != this) {
		fData = std::move(from.fData);
		// A moved-from std::string is valid but its content is unspecified, so the promise that
		// the source ends up empty needs this call.
		from.fData.clear();
	}
	return *this;
}

BString& BString::Adopt(BString& from, int32 maxLength)
{
	// The source gives up all its bytes, also those that the truncation then drops here.
	Adopt(from);
	return Truncate(std::max<int32>(maxLength, 0));
}

BString& BString::SetToFormat(const char* format, ...)
{
	// The arguments may point into this string, so the text is made apart
	// and moved in at the end.
	std::string text(128, '\0');
	int length = -1;
	if (format != nullptr) {
		va_list args;
		va_start(args, format);
		va_list again;
		// A va_list can be walked only once, and the first vsnprintf uses args up. The copy is
		// kept for a possible second pass and needs its own va_end.
		va_copy(again, args);
		// The size passed is one more than text.size() because std::string keeps room for a
		// terminator behind its bytes, and vsnprintf writes its null there. So 128 characters
		// still fit the first time.
		length = vsnprintf(text.data(), text.size() + 1, format, args);
		if (length >= 0 && size_t(length) > text.size()) {
			// vsnprintf returned the full length it needs, so one more pass is enough: for 200
			// characters the text grows to 200 and the second call fills it exactly.
			text.resize(size_t(length));
			length = vsnprintf(text.data(), text.size() + 1, format, again);
		}
		va_end(again);
		va_end(args);
	}
	// Cuts off the unused rest of the 128 bytes. A null format or a failed conversion leaves
	// length negative and gives an empty string.
	text.resize(length >= 0 ? size_t(length) : 0);
	fData.swap(text);
	return *this;
}

// Copies of a part

BString& BString::CopyInto(BString& into, int32 fromOffset, int32 length) const
{
	// The part is copied out before into changes, so into may be this same string, which then
	// keeps just the part. An empty range leaves into empty.
	std::string part(RangeOf(fData, fromOffset, length));
	into.fData.swap(part);
	return into;
}

void BString::CopyInto(char* into, int32 fromOffset, int32 length) const
{
	// The buffer must have room for the clipped range. An empty range writes nothing, and the
	// caller is not told how many bytes were written.
	std::string_view part = RangeOf(fData, fromOffset, length);
	if (into != nullptr && !part.empty())
		memcpy(into, part.data(), part.size());
}

BString& BString::MoveInto(BString& into, int32 fromOffset, int32 length)
{
	// The order matters: copy the part, remove it here, then hand it over. If into is this string,
	// the swap comes last and leaves it holding the part.
	std::string part(RangeOf(fData, fromOffset, length));
	Remove(fromOffset, length);
	into.fData.swap(part);
	return into;
}

void BString::MoveInto(char* into, int32 fromOffset, int32 length)
{
	// The bytes must be copied out before Remove closes the gap over them.
	CopyInto(into, fromOffset, length);
	Remove(fromOffset, length);
}

// Appending and prepending

BString& BString::operator+=(const BString& other)
{
	return Append(other);
}

BString& BString::operator+=(const char* text)
{
	return Append(text);
}

BString& BString::operator+=(char c)
{
	return Append(c, 1);
}

BString& BString::Append(const BString& other)
{
	fData.append(other.fData);
	return *this;
}

BString& BString::Append(const char* text)
{
	fData.append(ViewOf(text));
	return *this;
}

BString& BString::Append(const BString& other, int32 length)
{
	fData.append(PrefixOf(std::string_view(other.fData), length));
	return *this;
}

BString& BString::Append(const char* text, int32 length)
{
	fData.append(PrefixOf(text, length));
	return *this;
}

BString& BString::Append(char c, int32 count)
{
	fData.append(size_t(std::max<int32>(count, 0)), c);
	return *this;
}

BString& BString::Prepend(const BString& other)
{
	return Insert(other, 0);
}

BString& BString::Prepend(const char* text)
{
	return Insert(text, 0);
}

BString& BString::Prepend(const BString& other, int32 length)
{
	return Insert(other, length, 0);
}

BString& BString::Prepend(const char* text, int32 length)
{
	return Insert(text, length, 0);
}

BString& BString::Prepend(char c, int32 count)
{
	return Insert(c, count, 0);
}

// Insertion

BString& BString::Insert(const char* text, int32 position)
{
	// INT32_MAX stands for "no limit": RangeOf cuts it down to the end of the text.
	return Insert(text, 0, INT32_MAX, position);
}

BString& BString::Insert(const char* text, int32 length, int32 position)
{
	return Insert(text, 0, length, position);
}

BString& BString::Insert(const char* text, int32 fromOffset, int32 length, int32 position)
{
	// Only a position within the string or right at its end is accepted; std::string::insert would
	// throw for one beyond it.
	if (position < 0 || position > Length())
		return *this;
	std::string_view whole = ViewOf(text);
	fData.insert(size_t(position), RangeOf(whole, fromOffset, length));
	return *this;
}

BString& BString::Insert(const BString& other, int32 position)
{
	return Insert(other, 0, other.Length(), position);
}

BString& BString::Insert(const BString& other, int32 length, int32 position)
{
	return Insert(other, 0, length, position);
}

BString& BString::Insert(const BString& other, int32 fromOffset, int32 length, int32 position)
{
	if (position < 0 || position > Length())
		return *this;
	std::string_view part = RangeOf(other.fData, fromOffset, length);
	fData.insert(size_t(position), part.data(), part.size());
	return *this;
}

BString& BString::Insert(char c, int32 count, int32 position)
{
	if (position >= 0 && position <= Length() && count > 0)
		fData.insert(size_t(position), size_t(count), c);
	return *this;
}

// Removal

BString& BString::Truncate(int32 newLength, bool /*lazy*/)
{
	if (newLength < 0)
		newLength = 0;
	// Shortens only. A resize to a larger size would pad the string with null bytes.
	if (size_t(newLength) < fData.size())
		fData.resize(size_t(newLength));
	return *this;
}

BString& BString::Remove(int32 fromOffset, int32 length)
{
	std::string_view part = RangeOf(fData, fromOffset, length);
	// Erases the clipped size, not the length asked for: on "abcdef", offset 4 and length 10
	// remove 2 bytes. An offset outside the string gives an empty part, so erase is not called
	// with a start that would make it throw.
	if (!part.empty())
		fData.erase(size_t(fromOffset), part.size());
	return *this;
}

BString& BString::RemoveFirst(const BString& text)
{
	return _Replace(text.fData, std::string_view(), 1, 0, false);
}

BString& BString::RemoveLast(const BString& text)
{
	return _ReplaceLast(text.fData, std::string_view(), false);
}

BString& BString::RemoveAll(const BString& text)
{
	// Removal is a replacement with nothing in one pass, and the joined remains are not searched
	// again: taking "ab" out of "aabb" leaves "ab".
	return _Replace(text.fData, std::string_view(), INT32_MAX, 0, false);
}

BString& BString::RemoveFirst(const char* text)
{
	return _Replace(ViewOf(text), std::string_view(), 1, 0, false);
}

BString& BString::RemoveLast(const char* text)
{
	return _ReplaceLast(ViewOf(text), std::string_view(), false);
}

BString& BString::RemoveAll(const char* text)
{
	return _Replace(ViewOf(text), std::string_view(), INT32_MAX, 0, false);
}

BString& BString::RemoveSet(const char* setOfBytesToRemove)
{
	if (setOfBytesToRemove != nullptr)
		std::erase_if(fData, [&](char c) { return InSet(setOfBytesToRemove, c); });
	return *this;
}

BString& BString::MakeEmpty()
{
	fData.clear();
	return *this;
}

BString& BString::Trim()
{
	size_t end = fData.size();
	// The end is found first and then bounds the search from the front, so a string of nothing but
	// white space stops with both at 0. For "  ab " end is 4 and start is 2; cutting the tail and
	// then the front leaves "ab".
	while (end > 0 && IsSpace(fData[end - 1]))
		end--;
	size_t start = 0;
	while (start < end && IsSpace(fData[start]))
		start++;
	fData.erase(end);
	fData.erase(0, start);
	return *this;
}

// Beginnings and ends

namespace {

bool Starts(std::string_view text, std::string_view start, bool ignoreCase)
{
	return text.size() >= start.size() && MatchesAt(text, 0, start, ignoreCase);
}

bool Ends(std::string_view text, std::string_view end, bool ignoreCase)
{
	// The size test must come first, as the subtraction would wrap round for an end longer than
	// the text. An empty end matches any text.
	return text.size() >= end.size() && MatchesAt(text, text.size() - end.size(), end, ignoreCase);
}

std::string_view Limited(const char* text, int32 length)
{
	return text == nullptr || length <= 0 ? std::string_view() : PrefixOf(text, length);
}

}  // namespace

bool BString::StartsWith(const BString& text) const
{
	return Starts(fData, text.fData, false);
}

bool BString::StartsWith(const char* text) const
{
	// Turning a null pointer into a string_view is undefined, so null is answered before the call.
	// An empty text, by contrast, gives true.
	return text != nullptr && Starts(fData, text, false);
}

bool BString::StartsWith(const char* text, int32 length) const
{
	// A length of 0 or less makes the text empty, and the answer is then true unless the pointer
	// is null.
	return text != nullptr && Starts(fData, Limited(text, length), false);
}

bool BString::EndsWith(const BString& text) const
{
	return Ends(fData, text.fData, false);
}

bool BString::EndsWith(const char* text) const
{
	return text != nullptr && Ends(fData, text, false);
}

bool BString::EndsWith(const char* text, int32 length) const
{
	return text != nullptr && Ends(fData, Limited(text, length), false);
}

bool BString::IStartsWith(const BString& text) const
{
	return Starts(fData, text.fData, true);
}

bool BString::IStartsWith(const char* text) const
{
	return text != nullptr && Starts(fData, text, true);
}

bool BString::IEndsWith(const BString& text) const
{
	return Ends(fData, text.fData, true);
}

bool BString::IEndsWith(const char* text) const
{
	return text != nullptr && Ends(fData, text, true);
}

bool BString::Split(const char* separator, bool noEmptyStrings, BStringList& into) const
{
	// An empty separator would be found at the same place forever, as at would not move on.
	if (separator == nullptr || separator[0] == '\0')
		return false;
	const std::string_view cut(separator);
	size_t at = 0;
	for (;;) {
		const size_t end = fData.find(cut, at);
		// When no separator is left, end is npos and substr takes the rest. "a,,b" cut at ","
		// gives "a", an empty part and "b"; an empty string gives one empty part, which is added
		// unless noEmptyStrings is set.
		const std::string part = fData.substr(at, end == std::string::npos ? end : end - at);
		if (!part.empty() || !noEmptyStrings)
			into.Add(BString(part.c_str(), int32(part.size())));
		if (end == std::string::npos)
			return true;
		// After a separator at the very end, at equals the size. find and substr both accept that,
		// so "a," ends with an empty part.
		at = end + cut.size();
	}
}

// Comparison

int BString::Compare(const BString& other) const
{
	return CompareBytes(fData, other.fData, false);
}

int BString::Compare(const char* text) const
{
	return CompareBytes(fData, ViewOf(text), false);
}

int BString::Compare(const BString& other, int32 length) const
{
	// Both sides are cut to length before comparing, so "abcX" and "abcY" are equal for a length
	// of 3. With a length of 0 or less both are empty and the result is 0.
	return CompareBytes(
		PrefixOf(std::string_view(fData), length), PrefixOf(other.fData, length), false);
}

int BString::Compare(const char* text, int32 length) const
{
	return CompareBytes(PrefixOf(std::string_view(fData), length), PrefixOf(text, length), false);
}

int BString::ICompare(const BString& other) const
{
	return CompareBytes(fData, other.fData, true);
}

int BString::ICompare(const char* text) const
{
	return CompareBytes(fData, ViewOf(text), true);
}

int BString::ICompare(const BString& other, int32 length) const
{
	return CompareBytes(
		PrefixOf(std::string_view(fData), length), PrefixOf(other.fData, length), true);
}

int BString::ICompare(const char* text, int32 length) const
{
	return CompareBytes(PrefixOf(std::string_view(fData), length), PrefixOf(text, length), true);
}

bool BString::operator<(const BString& other) const
{
	return Compare(other) < 0;
}

bool BString::operator<=(const BString& other) const
{
	return Compare(other) <= 0;
}

bool BString::operator==(const BString& other) const
{
	return fData == other.fData;
}

bool BString::operator>=(const BString& other) const
{
	return Compare(other) >= 0;
}

bool BString::operator>(const BString& other) const
{
	return Compare(other) > 0;
}

bool BString::operator!=(const BString& other) const
{
	return !(*this == other);
}

bool BString::operator<(const char* text) const
{
	return Compare(text) < 0;
}

bool BString::operator<=(const char* text) const
{
	return Compare(text) <= 0;
}

bool BString::operator==(const char* text) const
{
	return Compare(text) == 0;
}

bool BString::operator>=(const char* text) const
{
	return Compare(text) >= 0;
}

bool BString::operator>(const char* text) const
{
	return Compare(text) > 0;
}

bool BString::operator!=(const char* text) const
{
	return Compare(text) != 0;
}

bool operator<(const char* text, const BString& string)
{
	// Compare looks from the string's side, so the signs in these operators with the text on the
	// left are turned round: "a" < BString("b") asks whether "b" compares greater than "a".
	return string.Compare(text) > 0;
}

bool operator<=(const char* text, const BString& string)
{
	return string.Compare(text) >= 0;
}

bool operator==(const char* text, const BString& string)
{
	return string.Compare(text) == 0;
}

bool operator>=(const char* text, const BString& string)
{
	return string.Compare(text) <= 0;
}

bool operator>(const char* text, const BString& string)
{
	return string.Compare(text) < 0;
}

bool operator!=(const char* text, const BString& string)
{
	return string.Compare(text) != 0;
}

int Compare(const BString& a, const BString& b)
{
	return a.Compare(b);
}

int ICompare(const BString& a, const BString& b)
{
	return a.ICompare(b);
}

int Compare(const BString* a, const BString* b)
{
	// Both pointers must be valid, as they are followed without a test.
	return a->Compare(*b);
}

int ICompare(const BString* a, const BString* b)
{
	return a->ICompare(*b);
}

// Searching

int32 BString::_FindFirst(const char* text, int32 fromOffset, bool ignoreCase) const
{
	if (text == nullptr || fromOffset < 0)
		return B_BAD_VALUE;
	// An offset past the end is no error of the argument: nothing is found there, so the result is
	// B_ERROR rather than B_BAD_VALUE.
	return Offset(FindForward(fData, text, size_t(fromOffset), ignoreCase));
}

int32 BString::_FindLast(const char* text, int32 beforeOffset, bool ignoreCase) const
{
	if (text == nullptr || beforeOffset < 0)
		return B_BAD_VALUE;
	// Nothing can start before offset 0. Without this test the subtraction below would wrap to the
	// largest size_t and search the whole string.
	if (beforeOffset == 0)
		return B_ERROR;
	// The public limit is exclusive while FindBackward takes the last start itself, hence the - 1.
	// In "abab", a search for "ab" before offset 2 allows starts up to 1 and finds 0.
	return Offset(FindBackward(fData, text, size_t(beforeOffset) - 1, ignoreCase));
}

int32 BString::FindFirst(const BString& text) const
{
	return _FindFirst(text.String(), 0, false);
}

int32 BString::FindFirst(const char* text) const
{
	return _FindFirst(text, 0, false);
}

int32 BString::FindFirst(const BString& text, int32 fromOffset) const
{
	return _FindFirst(text.String(), fromOffset, false);
}

int32 BString::FindFirst(const char* text, int32 fromOffset) const
{
	return _FindFirst(text, fromOffset, false);
}

int32 BString::FindFirst(char c) const
{
	return FindFirst(c, 0);
}

int32 BString::FindFirst(char c, int32 fromOffset) const
{
	if (fromOffset < 0)
		return B_BAD_VALUE;
	return Offset(fData.find(c, size_t(fromOffset)));
}

// Without an offset, an occurrence may start anywhere, even at the very end
// (where only an empty text starts).
int32 BString::FindLast(const BString& text) const
{
	// Length() + 1 becomes a last start of Length(), so an empty text is found at the end of the
	// string.
	return _FindLast(text.String(), Length() + 1, false);
}

int32 BString::FindLast(const char* text) const
{
	return _FindLast(text, Length() + 1, false);
}

int32 BString::FindLast(const BString& text, int32 beforeOffset) const
{
	return _FindLast(text.String(), beforeOffset, false);
}

int32 BString::FindLast(const char* text, int32 beforeOffset) const
{
	return _FindLast(text, beforeOffset, false);
}

int32 BString::FindLast(char c) const
{
	// A single byte starts at Length() - 1 at the latest, so Length() is limit enough here. On an
	// empty string that is 0, and the result is B_ERROR.
	return FindLast(c, Length());
}

int32 BString::FindLast(char c, int32 beforeOffset) const
{
	if (beforeOffset < 0)
		return B_BAD_VALUE;
	if (beforeOffset == 0)
		return B_ERROR;
	return Offset(fData.rfind(c, size_t(beforeOffset) - 1));
}

int32 BString::IFindFirst(const BString& text) const
{
	return _FindFirst(text.String(), 0, true);
}

int32 BString::IFindFirst(const char* text) const
{
	return _FindFirst(text, 0, true);
}

int32 BString::IFindFirst(const BString& text, int32 fromOffset) const
{
	return _FindFirst(text.String(), fromOffset, true);
}

int32 BString::IFindFirst(const char* text, int32 fromOffset) const
{
	return _FindFirst(text, fromOffset, true);
}

int32 BString::IFindLast(const BString& text) const
{
	return _FindLast(text.String(), Length() + 1, true);
}

int32 BString::IFindLast(const char* text) const
{
	return _FindLast(text, Length() + 1, true);
}

int32 BString::IFindLast(const BString& text, int32 beforeOffset) const
{
	return _FindLast(text.String(), beforeOffset, true);
}

int32 BString::IFindLast(const char* text, int32 beforeOffset) const
{
	return _FindLast(text, beforeOffset, true);
}

// Replacing

BString& BString::_Replace(std::string_view replaceThis, std::string_view withThis,
	int32 maxReplaceCount, int32 fromOffset, bool ignoreCase)
{
	// An empty text would match everywhere without moving at forward, so it is refused along with
	// counts and offsets that allow no work.
	if (replaceThis.empty() || maxReplaceCount < 1 || fromOffset < 0)
		return *this;
	// The result is built apart: withThis may point into this string.
	std::string result;
	// copied marks how much of fData has already gone into result, and at is where the next search
	// starts. Replacing "-" with "::" in "a-b-c" finds 1 and 3, appends "a::" and "b::", and the
	// rest adds "c" for "a::b::c". With a positive fromOffset the bytes before it go in with the
	// first append, as copied starts at 0.
	size_t copied = 0;
	size_t at = size_t(fromOffset);
	for (int32 count = 0; count < maxReplaceCount; count++) {
		at = FindForward(fData, replaceThis, at, ignoreCase);
		if (at == kNotFound)
			break;
		result.append(fData, copied, at - copied).append(withThis);
		at += replaceThis.size();
		copied = at;
	}
	// Each replacement moves copied past at least one byte, so 0 means that nothing was found and
	// the string can stay as it is.
	if (copied == 0)
		return *this;
	result.append(fData, copied);
	fData.swap(result);
	return *this;
}

BString& BString::_ReplaceLast(
	std::string_view replaceThis, std::string_view withThis, bool ignoreCase)
{
	if (replaceThis.empty())
		return *this;
	// kNotFound as the last start lets the occurrence lie anywhere up to the end.
	size_t at = FindBackward(fData, replaceThis, kNotFound, ignoreCase);
	if (at != kNotFound)
		fData.replace(at, replaceThis.size(), withThis);
	return *this;
}

BString& BString::ReplaceFirst(char replaceThis, char withThis)
{
	return Replace(replaceThis, withThis, 1);
}

BString& BString::ReplaceLast(char replaceThis, char withThis)
{
	size_t at = fData.rfind(replaceThis);
	// One byte takes the place of another, so it can be written directly without moving the rest.
	if (at != kNotFound)
		fData[at] = withThis;
	return *this;
}

BString& BString::ReplaceAll(char replaceThis, char withThis, int32 fromOffset)
{
	return Replace(replaceThis, withThis, INT32_MAX, fromOffset);
}

BString& BString::Replace(char replaceThis, char withThis, int32 maxReplaceCount, int32 fromOffset)
{
	// The views point at the by-value parameters, which live until _Replace has returned. With an
	// explicit size of 1, a null byte can be replaced or put in as well.
	return _Replace(std::string_view(&replaceThis, 1), std::string_view(&withThis, 1),
		maxReplaceCount, fromOffset, false);
}

BString& BString::ReplaceFirst(const char* replaceThis, const char* withThis)
{
	return _Replace(ViewOf(replaceThis), ViewOf(withThis), 1, 0, false);
}

BString& BString::ReplaceLast(const char* replaceThis, const char* withThis)
{
	return _ReplaceLast(ViewOf(replaceThis), ViewOf(withThis), false);
}

BString& BString::ReplaceAll(const char* replaceThis, const char* withThis, int32 fromOffset)
{
	return _Replace(ViewOf(replaceThis), ViewOf(withThis), INT32_MAX, fromOffset, false);
}

BString& BString::Replace(
	const char* replaceThis, const char* withThis, int32 maxReplaceCount, int32 fromOffset)
{
	return _Replace(ViewOf(replaceThis), ViewOf(withThis), maxReplaceCount, fromOffset, false);
}

BString& BString::IReplaceFirst(char replaceThis, char withThis)
{
	return IReplace(replaceThis, withThis, 1);
}

BString& BString::IReplaceLast(char replaceThis, char withThis)
{
	// Goes through _ReplaceLast, unlike ReplaceLast for a byte, because rfind knows no case-blind
	// search: 'x' must also find 'X'.
	return _ReplaceLast(std::string_view(&replaceThis, 1), std::string_view(&withThis, 1), true);
}

BString& BString::IReplaceAll(char replaceThis, char withThis, int32 fromOffset)
{
	return IReplace(replaceThis, withThis, INT32_MAX, fromOffset);
}

BString& BString::IReplace(char replaceThis, char withThis, int32 maxReplaceCount, int32 fromOffset)
{
	return _Replace(std::string_view(&replaceThis, 1), std::string_view(&withThis, 1),
		maxReplaceCount, fromOffset, true);
}

BString& BString::IReplaceFirst(const char* replaceThis, const char* withThis)
{
	return _Replace(ViewOf(replaceThis), ViewOf(withThis), 1, 0, true);
}

BString& BString::IReplaceLast(const char* replaceThis, const char* withThis)
{
	return _ReplaceLast(ViewOf(replaceThis), ViewOf(withThis), true);
}

BString& BString::IReplaceAll(const char* replaceThis, const char* withThis, int32 fromOffset)
{
	return _Replace(ViewOf(replaceThis), ViewOf(withThis), INT32_MAX, fromOffset, true);
}

BString& BString::IReplace(
	const char* replaceThis, const char* withThis, int32 maxReplaceCount, int32 fromOffset)
{
	return _Replace(ViewOf(replaceThis), ViewOf(withThis), maxReplaceCount, fromOffset, true);
}

BString& BString::ReplaceSet(const char* setOfBytes, char with)
{
	if (setOfBytes == nullptr)
		return *this;
	for (char& c : fData) {
		if (InSet(setOfBytes, c))
			c = with;
	}
	return *this;
}

BString& BString::ReplaceSet(const char* setOfBytes, const char* with)
{
	if (setOfBytes == nullptr)
		return *this;
	// A null replacement is an empty text, so the bytes of the set are then simply taken out. The
	// replacement may lie in this string, which stays unchanged until the swap.
	std::string_view replacement = ViewOf(with);
	std::string result;
	for (char c : fData) {
		if (InSet(setOfBytes, c))
			result.append(replacement);
		else
			result.push_back(c);
	}
	fData.swap(result);
	return *this;
}

// Bytes

char BString::ByteAt(int32 index) const
{
	// The sign is tested before the cast, which would turn a negative index into a large one. A 0
	// can also be a null byte stored in the string, so it does not prove that the index was
	// outside.
	if (index < 0 || size_t(index) >= fData.size())
		return 0;
	return fData[size_t(index)];
}

char BString::operator[](int32 index) const
{
	return ByteAt(index);
}

// Case

BString& BString::ToLower()
{
	for (char& c : fData)
		c = LowerAscii(c);
	return *this;
}

BString& BString::ToUpper()
{
	for (char& c : fData)
		c = UpperAscii(c);
	return *this;
}

BString& BString::Capitalize()
{
	// Everything is lowered first and the first byte then raised: "hELLO" becomes "Hello". A first
	// byte that is no ASCII letter stays as it is.
	ToLower();
	if (!fData.empty())
		fData[0] = UpperAscii(fData[0]);
	return *this;
}

BString& BString::CapitalizeEachWord()
{
	bool inWord = false;
	for (char& c : fData) {
		c = inWord ? LowerAscii(c) : UpperAscii(c);
		// Whether a byte belongs to a word does not depend on its case, so testing it after the
		// change is fine. Digits and punctuation end a word: "o'NEIL x2y" becomes "O'Neil X2Y".
		inWord = IsWordByte(c);
	}
	return *this;
}

// Escaping

BString& BString::CharacterEscape(
	const char* original, const char* setOfBytesToEscape, char escapeWith)
{
	SetTo(original);
	return CharacterEscape(setOfBytesToEscape, escapeWith);
}

BString& BString::CharacterEscape(const char* setOfBytesToEscape, char escapeWith)
{
	if (setOfBytesToEscape == nullptr)
		return *this;
	// The set is tested against the original bytes, so the escape bytes put in are not escaped
	// again. For CharacterDeescape to restore a text that contains escapeWith, that byte must
	// itself be in the set.
	std::string result;
	result.reserve(fData.size());
	for (char c : fData) {
		if (InSet(setOfBytesToEscape, c))
			result.push_back(escapeWith);
		result.push_back(c);
	}
	fData.swap(result);
	return *this;
}

BString& BString::CharacterDeescape(const char* original, char escapeChar)
{
	SetTo(original);
	return CharacterDeescape(escapeChar);
}

BString& BString::CharacterDeescape(char escapeChar)
{
	std::string result;
	result.reserve(fData.size());
	for (size_t i = 0; i < fData.size(); i++) {
		if (fData[i] == escapeChar) {
			// Steps over the escape byte so that the next one is kept unseen, even if it is
			// another escapeChar. An escapeChar at the very end has nothing to keep and is
			// dropped: with '%', "a%%b%" becomes "a%b".
			if (++i == fData.size())
				break;
		}
		result.push_back(fData[i]);
	}
	fData.swap(result);
	return *this;
}

// Appending text and numbers

BString& BString::operator<<(const char* text)
{
	return Append(text);
}

BString& BString::operator<<(const BString& other)
{
	return Append(other);
}

BString& BString::operator<<(char c)
{
	return Append(c, 1);
}

BString& BString::operator<<(int value)
{
	AppendNumber(fData, value);
	return *this;
}

BString& BString::operator<<(unsigned int value)
{
	AppendNumber(fData, value);
	return *this;
}

BString& BString::operator<<(long value)
{
	AppendNumber(fData, value);
	return *this;
}

BString& BString::operator<<(unsigned long value)
{
	AppendNumber(fData, value);
	return *this;
}

BString& BString::operator<<(long long value)
{
	AppendNumber(fData, value);
	return *this;
}

BString& BString::operator<<(unsigned long long value)
{
	AppendNumber(fData, value);
	return *this;
}

BString& BString::operator<<(float value)
{
	AppendReal(fData, value);
	return *this;
}

BString& BString::operator<<(double value)
{
	AppendReal(fData, value);
	return *this;
}

// Direct access

char* BString::LockBuffer(int32 maxLength)
{
	// Only grows the string; the new bytes are null and count in Length() until UnlockBuffer sets
	// the real length. The pointer leads straight into fData, so a later change that reallocates
	// makes it invalid.
	if (maxLength > Length())
		fData.resize(size_t(maxLength));
	return fData.data();
}

BString& BString::UnlockBuffer(int32 length)
{
	// The length is held to the size that LockBuffer set up, so no bytes beyond the buffer are
	// taken in. After LockBuffer(10) on "abc", writing the five bytes of "hello" leaves nulls
	// behind them, and -1 gives a length of 5.
	size_t newLength
		= length < 0 ? strnlen(fData.data(), fData.size()) : std::min(size_t(length), fData.size());
	fData.resize(newLength);
	return *this;
}
