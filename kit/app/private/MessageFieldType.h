#pragma once
// MessageFieldType<T>: what BMessage's typed accessors need to know of a
// type, keyed by the type its Find function gives back. kCode is the type
// code of its fields, kFixedSize whether all values of a name have one size;
// Store turns what its Add and Replace functions take (In) into the value
// a field keeps (none for a null pointer, which is B_BAD_VALUE), and Load
// the value kept into what its Find function gives back.
#include <Entry.h>
#include <Message.h>
#include <Messenger.h>
#include <Point.h>
#include <Rect.h>

#include "MessageBody.h"

#include <cstring>
#include <optional>

namespace BPrivate {

template <typename T>
struct MessageFieldType;

// Plain data, kept as its bytes.
template <typename T, type_code Code, typename Given = T>
struct PlainFieldType {
	using In = Given;
	static constexpr type_code kCode = Code;
	static constexpr bool kFixedSize = true;

	static std::optional<MessageValue> Store(In value) { return MessageBody::BytesOf(value); }
	static void Load(const MessageValue& value, T* out)
	{
		std::memcpy(out, std::get<std::string>(value).data(), sizeof(T));
	}
};

template <>
struct MessageFieldType<int8> : PlainFieldType<int8, B_INT8_TYPE> {
};
template <>
struct MessageFieldType<int16> : PlainFieldType<int16, B_INT16_TYPE> {
};
template <>
struct MessageFieldType<int32> : PlainFieldType<int32, B_INT32_TYPE> {
};
template <>
struct MessageFieldType<int64> : PlainFieldType<int64, B_INT64_TYPE> {
};
template <>
struct MessageFieldType<bool> : PlainFieldType<bool, B_BOOL_TYPE> {
};
template <>
struct MessageFieldType<float> : PlainFieldType<float, B_FLOAT_TYPE> {
};
template <>
struct MessageFieldType<double> : PlainFieldType<double, B_DOUBLE_TYPE> {
};
template <>
struct MessageFieldType<BPoint> : PlainFieldType<BPoint, B_POINT_TYPE> {
};
template <>
struct MessageFieldType<BRect> : PlainFieldType<BRect, B_RECT_TYPE> {
};
template <>
struct MessageFieldType<void*> : PlainFieldType<void*, B_POINTER_TYPE, const void*> {
};

// A string keeps its terminating NUL; Find hands out the field's own copy.
template <>
struct MessageFieldType<const char*> {
	using In = const char*;
	static constexpr type_code kCode = B_STRING_TYPE;
	static constexpr bool kFixedSize = false;

	static std::optional<MessageValue> Store(In string)
	{
		if (string == nullptr)
			return std::nullopt;
		return std::string(string, std::strlen(string) + 1);
	}
	static void Load(const MessageValue& value, const char** out)
	{
		*out = std::get<std::string>(value).c_str();
	}
};

// Objects, kept as copies of their own type.
template <typename T, type_code Code, bool FixedSize>
struct ObjectFieldType {
	static constexpr type_code kCode = Code;
	static constexpr bool kFixedSize = FixedSize;

	static void Load(const MessageValue& value, T* out) { *out = std::get<T>(value); }
};

template <>
struct MessageFieldType<entry_ref> : ObjectFieldType<entry_ref, B_REF_TYPE, false> {
	using In = const entry_ref*;
	static std::optional<MessageValue> Store(In ref)
	{
		if (ref == nullptr)
			return std::nullopt;
		return entry_ref(*ref);
	}
};

template <>
struct MessageFieldType<BMessage> : ObjectFieldType<BMessage, B_MESSAGE_TYPE, false> {
	using In = const BMessage*;
	static std::optional<MessageValue> Store(In message)
	{
		if (message == nullptr)
			return std::nullopt;
		return MessageBody::StoredCopy(*message);
	}
};

template <>
struct MessageFieldType<BMessenger> : ObjectFieldType<BMessenger, B_MESSENGER_TYPE, true> {
	using In = BMessenger;
	static std::optional<MessageValue> Store(In messenger) { return messenger; }
};

}  // namespace BPrivate
