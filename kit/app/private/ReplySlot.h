#pragma once
// ReplySlot: where the one reply to a message goes when its sender waits
// for it (BMessenger::SendMessage with a reply). The sender waits on the
// slot; whoever holds the message puts the reply in, or, when the last copy
// of the message goes without a reply, the kit puts in B_NO_REPLY.
//
// For a message that came from another program the slot forwards instead:
// the reply goes back to the sender over its link (TeamLink).
#include <SupportDefs.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class BMessage;

namespace BPrivate {

class ReplySlot {
public:
	using Forward = std::function<status_t(std::unique_ptr<BMessage> reply)>;

	ReplySlot();
	// A slot that hands its one reply to the function, on the replier's
	// thread, instead of keeping it.
	explicit ReplySlot(Forward forward);
	~ReplySlot();

	// The sender's side: waits up to the timeout. On B_OK the reply is the
	// caller's; on B_TIMED_OUT the sender has stopped waiting for good.
	status_t Wait(bigtime_t timeout, std::unique_ptr<BMessage>* reply);
	// The replier's side. B_TIMED_OUT when the sender has stopped waiting,
	// B_DUPLICATE_REPLY when a reply is in already.
	status_t Answer(std::unique_ptr<BMessage> reply);
	// No reply can come (the other program has gone): Wait returns the
	// status, unless a reply is in already.
	void Fail(status_t status);
	// The sender still waits and has no reply yet.
	bool IsWaiting() const;

private:
	mutable std::mutex fMutex;
	std::condition_variable fChanged;
	Forward fForward;
	std::unique_ptr<BMessage> fReply;
	status_t fStatus = B_OK;
	bool fAnswered = false;
	bool fAbandoned = false;  // the sender stopped waiting
};

}  // namespace BPrivate
