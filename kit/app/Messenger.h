#pragma once
// BMessenger: a safe address of a handler in a looper, of this program or
// of another kit application of the same user on this machine. It stays
// valid to hold after the looper has gone; then it is no longer IsValid and
// sending fails with B_BAD_PORT_ID.
//
// In this program, sending never blocks: the looper's queue has no limit,
// so the delivery timeout never runs out. To another program, the message
// goes over a link to it (made on the first send) and SendMessage returns
// once the other side has queued it, or the delivery timeout has run out
// (B_TIMED_OUT). Replies go to the reply target given (by default the
// application), or, with a reply message, back to the calling thread,
// which waits for the reply. Waiting for a reply from the looper the
// calling thread runs or holds locked could never end; it fails at once
// with B_MESSAGE_TO_SELF.
//
// Another program's target is never local: LockTarget fails and Target is
// nullptr. A messenger to another program ends with it: sending then
// fails, and a sender still waiting for its reply is told B_BAD_PORT_ID.
#include <SupportDefs.h>

#include <memory>

class BHandler;
class BLooper;
class BMessage;

namespace BPrivate {
class LooperState;
class MessageFormat;
class TeamLink;
}  // namespace BPrivate

class BMessenger {
public:
	BMessenger();
	BMessenger(
		const BHandler* handler, const BLooper* looper = nullptr, status_t* result = nullptr);
	// The application running with the signature (the oldest, when several
	// do), or the one of that team; with both, the team must run the
	// signature. result: B_OK; B_BAD_VALUE when no such application runs,
	// or neither is given; B_BAD_TYPE for a signature that is no
	// application's; B_BAD_TEAM_ID for a team that runs no application of
	// the kit; B_MISMATCHED_VALUES when the team runs another signature.
	BMessenger(const char* signature, team_id team = -1, status_t* result = nullptr);
	BMessenger(const BMessenger& other);
	~BMessenger();
	BMessenger& operator=(const BMessenger& other);
	bool operator==(const BMessenger& other) const;

	// Another program's target is asked whether it still takes messages.
	bool IsValid() const;
	bool IsTargetLocal() const;
	// The team (process id) of the target's program, -1 for none.
	team_id Team() const;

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
	friend class BPrivate::TeamLink;       // makes the return addresses of others

	// Queue the message itself, as it is, with what it knows of its
	// reply; the second then waits for the reply.
	status_t _Send(std::unique_ptr<BMessage> message, bigtime_t timeout = B_INFINITE_TIMEOUT) const;
	status_t _SendAndWait(std::unique_ptr<BMessage> message, BMessage* reply,
		bigtime_t replyTimeout, bigtime_t deliveryTimeout = B_INFINITE_TIMEOUT) const;
	// Another program's target, by its team and the numbers it gave its
	// looper (0: the application) and handler (0: the preferred one).
	static BMessenger _Remote(team_id team, uint64 looper, uint64 handler);
	bool _IsRemote() const { return fTeam >= 0; }
	// How the target is named in another program: team, looper, handler.
	void _Address(team_id* team, uint64* looper, uint64* handler) const;
	status_t _SendRemote(std::unique_ptr<BMessage> message, bigtime_t timeout) const;
	// The looper's state, or the reason there is none to send to.
	status_t _Target(std::shared_ptr<BPrivate::LooperState>* state) const;
	// Whether it was made for a target, which may have gone since.
	bool _WasEverSet() const;

	std::weak_ptr<BPrivate::LooperState> fState;
	BHandler* fHandler;  // nullptr: the looper's preferred handler
	// Another program's target: its team (-1 for this program's) and the
	// looper and handler as that program numbers them.
	team_id fTeam = -1;
	uint64 fRemoteLooper = 0;
	uint64 fRemoteHandler = 0;
};
