#include <Message.h>

#include <Entry.h>
#include <String.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

// Every value is held by value: plain data as its bytes (strings with their
// terminating NUL, as the platform hands them out through FindData), entry
// references and nested messages as copies of their own type, since both own
// memory that a byte copy would share.

namespace BPrivate {

using MessageValue = std::variant<std::string, entry_ref, BMessage>;

struct MessageField {
	std::string name;
	type_code type;
	std::vector<MessageValue> values;
};

struct MessageBody {
	// Few fields per message: a vector kept in the order the names were added
	// is faster than a map and makes PrintToStream predictable.
	std::vector<MessageField> fields;

	MessageField* Find(const char* name)
	{
		for (MessageField& field : fields) {
			if (field.name == name)
				return &field;
		}
		return nullptr;
	}

	const MessageField* Find(const char* name) const
	{
		return const_cast<MessageBody*>(this)->Find(name);
	}
};

}  // namespace BPrivate

using BPrivate::MessageField;
using BPrivate::MessageValue;

namespace {

// The size that the typed Find functions read; AddData must give exactly this
// many bytes for these types, so that a later FindInt32 never reads short.
ssize_t FixedSize(type_code type)
{
	switch (type) {
		case B_BOOL_TYPE:
			return sizeof(bool);
		case B_INT8_TYPE:
			return sizeof(int8);
		case B_INT32_TYPE:
			return sizeof(int32);
		case B_INT64_TYPE:
			return sizeof(int64);
		case B_FLOAT_TYPE:
			return sizeof(float);
		case B_DOUBLE_TYPE:
			return sizeof(double);
		case B_POINTER_TYPE:
			return sizeof(void*);
		default:
			return -1;
	}
}

template <typename T>
std::string Bytes(const T& value)
{
	return std::string(reinterpret_cast<const char*>(&value), sizeof(T));
}

// Looks up one value, telling apart the three ways a lookup fails.
status_t Lookup(const BPrivate::MessageBody* body, const char* name, type_code type, int32 index,
	const MessageValue** value)
{
	if (name == nullptr)
		return B_BAD_VALUE;
	const MessageField* field = body->Find(name);
	if (field == nullptr)
		return B_NAME_NOT_FOUND;
	if (type != B_ANY_TYPE && field->type != type)
		return B_BAD_TYPE;
	if (index < 0 || index >= (int32)field->values.size())
		return B_BAD_INDEX;
	*value = &field->values[index];
	return B_OK;
}

template <typename T>
status_t FindFixed(
	const BPrivate::MessageBody* body, const char* name, type_code type, int32 index, T* out)
{
	const MessageValue* value = nullptr;
	status_t status = Lookup(body, name, type, index, &value);
	if (status != B_OK)
		return status;
	if (out == nullptr)
		return B_BAD_VALUE;
	const std::string& bytes = std::get<std::string>(*value);
	std::memcpy(out, bytes.data(), sizeof(T));
	return B_OK;
}

const char* TypeName(type_code type, char (&buffer)[5])
{
	for (int i = 0; i < 4; i++) {
		char c = (char)((type >> (24 - 8 * i)) & 0xff);
		buffer[i] = (c >= 0x20 && c < 0x7f) ? c : '?';
	}
	buffer[4] = '\0';
	return buffer;
}

}  // namespace

BMessage::BMessage()
	: what(0),
	  fBody(std::make_unique<BPrivate::MessageBody>()),
	  fDelivered(false)
{
}

BMessage::BMessage(uint32 what)
	: what(what),
	  fBody(std::make_unique<BPrivate::MessageBody>()),
	  fDelivered(false)
{
}

BMessage::BMessage(const BMessage& other)
	: what(other.what),
	  fBody(std::make_unique<BPrivate::MessageBody>(*other.fBody)),
	  fDelivered(false)
{
}

BMessage::~BMessage() = default;

BMessage& BMessage::operator=(const BMessage& other)
{
	if (this != &other) {
		// Copy first: the other message may be nested inside this one.
		fBody = std::make_unique<BPrivate::MessageBody>(*other.fBody);
		what = other.what;
		fDelivered = false;
	}
	return *this;
}

status_t BMessage::GetInfo(const char* name, type_code* typeFound, int32* countFound) const
{
	if (name == nullptr)
		return B_BAD_VALUE;
	const MessageField* field = fBody->Find(name);
	if (field == nullptr)
		return B_NAME_NOT_FOUND;
	if (typeFound != nullptr)
		*typeFound = field->type;
	if (countFound != nullptr)
		*countFound = (int32)field->values.size();
	return B_OK;
}

int32 BMessage::CountNames(type_code type) const
{
	int32 count = 0;
	for (const MessageField& field : fBody->fields) {
		if (type == B_ANY_TYPE || field.type == type)
			count++;
	}
	return count;
}

bool BMessage::IsEmpty() const
{
	return fBody->fields.empty();
}

bool BMessage::HasName(const char* name, type_code type) const
{
	if (name == nullptr)
		return false;
	const MessageField* field = fBody->Find(name);
	return field != nullptr && (type == B_ANY_TYPE || field->type == type);
}

void BMessage::MakeEmpty()
{
	fBody->fields.clear();
}

status_t BMessage::RemoveName(const char* name)
{
	if (name == nullptr)
		return B_BAD_VALUE;
	auto& fields = fBody->fields;
	for (auto it = fields.begin(); it != fields.end(); ++it) {
		if (it->name == name) {
			fields.erase(it);
			return B_OK;
		}
	}
	return B_NAME_NOT_FOUND;
}

void BMessage::PrintToStream() const
{
	char buffer[5];
	std::printf("BMessage('%s') {\n", TypeName(what, buffer));
	for (const MessageField& field : fBody->fields) {
		std::printf("\t%s, type = '%s', count = %d\n", field.name.c_str(),
			TypeName(field.type, buffer), (int)field.values.size());
	}
	std::printf("}\n");
	std::fflush(stdout);
}

// Adding ---------------------------------------------------------------------

namespace {

constexpr size_t kFirstFieldCapacity = 8;

status_t AddValue(
	BPrivate::MessageBody* body, const char* name, type_code type, MessageValue&& value)
{
	if (name == nullptr)
		return B_BAD_VALUE;
	MessageField* field = body->Find(name);
	if (field == nullptr) {
		// Room for the fields of an input message at once, rather than
		// regrowing the list (and moving every field) as they come.
		if (body->fields.capacity() == 0)
			body->fields.reserve(kFirstFieldCapacity);
		body->fields.push_back(MessageField{name, type, {}});
		field = &body->fields.back();
	} else if (field->type != type) {
		return B_BAD_TYPE;
	}
	field->values.push_back(std::move(value));
	return B_OK;
}

status_t ReplaceValue(
	BPrivate::MessageBody* body, const char* name, type_code type, MessageValue&& value)
{
	if (name == nullptr)
		return B_BAD_VALUE;
	MessageField* field = body->Find(name);
	if (field == nullptr)
		return AddValue(body, name, type, std::move(value));
	if (field->type != type)
		return B_BAD_TYPE;
	field->values.front() = std::move(value);
	return B_OK;
}

std::string StringBytes(const char* string)
{
	return std::string(string, std::strlen(string) + 1);
}

}  // namespace

status_t BMessage::AddString(const char* name, const char* string)
{
	if (string == nullptr)
		return B_BAD_VALUE;
	return AddValue(fBody.get(), name, B_STRING_TYPE, StringBytes(string));
}

status_t BMessage::AddString(const char* name, const BString& string)
{
	return AddString(name, string.String());
}

status_t BMessage::AddInt8(const char* name, int8 value)
{
	return AddValue(fBody.get(), name, B_INT8_TYPE, Bytes(value));
}

status_t BMessage::AddInt32(const char* name, int32 value)
{
	return AddValue(fBody.get(), name, B_INT32_TYPE, Bytes(value));
}

status_t BMessage::AddInt64(const char* name, int64 value)
{
	return AddValue(fBody.get(), name, B_INT64_TYPE, Bytes(value));
}

status_t BMessage::AddBool(const char* name, bool value)
{
	return AddValue(fBody.get(), name, B_BOOL_TYPE, Bytes(value));
}

status_t BMessage::AddFloat(const char* name, float value)
{
	return AddValue(fBody.get(), name, B_FLOAT_TYPE, Bytes(value));
}

status_t BMessage::AddPointer(const char* name, const void* pointer)
{
	return AddValue(fBody.get(), name, B_POINTER_TYPE, Bytes(pointer));
}

status_t BMessage::AddRef(const char* name, const entry_ref* ref)
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	return AddValue(fBody.get(), name, B_REF_TYPE, entry_ref(*ref));
}

status_t BMessage::AddMessage(const char* name, const BMessage* message)
{
	if (message == nullptr)
		return B_BAD_VALUE;
	return AddValue(fBody.get(), name, B_MESSAGE_TYPE, BMessage(*message));
}

status_t BMessage::AddData(const char* name, type_code type, const void* data, ssize_t numBytes)
{
	if (data == nullptr || numBytes < 0 || type == B_ANY_TYPE)
		return B_BAD_VALUE;
	// References and messages own memory; they go in through AddRef and
	// AddMessage only.
	if (type == B_REF_TYPE || type == B_MESSAGE_TYPE)
		return B_BAD_TYPE;
	ssize_t fixed = FixedSize(type);
	if (fixed >= 0 && numBytes != fixed)
		return B_BAD_VALUE;
	return AddValue(fBody.get(), name, type, std::string(static_cast<const char*>(data), numBytes));
}

// Finding --------------------------------------------------------------------

status_t BMessage::FindString(const char* name, const char** string) const
{
	return FindString(name, 0, string);
}

status_t BMessage::FindString(const char* name, int32 index, const char** string) const
{
	const MessageValue* value = nullptr;
	status_t status = Lookup(fBody.get(), name, B_STRING_TYPE, index, &value);
	if (status != B_OK)
		return status;
	if (string == nullptr)
		return B_BAD_VALUE;
	*string = std::get<std::string>(*value).c_str();
	return B_OK;
}

status_t BMessage::FindString(const char* name, BString* string) const
{
	return FindString(name, 0, string);
}

status_t BMessage::FindString(const char* name, int32 index, BString* string) const
{
	if (string == nullptr)
		return B_BAD_VALUE;
	const char* text = nullptr;
	status_t status = FindString(name, index, &text);
	// A failed lookup empties the string rather than leaving stale text that
	// a caller not checking the result would take for the answer.
	string->SetTo(status == B_OK ? text : "");
	return status;
}

status_t BMessage::FindInt8(const char* name, int8* value) const
{
	return FindInt8(name, 0, value);
}

status_t BMessage::FindInt8(const char* name, int32 index, int8* value) const
{
	return FindFixed(fBody.get(), name, B_INT8_TYPE, index, value);
}

status_t BMessage::FindInt32(const char* name, int32* value) const
{
	return FindInt32(name, 0, value);
}

status_t BMessage::FindInt32(const char* name, int32 index, int32* value) const
{
	return FindFixed(fBody.get(), name, B_INT32_TYPE, index, value);
}

status_t BMessage::FindInt64(const char* name, int64* value) const
{
	return FindInt64(name, 0, value);
}

status_t BMessage::FindInt64(const char* name, int32 index, int64* value) const
{
	return FindFixed(fBody.get(), name, B_INT64_TYPE, index, value);
}

status_t BMessage::FindBool(const char* name, bool* value) const
{
	return FindBool(name, 0, value);
}

status_t BMessage::FindBool(const char* name, int32 index, bool* value) const
{
	return FindFixed(fBody.get(), name, B_BOOL_TYPE, index, value);
}

status_t BMessage::FindFloat(const char* name, float* value) const
{
	return FindFloat(name, 0, value);
}

status_t BMessage::FindFloat(const char* name, int32 index, float* value) const
{
	return FindFixed(fBody.get(), name, B_FLOAT_TYPE, index, value);
}

status_t BMessage::FindPointer(const char* name, void** pointer) const
{
	return FindPointer(name, 0, pointer);
}

status_t BMessage::FindPointer(const char* name, int32 index, void** pointer) const
{
	return FindFixed(fBody.get(), name, B_POINTER_TYPE, index, pointer);
}

status_t BMessage::FindRef(const char* name, entry_ref* ref) const
{
	return FindRef(name, 0, ref);
}

status_t BMessage::FindRef(const char* name, int32 index, entry_ref* ref) const
{
	const MessageValue* value = nullptr;
	status_t status = Lookup(fBody.get(), name, B_REF_TYPE, index, &value);
	if (status != B_OK)
		return status;
	if (ref == nullptr)
		return B_BAD_VALUE;
	*ref = std::get<entry_ref>(*value);
	return B_OK;
}

status_t BMessage::FindMessage(const char* name, BMessage* message) const
{
	return FindMessage(name, 0, message);
}

status_t BMessage::FindMessage(const char* name, int32 index, BMessage* message) const
{
	const MessageValue* value = nullptr;
	status_t status = Lookup(fBody.get(), name, B_MESSAGE_TYPE, index, &value);
	if (status != B_OK)
		return status;
	if (message == nullptr)
		return B_BAD_VALUE;
	*message = std::get<BMessage>(*value);
	return B_OK;
}

status_t BMessage::FindData(
	const char* name, type_code type, const void** data, ssize_t* numBytes) const
{
	return FindData(name, type, 0, data, numBytes);
}

status_t BMessage::FindData(
	const char* name, type_code type, int32 index, const void** data, ssize_t* numBytes) const
{
	const MessageValue* value = nullptr;
	status_t status = Lookup(fBody.get(), name, type, index, &value);
	if (status != B_OK)
		return status;
	const std::string* bytes = std::get_if<std::string>(value);
	if (bytes == nullptr)
		return B_BAD_TYPE;  // a reference or message has no byte form here
	if (data == nullptr)
		return B_BAD_VALUE;
	*data = bytes->data();
	if (numBytes != nullptr)
		*numBytes = (ssize_t)bytes->size();
	return B_OK;
}

// Replacing ------------------------------------------------------------------

status_t BMessage::ReplaceString(const char* name, const char* string)
{
	if (string == nullptr)
		return B_BAD_VALUE;
	return ReplaceValue(fBody.get(), name, B_STRING_TYPE, StringBytes(string));
}

status_t BMessage::ReplaceInt32(const char* name, int32 value)
{
	return ReplaceValue(fBody.get(), name, B_INT32_TYPE, Bytes(value));
}

status_t BMessage::ReplaceBool(const char* name, bool value)
{
	return ReplaceValue(fBody.get(), name, B_BOOL_TYPE, Bytes(value));
}

bool BMessage::WasDelivered() const
{
	return fDelivered;
}
