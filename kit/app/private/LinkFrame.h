#pragma once
// LinkFrame: one unit of what goes between two programs over a TeamLink: a
// message for a looper, the answer that it was taken or refused, a reply to
// a message that waits for one, or a question whether a looper still takes
// messages.
//
// On the wire a frame is a fixed header, then the flattened message
// (MessageFormat) for the kinds that carry one; numbers are little-endian:
//
//   magic "TWLK" | kind (uint8) | flags (uint8) | 0 (uint16) |
//   id (uint64) | answers (uint64) | status (int32) | reply team (int32) |
//   looper (uint64) | handler (uint64) | reply looper (uint64) |
//   reply handler (uint64) | message size (uint32)
//
// The bytes come from another process: Decode checks every field, and a
// frame that is not exactly of this form is refused.
#include <SupportDefs.h>

#include <string>

namespace BPrivate {

struct LinkFrame {
	enum Kind : uint8 {
		kMessage = 1,  // for the looper named; acknowledged with kTaken
		kTaken = 2,    // answers a kMessage or kProbe: status is Post's
		kReply = 3,    // the reply to a kMessage that waits for one
		kProbe = 4,    // does the looper named still take messages?
	};
	enum Flags : uint8 {
		kWantsReply = 0x01,  // the sender waits for a kReply citing id
		kIsReply = 0x02,     // the message is a reply (BMessage::IsReply)
	};

	static constexpr size_t kHeaderSize = 68;
	// Larger messages are refused, so that a peer cannot make this process
	// take all its memory.
	static constexpr uint32 kMaxMessageSize = 64 * 1024 * 1024;

	uint8 kind = kMessage;
	uint8 flags = 0;
	uint64 id = 0;       // the sender's, for kTaken and kReply to cite
	uint64 answers = 0;  // kTaken, kReply: the id of the frame answered
	int32 status = B_OK;
	// The looper (0: the application) and handler (0: its preferred
	// handler) a kMessage or kProbe is for.
	uint64 looper = 0;
	uint64 handler = 0;
	// Where an asynchronous reply to a kMessage goes; team -1 for nowhere.
	int32 replyTeam = -1;
	uint64 replyLooper = 0;
	uint64 replyHandler = 0;
	std::string message;  // flattened

	// The header and the message.
	std::string Encode() const;
	// Reads the header's kHeaderSize bytes into the frame, all but the
	// message, and the size of the message that follows. B_BAD_DATA when
	// they are no header of this form.
	static status_t DecodeHeader(const char* bytes, LinkFrame* frame, uint32* messageSize);
};

}  // namespace BPrivate
