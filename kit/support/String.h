#pragma once
// BString: a growable byte string. It holds the bytes exactly as given: no
// formatting, no escaping, no encoding checks. String() is never null.
#include <SupportDefs.h>

#include <string>
#include <string_view>

class BString {
public:
	BString();
	BString(const char* text);
	BString(const char* text, int32 maxLength);
	BString(const BString& other);
	~BString();

	BString& operator=(const BString& other);
	BString& operator=(const char* text);

	BString& SetTo(const char* text);
	BString& SetTo(const char* text, int32 maxLength);
	BString& SetTo(const BString& other);

	BString& Append(const char* text);
	BString& Append(const char* text, int32 length);
	BString& Append(const BString& other);
	BString& Append(char c, int32 count);
	BString& operator+=(const char* text);
	BString& operator+=(const BString& other);
	BString& operator+=(char c);

	BString& Prepend(const char* text);
	BString& Truncate(int32 newLength);
	BString& MakeEmpty();

	const char* String() const;
	int32 Length() const;
	int32 CountChars() const;  // UTF-8 characters, not bytes
	bool IsEmpty() const;
	char ByteAt(int32 index) const;
	char operator[](int32 index) const;

	int32 FindFirst(const char* text) const;
	int32 FindLast(const char* text) const;
	int Compare(const BString& other) const;
	int Compare(const char* text) const;

	bool operator==(const BString& other) const;
	bool operator==(const char* text) const;
	bool operator!=(const BString& other) const;
	bool operator!=(const char* text) const;
	bool operator<(const BString& other) const;

	// Kit-side conveniences; the platform has no std:: in its API.
	std::string_view View() const { return fData; }

private:
	std::string fData;
};
