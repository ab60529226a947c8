/*
 * Renders a message as indented text, appended to one string the caller owns. Print writes the
 * code, then walks the fields in the message's body. Values stored as refs, messages or messengers
 * are told apart by the variant's alternative; the rest are raw bytes that PrintBytes formats by
 * the field's type code. A nested message goes back through Print at a greater depth.
 */
#include "MessagePrinter.h"

#include <Message.h>

#include "MessageBody.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace BPrivate {

namespace {

// Takes the code's bytes from the highest down, so 0x41424344 gives ABCD. The result is the
// caller's buffer, which the next call with the same buffer overwrites.
const char* TypeName(type_code type, char (&buffer)[5])
{
	for (int i = 0; i < 4; i++) {
		char c = (char)((type >> (24 - 8 * i)) & 0xff);
		// Where char is signed, bytes from 0x80 up are negative and fail the first test, so they
		// become '?' too.
		buffer[i] = (c >= 0x20 && c < 0x7f) ? c : '?';
	}
	buffer[4] = '\0';
	return buffer;
}

// Cuts the formatted text at 159 characters plus the terminator, so text of unbounded length, such
// as names and strings, is added to out directly instead.
template <typename... Args>
void Append(std::string& out, const char* format, Args... args)
{
	char text[160];
	std::snprintf(text, sizeof(text), format, args...);
	out += text;
}

void PrintBytes(type_code type, const std::string& bytes, std::string& out)
{
	switch (type) {
		case B_STRING_TYPE:
			out += '"';
			// c_str() ends the text at the first null byte, so a terminator kept in the bytes is
			// not copied into the output.
			out += bytes.c_str();
			out += '"';
			return;
		case B_BOOL_TYPE:
			out += MessageBody::ValueOf<bool>(bytes) ? "true" : "false";
			return;
		case B_INT8_TYPE:
			Append(out, "%d", int(MessageBody::ValueOf<int8>(bytes)));
			return;
		case B_UINT8_TYPE:
			Append(out, "%u", unsigned(MessageBody::ValueOf<uint8>(bytes)));
			return;
		case B_INT16_TYPE:
			Append(out, "%d", int(MessageBody::ValueOf<int16>(bytes)));
			return;
		case B_UINT16_TYPE:
			Append(out, "%u", unsigned(MessageBody::ValueOf<uint16>(bytes)));
			return;
		case B_INT32_TYPE:
			Append(out, "%" PRId32, MessageBody::ValueOf<int32>(bytes));
			return;
		case B_UINT32_TYPE:
			Append(out, "%" PRIu32, MessageBody::ValueOf<uint32>(bytes));
			return;
		case B_INT64_TYPE:
			Append(out, "%" PRId64, MessageBody::ValueOf<int64>(bytes));
			return;
		case B_UINT64_TYPE:
			Append(out, "%" PRIu64, MessageBody::ValueOf<uint64>(bytes));
			return;
		case B_FLOAT_TYPE:
			Append(out, "%g", double(MessageBody::ValueOf<float>(bytes)));
			return;
		case B_DOUBLE_TYPE:
			Append(out, "%g", MessageBody::ValueOf<double>(bytes));
			return;
		case B_POINTER_TYPE:
			Append(out, "%p", MessageBody::ValueOf<void*>(bytes));
			return;
		case B_POINT_TYPE: {
			const BPoint point = MessageBody::ValueOf<BPoint>(bytes);
			Append(out, "BPoint(x %g, y %g)", double(point.x), double(point.y));
			return;
		}
		case B_RECT_TYPE: {
			const BRect rect = MessageBody::ValueOf<BRect>(bytes);
			Append(out, "BRect(left %g, top %g, right %g, bottom %g)", double(rect.left),
				double(rect.top), double(rect.right), double(rect.bottom));
			return;
		}
		default: {
			// Raw data: its size and its first bytes in hex.
			constexpr size_t kShownBytes = 16;
			Append(out, "%zu bytes", bytes.size());
			// The cast to uint8 keeps a negative char from printing as ffffffff. A value of 20
			// bytes shows sixteen pairs, then the dots.
			for (size_t i = 0; i < bytes.size() && i < kShownBytes; i++)
				Append(out, " %02x", unsigned(uint8(bytes[i])));
			if (bytes.size() > kShownBytes)
				out += " ...";
			return;
		}
	}
}

}  // namespace

void MessagePrinter::Print(const BMessage& message, int depth, std::string& out)
{
	char buffer[5];
	// depth must not be negative: the cast would turn it into a huge count.
	const std::string indent(size_t(depth), '\t');
	Append(out, "BMessage('%s') {\n", TypeName(message.what, buffer));
	for (const MessageField& field : MessageBody::Of(message).fields) {
		out += indent + "\t" + field.name;
		Append(out, ", type = '%s', count = %d\n", TypeName(field.type, buffer),
			int(field.values.size()));
		for (size_t i = 0; i < field.values.size(); i++) {
			const MessageValue& value = field.values[i];
			out += indent;
			Append(out, "\t\t[%zu] ", i);
			if (const auto* ref = std::get_if<entry_ref>(&value)) {
				Append(out, "entry_ref(device %" PRId64 ", directory %" PRId64 ", \"",
					int64(ref->device), int64(ref->directory));
				out += ref->name != nullptr ? ref->name : "";
				out += "\")";
			} else if (const auto* nested = std::get_if<BMessage>(&value)) {
				// Values sit two tabs inside this message, so at depth 0 the nested closing brace
				// lines up with its own [0].
				Print(*nested, depth + 2, out);
			} else if (const auto* messenger = std::get_if<BMessenger>(&value)) {
				out += messenger->IsValid() ? "BMessenger(valid)" : "BMessenger(invalid)";
			} else {
				// std::get throws for any alternative but a string, so a new kind of value needs
				// its own branch above.
				PrintBytes(field.type, std::get<std::string>(value), out);
			}
			out += '\n';
		}
	}
	out += indent + "}";
}

}  // namespace BPrivate
