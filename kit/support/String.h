#pragma once
// BString: a growable byte string. It holds the bytes as given, with no
// encoding checks. String() is never null, and a null text argument is an
// empty text, except to the searches.
//
// Offsets and lengths count bytes. A range that starts outside the string
// (or has a negative length) is empty, and one that runs past the end stops
// there; a single position outside the string (Insert) changes nothing.
// Case changes and case-blind comparisons and searches touch ASCII letters
// only, so UTF-8 text passes through them unharmed and no locale is read.
// Searches return the offset found, B_ERROR when there is none and
// B_BAD_VALUE for a null text or a negative offset.
#include <SupportDefs.h>

#include <cstring>
#include <string>
#include <string_view>

class BStringList;

class BString {
public:
	BString();
	BString(const char* text);
	BString(const char* text, int32 maxLength);
	BString(const BString& other);
	~BString();

	const char* String() const;
	int32 Length() const;
	int32 CountChars() const;  // UTF-8 characters, not bytes
	bool IsEmpty() const;

	// Assignment. SetTo with a length takes at most that many bytes, and
	// none when it is 0 or less. Adopt takes the other's bytes and leaves it
	// empty.
	BString& operator=(const BString& other);
	BString& operator=(const char* text);
	BString& SetTo(const char* text);
	BString& SetTo(const char* text, int32 maxLength);
	BString& SetTo(const BString& other);
	BString& SetTo(const BString& other, int32 maxLength);
	BString& SetTo(char c, int32 count);
	BString& Adopt(BString& from);
	BString& Adopt(BString& from, int32 maxLength);
	// printf-style formatting; a format the C library cannot expand gives an
	// empty string.
	BString& SetToFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

	// Copies of a part. The char* forms write exactly the bytes of the range,
	// with no terminating null. MoveInto also removes the part from this
	// string.
	BString& CopyInto(BString& into, int32 fromOffset, int32 length) const;
	void CopyInto(char* into, int32 fromOffset, int32 length) const;
	BString& MoveInto(BString& into, int32 fromOffset, int32 length);
	void MoveInto(char* into, int32 fromOffset, int32 length);

	// Appending and prepending; a length takes at most that many bytes.
	BString& operator+=(const BString& other);
	BString& operator+=(const char* text);
	BString& operator+=(char c);
	BString& Append(const BString& other);
	BString& Append(const char* text);
	BString& Append(const BString& other, int32 length);
	BString& Append(const char* text, int32 length);
	BString& Append(char c, int32 count);
	BString& Prepend(const BString& other);
	BString& Prepend(const char* text);
	BString& Prepend(const BString& other, int32 length);
	BString& Prepend(const char* text, int32 length);
	BString& Prepend(char c, int32 count);

	// Insertion before the byte at position (Length() appends).
	BString& Insert(const char* text, int32 position);
	BString& Insert(const char* text, int32 length, int32 position);
	BString& Insert(const char* text, int32 fromOffset, int32 length, int32 position);
	BString& Insert(const BString& other, int32 position);
	BString& Insert(const BString& other, int32 length, int32 position);
	BString& Insert(const BString& other, int32 fromOffset, int32 length, int32 position);
	BString& Insert(char c, int32 count, int32 position);

	// Removal. The lazy flag of Truncate is the platform's hint about
	// memory; the bytes are the same either way.
	BString& Truncate(int32 newLength, bool lazy = true);
	BString& Remove(int32 fromOffset, int32 length);
	BString& RemoveFirst(const BString& text);
	BString& RemoveLast(const BString& text);
	BString& RemoveAll(const BString& text);
	BString& RemoveFirst(const char* text);
	BString& RemoveLast(const char* text);
	BString& RemoveAll(const char* text);
	BString& RemoveSet(const char* setOfBytesToRemove);
	BString& MakeEmpty();
	// Takes away white space (space, tab, line and page breaks) at both ends.
	BString& Trim();

	// Comparison, byte by byte as unsigned values; the forms with a length
	// compare at most that many bytes. ICompare ignores the case of ASCII
	// letters.
	int Compare(const BString& other) const;
	int Compare(const char* text) const;
	int Compare(const BString& other, int32 length) const;
	int Compare(const char* text, int32 length) const;
	int ICompare(const BString& other) const;
	int ICompare(const char* text) const;
	int ICompare(const BString& other, int32 length) const;
	int ICompare(const char* text, int32 length) const;

	bool operator<(const BString& other) const;
	bool operator<=(const BString& other) const;
	bool operator==(const BString& other) const;
	bool operator>=(const BString& other) const;
	bool operator>(const BString& other) const;
	bool operator!=(const BString& other) const;
	bool operator<(const char* text) const;
	bool operator<=(const char* text) const;
	bool operator==(const char* text) const;
	bool operator>=(const char* text) const;
	bool operator>(const char* text) const;
	bool operator!=(const char* text) const;

	// Whether the string begins or ends with the text (false for a null
	// one); the I forms ignore the case of ASCII letters.
	bool StartsWith(const BString& text) const;
	bool StartsWith(const char* text) const;
	bool StartsWith(const char* text, int32 length) const;
	bool EndsWith(const BString& text) const;
	bool EndsWith(const char* text) const;
	bool EndsWith(const char* text, int32 length) const;
	bool IStartsWith(const BString& text) const;
	bool IStartsWith(const char* text) const;
	bool IEndsWith(const BString& text) const;
	bool IEndsWith(const char* text) const;

	// Adds to the list the parts between the separators, the empty ones too
	// unless told not to; false without a separator.
	bool Split(const char* separator, bool noEmptyStrings, BStringList& into) const;

	// Searching. FindFirst looks at fromOffset and after; FindLast takes the
	// last occurrence that starts before beforeOffset.
	int32 FindFirst(const BString& text) const;
	int32 FindFirst(const char* text) const;
	int32 FindFirst(const BString& text, int32 fromOffset) const;
	int32 FindFirst(const char* text, int32 fromOffset) const;
	int32 FindFirst(char c) const;
	int32 FindFirst(char c, int32 fromOffset) const;
	int32 FindLast(const BString& text) const;
	int32 FindLast(const char* text) const;
	int32 FindLast(const BString& text, int32 beforeOffset) const;
	int32 FindLast(const char* text, int32 beforeOffset) const;
	int32 FindLast(char c) const;
	int32 FindLast(char c, int32 beforeOffset) const;
	int32 IFindFirst(const BString& text) const;
	int32 IFindFirst(const char* text) const;
	int32 IFindFirst(const BString& text, int32 fromOffset) const;
	int32 IFindFirst(const char* text, int32 fromOffset) const;
	int32 IFindLast(const BString& text) const;
	int32 IFindLast(const char* text) const;
	int32 IFindLast(const BString& text, int32 beforeOffset) const;
	int32 IFindLast(const char* text, int32 beforeOffset) const;

	// Replacing. Occurrences are found from the left and do not overlap;
	// what was put in is not searched again. An empty text to replace, a
	// count below 1 or a negative offset change nothing. The I forms find
	// the text without regard to the case of ASCII letters.
	BString& ReplaceFirst(char replaceThis, char withThis);
	BString& ReplaceLast(char replaceThis, char withThis);
	BString& ReplaceAll(char replaceThis, char withThis, int32 fromOffset = 0);
	BString& Replace(char replaceThis, char withThis, int32 maxReplaceCount, int32 fromOffset = 0);
	BString& ReplaceFirst(const char* replaceThis, const char* withThis);
	BString& ReplaceLast(const char* replaceThis, const char* withThis);
	BString& ReplaceAll(const char* replaceThis, const char* withThis, int32 fromOffset = 0);
	BString& Replace(
		const char* replaceThis, const char* withThis, int32 maxReplaceCount, int32 fromOffset = 0);
	BString& IReplaceFirst(char replaceThis, char withThis);
	BString& IReplaceLast(char replaceThis, char withThis);
	BString& IReplaceAll(char replaceThis, char withThis, int32 fromOffset = 0);
	BString& IReplace(char replaceThis, char withThis, int32 maxReplaceCount, int32 fromOffset = 0);
	BString& IReplaceFirst(const char* replaceThis, const char* withThis);
	BString& IReplaceLast(const char* replaceThis, const char* withThis);
	BString& IReplaceAll(const char* replaceThis, const char* withThis, int32 fromOffset = 0);
	BString& IReplace(
		const char* replaceThis, const char* withThis, int32 maxReplaceCount, int32 fromOffset = 0);
	// Every byte that is in the set is replaced.
	BString& ReplaceSet(const char* setOfBytes, char with);
	BString& ReplaceSet(const char* setOfBytes, const char* with);

	// Bytes; 0 outside the string.
	char ByteAt(int32 index) const;
	char operator[](int32 index) const;

	// Case of ASCII letters. Capitalize makes the first byte upper case and
	// the rest lower case; CapitalizeEachWord does so for every word, a word
	// being a run of letters (bytes of non-ASCII characters count as letters,
	// so that a word goes on through them).
	BString& ToLower();
	BString& ToUpper();
	BString& Capitalize();
	BString& CapitalizeEachWord();

	// Escaping: every byte in the set gets escapeWith before it. Removing
	// the escapes takes every escapeChar away and keeps the byte after it,
	// whatever it is, so that an escaped escapeChar comes back as one.
	BString& CharacterEscape(const char* original, const char* setOfBytesToEscape, char escapeWith);
	BString& CharacterEscape(const char* setOfBytesToEscape, char escapeWith);
	BString& CharacterDeescape(const char* original, char escapeChar);
	BString& CharacterDeescape(char escapeChar);

	// Appending text and numbers. Integers are written in decimal, floating
	// point numbers with two decimals ("%.2f"), without regard to the locale.
	// There is one operator for each integer type, which covers int32,
	// uint32, int64 and uint64 whichever types the host gives them.
	BString& operator<<(const char* text);
	BString& operator<<(const BString& other);
	BString& operator<<(char c);
	BString& operator<<(int value);
	BString& operator<<(unsigned int value);
	BString& operator<<(long value);
	BString& operator<<(unsigned long value);
	BString& operator<<(long long value);
	BString& operator<<(unsigned long long value);
	BString& operator<<(float value);
	BString& operator<<(double value);

	// Direct access to the bytes. LockBuffer returns room for at least
	// maxLength bytes and a terminating null; until UnlockBuffer, nothing
	// else may be called. UnlockBuffer takes the new length, or with -1 the
	// length up to the first null.
	char* LockBuffer(int32 maxLength);
	BString& UnlockBuffer(int32 length = -1);

	// Kit-side conveniences; the platform has no std:: in its API.
	std::string_view View() const { return fData; }

private:
	BString& _Replace(std::string_view replaceThis, std::string_view withThis,
		int32 maxReplaceCount, int32 fromOffset, bool ignoreCase);
	BString& _ReplaceLast(std::string_view replaceThis, std::string_view withThis, bool ignoreCase);
	int32 _FindFirst(const char* text, int32 fromOffset, bool ignoreCase) const;
	int32 _FindLast(const char* text, int32 beforeOffset, bool ignoreCase) const;

	std::string fData;
};

bool operator<(const char* text, const BString& string);
bool operator<=(const char* text, const BString& string);
bool operator==(const char* text, const BString& string);
bool operator>=(const char* text, const BString& string);
bool operator>(const char* text, const BString& string);
bool operator!=(const char* text, const BString& string);

// For sorting: the pointer forms take pointers to BStrings.
int Compare(const BString& a, const BString& b);
int ICompare(const BString& a, const BString& b);
int Compare(const BString* a, const BString* b);
int ICompare(const BString* a, const BString* b);
