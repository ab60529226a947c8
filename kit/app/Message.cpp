/*
 * Stores a message as a code plus named, typed lists of values, and turns it into text or portable
 * bytes and back. The public Add, Find and Replace methods are thin wrappers over AddValue, Lookup
 * and ReplaceValue, which keep one type per name. Flatten writes a fixed header and then the
 * fields, nested messages included; Unflatten builds and checks a fresh body before the message
 * changes. Replies run beside the data: _PrepareToSend gives a message a MessageDelivery that its
 * copies share, and _SendReply claims it once and routes the answer to a waiting slot or a return
 * address.
 */
#include <Message.h>

#include <Application.h>
#include <Entry.h>
#include <Path.h>
#include <String.h>

#include "LooperState.h"
#include "ReplySlot.h"

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

// Every value is held by value: plain data as its bytes (strings with their
// terminating NUL, as the platform hands them out through FindData), entry
// references, nested messages and messengers as copies of their own type,
// since they own memory or references that a byte copy would share.

namespace BPrivate {

using MessageValue = std::variant<std::string, entry_ref, BMessage, BMessenger>;

// One name with its values. The type decides which alternative of MessageValue they hold, so code
// that knows the type may call std::get without a test. A field in a body has at least one value:
// removing the last one removes the field, and Unflatten refuses a field without any.
struct MessageField {
	std::string name;
	type_code type;
	// Set when the field is created and not changed by later adds. When true, byte values must
	// have the length of the first one.
	bool fixedSize;
	std::vector<MessageValue> values;
};

// The fields behind a BMessage. Names are unique, since AddValue looks a name up before it creates
// a field and Unflatten refuses a repeated one.
struct MessageBody {
	// Few fields per message: a vector kept in the order the names were added
	// is faster than a map and makes PrintToStream predictable.
	std::vector<MessageField> fields;

	// The pointer returned goes into the vector, so it is good only until a field is added or
	// removed. The name must not be null; callers check that first.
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

	// Appends what PrintToStream shows of a message with this body.
	void Print(uint32 what, int depth, std::string& out) const;
	// Appends the flattened form of a message with this body.
	void Flatten(uint32 what, std::string& out) const;
	// Reads a flattened message of exactly `size` bytes.
	static status_t Unflatten(const char* bytes, size_t size, uint32* what, MessageBody* body);
};

// What a sent message knows about its reply. Its copies share it, so that
// there is one reply for all of them, and a sender that waits hears
// B_NO_REPLY only when the last of them goes without one.
struct MessageDelivery {
	BMessenger returnAddress;
	// Set when the sender blocks for its answer; the reply then goes into this slot and the return
	// address is not used.
	std::shared_ptr<ReplySlot> waiting;
	// Atomic because copies of the message may be answered from different threads; the exchange in
	// _SendReply lets one of them win.
	std::atomic<bool> replied{false};
	bool isReply = false;
	// The message this one replies to, kept as a copy so that it can be read after the original is
	// deleted.
	std::shared_ptr<const BMessage> previous;

	// Runs when the last message sharing this record lets go of it. The test of replied keeps a
	// sender that already has its answer from being given B_NO_REPLY on top.
	~MessageDelivery()
	{
		if (waiting != nullptr && !replied)
			waiting->Answer(std::make_unique<BMessage>(B_NO_REPLY));
	}
};

}  // namespace BPrivate

using BPrivate::MessageBody;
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
			// No fixed size: strings and types unknown here may have any length.
			return -1;
	}
}

// Types whose values are not bytes here; they go in through their own Add
// functions only.
bool IsObjectType(type_code type)
{
	return type == B_REF_TYPE || type == B_MESSAGE_TYPE || type == B_MESSENGER_TYPE;
}

template <typename T>
std::string Bytes(const T& value)
{
	// Copies the value as it lies in memory, in the host's byte order, so T must be a plain type
	// without pointers to memory of its own. Byte order is dealt with later, in Flatten and
	// Unflatten.
	return std::string(reinterpret_cast<const char*>(&value), sizeof(T));
}

std::string StringBytes(const char* string)
{
	// The extra byte is the terminating NUL, so "hi" is stored as 3 bytes and FindData reports 3.
	return std::string(string, std::strlen(string) + 1);
}

// Looks up one value, telling apart the three ways a lookup fails.
template <typename Body, typename Value>
status_t Lookup(Body* body, const char* name, type_code type, int32 index, Value** value)
{
	// The checks run from name to type to index, and the first that fails names the error. With
	// one int32 under "x", asking for a string there gives B_BAD_TYPE whatever the index, and
	// asking for int32 number 1 gives B_BAD_INDEX.
	if (name == nullptr)
		return B_BAD_VALUE;
	auto* field = body->Find(name);
	if (field == nullptr)
		return B_NAME_NOT_FOUND;
	if (type != B_ANY_TYPE && field->type != type)
		return B_BAD_TYPE;
	if (index < 0 || index >= (int32)field->values.size())
		return B_BAD_INDEX;
	*value = &field->values[index];
	return B_OK;
}

// Reads a plain value. The lookup comes before the test of out, so a missing name is reported as
// such even when out is null. On failure out is left as it was.
template <typename T>
status_t FindFixed(const MessageBody* body, const char* name, type_code type, int32 index, T* out)
{
	const MessageValue* value = nullptr;
	status_t status = Lookup(body, name, type, index, &value);
	if (status != B_OK)
		return status;
	if (out == nullptr)
		return B_BAD_VALUE;
	const std::string& bytes = std::get<std::string>(*value);
	// Copies sizeof(T) bytes without looking at the stored length. That holds because AddData,
	// ReplaceData and Unflatten refuse a value of these types whose size differs from FixedSize.
	std::memcpy(out, bytes.data(), sizeof(T));
	return B_OK;
}

// The counterpart of FindFixed for references, messages and messengers: the caller gets a copy of
// its own, which later changes to the message do not touch.
template <typename T>
status_t FindObject(const MessageBody* body, const char* name, type_code type, int32 index, T* out)
{
	const MessageValue* value = nullptr;
	status_t status = Lookup(body, name, type, index, &value);
	if (status != B_OK)
		return status;
	if (out == nullptr)
		return B_BAD_VALUE;
	*out = std::get<T>(*value);
	return B_OK;
}

constexpr size_t kFirstFieldCapacity = 8;

// Appends a value to the named field, creating the field when there is none. The fixedSize
// argument counts only for a new field; an existing one keeps its own setting.
status_t AddValue(
	MessageBody* body, const char* name, type_code type, bool fixedSize, MessageValue&& value)
{
	if (name == nullptr)
		return B_BAD_VALUE;
	MessageField* field = body->Find(name);
	if (field == nullptr) {
		// Room for the fields of an input message at once, rather than
		// regrowing the list (and moving every field) as they come.
		if (body->fields.capacity() == 0)
			body->fields.reserve(kFirstFieldCapacity);
		// The field is empty for a moment; no return lies between here and the push below, so a
		// field without values is not left behind.
		body->fields.push_back(MessageField{name, type, fixedSize, {}});
		field = &body->fields.back();
	} else if (field->type != type) {
		// One name holds one type. To store another type under it, the field has to be removed
		// first.
		return B_BAD_TYPE;
	} else if (field->fixedSize && std::holds_alternative<std::string>(value)
		&& std::get<std::string>(value).size()
			!= std::get<std::string>(field->values.front()).size()) {
		// A field begun as fixed size with a 12-byte value refuses one of 16 bytes. Object values
		// skip this test, as they have no byte length to compare.
		return B_BAD_VALUE;
	}
	field->values.push_back(std::move(value));
	return B_OK;
}

// Overwrites a value that exists already; it does not create a field or extend the list, so a bad
// name, type or index comes back as the error from Lookup.
status_t ReplaceValue(
	MessageBody* body, const char* name, type_code type, int32 index, MessageValue&& value)
{
	MessageValue* slot = nullptr;
	status_t status = Lookup(body, name, type, index, &slot);
	if (status != B_OK)
		return status;
	// Compared with the value being replaced, which in a fixed-size field is as long as its
	// neighbours. In other fields the new value may be longer or shorter.
	const MessageField* field = body->Find(name);
	if (field->fixedSize && std::holds_alternative<std::string>(value)
		&& std::get<std::string>(value).size() != std::get<std::string>(*slot).size())
		return B_BAD_VALUE;
	*slot = std::move(value);
	return B_OK;
}

// Printing -------------------------------------------------------------------

const char* TypeName(type_code type, char (&buffer)[5])
{
	for (int i = 0; i < 4; i++) {
		char c = (char)((type >> (24 - 8 * i)) & 0xff);
		buffer[i] = (c >= 0x20 && c < 0x7f) ? c : '?';
	}
	buffer[4] = '\0';
	return buffer;
}

template <typename... Args>
void Append(std::string& out, const char* format, Args... args)
{
	// Holds 159 characters and the NUL; longer output is cut off. For this reason field names,
	// strings and file names are appended to out directly and do not come through here.
	char text[160];
	std::snprintf(text, sizeof(text), format, args...);
	out += text;
}

template <typename T>
T Read(const std::string& bytes)
{
	T value;
	std::memcpy(&value, bytes.data(), sizeof(T));
	return value;
}

void PrintBytes(type_code type, const std::string& bytes, std::string& out)
{
	switch (type) {
		case B_STRING_TYPE:
			out += '"';
			// Stops at the first NUL, so the stored terminator does not show up in the text.
			out += bytes.c_str();
			out += '"';
			return;
		case B_BOOL_TYPE:
			out += Read<bool>(bytes) ? "true" : "false";
			return;
		case B_INT8_TYPE:
			Append(out, "%d", int(Read<int8>(bytes)));
			return;
		case B_UINT8_TYPE:
			Append(out, "%u", unsigned(Read<uint8>(bytes)));
			return;
		case B_INT16_TYPE:
			Append(out, "%d", int(Read<int16>(bytes)));
			return;
		case B_UINT16_TYPE:
			Append(out, "%u", unsigned(Read<uint16>(bytes)));
			return;
		case B_INT32_TYPE:
			Append(out, "%" PRId32, Read<int32>(bytes));
			return;
		case B_UINT32_TYPE:
			Append(out, "%" PRIu32, Read<uint32>(bytes));
			return;
		case B_INT64_TYPE:
			Append(out, "%" PRId64, Read<int64>(bytes));
			return;
		case B_UINT64_TYPE:
			Append(out, "%" PRIu64, Read<uint64>(bytes));
			return;
		case B_FLOAT_TYPE:
			Append(out, "%g", double(Read<float>(bytes)));
			return;
		case B_DOUBLE_TYPE:
			Append(out, "%g", Read<double>(bytes));
			return;
		case B_POINTER_TYPE:
			Append(out, "%p", Read<void*>(bytes));
			return;
		case B_POINT_TYPE: {
			const BPoint point = Read<BPoint>(bytes);
			Append(out, "BPoint(x %g, y %g)", double(point.x), double(point.y));
			return;
		}
		case B_RECT_TYPE: {
			const BRect rect = Read<BRect>(bytes);
			Append(out, "BRect(left %g, top %g, right %g, bottom %g)", double(rect.left),
				double(rect.top), double(rect.right), double(rect.bottom));
			return;
		}
		default: {
			// Raw data: its size and its first bytes in hex.
			constexpr size_t kShownBytes = 16;
			Append(out, "%zu bytes", bytes.size());
			// A value of 20 bytes prints as "20 bytes", sixteen hex pairs and "...". The cast to
			// uint8 matters where char is signed: without it the byte 0x80 would be widened to
			// ffffff80.
			for (size_t i = 0; i < bytes.size() && i < kShownBytes; i++)
				Append(out, " %02x", unsigned(uint8(bytes[i])));
			if (bytes.size() > kShownBytes)
				out += " ...";
			return;
		}
	}
}

}  // namespace

// Writes a header line, a line for each field one tab deeper than depth, and its values two tabs
// deeper. No newline follows the closing brace, so a nested message can end on its value's line.
void MessageBody::Print(uint32 what, int depth, std::string& out) const
{
	char buffer[5];
	const std::string indent(size_t(depth), '\t');
	Append(out, "BMessage('%s') {\n", TypeName(what, buffer));
	for (const MessageField& field : fields) {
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
				// The nested message starts behind its "[i] " label, which sits two tabs in, so
				// depth + 2 lines up its closing brace with that label.
				nested->fBody->Print(nested->what, depth + 2, out);
			} else if (const auto* messenger = std::get_if<BMessenger>(&value)) {
				out += messenger->IsValid() ? "BMessenger(valid)" : "BMessenger(invalid)";
			} else {
				PrintBytes(field.type, std::get<std::string>(value), out);
			}
			out += '\n';
		}
	}
	out += indent + "}";
}

// Flattening -----------------------------------------------------------------

namespace {

constexpr char kMagic[4] = {'F', 'M', 'S', 'G'};
constexpr uint16 kFormatVersion = 1;
// Four bytes of magic, two of version, two of flags, four for the code, four for the field count
// and four for the body size: 20. The body size comes last, and both public Unflatten methods read
// it from the final four bytes, so a change to the header has to keep the three in step.
constexpr size_t kHeaderSize = 20;
constexpr uint8 kFixedSizeFlag = 0x01;

// Writes the lowest byte first whatever the host's order: 0x0102 at width 2 becomes 02 01. Bits
// above the width are dropped.
void PutLittle(std::string& out, uint64 value, size_t width)
{
	for (size_t i = 0; i < width; i++)
		out.push_back(char(uint8(value >> (8 * i))));
}

// The length goes in front and no terminator is written, unlike the string values of a message,
// which carry their NUL.
void PutString(std::string& out, const std::string& text)
{
	PutLittle(out, text.size(), 4);
	out += text;
}

// The width of the numbers a value of the type is made of (a point is two
// floats), or 0 for a type whose bytes are kept as they are.
size_t NumberWidth(type_code type)
{
	// Tells Flatten and Unflatten how to split a value for byte order. A rect is 16 bytes but four
	// separate floats, so its width is 4; swapping it as one block would mix up its sides.
	// Pointers fall under 0 here and are handled apart by both callers.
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
		default:
			return 0;
	}
}

// Reads a number in host order through the unsigned type of its width, which keeps the bit
// pattern: an int16 of -1 comes back as 0xffff. Floats travel the same way, as their bits. Widths
// other than 1, 2 and 4 are read as 8 bytes.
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
	// Narrowed copies are needed because memcpy takes the first bytes in memory; on a big-endian
	// host those of the uint64 would be its high, usually zero, part.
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
	// Written beside the reference's numbers so that ReadRef can find the entry by path. An empty
	// result is allowed and makes ReadRef fall back on the plain numbers and name.
	BPath path(&ref);
	BPath folder;
	if (path.InitCheck() != B_OK || path.GetParent(&folder) != B_OK || folder.Path() == nullptr)
		return std::string();
	return folder.Path();
}

// Reads a flattened message, every read checked against what is left.
class Reader {
public:
	// Walks over bytes it does not own, so they must outlive it. Copying a Reader copies the
	// position, and reading from the copy leaves the first one where it was.
	Reader(const char* bytes, size_t size)
		: fBytes(bytes),
		  fLeft(size)
	{
	}

	bool Little(size_t width, uint64* value)
	{
		// Nothing is consumed when too little is left, and value stays untouched.
		if (fLeft < width)
			return false;
		*value = 0;
		for (size_t i = 0; i < width; i++)
			*value |= uint64(uint8(fBytes[i])) << (8 * i);
		Skip(width);
		return true;
	}

	bool Bytes(size_t size, const char** bytes)
	{
		// Comparing with what is left, rather than adding size to a position, cannot overflow for
		// a huge size.
		if (fLeft < size)
			return false;
		*bytes = fBytes;
		Skip(size);
		return true;
	}

	bool String(std::string* text)
	{
		uint64 size = 0;
		const char* bytes = nullptr;
		// Bytes confirms that the announced length is there before the string is built, so a false
		// length costs no memory.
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
	// Leftover bytes mean the layout is not the one expected. A NUL inside the name or folder is
	// refused because both are passed on as C strings, which would silently cut them short there.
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

// Reads size bytes, however many reads the stream takes; false when it ends
// or fails first.
bool ReadFully(BDataIO* stream, char* buffer, size_t size)
{
	while (size > 0) {
		const ssize_t read = stream->Read(buffer, size);
		// Zero is the end of the stream; treating it as progress would loop forever. A short read
		// is fine and the loop asks for the rest.
		if (read <= 0)
			return false;
		buffer += read;
		size -= size_t(read);
	}
	return true;
}

}  // namespace

// Appends to out, which lets a nested message be written straight into its parent's bytes. Sizes
// precede the data they measure and are unknown until it is written, so zeros go in first and are
// replaced afterwards.
void MessageBody::Flatten(uint32 what, std::string& out) const
{
	// In a nested message out already holds the parent's bytes, so the body size has to be
	// measured from here and not from the beginning of out.
	const size_t start = out.size();
	out.append(kMagic, sizeof(kMagic));
	PutLittle(out, kFormatVersion, 2);
	PutLittle(out, 0, 2);
	PutLittle(out, what, 4);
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
				nested->fBody->Flatten(nested->what, out);
			} else if (const auto* messenger = std::get_if<BMessenger>(&value)) {
				std::shared_ptr<LooperState> state = messenger->fState.lock();
				// A looper is written as the id of its state, or 0 when it is gone. The handler
				// follows as a bare address, which means something only in the process that wrote
				// it.
				PutLittle(out, state != nullptr ? LooperState::IdOf(state) : 0, 8);
				PutLittle(out, uint64(uintptr_t(messenger->fHandler)), 8);
			} else {
				const std::string& bytes = std::get<std::string>(value);
				const size_t width = NumberWidth(field.type);
				if (field.type == B_POINTER_TYPE) {
					// Eight bytes whatever the host's pointer size, so the layout does not depend
					// on it. Unflatten reads the same eight.
					PutLittle(out, uint64(uintptr_t(Read<void*>(bytes))), 8);
				} else if (width == 0) {
					// Strings, with their NUL, and types unknown here go out byte for byte:
					// without knowing their structure there is no byte order to convert.
					out += bytes;
				} else {
					// A rect of 16 bytes takes four rounds, at 0, 4, 8 and 12, and each float is
					// turned to little-endian by itself.
					for (size_t at = 0; at + width <= bytes.size(); at += width)
						PutLittle(out, NativeNumber(bytes.data() + at, width), width);
				}
			}
			std::string size;
			// The 4 taken off is the size slot itself. For an int32 whose slot starts at 100, the
			// data ends at 108, and 108 - 100 - 4 gives 4.
			PutLittle(size, out.size() - valueSizeAt - 4, 4);
			out.replace(valueSizeAt, 4, size);
		}
	}
	std::string size;
	// Counts what follows the header. A message without fields is 20 bytes long and so records 0.
	PutLittle(size, out.size() - start - kHeaderSize, 4);
	out.replace(sizeAt, 4, size);
}

// Reads the layout that Flatten writes. The results go to what and body at the very end, so a
// failure anywhere leaves both as they were.
status_t MessageBody::Unflatten(const char* bytes, size_t size, uint32* what, MessageBody* body)
{
	Reader reader(bytes, size);
	const char* magic = nullptr;
	uint64 version = 0;
	uint64 flags = 0;
	uint64 code = 0;
	uint64 count = 0;
	uint64 bodySize = 0;
	// The size in the header must match the bytes present exactly; both too few and too many are
	// refused. The checks run in the order of the layout, since each read moves the reader on.
	if (!reader.Bytes(sizeof(kMagic), &magic) || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0
		|| !reader.Little(2, &version) || version != kFormatVersion || !reader.Little(2, &flags)
		|| flags != 0 || !reader.Little(4, &code) || !reader.Little(4, &count)
		|| !reader.Little(4, &bodySize) || bodySize != reader.Left())
		return B_BAD_DATA;

	MessageBody read;
	// No memory is set aside for count: a header that announces more fields than there are bytes
	// fails at the first read past the end.
	for (uint64 i = 0; i < count; i++) {
		uint64 type = 0;
		uint64 fieldFlags = 0;
		uint64 nameSize = 0;
		const char* name = nullptr;
		uint64 values = 0;
		// Unknown flag bits are refused rather than ignored. A field of zero values is refused
		// too, because AddValue takes the front value of a fixed-size field for granted.
		if (!reader.Little(4, &type) || !reader.Little(1, &fieldFlags)
			|| (fieldFlags & ~uint64(kFixedSizeFlag)) != 0 || !reader.Little(2, &nameSize)
			|| !reader.Bytes(nameSize, &name) || !reader.Little(4, &values) || values == 0)
			return B_BAD_DATA;
		MessageField field{
			std::string(name, nameSize), type_code(type), (fieldFlags & kFixedSizeFlag) != 0, {}};
		// Lookups compare with C strings, so a name with a NUL inside could not be found again,
		// and the second of two equal names would be hidden by the first.
		if (field.name.find('\0') != std::string::npos || read.Find(field.name.c_str()) != nullptr)
			return B_BAD_DATA;

		const ssize_t fixed = FixedSize(field.type);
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
				// The empty message is put in the list first and filled there, which saves a copy.
				// Should the nested read fail, the whole field goes with the local body.
				auto& nested = std::get<BMessage>(field.values.emplace_back(BMessage()));
				if (Unflatten(value, valueSize, &nested.what, nested.fBody.get()) != B_OK)
					return B_BAD_DATA;
			} else if (field.type == B_MESSENGER_TYPE) {
				// A reader over this value alone, hiding the outer one, so the two numbers cannot
				// run into the next value. It must end up empty: a messenger is exactly 16 bytes.
				Reader reader(value, valueSize);
				uint64 looper = 0;
				uint64 handler = 0;
				if (!reader.Little(8, &looper) || !reader.Little(8, &handler) || reader.Left() != 0)
					return B_BAD_DATA;
				auto& messenger = std::get<BMessenger>(field.values.emplace_back(BMessenger()));
				// The id is turned back into a looper's state here; the handler is taken over as
				// an address and not followed.
				messenger.fState = LooperState::FromId(looper);
				messenger.fHandler = reinterpret_cast<BHandler*>(uintptr_t(handler));
			} else if (field.type == B_POINTER_TYPE) {
				uint64 address = 0;
				Reader pointer(value, valueSize);
				if (!pointer.Little(8, &address) || pointer.Left() != 0)
					return B_BAD_DATA;
				// Back to the host's own pointer size, which is what FindPointer copies out.
				field.values.emplace_back(Bytes(reinterpret_cast<void*>(uintptr_t(address))));
			} else if (field.type == B_STRING_TYPE
				&& (valueSize == 0 || value[valueSize - 1] != '\0')) {
				// FindData hands out string bytes with their terminator, so a string without one,
				// or with no bytes, is not accepted.
				return B_BAD_DATA;
			} else if (fixed >= 0 && valueSize != uint64(fixed)) {
				// Keeps the promise that FindFixed relies on: an int32 field whose value has 2
				// bytes stops here instead of being read short later.
				return B_BAD_DATA;
			} else {
				// Starts as a copy of the portable bytes, which is already right for types of
				// width 0; for the others the loop overwrites it number by number in host order.
				std::string native(value, valueSize);
				if (width != 0) {
					Reader numbers(value, valueSize);
					// The steps come out even: types with a width also have a fixed size, checked
					// above, that is a multiple of it, such as 16 bytes by 4 for a rect.
					for (size_t at = 0; at < valueSize; at += width) {
						uint64 number = 0;
						numbers.Little(width, &number);
						StoreNative(number, width, native.data() + at);
					}
				}
				// The same rule AddValue applies: in a fixed-size field later values must be as
				// long as the first.
				if (field.fixedSize && !field.values.empty()
					&& std::get<std::string>(field.values.front()).size() != native.size())
					return B_BAD_DATA;
				field.values.emplace_back(std::move(native));
			}
		}
		read.fields.push_back(std::move(field));
	}
	// The fields must use up the body exactly, so data after the last one counts as damage.
	if (reader.Left() != 0)
		return B_BAD_DATA;
	*what = uint32(code);
	*body = std::move(read);
	return B_OK;
}

// BMessage -------------------------------------------------------------------

using BPrivate::MessageDelivery;

BMessage::BMessage()
	: BMessage(uint32(0))
{
}

// The body is allocated even for an empty message, so the methods below use fBody without a null
// check.
BMessage::BMessage(uint32 what)
	: what(what),
	  fBody(std::make_unique<MessageBody>()),
	  fDelivered(false)
{
}

// The fields are copied deeply but the delivery is shared: answering either copy uses up the one
// reply. The copy starts as not delivered, whatever the other was.
BMessage::BMessage(const BMessage& other)
	: what(other.what),
	  fBody(std::make_unique<MessageBody>(*other.fBody)),
	  fDelivery(other.fDelivery),
	  fDelivered(false)
{
}

BMessage::~BMessage() = default;

BMessage& BMessage::operator=(const BMessage& other)
{
	if (this != &other) {
		// Copy first: the other message may be nested inside this one.
		auto body = std::make_unique<MessageBody>(*other.fBody);
		std::shared_ptr<MessageDelivery> delivery = other.fDelivery;
		fBody = std::move(body);
		fDelivery = std::move(delivery);
		what = other.what;
		fDelivered = false;
	}
	return *this;
}

// Either output may be null when the caller does not want it, and both are left alone on failure.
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

status_t BMessage::GetInfo(const char* name, type_code* typeFound, bool* fixedSize) const
{
	// The cast picks the overload with the count; a bare nullptr would fit the bool* one just as
	// well.
	status_t status = GetInfo(name, typeFound, static_cast<int32*>(nullptr));
	if (status == B_OK && fixedSize != nullptr)
		*fixedSize = fBody->Find(name)->fixedSize;
	return status;
}

// Here index counts the fields of the wanted type, not values within a field, in the order the
// names were first added.
status_t BMessage::GetInfo(
	type_code type, int32 index, char** nameFound, type_code* typeFound, int32* countFound) const
{
	if (index < 0)
		return B_BAD_INDEX;
	for (MessageField& field : fBody->fields) {
		if (type != B_ANY_TYPE && field.type != type)
			continue;
		// With fields int32 "a", string "b" and int32 "c", type int32 and index 1: "a" lowers
		// index to 0, "b" is passed over by its type, and "c" is the answer.
		if (index-- > 0)
			continue;
		// Points at the message's own copy of the name, so it is good only until fields are added
		// or removed, and the caller must not free it.
		if (nameFound != nullptr)
			*nameFound = field.name.data();
		if (typeFound != nullptr)
			*typeFound = field.type;
		if (countFound != nullptr)
			*countFound = (int32)field.values.size();
		return B_OK;
	}
	// Tells an index past the end from a type that does not occur at all. With B_ANY_TYPE even an
	// empty message gives B_BAD_INDEX.
	return type == B_ANY_TYPE || CountNames(type) > 0 ? B_BAD_INDEX : B_BAD_TYPE;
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

// Drops the data alone: the code and the delivery stay, so a received message can still be replied
// to after it is emptied.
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

status_t BMessage::RemoveData(const char* name, int32 index)
{
	MessageValue* value = nullptr;
	status_t status = Lookup(fBody.get(), name, B_ANY_TYPE, index, &value);
	if (status != B_OK)
		return status;
	MessageField* field = fBody->Find(name);
	// Taking the last value removes the field, so no empty one stays behind and the name is free
	// for another type.
	if (field->values.size() == 1)
		return RemoveName(name);
	// Later values move down by one, so a loop that removes several should go from the highest
	// index.
	field->values.erase(field->values.begin() + index);
	return B_OK;
}

void BMessage::PrintToStream() const
{
	std::string text;
	fBody->Print(what, 0, text);
	text += '\n';
	std::fputs(text.c_str(), stdout);
	std::fflush(stdout);
}

// Does the full flattening and throws the bytes away, so calling this before Flatten does the work
// twice. The answer holds until the message changes.
ssize_t BMessage::FlattenedSize() const
{
	std::string bytes;
	fBody->Flatten(what, bytes);
	return ssize_t(bytes.size());
}

status_t BMessage::Flatten(char* buffer, ssize_t size) const
{
	if (buffer == nullptr)
		return B_BAD_VALUE;
	std::string bytes;
	fBody->Flatten(what, bytes);
	// Nothing is written when the buffer is too small. A larger one is fine: the header tells
	// where the message ends.
	if (size < ssize_t(bytes.size()))
		return B_BAD_VALUE;
	std::memcpy(buffer, bytes.data(), bytes.size());
	return B_OK;
}

// The buffer's length is not passed in, so the caller must provide the 20-byte header and as many
// bytes after it as that header announces. On failure the message keeps its old content.
status_t BMessage::Unflatten(const char* flatBuffer)
{
	if (flatBuffer == nullptr)
		return B_BAD_VALUE;
	if (std::memcmp(flatBuffer, kMagic, sizeof(kMagic)) != 0)
		return B_BAD_DATA;
	// The header says how much follows it.
	uint64 size = 0;
	Reader header(flatBuffer + kHeaderSize - 4, 4);
	header.Little(4, &size);
	uint32 code = 0;
	MessageBody body;
	// The size passed is the header's own figure plus the header, 20 for an empty message, so the
	// check of body size against bytes left holds here by construction.
	status_t status = MessageBody::Unflatten(flatBuffer, kHeaderSize + size, &code, &body);
	if (status != B_OK)
		return status;
	// The code and fields are replaced; the delivery is not, so a received message keeps its
	// sender.
	what = code;
	*fBody = std::move(body);
	return B_OK;
}

status_t BMessage::Flatten(BDataIO* stream, ssize_t* size) const
{
	if (stream == nullptr)
		return B_BAD_VALUE;
	std::string bytes;
	fBody->Flatten(what, bytes);
	const ssize_t written = stream->Write(bytes.data(), bytes.size());
	if (written < 0)
		return status_t(written);
	// Set to what was really written even when that falls short, in which case the result is
	// B_ERROR.
	if (size != nullptr)
		*size = written;
	return written == ssize_t(bytes.size()) ? B_OK : B_ERROR;
}

// Takes exactly one message from the stream, leaving it at the first byte after, so messages
// written one behind the other can be read in turn. A failure part way has already consumed bytes,
// while the message itself is unchanged.
status_t BMessage::Unflatten(BDataIO* stream)
{
	if (stream == nullptr)
		return B_BAD_VALUE;
	// The header, then as many bytes as it says follow it.
	std::string bytes(kHeaderSize, '\0');
	if (!ReadFully(stream, bytes.data(), kHeaderSize))
		return B_BAD_DATA;
	if (std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0)
		return B_BAD_DATA;
	uint64 size = 0;
	Reader header(bytes.data() + kHeaderSize - 4, 4);
	header.Little(4, &size);
	// Read a piece at a time, so that a header that announces more than
	// the stream holds costs what the stream holds, not what it announces.
	constexpr uint64 kPiece = 64 * 1024;
	// A body of 150000 bytes comes in as 65536, 65536 and 18928. The buffer grows by one piece
	// before each read, and a stream that ends early stops it there.
	for (uint64 left = size; left > 0;) {
		const size_t piece = size_t(std::min(left, kPiece));
		const size_t start = bytes.size();
		bytes.resize(start + piece);
		if (!ReadFully(stream, bytes.data() + start, piece))
			return B_BAD_DATA;
		left -= piece;
	}
	// The buffer now holds header and body in full, which is what the other overload asks of its
	// caller.
	return Unflatten(bytes.data());
}

// Adding ---------------------------------------------------------------------

BMessage BMessage::_StoredCopy(const BMessage& message)
{
	// Data in a field, not a way to reply to the message it was copied from.
	BMessage copy(message);
	// Besides ruling out replies, this keeps the stored copy from holding the delivery alive,
	// which would delay B_NO_REPLY to a waiting sender for as long as the data is kept.
	copy.fDelivery = nullptr;
	return copy;
}

status_t BMessage::AddString(const char* name, const char* string)
{
	if (string == nullptr)
		return B_BAD_VALUE;
	// Not fixed size, so strings of different lengths can share a name.
	return AddValue(fBody.get(), name, B_STRING_TYPE, false, StringBytes(string));
}

status_t BMessage::AddString(const char* name, const BString& string)
{
	return AddString(name, string.String());
}

// This and the other number adds store the value's own bytes, so their length agrees with
// FixedSize by the C++ type, and the field is marked as fixed size.
status_t BMessage::AddInt8(const char* name, int8 value)
{
	return AddValue(fBody.get(), name, B_INT8_TYPE, true, Bytes(value));
}

status_t BMessage::AddInt16(const char* name, int16 value)
{
	return AddValue(fBody.get(), name, B_INT16_TYPE, true, Bytes(value));
}

status_t BMessage::AddInt32(const char* name, int32 value)
{
	return AddValue(fBody.get(), name, B_INT32_TYPE, true, Bytes(value));
}

status_t BMessage::AddInt64(const char* name, int64 value)
{
	return AddValue(fBody.get(), name, B_INT64_TYPE, true, Bytes(value));
}

status_t BMessage::AddBool(const char* name, bool value)
{
	return AddValue(fBody.get(), name, B_BOOL_TYPE, true, Bytes(value));
}

status_t BMessage::AddFloat(const char* name, float value)
{
	return AddValue(fBody.get(), name, B_FLOAT_TYPE, true, Bytes(value));
}

status_t BMessage::AddDouble(const char* name, double value)
{
	return AddValue(fBody.get(), name, B_DOUBLE_TYPE, true, Bytes(value));
}

status_t BMessage::AddPoint(const char* name, BPoint point)
{
	return AddValue(fBody.get(), name, B_POINT_TYPE, true, Bytes(point));
}

status_t BMessage::AddRect(const char* name, BRect rect)
{
	return AddValue(fBody.get(), name, B_RECT_TYPE, true, Bytes(rect));
}

// Stores the address, not what it points to; the caller has to keep the object alive for as long
// as someone may use the pointer.
status_t BMessage::AddPointer(const char* name, const void* pointer)
{
	return AddValue(fBody.get(), name, B_POINTER_TYPE, true, Bytes(pointer));
}

status_t BMessage::AddRef(const char* name, const entry_ref* ref)
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	return AddValue(fBody.get(), name, B_REF_TYPE, false, entry_ref(*ref));
}

status_t BMessage::AddMessage(const char* name, const BMessage* message)
{
	if (message == nullptr)
		return B_BAD_VALUE;
	// A deep copy: later changes to the message passed in do not show in the stored one.
	return AddValue(fBody.get(), name, B_MESSAGE_TYPE, false, _StoredCopy(*message));
}

status_t BMessage::AddMessenger(const char* name, BMessenger messenger)
{
	return AddValue(fBody.get(), name, B_MESSENGER_TYPE, true, std::move(messenger));
}

status_t BMessage::AddData(const char* name, type_code type, const void* data, ssize_t numBytes,
	bool isFixedSize, int32 /*numItems*/)
{
	// B_ANY_TYPE is the wildcard of lookups, not a type a field can have. Zero bytes are allowed
	// for types without a fixed size, though data must still not be null.
	if (data == nullptr || numBytes < 0 || type == B_ANY_TYPE)
		return B_BAD_VALUE;
	if (IsObjectType(type))
		return B_BAD_TYPE;
	// For B_INT32_TYPE numBytes has to be 4; a type unknown here gives -1 and may have any length.
	ssize_t fixed = FixedSize(type);
	if (fixed >= 0 && numBytes != fixed)
		return B_BAD_VALUE;
	return AddValue(fBody.get(), name, type, isFixedSize,
		std::string(static_cast<const char*>(data), numBytes));
}

// Finding --------------------------------------------------------------------

status_t BMessage::FindString(const char* name, const char** string) const
{
	return FindString(name, 0, string);
}

// The text returned is the message's own and becomes invalid when the value is replaced or removed
// or the message goes. The BString overloads copy it instead.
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
	// Tested before the lookup, unlike in the other Find functions, because a failed lookup writes
	// to the string as well.
	if (string == nullptr)
		return B_BAD_VALUE;
	const char* text = nullptr;
	status_t status = FindString(name, index, &text);
	// A failed lookup empties the string rather than leaving stale text that
	// a caller not checking the result would take for the answer.
	string->SetTo(status == B_OK ? text : "");
	return status;
}

// The forms without an index read value 0. A failure leaves the caller's variable as it was, so a
// default put there beforehand survives a missing name.
status_t BMessage::FindInt8(const char* name, int8* value) const
{
	return FindInt8(name, 0, value);
}

status_t BMessage::FindInt8(const char* name, int32 index, int8* value) const
{
	return FindFixed(fBody.get(), name, B_INT8_TYPE, index, value);
}

status_t BMessage::FindInt16(const char* name, int16* value) const
{
	return FindInt16(name, 0, value);
}

status_t BMessage::FindInt16(const char* name, int32 index, int16* value) const
{
	return FindFixed(fBody.get(), name, B_INT16_TYPE, index, value);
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

status_t BMessage::FindDouble(const char* name, double* value) const
{
	return FindDouble(name, 0, value);
}

status_t BMessage::FindDouble(const char* name, int32 index, double* value) const
{
	return FindFixed(fBody.get(), name, B_DOUBLE_TYPE, index, value);
}

status_t BMessage::FindPoint(const char* name, BPoint* point) const
{
	return FindPoint(name, 0, point);
}

status_t BMessage::FindPoint(const char* name, int32 index, BPoint* point) const
{
	return FindFixed(fBody.get(), name, B_POINT_TYPE, index, point);
}

status_t BMessage::FindRect(const char* name, BRect* rect) const
{
	return FindRect(name, 0, rect);
}

status_t BMessage::FindRect(const char* name, int32 index, BRect* rect) const
{
	return FindFixed(fBody.get(), name, B_RECT_TYPE, index, rect);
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
	return FindObject(fBody.get(), name, B_REF_TYPE, index, ref);
}

status_t BMessage::FindMessage(const char* name, BMessage* message) const
{
	return FindMessage(name, 0, message);
}

// The copy replaces the caller's message with its delivery, and stored messages have none, so a
// message found this way cannot be replied to.
status_t BMessage::FindMessage(const char* name, int32 index, BMessage* message) const
{
	return FindObject(fBody.get(), name, B_MESSAGE_TYPE, index, message);
}

status_t BMessage::FindMessenger(const char* name, BMessenger* messenger) const
{
	return FindMessenger(name, 0, messenger);
}

status_t BMessage::FindMessenger(const char* name, int32 index, BMessenger* messenger) const
{
	return FindObject(fBody.get(), name, B_MESSENGER_TYPE, index, messenger);
}

status_t BMessage::FindData(
	const char* name, type_code type, const void** data, ssize_t* numBytes) const
{
	return FindData(name, type, 0, data, numBytes);
}

// Gives out the stored bytes without a copy, valid while the value stays in place. The type may be
// B_ANY_TYPE, in which case the lookup accepts whatever the field holds.
status_t BMessage::FindData(
	const char* name, type_code type, int32 index, const void** data, ssize_t* numBytes) const
{
	const MessageValue* value = nullptr;
	status_t status = Lookup(fBody.get(), name, type, index, &value);
	if (status != B_OK)
		return status;
	const std::string* bytes = std::get_if<std::string>(value);
	// References, messages and messengers have no byte form to point at; they are read by their
	// own Find functions.
	if (bytes == nullptr)
		return B_BAD_TYPE;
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
	return ReplaceString(name, 0, string);
}

// A string put in by AddString may be replaced by one of another length. A string field made by
// AddData as fixed size refuses that.
status_t BMessage::ReplaceString(const char* name, int32 index, const char* string)
{
	if (string == nullptr)
		return B_BAD_VALUE;
	return ReplaceValue(fBody.get(), name, B_STRING_TYPE, index, StringBytes(string));
}

status_t BMessage::ReplaceString(const char* name, const BString& string)
{
	return ReplaceString(name, 0, string.String());
}

status_t BMessage::ReplaceString(const char* name, int32 index, const BString& string)
{
	return ReplaceString(name, index, string.String());
}

// The Replace forms without an index change value 0. The field must exist with this very type:
// replacing an int32 with an int8 gives B_BAD_TYPE and converts nothing.
status_t BMessage::ReplaceInt8(const char* name, int8 value)
{
	return ReplaceInt8(name, 0, value);
}

status_t BMessage::ReplaceInt8(const char* name, int32 index, int8 value)
{
	return ReplaceValue(fBody.get(), name, B_INT8_TYPE, index, Bytes(value));
}

status_t BMessage::ReplaceInt16(const char* name, int16 value)
{
	return ReplaceInt16(name, 0, value);
}

status_t BMessage::ReplaceInt16(const char* name, int32 index, int16 value)
{
	return ReplaceValue(fBody.get(), name, B_INT16_TYPE, index, Bytes(value));
}

status_t BMessage::ReplaceInt32(const char* name, int32 value)
{
	return ReplaceInt32(name, 0, value);
}

status_t BMessage::ReplaceInt32(const char* name, int32 index, int32 value)
{
	return ReplaceValue(fBody.get(), name, B_INT32_TYPE, index, Bytes(value));
}

status_t BMessage::ReplaceInt64(const char* name, int64 value)
{
	return ReplaceInt64(name, 0, value);
}

status_t BMessage::ReplaceInt64(const char* name, int32 index, int64 value)
{
	return ReplaceValue(fBody.get(), name, B_INT64_TYPE, index, Bytes(value));
}

status_t BMessage::ReplaceBool(const char* name, bool value)
{
	return ReplaceBool(name, 0, value);
}

status_t BMessage::ReplaceBool(const char* name, int32 index, bool value)
{
	return ReplaceValue(fBody.get(), name, B_BOOL_TYPE, index, Bytes(value));
}

status_t BMessage::ReplaceFloat(const char* name, float value)
{
	return ReplaceFloat(name, 0, value);
}

status_t BMessage::ReplaceFloat(const char* name, int32 index, float value)
{
	return ReplaceValue(fBody.get(), name, B_FLOAT_TYPE, index, Bytes(value));
}

status_t BMessage::ReplaceDouble(const char* name, double value)
{
	return ReplaceDouble(name, 0, value);
}

status_t BMessage::ReplaceDouble(const char* name, int32 index, double value)
{
	return ReplaceValue(fBody.get(), name, B_DOUBLE_TYPE, index, Bytes(value));
}

status_t BMessage::ReplacePoint(const char* name, BPoint point)
{
	return ReplacePoint(name, 0, point);
}

status_t BMessage::ReplacePoint(const char* name, int32 index, BPoint point)
{
	return ReplaceValue(fBody.get(), name, B_POINT_TYPE, index, Bytes(point));
}

status_t BMessage::ReplaceRect(const char* name, BRect rect)
{
	return ReplaceRect(name, 0, rect);
}

status_t BMessage::ReplaceRect(const char* name, int32 index, BRect rect)
{
	return ReplaceValue(fBody.get(), name, B_RECT_TYPE, index, Bytes(rect));
}

status_t BMessage::ReplacePointer(const char* name, const void* pointer)
{
	return ReplacePointer(name, 0, pointer);
}

status_t BMessage::ReplacePointer(const char* name, int32 index, const void* pointer)
{
	return ReplaceValue(fBody.get(), name, B_POINTER_TYPE, index, Bytes(pointer));
}

status_t BMessage::ReplaceRef(const char* name, const entry_ref* ref)
{
	return ReplaceRef(name, 0, ref);
}

status_t BMessage::ReplaceRef(const char* name, int32 index, const entry_ref* ref)
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	return ReplaceValue(fBody.get(), name, B_REF_TYPE, index, entry_ref(*ref));
}

status_t BMessage::ReplaceMessage(const char* name, const BMessage* message)
{
	return ReplaceMessage(name, 0, message);
}

status_t BMessage::ReplaceMessage(const char* name, int32 index, const BMessage* message)
{
	if (message == nullptr)
		return B_BAD_VALUE;
	return ReplaceValue(fBody.get(), name, B_MESSAGE_TYPE, index, _StoredCopy(*message));
}

status_t BMessage::ReplaceMessenger(const char* name, BMessenger messenger)
{
	return ReplaceMessenger(name, 0, messenger);
}

status_t BMessage::ReplaceMessenger(const char* name, int32 index, BMessenger messenger)
{
	return ReplaceValue(fBody.get(), name, B_MESSENGER_TYPE, index, std::move(messenger));
}

status_t BMessage::ReplaceData(const char* name, type_code type, const void* data, ssize_t numBytes)
{
	return ReplaceData(name, type, 0, data, numBytes);
}

status_t BMessage::ReplaceData(
	const char* name, type_code type, int32 index, const void* data, ssize_t numBytes)
{
	// The same checks as in AddData. Without them a replacement could leave a number with too few
	// bytes for FindFixed to read.
	if (data == nullptr || numBytes < 0 || type == B_ANY_TYPE)
		return B_BAD_VALUE;
	if (IsObjectType(type))
		return B_BAD_TYPE;
	ssize_t fixed = FixedSize(type);
	if (fixed >= 0 && numBytes != fixed)
		return B_BAD_VALUE;
	return ReplaceValue(
		fBody.get(), name, type, index, std::string(static_cast<const char*>(data), numBytes));
}

// Replies --------------------------------------------------------------------

BMessenger BMessage::_ReplyTarget(const BHandler* replyTo)
{
	// A handler without a looper has no queue to receive anything, so the reply then goes to the
	// application.
	if (replyTo != nullptr && replyTo->Looper() != nullptr)
		return BMessenger(replyTo);
	return be_app_messenger;
}

void BMessage::_PrepareToSend(
	const BMessenger& returnAddress, std::shared_ptr<BPrivate::ReplySlot> waiting)
{
	// A new record rather than a change to the old one, which copies of this message may still
	// share. Sending a message on thus gives it a reply of its own. If this was the last holder of
	// the old record, a sender waiting on it gets B_NO_REPLY.
	auto delivery = std::make_shared<MessageDelivery>();
	delivery->returnAddress = returnAddress;
	delivery->waiting = std::move(waiting);
	if (fDelivery != nullptr) {
		// A reply keeps saying what it replies to, wherever it is sent.
		delivery->isReply = fDelivery->isReply;
		delivery->previous = fDelivery->previous;
	}
	fDelivery = std::move(delivery);
	fDelivered = false;
}

status_t BMessage::SendReply(uint32 command, BHandler* replyTo)
{
	BMessage reply(command);
	return SendReply(&reply, replyTo);
}

status_t BMessage::SendReply(BMessage* reply, BHandler* replyTo, bigtime_t timeout)
{
	return SendReply(reply, _ReplyTarget(replyTo), timeout);
}

status_t BMessage::SendReply(BMessage* reply, BMessenger replyTo, bigtime_t /*timeout*/)
{
	if (reply == nullptr)
		return B_BAD_VALUE;
	// A messenger that was never set means the caller named no target; answers to the reply then
	// go to the application.
	return _SendReply(*reply, replyTo._WasEverSet() ? replyTo : be_app_messenger, nullptr, 0);
}

status_t BMessage::SendReply(uint32 command, BMessage* replyToReply)
{
	BMessage reply(command);
	return SendReply(&reply, replyToReply);
}

status_t BMessage::SendReply(
	BMessage* reply, BMessage* replyToReply, bigtime_t /*sendTimeout*/, bigtime_t replyTimeout)
{
	if (reply == nullptr || replyToReply == nullptr)
		return B_BAD_VALUE;
	// No return address is needed: the answer to the reply comes back through a slot that the
	// caller waits on.
	return _SendReply(*reply, BMessenger(), replyToReply, replyTimeout);
}

// The common end of the SendReply overloads. A null replyToReply means send and return; otherwise
// the call blocks until the reply is itself answered or the timeout passes.
status_t BMessage::_SendReply(const BMessage& reply, const BMessenger& replyTo,
	BMessage* replyToReply, bigtime_t replyTimeout)
{
	MessageDelivery* delivery = fDelivery.get();
	// A message that was not sent has no delivery, and thus nobody to answer.
	if (delivery == nullptr)
		return B_BAD_REPLY;
	if (delivery->waiting == nullptr && !delivery->returnAddress._WasEverSet())
		return B_BAD_REPLY;
	// Claims the reply in one step, so of two threads answering copies at once the second gets
	// B_DUPLICATE_REPLY. The claim stands even if the sending below fails.
	if (delivery->replied.exchange(true))
		return B_DUPLICATE_REPLY;

	auto answer = std::make_unique<BMessage>(reply);
	// Must come before the next lines: it makes the new delivery that they mark as a reply. The
	// caller's own reply object is left as it was.
	answer->_PrepareToSend(replyTo, nullptr);
	answer->fDelivery->isReply = true;
	auto previous = std::make_shared<BMessage>(*this);
	previous->fDelivery = nullptr;  // a record of the message, not a way to reply to it
	answer->fDelivery->previous = std::move(previous);

	// Nobody is blocked on a slot, so the answer is sent to the return address as an ordinary
	// message.
	if (delivery->waiting == nullptr) {
		const BMessenger& target = delivery->returnAddress;
		if (replyToReply == nullptr)
			return target._Send(std::move(answer));
		return target._SendAndWait(std::move(answer), replyToReply, replyTimeout);
	}
	// The sender waits for the reply, in another thread than this one.
	std::shared_ptr<BPrivate::ReplySlot> slot;
	if (replyToReply != nullptr) {
		slot = std::make_shared<BPrivate::ReplySlot>();
		// The slot has to be in place before Answer: from then on the other thread owns the reply
		// and may answer it at once.
		answer->fDelivery->waiting = slot;
	}
	status_t status = delivery->waiting->Answer(std::move(answer));
	if (status != B_OK || slot == nullptr)
		return status;
	std::unique_ptr<BMessage> replyOfReply;
	// If the other side drops the reply unanswered, its MessageDelivery puts B_NO_REPLY in the
	// slot, so the wait ends then too and that message is what the caller receives.
	status = slot->Wait(replyTimeout, &replyOfReply);
	if (status == B_OK)
		*replyToReply = *replyOfReply;
	return status;
}

BMessenger BMessage::ReturnAddress() const
{
	return fDelivery != nullptr ? fDelivery->returnAddress : BMessenger();
}

bool BMessage::IsSourceWaiting() const
{
	// Turns false as soon as some copy has been replied to, even if the sender has not yet woken
	// up.
	return fDelivery != nullptr && fDelivery->waiting != nullptr && !fDelivery->replied
		&& fDelivery->waiting->IsWaiting();
}

bool BMessage::IsSourceRemote() const
{
	return false;
}

bool BMessage::WasDelivered() const
{
	// Speaks for this object alone: copying a message or preparing it to be sent starts again at
	// false.
	return fDelivered;
}

bool BMessage::IsReply() const
{
	return fDelivery != nullptr && fDelivery->isReply;
}

const BMessage* BMessage::Previous() const
{
	// Owned by the delivery, so the caller must not delete it, and it is good only while a message
	// sharing that delivery exists. Null for a message that is not a reply.
	return fDelivery != nullptr ? fDelivery->previous.get() : nullptr;
}
