/*
 * Keeps a table of scripting properties and a table of values, finds a property by name, command
 * and specifier kind, and turns both tables into bytes and back. The constructor uses the caller's
 * arrays and counts their entries, while Unflatten parses into local containers and replaces the
 * old tables only once the bytes have proved good. Lookup, flattening and printing go through the
 * same pointers and counts, whichever way the tables came. The bytes carry no field tags, so
 * _Flatten and Unflatten must keep to the same order of fields.
 */
#include <PropertyInfo.h>

#include <ByteOrder.h>
#include <Message.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// Used in place of a length, this keeps a null string apart from an empty one, whose length is 0.
constexpr uint32 kNoString = 0xffffffff;
constexpr int kListLength = 10;

void PutNumber(std::string& bytes, uint32 number)
{
	const uint32 little = B_HOST_TO_LENDIAN_INT32(number);
	bytes.append(reinterpret_cast<const char*>(&little), sizeof(little));
}

// "size" takes 8 bytes: the length 4, then four characters with no terminating null. A null string
// takes 4.
void PutString(std::string& bytes, const char* text)
{
	if (text == nullptr) {
		PutNumber(bytes, kNoString);
		return;
	}
	const size_t length = strlen(text);
	PutNumber(bytes, uint32(length));
	bytes.append(text, length);
}

// A list of up to ten values, ended by the first 0.
void PutList(std::string& bytes, const uint32* list)
{
	int count = 0;
	// The bound is tested first, so a list with all ten places filled is not read past its end. A
	// list of 7, 9, 0 is written as 2, 7, 9.
	while (count < kListLength && list[count] != 0)
		count++;
	PutNumber(bytes, uint32(count));
	for (int i = 0; i < count; i++)
		PutNumber(bytes, list[i]);
}

// Reads the flattened form, refusing to read past its end.
class Reader {
public:
	// A negative size counts as 0; cast straight to size_t it would become a huge length.
	Reader(const void* buffer, ssize_t size)
		: fAt(static_cast<const char*>(buffer)),
		  fLeft(size > 0 ? size_t(size) : 0)
	{
	}

	std::optional<uint32> Number()
	{
		if (fLeft < sizeof(uint32))
			return std::nullopt;
		uint32 little;
		// Copied rather than read through a uint32 pointer, since a string before it can leave fAt
		// at an unaligned address.
		std::memcpy(&little, fAt, sizeof(little));
		fAt += sizeof(little);
		fLeft -= sizeof(little);
		return B_LENDIAN_TO_HOST_INT32(little);
	}

	// false for bytes that end too soon; *isNull for a string of none.
	bool String(std::string* text, bool* isNull)
	{
		std::optional<uint32> length = Number();
		if (!length)
			return false;
		*isNull = *length == kNoString;
		if (*isNull)
			return true;
		// Comparing with what is left, before fAt moves, keeps a huge length from carrying the
		// pointer past the buffer.
		if (fLeft < *length)
			return false;
		text->assign(fAt, *length);
		fAt += *length;
		fLeft -= *length;
		return true;
	}

	// The count is checked before anything is stored, so the array cannot overflow. Places after
	// the last value are not written: the caller must have zeroed them for the list to end there.
	bool List(uint32* list, int capacity)
	{
		std::optional<uint32> count = Number();
		if (!count || *count > uint32(capacity))
			return false;
		for (uint32 i = 0; i < *count; i++) {
			std::optional<uint32> value = Number();
			if (!value)
				return false;
			list[i] = *value;
		}
		return true;
	}

	bool AtEnd() const { return fLeft == 0; }

private:
	const char* fAt;
	size_t fLeft;
};

// 0x41424344 becomes 'ABCD' in quotes, the highest byte first; a code with a byte outside the
// printable ASCII range, such as 5, becomes a decimal number.
std::string CodeText(uint32 code)
{
	char text[16];
	const char chars[4] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
	bool printable = true;
	for (char c : chars)
		printable = printable && c >= ' ' && c <= '~';
	if (printable)
		snprintf(text, sizeof(text), "'%.4s'", chars);
	else
		snprintf(text, sizeof(text), "%u", unsigned(code));
	return text;
}

}  // namespace

BPropertyInfo::BPropertyInfo(property_info* properties, value_info* values, bool freeOnDelete)
	: fProperties(properties),
	  fValues(values),
	  fPropertyCount(0),
	  fValueCount(0),
	  fFreeOnDelete(freeOnDelete)
{
	// The entry without a name is what stops the count, so a table must have one. The arrays and
	// strings are not copied and must outlive their use here.
	while (fProperties != nullptr && fProperties[fPropertyCount].name != nullptr)
		fPropertyCount++;
	while (fValues != nullptr && fValues[fValueCount].name != nullptr)
		fValueCount++;
}

BPropertyInfo::~BPropertyInfo()
{
	_FreeTables();
}

// Leaves an empty object with the flag cleared, so a second call frees nothing. Tables made by
// Unflatten are not freed here, as their vectors and strings release them.
void BPropertyInfo::_FreeTables()
{
	if (fFreeOnDelete) {
		for (int32 i = 0; i < fPropertyCount; i++) {
			free(const_cast<char*>(fProperties[i].name));
			free(const_cast<char*>(fProperties[i].usage));
			// Goes through unused pairs too; their names must be nullptr, on which free does
			// nothing.
			for (compound_type& compound : fProperties[i].ctypes) {
				for (compound_type::field_pair& pair : compound.pairs)
					free(const_cast<char*>(pair.name));
			}
		}
		for (int32 i = 0; i < fValueCount; i++) {
			free(const_cast<char*>(fValues[i].name));
			free(const_cast<char*>(fValues[i].usage));
		}
		free(fProperties);
		free(fValues);
	}
	fProperties = nullptr;
	fValues = nullptr;
	fPropertyCount = 0;
	fValueCount = 0;
	fFreeOnDelete = false;
}

// The first entry to pass each test wins, so one name may have several entries. If the first
// "Title" entry takes only B_GET_PROPERTY and the second only B_SET_PROPERTY, with the same
// specifiers, a set message finds the second at index 0 but the first at index 1. On failure data
// is not written.
int32 BPropertyInfo::FindMatch(
	BMessage* message, int32 index, BMessage*, int32 form, const char* property, void* data) const
{
	if (property == nullptr)
		return B_ERROR;
	for (int32 i = 0; i < fPropertyCount; i++) {
		const property_info& info = fProperties[i];
		if (strcmp(info.name, property) != 0)
			continue;
		// The command is what the last specifier's property is asked to do;
		// those resolved before it only lead there.
		if (index == 0 && info.commands[0] != 0) {
			bool takes = false;
			// A null message matches no command, so at index 0 it can only find entries whose
			// command list is empty.
			for (int c = 0; c < kListLength && info.commands[c] != 0; c++)
				takes = takes || (message != nullptr && info.commands[c] == message->what);
			if (!takes)
				continue;
		}
		if (info.specifiers[0] != 0) {
			bool takes = false;
			for (int s = 0; s < kListLength && info.specifiers[s] != 0; s++)
				takes = takes || info.specifiers[s] == uint32(form);
			if (!takes)
				continue;
		}
		if (data != nullptr)
			*static_cast<uint32*>(data) = info.extra_data;
		return i;
	}
	return B_ERROR;
}

bool BPropertyInfo::IsFixedSize() const
{
	return false;
}

type_code BPropertyInfo::TypeCode() const
{
	return B_PROPERTY_INFO_TYPE;
}

bool BPropertyInfo::AllowsTypeCode(type_code code) const
{
	return code == B_PROPERTY_INFO_TYPE;
}

// A property named "A" with nothing else set takes 37 bytes: 5 for the name, 4 each for usage and
// extra_data, 12 for three empty lists and 12 for three empty compound types. The two table counts
// add 8.
void BPropertyInfo::_Flatten(std::string& bytes) const
{
	PutNumber(bytes, uint32(fPropertyCount));
	for (int32 i = 0; i < fPropertyCount; i++) {
		const property_info& info = fProperties[i];
		PutString(bytes, info.name);
		PutString(bytes, info.usage);
		PutNumber(bytes, info.extra_data);
		PutList(bytes, info.commands);
		PutList(bytes, info.specifiers);
		PutList(bytes, info.types);
		for (const compound_type& compound : info.ctypes) {
			int pairs = 0;
			while (pairs < 5 && compound.pairs[pairs].name != nullptr)
				pairs++;
			PutNumber(bytes, uint32(pairs));
			for (int p = 0; p < pairs; p++) {
				PutString(bytes, compound.pairs[p].name);
				PutNumber(bytes, compound.pairs[p].type);
			}
		}
	}
	PutNumber(bytes, uint32(fValueCount));
	for (int32 i = 0; i < fValueCount; i++) {
		const value_info& info = fValues[i];
		PutString(bytes, info.name);
		PutNumber(bytes, info.value);
		PutNumber(bytes, uint32(info.kind));
		PutString(bytes, info.usage);
		PutNumber(bytes, info.extra_data);
	}
}

ssize_t BPropertyInfo::FlattenedSize() const
{
	// The size is found by building the whole form, so calling this and then Flatten does the work
	// twice.
	std::string bytes;
	_Flatten(bytes);
	return ssize_t(bytes.size());
}

status_t BPropertyInfo::Flatten(void* buffer, ssize_t size) const
{
	std::string bytes;
	_Flatten(bytes);
	// Checked before the copy, so a buffer that is too small is left untouched.
	if (buffer == nullptr || size < ssize_t(bytes.size()))
		return B_BAD_VALUE;
	std::memcpy(buffer, bytes.data(), bytes.size());
	return B_OK;
}

status_t BPropertyInfo::Unflatten(type_code code, const void* buffer, ssize_t size)
{
	if (!AllowsTypeCode(code))
		return B_BAD_TYPE;
	if (buffer == nullptr)
		return B_BAD_VALUE;
	Reader reader(buffer, size);
	// A deque does not move its strings when it grows at the end, so the pointers put into the
	// entries stay good. In a vector, short strings would move along with their characters.
	std::deque<std::string> strings;
	std::vector<property_info> properties;
	std::vector<value_info> values;
	// Strings are kept aside until the whole table has been read, so that
	// bytes that are no table leave the object as it was.
	auto string = [&](const char** into) {
		std::string text;
		bool isNull = false;
		if (!reader.String(&text, &isNull))
			return false;
		*into = isNull ? nullptr : strings.emplace_back(text).c_str();
		return true;
	};
	std::optional<uint32> propertyCount = reader.Number();
	// An entry takes far more than one byte, so a count above the size cannot be true and is
	// refused before the loop.
	if (!propertyCount || *propertyCount > uint32(size))
		return B_BAD_DATA;
	for (uint32 i = 0; i < *propertyCount; i++) {
		// Zeroing ends the lists after the values read and leaves unused pairs without a name.
		property_info info = {};
		std::optional<uint32> extra;
		// A null name is refused because it would end the table early for code that walks it by
		// name.
		if (!string(&info.name) || info.name == nullptr || !string(&info.usage)
			|| !(extra = reader.Number()) || !reader.List(info.commands, kListLength - 1)
			|| !reader.List(info.specifiers, kListLength - 1)
			|| !reader.List(info.types, kListLength - 1))
			return B_BAD_DATA;
		info.extra_data = *extra;
		for (compound_type& compound : info.ctypes) {
			std::optional<uint32> pairs = reader.Number();
			if (!pairs || *pairs > 5)
				return B_BAD_DATA;
			for (uint32 p = 0; p < *pairs; p++) {
				std::optional<uint32> type;
				if (!string(&compound.pairs[p].name) || !(type = reader.Number()))
					return B_BAD_DATA;
				compound.pairs[p].type = *type;
			}
		}
		properties.push_back(info);
	}
	std::optional<uint32> valueCount = reader.Number();
	if (!valueCount || *valueCount > uint32(size))
		return B_BAD_DATA;
	for (uint32 i = 0; i < *valueCount; i++) {
		value_info info = {};
		std::optional<uint32> value;
		std::optional<uint32> kind;
		std::optional<uint32> extra;
		if (!string(&info.name) || info.name == nullptr || !(value = reader.Number())
			|| !(kind = reader.Number()) || !string(&info.usage) || !(extra = reader.Number()))
			return B_BAD_DATA;
		info.value = *value;
		info.kind = value_kind(*kind);
		info.extra_data = *extra;
		values.push_back(info);
	}
	// Bytes left over mean the data is not just a table, so it is refused as a whole.
	if (!reader.AtEnd())
		return B_BAD_DATA;

	// Must come before the counts change, since freeing a caller's tables runs over the old
	// counts.
	_FreeTables();
	fStrings = std::move(strings);
	fOwnedProperties = std::move(properties);
	fOwnedValues = std::move(values);
	// Counted before the closing entries are added, so that these are not taken for properties or
	// values.
	fPropertyCount = int32(fOwnedProperties.size());
	fValueCount = int32(fOwnedValues.size());
	// Each table ends with an entry of no name, as a caller's does.
	fOwnedProperties.push_back(property_info{});
	fOwnedValues.push_back(value_info{});
	// Taken after push_back, which may move the array.
	fProperties = fOwnedProperties.data();
	fValues = fOwnedValues.data();
	return B_OK;
}

// Gives nullptr for an empty table too, even when the caller passed an array holding just the
// closing entry.
const property_info* BPropertyInfo::Properties() const
{
	return fPropertyCount > 0 ? fProperties : nullptr;
}

const value_info* BPropertyInfo::Values() const
{
	return fValueCount > 0 ? fValues : nullptr;
}

int32 BPropertyInfo::CountProperties() const
{
	return fPropertyCount;
}

int32 BPropertyInfo::CountValues() const
{
	return fValueCount;
}

void BPropertyInfo::PrintToStream() const
{
	printf("property               commands                       specifiers\n");
	for (int32 i = 0; i < fPropertyCount; i++) {
		const property_info& info = fProperties[i];
		std::string commands;
		// Commands print as text where they can, specifier kinds as plain decimal numbers.
		for (int c = 0; c < kListLength && info.commands[c] != 0; c++)
			commands += CodeText(info.commands[c]) + " ";
		std::string specifiers;
		for (int s = 0; s < kListLength && info.specifiers[s] != 0; s++)
			specifiers += std::to_string(info.specifiers[s]) + " ";
		printf("%-22s %-30s %s\n", info.name, commands.c_str(), specifiers.c_str());
		if (info.usage != nullptr)
			printf("    %s\n", info.usage);
	}
	for (int32 i = 0; i < fValueCount; i++) {
		const value_info& info = fValues[i];
		printf("value %-16s %s (%s)\n", info.name, CodeText(info.value).c_str(),
			info.kind == B_COMMAND_KIND ? "command" : "type code");
	}
}
