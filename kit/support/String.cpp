#include <String.h>

#include <cstring>

BString::BString() = default;
BString::BString(const char* text)
{
	SetTo(text);
}
BString::BString(const char* text, int32 maxLength)
{
	SetTo(text, maxLength);
}
BString::BString(const BString& other) = default;
BString::~BString() = default;

BString& BString::operator=(const BString& other) = default;
BString& BString::operator=(const char* text)
{
	return SetTo(text);
}

BString& BString::SetTo(const char* text)
{
	if (text == nullptr)
		fData.clear();
	else
		fData.assign(text);
	return *this;
}

BString& BString::SetTo(const char* text, int32 maxLength)
{
	if (text == nullptr || maxLength <= 0) {
		fData.clear();
		return *this;
	}
	fData.assign(text, strnlen(text, size_t(maxLength)));
	return *this;
}

BString& BString::SetTo(const BString& other)
{
	return *this = other;
}

BString& BString::Append(const char* text)
{
	if (text != nullptr)
		fData.append(text);
	return *this;
}

BString& BString::Append(const char* text, int32 length)
{
	if (text != nullptr && length > 0)
		fData.append(text, strnlen(text, size_t(length)));
	return *this;
}

BString& BString::Append(const BString& other)
{
	fData.append(other.fData);
	return *this;
}

BString& BString::Append(char c, int32 count)
{
	if (count > 0)
		fData.append(size_t(count), c);
	return *this;
}

BString& BString::operator+=(const char* text)
{
	return Append(text);
}
BString& BString::operator+=(const BString& other)
{
	return Append(other);
}
BString& BString::operator+=(char c)
{
	return Append(c, 1);
}

BString& BString::Prepend(const char* text)
{
	if (text != nullptr)
		fData.insert(0, text);
	return *this;
}

BString& BString::Truncate(int32 newLength)
{
	if (newLength < 0)
		newLength = 0;
	if (size_t(newLength) < fData.size())
		fData.resize(size_t(newLength));
	return *this;
}

BString& BString::MakeEmpty()
{
	fData.clear();
	return *this;
}

const char* BString::String() const
{
	return fData.c_str();
}
int32 BString::Length() const
{
	return int32(fData.size());
}
bool BString::IsEmpty() const
{
	return fData.empty();
}

int32 BString::CountChars() const
{
	int32 count = 0;
	for (unsigned char c : fData) {
		if ((c & 0xC0) != 0x80)
			count++;
	}
	return count;
}

char BString::ByteAt(int32 index) const
{
	if (index < 0 || size_t(index) >= fData.size())
		return 0;
	return fData[size_t(index)];
}

char BString::operator[](int32 index) const
{
	return ByteAt(index);
}

int32 BString::FindFirst(const char* text) const
{
	if (text == nullptr)
		return B_BAD_VALUE;
	size_t at = fData.find(text);
	return at == std::string::npos ? B_ERROR : int32(at);
}

int32 BString::FindLast(const char* text) const
{
	if (text == nullptr)
		return B_BAD_VALUE;
	size_t at = fData.rfind(text);
	return at == std::string::npos ? B_ERROR : int32(at);
}

int BString::Compare(const BString& other) const
{
	return fData.compare(other.fData);
}
int BString::Compare(const char* text) const
{
	return fData.compare(text ? text : "");
}
bool BString::operator==(const BString& other) const
{
	return fData == other.fData;
}
bool BString::operator==(const char* text) const
{
	return Compare(text) == 0;
}
bool BString::operator!=(const BString& other) const
{
	return !(*this == other);
}
bool BString::operator!=(const char* text) const
{
	return !(*this == text);
}
bool BString::operator<(const BString& other) const
{
	return fData < other.fData;
}
