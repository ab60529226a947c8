// BMessage's typed accessors: each type's Add, Find and Replace functions
// are made from one template each, over what MessageFieldType says of the
// type.
#include <Message.h>

#include <Flattenable.h>
#include <String.h>

#include "MessageBody.h"
#include "MessageFieldType.h"

using BPrivate::MessageBody;
using BPrivate::MessageFieldType;
using BPrivate::MessageValue;

namespace {

// Store turns the argument into the form the body keeps. An empty optional means the value cannot
// be kept, so B_BAD_VALUE comes back before the body is touched. T has to be written out in a
// call, because In is nested in MessageFieldType<T> and the compiler cannot deduce T from it.
template <typename T>
status_t AddTyped(MessageBody* body, const char* name, typename MessageFieldType<T>::In in)
{
	using Type = MessageFieldType<T>;
	std::optional<MessageValue> value = Type::Store(std::move(in));
	if (!value)
		return B_BAD_VALUE;
	// The type code and the fixed-size flag both come from MessageFieldType here, while AddData
	// takes them from its caller.
	return body->Add(name, Type::kCode, Type::kFixedSize, std::move(*value));
}

// Load runs only once the lookup has succeeded, so *out keeps its old contents on every failure. T
// follows from the out pointer, which is why the macro below can call this without naming it.
template <typename T>
status_t FindTyped(const MessageBody* body, const char* name, int32 index, T* out)
{
	using Type = MessageFieldType<T>;
	const MessageValue* value = nullptr;
	status_t status = body->Lookup(name, Type::kCode, index, &value);
	if (status != B_OK)
		return status;
	// Tested after the lookup, so with a null out a missing value still reports the lookup's own
	// error, and B_BAD_VALUE means that the value was found.
	if (out == nullptr)
		return B_BAD_VALUE;
	Type::Load(*value, out);
	return B_OK;
}

// Converts before it replaces, as AddTyped does, so a value that Store refuses leaves the field as
// it was.
template <typename T>
status_t ReplaceTyped(
	MessageBody* body, const char* name, int32 index, typename MessageFieldType<T>::In in)
{
	using Type = MessageFieldType<T>;
	std::optional<MessageValue> value = Type::Store(std::move(in));
	if (!value)
		return B_BAD_VALUE;
	return body->Replace(name, Type::kCode, index, std::move(*value));
}

// The bytes AddData and ReplaceData may keep for the type: B_BAD_TYPE for
// the types that are objects here, B_BAD_VALUE for a size a typed Find
// would read otherwise.
status_t CheckData(type_code type, const void* data, ssize_t numBytes)
{
	// A null pointer is refused even with a length of 0, and B_ANY_TYPE because a stored value
	// needs a type of its own. A negative length must stop here: the callers pass it on to
	// std::string, where it would turn into a huge unsigned size.
	if (data == nullptr || numBytes < 0 || type == B_ANY_TYPE)
		return B_BAD_VALUE;
	if (MessageBody::IsObjectType(type))
		return B_BAD_TYPE;
	// A negative answer means that the type has no fixed size, and then any length passes, 0
	// included. If the answer is 4, for example, 4 bytes pass while 3 or 8 give B_BAD_VALUE.
	const ssize_t fixed = MessageBody::FixedSize(type);
	if (fixed >= 0 && numBytes != fixed)
		return B_BAD_VALUE;
	return B_OK;
}

}  // namespace

// A type's Add, and its Find and Replace with an index and without one (the
// first value). T is the type Find gives back. An accessor that every type
// has is one more definition here over a template above; a type of its own
// is a MessageFieldType and one more line below.
#define BMESSAGE_TYPED_ACCESSORS(Name, T)                                                          \
	status_t BMessage::Add##Name(const char* name, MessageFieldType<T>::In value)                  \
	{                                                                                              \
		return AddTyped<T>(fBody.get(), name, std::move(value));                                   \
	}                                                                                              \
	status_t BMessage::Find##Name(const char* name, T* value) const                                \
	{                                                                                              \
		return FindTyped(fBody.get(), name, 0, value);                                             \
	}                                                                                              \
	status_t BMessage::Find##Name(const char* name, int32 index, T* value) const                   \
	{                                                                                              \
		return FindTyped(fBody.get(), name, index, value);                                         \
	}                                                                                              \
	status_t BMessage::Replace##Name(const char* name, MessageFieldType<T>::In value)              \
	{                                                                                              \
		return ReplaceTyped<T>(fBody.get(), name, 0, std::move(value));                            \
	}                                                                                              \
	status_t BMessage::Replace##Name(const char* name, int32 index, MessageFieldType<T>::In value) \
	{                                                                                              \
		return ReplaceTyped<T>(fBody.get(), name, index, std::move(value));                        \
	}

// Each line defines five functions. The one for Int32 makes AddInt32, and FindInt32 and
// ReplaceInt32 both with and without an index. For String, T is const char*, so FindString fills
// in a const char**.
BMESSAGE_TYPED_ACCESSORS(String, const char*)
BMESSAGE_TYPED_ACCESSORS(Int8, int8)
BMESSAGE_TYPED_ACCESSORS(Int16, int16)
BMESSAGE_TYPED_ACCESSORS(Int32, int32)
BMESSAGE_TYPED_ACCESSORS(Int64, int64)
BMESSAGE_TYPED_ACCESSORS(Bool, bool)
BMESSAGE_TYPED_ACCESSORS(Float, float)
BMESSAGE_TYPED_ACCESSORS(Double, double)
BMESSAGE_TYPED_ACCESSORS(Point, BPoint)
BMESSAGE_TYPED_ACCESSORS(Rect, BRect)
BMESSAGE_TYPED_ACCESSORS(Pointer, void*)
BMESSAGE_TYPED_ACCESSORS(Ref, entry_ref)
BMESSAGE_TYPED_ACCESSORS(Message, BMessage)
BMESSAGE_TYPED_ACCESSORS(Messenger, BMessenger)

#undef BMESSAGE_TYPED_ACCESSORS

namespace {

// The lookup needs somewhere to put the value, but only its status counts here: a value of another
// type code under the same name is looked up by the wrong code and is not taken for a T.
template <typename T>
bool HasTyped(const MessageBody* body, const char* name, int32 index)
{
	const MessageValue* value = nullptr;
	return body->Lookup(name, MessageFieldType<T>::kCode, index, &value) == B_OK;
}

// Every failure of FindTyped ends in the default, so a caller cannot tell a missing value from a
// stored one that equals the default. Use the Find that returns a status where that matters.
template <typename T>
T GetTyped(const MessageBody* body, const char* name, int32 index, T defaultValue)
{
	T value = defaultValue;
	return FindTyped(body, name, index, &value) == B_OK ? value : defaultValue;
}

}  // namespace

// A type's Has and Get, and the Find that returns the value.
#define BMESSAGE_VALUE_ACCESSORS(Name, T, Default)                                                 \
	bool BMessage::Has##Name(const char* name, int32 index) const                                  \
	{                                                                                              \
		return HasTyped<T>(fBody.get(), name, index);                                              \
	}                                                                                              \
	T BMessage::Get##Name(const char* name, Default defaultValue) const                            \
	{                                                                                              \
		return GetTyped<T>(fBody.get(), name, 0, T(defaultValue));                                 \
	}                                                                                              \
	T BMessage::Get##Name(const char* name, int32 index, Default defaultValue) const               \
	{                                                                                              \
		return GetTyped<T>(fBody.get(), name, index, T(defaultValue));                             \
	}                                                                                              \
	T BMessage::Find##Name(const char* name, int32 index) const                                    \
	{                                                                                              \
		return GetTyped<T>(fBody.get(), name, index, T());                                         \
	}

// Mind the second argument: GetInt32("n", 2) returns the first value, or 2 if there is none, while
// FindInt32("n", 2) returns the third value, or 0. Ref, Message and Messenger are not in this list
// and get only their Has functions, further down.
BMESSAGE_VALUE_ACCESSORS(Int8, int8, int8)
BMESSAGE_VALUE_ACCESSORS(Int16, int16, int16)
BMESSAGE_VALUE_ACCESSORS(Int32, int32, int32)
BMESSAGE_VALUE_ACCESSORS(Int64, int64, int64)
BMESSAGE_VALUE_ACCESSORS(Bool, bool, bool)
BMESSAGE_VALUE_ACCESSORS(Float, float, float)
BMESSAGE_VALUE_ACCESSORS(Double, double, double)
BMESSAGE_VALUE_ACCESSORS(Point, BPoint, const BPoint&)
BMESSAGE_VALUE_ACCESSORS(Rect, BRect, const BRect&)

#undef BMESSAGE_VALUE_ACCESSORS

bool BMessage::HasString(const char* name, int32 index) const
{
	return HasTyped<const char*>(fBody.get(), name, index);
}

// String and Pointer are written by hand from here on, since their defaults do not fit the macro:
// a missing string gives nullptr from Find, and a pointer's default comes in as const.
const char* BMessage::GetString(const char* name, const char* defaultValue) const
{
	return GetString(name, 0, defaultValue);
}

// The default is handed back as the same pointer, not copied, so it must live as long as the
// caller uses the result.
const char* BMessage::GetString(const char* name, int32 index, const char* defaultValue) const
{
	return GetTyped<const char*>(fBody.get(), name, index, defaultValue);
}

const char* BMessage::FindString(const char* name, int32 index) const
{
	return GetTyped<const char*>(fBody.get(), name, index, nullptr);
}

bool BMessage::HasPointer(const char* name, int32 index) const
{
	return HasTyped<void*>(fBody.get(), name, index);
}

void* BMessage::GetPointer(const char* name, const void* defaultValue) const
{
	return GetPointer(name, 0, defaultValue);
}

void* BMessage::GetPointer(const char* name, int32 index, const void* defaultValue) const
{
	// The stored type is void*, so the const of the default has to be cast away to fit it. A
	// caller that passes a pointer to const data must not write through the result when it may be
	// that default.
	return GetTyped<void*>(fBody.get(), name, index, const_cast<void*>(defaultValue));
}

void* BMessage::FindPointer(const char* name, int32 index) const
{
	return GetTyped<void*>(fBody.get(), name, index, nullptr);
}

// An entry_ref, like a message or a messenger below, can be tested for here but is fetched only
// through the Find functions that return a status.
bool BMessage::HasRef(const char* name, int32 index) const
{
	return HasTyped<entry_ref>(fBody.get(), name, index);
}

bool BMessage::HasMessage(const char* name, int32 index) const
{
	return HasTyped<BMessage>(fBody.get(), name, index);
}

bool BMessage::HasMessenger(const char* name, int32 index) const
{
	return HasTyped<BMessenger>(fBody.get(), name, index);
}

// Asks only whether the lookup succeeds, not whether the value is held as bytes, so it can be true
// where FindData answers B_BAD_TYPE.
bool BMessage::HasData(const char* name, type_code type, int32 index) const
{
	const MessageValue* value = nullptr;
	return fBody->Lookup(name, type, index, &value) == B_OK;
}

// Strings as BString ---------------------------------------------------------

status_t BMessage::AddString(const char* name, const BString& string)
{
	// String() gives a const char*, which picks the overload made by the macro instead of calling
	// this one again. The length is not passed along.
	return AddString(name, string.String());
}

status_t BMessage::FindString(const char* name, BString* string) const
{
	return FindString(name, 0, string);
}

status_t BMessage::FindString(const char* name, int32 index, BString* string) const
{
	// Must come first, because the string is set below whether or not the lookup succeeds.
	if (string == nullptr)
		return B_BAD_VALUE;
	const char* text = nullptr;
	status_t status = FindString(name, index, &text);
	// A failed lookup empties the string rather than leaving stale text that
	// a caller not checking the result would take for the answer.
	string->SetTo(status == B_OK ? text : "");
	return status;
}

status_t BMessage::ReplaceString(const char* name, const BString& string)
{
	return ReplaceString(name, 0, string.String());
}

status_t BMessage::ReplaceString(const char* name, int32 index, const BString& string)
{
	return ReplaceString(name, index, string.String());
}

// Data of any type -----------------------------------------------------------

status_t BMessage::AddData(const char* name, type_code type, const void* data, ssize_t numBytes,
	bool isFixedSize, int32 /*numItems*/)
{
	// Has to pass before the std::string is built from data and numBytes, since that constructor
	// needs a valid pointer and a length that is not negative.
	status_t status = CheckData(type, data, numBytes);
	if (status != B_OK)
		return status;
	// The bytes are copied into the string, so the caller's buffer may go once this returns.
	return fBody->Add(
		name, type, isFixedSize, std::string(static_cast<const char*>(data), numBytes));
}

status_t BMessage::FindData(
	const char* name, type_code type, const void** data, ssize_t* numBytes) const
{
	return FindData(name, type, 0, data, numBytes);
}

// Hands out a pointer to the stored bytes themselves rather than a copy, so the caller must not
// free it, nor use it after the value has been replaced or the message has gone.
status_t BMessage::FindData(
	const char* name, type_code type, int32 index, const void** data, ssize_t* numBytes) const
{
	const MessageValue* value = nullptr;
	status_t status = fBody->Lookup(name, type, index, &value);
	if (status != B_OK)
		return status;
	// get_if gives nullptr when the value is held as something other than bytes, which turns an
	// object type into an error here instead of an exception.
	const std::string* bytes = std::get_if<std::string>(value);
	if (bytes == nullptr)
		return B_BAD_TYPE;
	if (data == nullptr)
		return B_BAD_VALUE;
	*data = bytes->data();
	// The size is optional, but data is not: a null data has already returned B_BAD_VALUE above.
	if (numBytes != nullptr)
		*numBytes = (ssize_t)bytes->size();
	return B_OK;
}

status_t BMessage::ReplaceData(const char* name, type_code type, const void* data, ssize_t numBytes)
{
	return ReplaceData(name, type, 0, data, numBytes);
}

status_t BMessage::ReplaceData(
	const char* name, type_code type, int32 index, const void* data, ssize_t numBytes)
{
	// The same check as in AddData, so a replacement cannot bring in a size that adding would have
	// refused.
	status_t status = CheckData(type, data, numBytes);
	if (status != B_OK)
		return status;
	return fBody->Replace(name, type, index, std::string(static_cast<const char*>(data), numBytes));
}

// Flattened objects ----------------------------------------------------------

namespace {

// Flattens the object into a buffer of the size it asks for. A negative FlattenedSize is taken as
// an error code: for -5 the buffer is empty, *status is -5 and Flatten is not called. For 12,
// Flatten gets 12 zeroed bytes to fill. The result is usable only when *status is B_OK, so callers
// test that first.
std::string FlatBytes(const BFlattenable* object, status_t* status)
{
	const ssize_t size = object->FlattenedSize();
	std::string bytes(size > 0 ? size_t(size) : 0, '\0');
	*status = size < 0 ? status_t(size) : object->Flatten(bytes.data(), size);
	return bytes;
}

}  // namespace

status_t BMessage::AddFlat(const char* name, const BFlattenable* object, int32 count)
{
	if (object == nullptr)
		return B_BAD_VALUE;
	status_t status = B_OK;
	const std::string bytes = FlatBytes(object, &status);
	if (status != B_OK)
		return status;
	// An object that flattens to 0 bytes still gets through CheckData, because data() of an empty
	// std::string is not null. The count is passed on, but AddData makes no use of it.
	return AddData(name, object->TypeCode(), bytes.data(), ssize_t(bytes.size()),
		object->IsFixedSize(), count);
}

status_t BMessage::FindFlat(const char* name, BFlattenable* object) const
{
	return FindFlat(name, 0, object);
}

// The type comes from the message, not from the object: GetInfo reads the field's type code and
// the object then says whether it can take it. An object may thus read fields stored under a code
// other than its own TypeCode.
status_t BMessage::FindFlat(const char* name, int32 index, BFlattenable* object) const
{
	if (object == nullptr)
		return B_BAD_VALUE;
	type_code type = 0;
	status_t status = GetInfo(name, &type);
	if (status != B_OK)
		return status;
	if (!object->AllowsTypeCode(type))
		return B_BAD_TYPE;
	const void* data = nullptr;
	ssize_t size = 0;
	// Unflatten gets the field's own type code and reads straight from the message's bytes. Its
	// status becomes the result, so an error here can also mean that the bytes were found but not
	// understood.
	status = FindData(name, type, index, &data, &size);
	return status == B_OK ? object->Unflatten(type, data, size) : status;
}

status_t BMessage::ReplaceFlat(const char* name, const BFlattenable* object)
{
	return ReplaceFlat(name, 0, object);
}

// Flattens first, so an object that fails to flatten leaves the old value alone. The field is
// looked for under the object's own TypeCode; AllowsTypeCode is not asked, unlike in FindFlat.
status_t BMessage::ReplaceFlat(const char* name, int32 index, const BFlattenable* object)
{
	if (object == nullptr)
		return B_BAD_VALUE;
	status_t status = B_OK;
	const std::string bytes = FlatBytes(object, &status);
	if (status != B_OK)
		return status;
	return ReplaceData(name, object->TypeCode(), index, bytes.data(), ssize_t(bytes.size()));
}

bool BMessage::HasFlat(const char* name, const BFlattenable* object) const
{
	return HasFlat(name, 0, object);
}

// The object serves only to name the type and is neither read nor changed. FindFlat may still
// accept a field under another code that the object allows.
bool BMessage::HasFlat(const char* name, int32 index, const BFlattenable* object) const
{
	return object != nullptr && HasData(name, object->TypeCode(), index);
}
