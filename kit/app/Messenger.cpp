#include <Messenger.h>

#include <Handler.h>
#include <Looper.h>
#include <Message.h>

#include "LooperState.h"

BMessenger::BMessenger()
	: fHandler(nullptr)
{
}

BMessenger::BMessenger(const BHandler* handler, const BLooper* looper, status_t* result)
	: fHandler(nullptr)
{
	status_t status = B_OK;
	if (handler != nullptr) {
		const BLooper* owner = handler->Looper();
		if (owner == nullptr)
			status = B_BAD_HANDLER;
		else if (looper != nullptr && looper != owner)
			status = B_MISMATCHED_VALUES;
		else {
			fState = BPrivate::LooperState::Of(owner);
			fHandler = const_cast<BHandler*>(handler);
		}
	} else if (looper != nullptr) {
		// No handler: the looper's preferred handler, whichever it is when
		// a message arrives.
		fState = BPrivate::LooperState::Of(looper);
	} else {
		status = B_BAD_VALUE;
	}
	if (result != nullptr)
		*result = status;
}

BMessenger::BMessenger(const BMessenger& other)
	: fState(other.fState),
	  fHandler(other.fHandler)
{
}

BMessenger::~BMessenger() = default;

BMessenger& BMessenger::operator=(const BMessenger& other)
{
	fState = other.fState;
	fHandler = other.fHandler;
	return *this;
}

bool BMessenger::operator==(const BMessenger& other) const
{
	// Two expired messengers of the same looper still compare equal: the
	// weak references are compared by the state they were made from.
	bool sameState = !fState.owner_before(other.fState) && !other.fState.owner_before(fState);
	return sameState && fHandler == other.fHandler;
}

bool BMessenger::IsValid() const
{
	std::shared_ptr<BPrivate::LooperState> state = fState.lock();
	return state != nullptr && state->IsAccepting();
}

status_t BMessenger::SendMessage(uint32 command, BHandler* replyTo) const
{
	BMessage message(command);
	return SendMessage(&message, replyTo);
}

status_t BMessenger::SendMessage(BMessage* message, BHandler* /*replyTo*/) const
{
	if (message == nullptr)
		return B_BAD_VALUE;
	std::shared_ptr<BPrivate::LooperState> state = fState.lock();
	if (state == nullptr) {
		// A messenger that never had a target is a bad value; one whose
		// looper has gone fails as posting to it directly would.
		std::weak_ptr<BPrivate::LooperState> none;
		bool neverSet = !fState.owner_before(none) && !none.owner_before(fState);
		return neverSet ? B_BAD_VALUE : B_NOT_ALLOWED;
	}
	// The handler is checked when the message is dispatched: by then it may
	// have left the looper, and it is never touched before.
	return state->Post(std::make_unique<BMessage>(*message), fHandler, fHandler == nullptr);
}

bool BMessenger::LockTarget() const
{
	return LockTargetWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

status_t BMessenger::LockTargetWithTimeout(bigtime_t timeout) const
{
	std::shared_ptr<BPrivate::LooperState> state = fState.lock();
	if (state == nullptr)
		return B_BAD_VALUE;
	return state->Lock(timeout);
}

BHandler* BMessenger::Target(BLooper** looper) const
{
	// A looper that is quitting is as good as gone: it may be deleted at any
	// moment, and its lock is no longer handed out.
	std::shared_ptr<BPrivate::LooperState> state = fState.lock();
	BLooper* target = state != nullptr && state->IsAccepting() ? state->Looper() : nullptr;
	if (looper != nullptr)
		*looper = target;
	return target != nullptr ? fHandler : nullptr;
}
