#pragma once
// BPropertyInfo: the scripting properties a handler offers, as a table
// that ResolveSpecifier matches scripting messages against (FindMatch) and
// B_GET_SUPPORTED_SUITES hands out flattened under "messages".
//
// A table is an array of property_info ended by an entry whose name is
// nullptr; in each entry the lists of commands, specifier kinds and types
// end at their first 0. An empty command list takes every command, an
// empty specifier list every kind. value_info lists, ended the same way,
// name the values (commands or type codes) a suite defines.
//
// Flattened form, all numbers little-endian uint32: the number of
// properties, then each property's name and usage (a string: its length,
// 0xffffffff for none, then its bytes), extra_data, and its commands,
// specifiers and types (each a count, then the values), then its three
// compound types (each a count of pairs, then each pair's name and type);
// then the number of values, and each value's name, value, kind, usage
// and extra_data.
#include <Flattenable.h>
#include <SupportDefs.h>
#include <TypeConstants.h>

#include <deque>
#include <string>
#include <vector>

class BMessage;

struct compound_type {
	struct field_pair {
		const char* name;
		type_code type;
	};
	field_pair pairs[5];
};

struct property_info {
	const char* name;
	uint32 commands[10];
	uint32 specifiers[10];
	const char* usage;
	uint32 extra_data;
	uint32 types[10];
	compound_type ctypes[3];
	uint32 _reserved[10];
};

enum value_kind {
	B_COMMAND_KIND = 0,
	B_TYPE_CODE_KIND = 1,
};

struct value_info {
	const char* name;
	uint32 value;
	value_kind kind;
	const char* usage;
	uint32 extra_data;
	uint32 _reserved[10];
};

class BPropertyInfo : public BFlattenable {
public:
	// The tables stay the caller's unless freeOnDelete, when the object
	// frees them and their strings with free() (as malloc and strdup made
	// them).
	BPropertyInfo(property_info* properties = nullptr, value_info* values = nullptr,
		bool freeOnDelete = false);
	virtual ~BPropertyInfo();

	// The index of the first property named property that takes the
	// specifier's kind (form) and, when the specifier is the message's
	// last to resolve (index 0), the message's command; B_ERROR for none.
	// data, when given, gets the property's extra_data (a uint32).
	virtual int32 FindMatch(BMessage* message, int32 index, BMessage* specifier, int32 form,
		const char* property, void* data = nullptr) const;

	virtual bool IsFixedSize() const;
	virtual type_code TypeCode() const;
	virtual ssize_t FlattenedSize() const;
	virtual status_t Flatten(void* buffer, ssize_t size) const;
	virtual bool AllowsTypeCode(type_code code) const;
	// Replaces the tables with the flattened ones, which the object keeps;
	// B_BAD_TYPE for another type code, B_BAD_DATA for bytes that are not
	// a table.
	virtual status_t Unflatten(type_code code, const void* buffer, ssize_t size);

	const property_info* Properties() const;
	const value_info* Values() const;
	int32 CountProperties() const;
	int32 CountValues() const;

	// The properties, their commands and specifier kinds, and the values,
	// on standard output.
	void PrintToStream() const;

private:
	BPropertyInfo(const BPropertyInfo&) = delete;
	BPropertyInfo& operator=(const BPropertyInfo&) = delete;

	void _FreeTables();
	// The flattened form, written into bytes.
	void _Flatten(std::string& bytes) const;

	property_info* fProperties;
	value_info* fValues;
	int32 fPropertyCount;
	int32 fValueCount;
	bool fFreeOnDelete;
	// What Unflatten made: the tables and their strings.
	std::vector<property_info> fOwnedProperties;
	std::vector<value_info> fOwnedValues;
	std::deque<std::string> fStrings;
};
