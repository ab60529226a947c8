#pragma once
// ReplySlot: where the one reply to a message goes when its sender waits
// for it (BMessenger::SendMessage with a reply). The sender waits on the
// slot; whoever holds the message puts the reply in, or, when the last copy
// of the message goes without a reply, the kit puts in B_NO_REPLY.
#include <SupportDefs.h>

#include <condition_variable>
#include <memory>
#include <mutex>

class BMessage;

namespace BPrivate {

class ReplySlot {
public:
	ReplySlot();
	~ReplySlot();

	// The sender's side: waits up to the timeout. On B_OK the reply is the
	// caller's; on B_TIMED_OUT the sender has stopped waiting for good.
	status_t Wait(bigtime_t timeout, std::unique_ptr<BMessage>* reply);
	// The replier's side. B_TIMED_OUT when the sender has stopped waiting,
	// B_DUPLICATE_REPLY when a reply is in already.
	status_t Answer(std::unique_ptr<BMessage> reply);
	// The sender still waits and has no reply yet.
	bool IsWaiting() const;

private:
	mutable std::mutex fMutex;
	std::condition_variable fChanged;
	std::unique_ptr<BMessage> fReply;
	bool fAnswered = false;
	bool fAbandoned = false;  // the sender stopped waiting
};

}  // namespace BPrivate
