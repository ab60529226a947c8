/*
 * Turns a frame into bytes and a received header back into a frame. Encode and DecodeHeader walk
 * the fields in the same order and widths, so a change to one needs the same change in the other.
 * Decoding reports the message's size but leaves its bytes to the caller.
 */
#include "LinkFrame.h"

#include <cstring>

namespace BPrivate {

namespace {

constexpr char kMagic[4] = {'T', 'W', 'L', 'K'};

void Put(std::string& out, uint64 value, size_t width)
{
	for (size_t i = 0; i < width; i++)
		out.push_back(char(uint8(value >> (8 * i))));
}

// Advances the caller's pointer, so successive calls must follow the wire order.
uint64 Get(const char*& bytes, size_t width)
{
	uint64 value = 0;
	for (size_t i = 0; i < width; i++)
		value |= uint64(uint8(bytes[i])) << (8 * i);
	bytes += width;
	return value;
}

}  // namespace

std::string LinkFrame::Encode() const
{
	std::string out(kMagic, sizeof kMagic);
	Put(out, kind, 1);
	Put(out, flags, 1);
	Put(out, 0, 2);
	Put(out, id, 8);
	Put(out, answers, 8);
	// A status of -1 travels as four 0xFF bytes; the casts in DecodeHeader restore the sign.
	Put(out, uint32(status), 4);
	Put(out, uint32(replyTeam), 4);
	Put(out, looper, 8);
	Put(out, handler, 8);
	Put(out, replyLooper, 8);
	Put(out, replyHandler, 8);
	Put(out, message.size(), 4);
	out += message;
	return out;
}

status_t LinkFrame::DecodeHeader(const char* bytes, LinkFrame* frame, uint32* messageSize)
{
	if (std::memcmp(bytes, kMagic, sizeof kMagic) != 0)
		return B_BAD_DATA;
	const char* at = bytes + sizeof kMagic;
	// Filled apart from *frame, so that a refused header leaves the caller's frame and size
	// untouched.
	LinkFrame read;
	read.kind = uint8(Get(at, 1));
	read.flags = uint8(Get(at, 1));
	const uint64 reserved = Get(at, 2);
	read.id = Get(at, 8);
	read.answers = Get(at, 8);
	read.status = int32(uint32(Get(at, 4)));
	read.replyTeam = int32(uint32(Get(at, 4)));
	read.looper = Get(at, 8);
	read.handler = Get(at, 8);
	read.replyLooper = Get(at, 8);
	read.replyHandler = Get(at, 8);
	const uint64 size = Get(at, 4);

	const bool carriesMessage = read.kind == kMessage || read.kind == kReply;
	const bool knownKind = carriesMessage || read.kind == kTaken || read.kind == kProbe;
	// Flags only where they mean something, and a message exactly where one
	// belongs.
	const uint8 allowed = carriesMessage ? uint8(kWantsReply | kIsReply) : 0;
	// A kTaken with flags 0x01 is refused, since its allowed is 0; so is a kMessage of size 0.
	if (!knownKind || reserved != 0 || (read.flags & ~allowed) != 0
		|| (carriesMessage ? size == 0 || size > kMaxMessageSize : size != 0)
		|| read.replyTeam < -1)
		return B_BAD_DATA;
	*frame = std::move(read);
	*messageSize = uint32(size);
	return B_OK;
}

}  // namespace BPrivate
