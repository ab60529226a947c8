#pragma once
// MessageBody: a message's named fields, in the order the names were added.
// Every value is held by value: plain data as its bytes (strings with their
// terminating NUL, as the platform hands them out through FindData), entry
// references, nested messages and messengers as copies of their own type,
// since they own memory or references that a byte copy would share.
#include <Entry.h>
#include <Message.h>
#include <Messenger.h>
#include <SupportDefs.h>

#include <cstring>
#include <string>
#include <variant>
#include <vector>

namespace BPrivate {

using MessageValue = std::variant<std::string, entry_ref, BMessage, BMessenger>;

struct MessageField {
	std::string name;
	type_code type;
	bool fixedSize;
	std::vector<MessageValue> values;
};

struct MessageBody {
	// Few fields per message: a vector kept in the order the names were added
	// is faster than a map and makes PrintToStream predictable.
	std::vector<MessageField> fields;

	static MessageBody& Of(BMessage& message) { return *message.fBody; }
	static const MessageBody& Of(const BMessage& message) { return *message.fBody; }

	MessageField* Find(const char* name);
	const MessageField* Find(const char* name) const;
	// One value, telling apart the ways a lookup fails: B_BAD_VALUE (no
	// name), B_NAME_NOT_FOUND, B_BAD_TYPE (unless type is B_ANY_TYPE),
	// B_BAD_INDEX.
	status_t Lookup(const char* name, type_code type, int32 index, MessageValue** value);
	status_t Lookup(
		const char* name, type_code type, int32 index, const MessageValue** value) const;
	// Adds a value to the name, which takes the type and fixed size of its
	// first value.
	status_t Add(const char* name, type_code type, bool fixedSize, MessageValue&& value);
	status_t Replace(const char* name, type_code type, int32 index, MessageValue&& value);

	// The size that the typed Find functions read, -1 for types of any size;
	// AddData must give exactly this many bytes for these types, so that a
	// later FindInt32 never reads short.
	static ssize_t FixedSize(type_code type);
	// Types whose values are not bytes here; they go in through their own
	// Add functions only.
	static bool IsObjectType(type_code type);
	// A copy of a message to keep in a field.
	static BMessage StoredCopy(const BMessage& message);

	// A plain value as the bytes a field keeps, and back.
	template <typename T>
	static std::string BytesOf(const T& value)
	{
		return std::string(reinterpret_cast<const char*>(&value), sizeof(T));
	}

	template <typename T>
	static T ValueOf(const std::string& bytes)
	{
		T value;
		std::memcpy(&value, bytes.data(), sizeof(T));
		return value;
	}
};

}  // namespace BPrivate
