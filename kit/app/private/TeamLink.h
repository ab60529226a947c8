#pragma once
// TeamLink: one connection between this program and another kit program of
// the same user (a Unix-domain socket, see TeamLinks), over which messages,
// their acknowledgements and their replies go as LinkFrames.
//
// A link has a thread of its own that sleeps in recv until a frame comes,
// and hands it on: a message to its looper's queue (answered at once with
// kTaken and what the queue said), a kTaken to the sender waiting for it, a
// reply to the sender's ReplySlot. It never waits for a looper, so that a
// program busy in a handler still takes messages and acknowledges them.
//
// Each program writes its messages over the links it made itself and
// answers others' over the links they made, so that on any one link one
// side only asks and the other only answers: two programs sending to each
// other at once can never each wait to write while the other does.
//
// Everything read is untrusted: a frame that is not of the form, or whose
// message does not unflatten, ends the link. The link ends, too, when the
// other program does; whoever still waits on it is told B_BAD_PORT_ID.
#include <SupportDefs.h>

#include "LinkFrame.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

class BMessage;

namespace BPrivate {

class LooperState;
class ReplySlot;

class TeamLink : public std::enable_shared_from_this<TeamLink> {
public:
	// Takes the connected socket. application: the looper that messages
	// for looper 0 go to.
	TeamLink(int socket, std::weak_ptr<LooperState> application);
	~TeamLink();
	TeamLink(const TeamLink&) = delete;
	TeamLink& operator=(const TeamLink&) = delete;

	// Starts the thread that reads; once, after the link is owned by a
	// shared_ptr. The thread holds the link until it ends, when the other
	// side does or the link is closed.
	void Start();
	bool IsOpen() const;

	// Sends a kMessage or kProbe and waits until the other side says it
	// was taken, up to the timeout: that status (B_BAD_PORT_ID for a
	// looper that is gone), B_TIMED_OUT, or B_BAD_PORT_ID when the other
	// program has ended. With a slot, the reply goes into it.
	status_t Send(LinkFrame frame, std::shared_ptr<ReplySlot> reply, bigtime_t timeout);
	// Ends the link: the thread stops, and those waiting are told.
	void Close();

private:
	// Writes the whole frame, waiting for room up to the timeout. A frame
	// half written when time runs out ends the link, which could not be
	// read any further.
	status_t _Write(const LinkFrame& frame, bigtime_t timeout);
	// The reply to the frame with the given id: the sender waits for it.
	status_t _SendReply(uint64 answers, std::unique_ptr<BMessage> reply);
	// A slot whose reply goes back over this link as the answer to id.
	std::shared_ptr<ReplySlot> _ForwardingSlot(uint64 id);
	void _Read();
	// False for a frame that ends the link.
	bool _Handle(LinkFrame& frame);
	bool _Deliver(LinkFrame& frame);
	bool _Reply(LinkFrame& frame);
	void _Taken(const LinkFrame& frame);
	void _Ended();

	const int fSocket;
	const std::weak_ptr<LooperState> fApplication;

	std::mutex fWriteMutex;  // one frame at a time on the socket

	mutable std::mutex fMutex;
	std::condition_variable fTakenChanged;
	bool fOpen = true;
	uint64 fNextId = 1;
	// The frames sent that wait for kTaken (nothing yet: no value) and
	// those whose senders wait for a reply.
	std::map<uint64, std::optional<status_t>> fTaken;
	std::map<uint64, std::shared_ptr<ReplySlot>> fReplies;
};

}  // namespace BPrivate
