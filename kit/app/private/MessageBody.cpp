/*
 * Looks up, adds and replaces the named values of a message. The calls that change a field first
 * find it by name and compare type and size, so a refused call leaves the fields as they were. The
 * pointers handed out lead into the vectors, and a later Add may invalidate them.
 */
#include "MessageBody.h"

namespace BPrivate {

namespace {

constexpr size_t kFirstFieldCapacity = 8;

// Only byte values are compared. Objects count as equal in size, even messengers, whose fields are
// marked fixed size. Both values must hold the same kind, or std::get throws.
bool SizeDiffers(const MessageValue& value, const MessageValue& other)
{
	return std::holds_alternative<std::string>(value)
		&& std::get<std::string>(value).size() != std::get<std::string>(other).size();
}

}  // namespace

MessageField* MessageBody::Find(const char* name)
{
	for (MessageField& field : fields) {
		if (field.name == name)
			return &field;
	}
	return nullptr;
}

const MessageField* MessageBody::Find(const char* name) const
{
	// The search itself changes nothing, and the result is const again on return.
	return const_cast<MessageBody*>(this)->Find(name);
}

status_t MessageBody::Lookup(const char* name, type_code type, int32 index, MessageValue** value)
{
	if (name == nullptr)
		return B_BAD_VALUE;
	MessageField* field = Find(name);
	if (field == nullptr)
		return B_NAME_NOT_FOUND;
	if (type != B_ANY_TYPE && field->type != type)
		return B_BAD_TYPE;
	if (index < 0 || index >= (int32)field->values.size())
		return B_BAD_INDEX;
	*value = &field->values[index];
	return B_OK;
}

status_t MessageBody::Lookup(
	const char* name, type_code type, int32 index, const MessageValue** value) const
{
	MessageValue* found = nullptr;
	// On failure found is still null, so the caller's pointer is cleared here, while the non-const
	// overload leaves it untouched.
	const status_t status = const_cast<MessageBody*>(this)->Lookup(name, type, index, &found);
	*value = found;
	return status;
}

status_t MessageBody::Add(const char* name, type_code type, bool fixedSize, MessageValue&& value)
{
	if (name == nullptr)
		return B_BAD_VALUE;
	MessageField* field = Find(name);
	if (field == nullptr) {
		// Room for the fields of an input message at once, rather than
		// regrowing the list (and moving every field) as they come.
		if (fields.capacity() == 0)
			fields.reserve(kFirstFieldCapacity);
		fields.push_back(MessageField{name, type, fixedSize, {}});
		field = &fields.back();
	} else if (field->type != type) {
		return B_BAD_TYPE;
	} else if (field->fixedSize && SizeDiffers(value, field->values.front())) {
		return B_BAD_VALUE;
	}
	// A field created above gets its first value in the same call, so front() has something to
	// compare with on the next Add.
	field->values.push_back(std::move(value));
	return B_OK;
}

status_t MessageBody::Replace(const char* name, type_code type, int32 index, MessageValue&& value)
{
	MessageValue* slot = nullptr;
	status_t status = Lookup(name, type, index, &slot);
	if (status != B_OK)
		return status;
	// Find cannot return null here, since Lookup has just found the name.
	if (Find(name)->fixedSize && SizeDiffers(value, *slot))
		return B_BAD_VALUE;
	*slot = std::move(value);
	return B_OK;
}

ssize_t MessageBody::FixedSize(type_code type)
{
	switch (type) {
		case B_BOOL_TYPE:
			return sizeof(bool);
		case B_INT8_TYPE:
		case B_UINT8_TYPE:
			return 1;
		case B_INT16_TYPE:
		case B_UINT16_TYPE:
			return 2;
		case B_INT32_TYPE:
		case B_UINT32_TYPE:
		case B_FLOAT_TYPE:
			return 4;
		case B_INT64_TYPE:
		case B_UINT64_TYPE:
		case B_DOUBLE_TYPE:
			return 8;
		case B_POINTER_TYPE:
			return sizeof(void*);
		case B_POINT_TYPE:
			return sizeof(BPoint);
		case B_RECT_TYPE:
			return sizeof(BRect);
		default:
			return -1;
	}
}

bool MessageBody::IsObjectType(type_code type)
{
	return type == B_REF_TYPE || type == B_MESSAGE_TYPE || type == B_MESSENGER_TYPE;
}

BMessage MessageBody::StoredCopy(const BMessage& message)
{
	// Data in a field, not a way to reply to the message it was copied from.
	BMessage copy(message);
	copy.fDelivery = nullptr;
	return copy;
}

}  // namespace BPrivate
