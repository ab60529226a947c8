/*
 * Turns a message into little-endian bytes and back. Flatten writes a header and then the fields,
 * with a size in front of every value, and calls itself for nested messages. The Unflatten
 * overloads that take a BMessage check the header and hand over to the one that parses into a
 * local body and publishes it only on success. Read collects one message from a stream without
 * parsing its fields, and SizeAt measures the message at the start of a buffer.
 */
#include "MessageFormat.h"

#include <Entry.h>
#include <Message.h>
#include <Path.h>

#include "LooperState.h"
#include "MessageBody.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unistd.h>

namespace BPrivate {

namespace {

constexpr char kMagic[4] = {'F', 'M', 'S', 'G'};
constexpr uint16 kFormatVersion = 1;
// Magic 4, version 2, flags 2, what 4, field count 4 and body size 4 make 20. The body size must
// stay last, because FieldsSize reads the final four bytes.
constexpr size_t kHeaderSize = 20;
constexpr uint8 kFixedSizeFlag = 0x01;

// Shifting makes the result independent of the host's byte order: 0x0102 with width 2 becomes the
// bytes 02 01.
void PutLittle(std::string& out, uint64 value, size_t width)
{
	for (size_t i = 0; i < width; i++)
		out.push_back(char(uint8(value >> (8 * i))));
}

void PutString(std::string& out, const std::string& text)
{
	PutLittle(out, text.size(), 4);
	out += text;
}

// The width of the numbers a value of the type is made of (a point is two
// floats), or 0 for a type whose bytes are kept as they are.
size_t NumberWidth(type_code type)
{
	switch (type) {
		case B_BOOL_TYPE:
		case B_INT8_TYPE:
		case B_UINT8_TYPE:
			return 1;
		case B_INT16_TYPE:
		case B_UINT16_TYPE:
			return 2;
		case B_INT32_TYPE:
		case B_UINT32_TYPE:
		case B_FLOAT_TYPE:
		case B_POINT_TYPE:
		case B_RECT_TYPE:
			return 4;
		case B_INT64_TYPE:
		case B_UINT64_TYPE:
		case B_DOUBLE_TYPE:
			return 8;
		// Pointer fields get 0 too, but both directions handle them before they use the width.
		default:
			return 0;
	}
}

// Copies with memcpy because the bytes need not be aligned for the number. A width other than 1, 2
// or 4 reads eight bytes, so callers must rule out 0 first.
uint64 NativeNumber(const char* bytes, size_t width)
{
	switch (width) {
		case 1:
			return uint8(bytes[0]);
		case 2: {
			uint16 value;
			std::memcpy(&value, bytes, 2);
			return value;
		}
		case 4: {
			uint32 value;
			std::memcpy(&value, bytes, 4);
			return value;
		}
		default: {
			uint64 value;
			std::memcpy(&value, bytes, 8);
			return value;
		}
	}
}

void StoreNative(uint64 value, size_t width, char* bytes)
{
	// Narrowed before copying, because the first bytes of the full value would be its high ones on
	// a big-endian host.
	const uint8 one = uint8(value);
	const uint16 two = uint16(value);
	const uint32 four = uint32(value);
	switch (width) {
		case 1:
			std::memcpy(bytes, &one, 1);
			break;
		case 2:
			std::memcpy(bytes, &two, 2);
			break;
		case 4:
			std::memcpy(bytes, &four, 4);
			break;
		default:
			std::memcpy(bytes, &value, 8);
			break;
	}
}

// The folder of a reference as this host finds it, empty when it cannot.
std::string FolderOf(const entry_ref& ref)
{
	BPath path(&ref);
	BPath folder;
	if (path.InitCheck() != B_OK || path.GetParent(&folder) != B_OK || folder.Path() == nullptr)
		return std::string();
	return folder.Path();
}

// Reads a flattened message, every read checked against what is left.
class Reader {
public:
	// Borrows the bytes, which must outlive the reader. A copy of a reader advances on its own.
	Reader(const char* bytes, size_t size)
		: fBytes(bytes),
		  fLeft(size)
	{
	}

	bool Little(size_t width, uint64* value)
	{
		if (fLeft < width)
			return false;
		*value = 0;
		// The cast to uint8 comes first because char may be signed: a byte of 0xFF would otherwise
		// fill all the higher bits too.
		for (size_t i = 0; i < width; i++)
			*value |= uint64(uint8(fBytes[i])) << (8 * i);
		Skip(width);
		return true;
	}

	bool Bytes(size_t size, const char** bytes)
	{
		if (fLeft < size)
			return false;
		*bytes = fBytes;
		Skip(size);
		return true;
	}

	// When the text is cut short its length has already been consumed, so callers give up after a
	// failure instead of reading on.
	bool String(std::string* text)
	{
		uint64 size = 0;
		const char* bytes = nullptr;
		if (!Little(4, &size) || !Bytes(size, &bytes))
			return false;
		text->assign(bytes, size);
		return true;
	}

	size_t Left() const { return fLeft; }

private:
	void Skip(size_t size)
	{
		fBytes += size;
		fLeft -= size;
	}

	const char* fBytes;
	size_t fLeft;
};

bool ReadRef(Reader reader, entry_ref* ref)
{
	uint64 device = 0;
	uint64 directory = 0;
	std::string name;
	std::string folder;
	// The value must be used up exactly. Names and folders with a NUL inside are refused because
	// c_str() would cut them short below.
	if (!reader.Little(8, &device) || !reader.Little(8, &directory) || !reader.String(&name)
		|| !reader.String(&folder) || reader.Left() != 0 || name.find('\0') != std::string::npos
		|| folder.find('\0') != std::string::npos)
		return false;
	// The folder's path leads this host back to it; the device and inode
	// stay those of the reference, so that a path that now leads elsewhere
	// fails as the reference would have.
	if (folder.empty() || BEntry((folder + "/" + name).c_str()).GetRef(ref) != B_OK)
		*ref = entry_ref(dev_t(device), ino_t(directory), name.c_str());
	ref->device = dev_t(device);
	ref->directory = ino_t(directory);
	return true;
}

// How many bytes of fields follow a header, as it says.
uint64 FieldsSize(const char* header)
{
	uint64 size = 0;
	// Reads bytes 16 to 19, so the caller must have a whole header at hand.
	Reader(header + kHeaderSize - 4, 4).Little(4, &size);
	return size;
}

// Reads size bytes, however many reads the stream takes; false when it ends
// or fails first.
bool ReadFully(BDataIO* stream, char* buffer, size_t size)
{
	while (size > 0) {
		const ssize_t read = stream->Read(buffer, size);
		if (read <= 0)
			return false;
		buffer += read;
		size -= size_t(read);
	}
	return true;
}

}  // namespace

void MessageFormat::Flatten(const BMessage& message, std::string& out)
{
	const auto& fields = MessageBody::Of(message).fields;
	// The buffer may already hold an outer message, since nested ones are written in place. The
	// body size is therefore counted from here.
	const size_t start = out.size();
	out.append(kMagic, sizeof(kMagic));
	PutLittle(out, kFormatVersion, 2);
	PutLittle(out, 0, 2);
	PutLittle(out, message.what, 4);
	PutLittle(out, fields.size(), 4);
	const size_t sizeAt = out.size();
	PutLittle(out, 0, 4);  // filled in below

	for (const MessageField& field : fields) {
		PutLittle(out, field.type, 4);
		PutLittle(out, field.fixedSize ? kFixedSizeFlag : 0, 1);
		PutLittle(out, field.name.size(), 2);
		out += field.name;
		PutLittle(out, field.values.size(), 4);
		for (const MessageValue& value : field.values) {
			const size_t valueSizeAt = out.size();
			PutLittle(out, 0, 4);  // filled in below
			if (const auto* ref = std::get_if<entry_ref>(&value)) {
				PutLittle(out, uint64(ref->device), 8);
				PutLittle(out, uint64(ref->directory), 8);
				PutString(out, ref->name != nullptr ? ref->name : "");
				PutString(out, FolderOf(*ref));
			} else if (const auto* nested = std::get_if<BMessage>(&value)) {
				Flatten(*nested, out);
			} else if (const auto* messenger = std::get_if<BMessenger>(&value)) {
				team_id team = -1;
				uint64 looper = 0;
				uint64 handler = 0;
				messenger->_Address(&team, &looper, &handler);
				PutLittle(out, looper, 8);
				PutLittle(out, handler, 8);
				// Widening through int64 keeps the sign, so a team of -1 is written as eight 0xFF
				// bytes and reads back as -1.
				PutLittle(out, uint64(int64(team)), 8);
			} else {
				const std::string& bytes = std::get<std::string>(value);
				const size_t width = NumberWidth(field.type);
				if (field.type == B_POINTER_TYPE) {
					// Always eight bytes, whatever the size of a pointer on this host.
					PutLittle(out, uint64(uintptr_t(MessageBody::ValueOf<void*>(bytes))), 8);
				} else if (width == 0) {
					out += bytes;
				} else {
					// A point is eight bytes of width 4, so this writes two numbers, at 0 and at
					// 4.
					for (size_t at = 0; at + width <= bytes.size(); at += width)
						PutLittle(out, NativeNumber(bytes.data() + at, width), width);
				}
			}
			std::string size;
			// The size leaves out its own four bytes: an int32 makes the buffer grow by 8 and is
			// recorded as 4. The replacement has the length of the placeholder, so nothing after
			// it moves.
			PutLittle(size, out.size() - valueSizeAt - 4, 4);
			out.replace(valueSizeAt, 4, size);
		}
	}
	std::string size;
	// One int32 in a field named "a" takes 4 + 1 + 2 + 1 + 4 + 4 + 4 = 20 bytes, so the header
	// says 20 and the whole message is 40 long.
	PutLittle(size, out.size() - start - kHeaderSize, 4);
	out.replace(sizeAt, 4, size);
}

status_t MessageFormat::Unflatten(const char* bytes, size_t size, uint32* what, MessageBody* body)
{
	Reader reader(bytes, size);
	const char* magic = nullptr;
	uint64 version = 0;
	uint64 flags = 0;
	uint64 code = 0;
	uint64 count = 0;
	uint64 bodySize = 0;
	// The body size must match what is left exactly, so both a cut message and one with bytes
	// after it are refused.
	if (!reader.Bytes(sizeof(kMagic), &magic) || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0
		|| !reader.Little(2, &version) || version != kFormatVersion || !reader.Little(2, &flags)
		|| flags != 0 || !reader.Little(4, &code) || !reader.Little(4, &count)
		|| !reader.Little(4, &bodySize) || bodySize != reader.Left())
		return B_BAD_DATA;

	MessageBody read;
	// A count larger than the data can hold ends at a short read, since each field uses up at
	// least 15 bytes. Nothing is reserved from the count.
	for (uint64 i = 0; i < count; i++) {
		uint64 type = 0;
		uint64 fieldFlags = 0;
		uint64 nameSize = 0;
		const char* name = nullptr;
		uint64 values = 0;
		if (!reader.Little(4, &type) || !reader.Little(1, &fieldFlags)
			|| (fieldFlags & ~uint64(kFixedSizeFlag)) != 0 || !reader.Little(2, &nameSize)
			|| !reader.Bytes(nameSize, &name) || !reader.Little(4, &values) || values == 0)
			return B_BAD_DATA;
		MessageField field{
			std::string(name, nameSize), type_code(type), (fieldFlags & kFixedSizeFlag) != 0, {}};
		// Find returns the first match, so a second field of the same name could never be reached.
		if (field.name.find('\0') != std::string::npos || read.Find(field.name.c_str()) != nullptr)
			return B_BAD_DATA;

		const ssize_t fixed = MessageBody::FixedSize(field.type);
		const size_t width = NumberWidth(field.type);
		for (uint64 j = 0; j < values; j++) {
			uint64 valueSize = 0;
			const char* value = nullptr;
			if (!reader.Little(4, &valueSize) || !reader.Bytes(valueSize, &value))
				return B_BAD_DATA;
			if (field.type == B_REF_TYPE) {
				entry_ref ref;
				if (!ReadRef(Reader(value, valueSize), &ref))
					return B_BAD_DATA;
				field.values.emplace_back(std::move(ref));
			} else if (field.type == B_MESSAGE_TYPE) {
				// The nested message is parsed straight into its slot. It carries a header of its
				// own, whose size must agree with the value's.
				auto& nested = std::get<BMessage>(field.values.emplace_back(BMessage()));
				if (Unflatten(value, valueSize, &nested.what, &MessageBody::Of(nested)) != B_OK)
					return B_BAD_DATA;
			} else if (field.type == B_MESSENGER_TYPE) {
				Reader reader(value, valueSize);
				uint64 looper = 0;
				uint64 handler = 0;
				// The team came later: a messenger without one is this
				// program's.
				uint64 team = uint64(int64(getpid()));
				// Two lengths pass: 16 bytes without a team and 24 with one.
				if (!reader.Little(8, &looper) || !reader.Little(8, &handler)
					|| (reader.Left() != 0 && !reader.Little(8, &team)) || reader.Left() != 0
					|| int64(team) < -1 || int64(team) > INT32_MAX)
					return B_BAD_DATA;
				auto& messenger = std::get<BMessenger>(field.values.emplace_back(BMessenger()));
				// A team of -1 matches neither branch and leaves the messenger as it was
				// constructed.
				if (int64(team) == getpid()) {
					messenger.fState = LooperState::FromId(looper);
					messenger.fHandler = reinterpret_cast<BHandler*>(uintptr_t(handler));
				} else if (int64(team) >= 0) {
					messenger = BMessenger::_Remote(team_id(team), looper, handler);
				}
			} else if (field.type == B_POINTER_TYPE) {
				// Handled ahead of the fixed size check, because the flattened form is eight bytes
				// even where sizeof(void*) is not.
				uint64 address = 0;
				Reader pointer(value, valueSize);
				if (!pointer.Little(8, &address) || pointer.Left() != 0)
					return B_BAD_DATA;
				field.values.emplace_back(
					MessageBody::BytesOf(reinterpret_cast<void*>(uintptr_t(address))));
			} else if (field.type == B_STRING_TYPE
				&& (valueSize == 0 || value[valueSize - 1] != '\0')) {
				// Load hands the bytes out as a C string, so the NUL must be among them. Even an
				// empty string takes one byte.
				return B_BAD_DATA;
			} else if (fixed >= 0 && valueSize != uint64(fixed)) {
				// This also ensures that the size is a multiple of width for the loop below: a
				// rect has to be 16 bytes, four numbers of 4.
				return B_BAD_DATA;
			} else {
				std::string native(value, valueSize);
				if (width != 0) {
					Reader numbers(value, valueSize);
					for (size_t at = 0; at < valueSize; at += width) {
						uint64 number = 0;
						numbers.Little(width, &number);
						StoreNative(number, width, native.data() + at);
					}
				}
				// Matters for types without a size of their own that carry the flag: later values
				// must be as long as the first, as Add demands.
				if (field.fixedSize && !field.values.empty()
					&& std::get<std::string>(field.values.front()).size() != native.size())
					return B_BAD_DATA;
				field.values.emplace_back(std::move(native));
			}
		}
		read.fields.push_back(std::move(field));
	}
	if (reader.Left() != 0)
		return B_BAD_DATA;
	*what = uint32(code);
	*body = std::move(read);
	return B_OK;
}

size_t MessageFormat::SizeAt(const char* bytes, size_t available)
{
	if (available < kHeaderSize || std::memcmp(bytes, kMagic, sizeof(kMagic)) != 0)
		return 0;
	// Added up in 64 bits, so a large announced size cannot wrap. A 40-byte message gives 40 when
	// 64 bytes are available and 0 when only 30 are.
	const uint64 size = kHeaderSize + FieldsSize(bytes);
	return size <= available ? size_t(size) : 0;
}

status_t MessageFormat::Unflatten(const char* bytes, size_t size, BMessage* message)
{
	if (size < kHeaderSize || std::memcmp(bytes, kMagic, sizeof(kMagic)) != 0
		|| kHeaderSize + FieldsSize(bytes) != size)
		return B_BAD_DATA;
	return Unflatten(bytes, message);
}

// Takes the length from the header alone, so the caller must know that the buffer holds a header
// and all the bytes it announces.
status_t MessageFormat::Unflatten(const char* bytes, BMessage* message)
{
	if (std::memcmp(bytes, kMagic, sizeof(kMagic)) != 0)
		return B_BAD_DATA;
	uint32 code = 0;
	MessageBody body;
	status_t status = Unflatten(bytes, kHeaderSize + FieldsSize(bytes), &code, &body);
	if (status != B_OK)
		return status;
	// Reached only after the whole parse succeeded. Just the code and the fields are replaced.
	message->what = code;
	MessageBody::Of(*message) = std::move(body);
	return B_OK;
}

// On failure the string may be left with a partial message. On success its fields are still
// unchecked until Unflatten parses them.
status_t MessageFormat::Read(BDataIO* stream, std::string* bytes)
{
	// The header, then as many bytes as it says follow it.
	bytes->assign(kHeaderSize, '\0');
	if (!ReadFully(stream, bytes->data(), kHeaderSize))
		return B_BAD_DATA;
	if (std::memcmp(bytes->data(), kMagic, sizeof(kMagic)) != 0)
		return B_BAD_DATA;
	const uint64 size = FieldsSize(bytes->data());
	// Read a piece at a time, so that a header that announces more than
	// the stream holds costs what the stream holds, not what it announces.
	constexpr uint64 kPiece = 64 * 1024;
	for (uint64 left = size; left > 0;) {
		// A body of 150000 bytes is read as 65536, 65536 and 18928.
		const size_t piece = size_t(std::min(left, kPiece));
		const size_t start = bytes->size();
		bytes->resize(start + piece);
		// The address is taken after the resize, which may have moved the buffer.
		if (!ReadFully(stream, bytes->data() + start, piece))
			return B_BAD_DATA;
		left -= piece;
	}
	return B_OK;
}

}  // namespace BPrivate
