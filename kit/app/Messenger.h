#pragma once
// BMessenger: a safe address of a handler in a looper. It stays valid to
// hold after the looper has gone; then it is no longer IsValid, sending
// fails and LockTarget returns false.
//
// Sending never blocks: the looper's queue has no limit, so the delivery
// timeouts are accepted and never run out. Replies go to the reply target
// given (by default the application), or, with a reply message, back to the
// calling thread, which waits for the reply. Waiting for a reply from the
// looper the calling thread runs or holds locked could never end; it fails
// at once with B_MESSAGE_TO_SELF.
#include <SupportDefs.h>

#include <memory>

class BHandler;
class BLooper;
class BMessage;

namespace BPrivate {
class LooperState;
class MessageFormat;
}  // namespace BPrivate

class BMessenger {
public:
	BMessenger();
	BMessenger(
		const BHandler* handler, const BLooper* looper = nullptr, status_t* result = nullptr);
	BMessenger(const BMessenger& other);
	~BMessenger();
	BMessenger& operator=(const BMessenger& other);
	bool operator==(const BMessenger& other) const;

	bool IsValid() const;
	bool IsTargetLocal() const;  // every valid target is

	status_t SendMessage(uint32 command, BHandler* replyTo = nullptr) const;
	status_t SendMessage(BMessage* message, BHandler* replyTo = nullptr,
		bigtime_t timeout = B_INFINITE_TIMEOUT) const;
	status_t SendMessage(
		BMessage* message, BMessenger replyTo, bigtime_t timeout = B_INFINITE_TIMEOUT) const;
	// Waits for the reply, which replaces what `reply` held: B_OK with the
	// reply (B_NO_REPLY when the target dropped the message without one),
	// or B_TIMED_OUT.
	status_t SendMessage(uint32 command, BMessage* reply) const;
	status_t SendMessage(BMessage* message, BMessage* reply,
		bigtime_t deliveryTimeout = B_INFINITE_TIMEOUT,
		bigtime_t replyTimeout = B_INFINITE_TIMEOUT) const;

	// Locks the target's looper if it still exists; the caller then uses it
	// and unlocks it (BLooper::Unlock).
	bool LockTarget() const;
	status_t LockTargetWithTimeout(bigtime_t timeout) const;
	BHandler* Target(BLooper** looper) const;

private:
	friend class BMessage;
	friend class BPrivate::MessageFormat;  // flattens messengers

	// Queue the message itself, as it is, with what it knows of its
	// reply; the second then waits for the reply.
	status_t _Send(std::unique_ptr<BMessage> message) const;
	status_t _SendAndWait(
		std::unique_ptr<BMessage> message, BMessage* reply, bigtime_t replyTimeout) const;
	// The looper's state, or the reason there is none to send to.
	status_t _Target(std::shared_ptr<BPrivate::LooperState>* state) const;
	// Whether it was made for a target, which may have gone since.
	bool _WasEverSet() const;

	std::weak_ptr<BPrivate::LooperState> fState;
	BHandler* fHandler;  // nullptr: the looper's preferred handler
};
