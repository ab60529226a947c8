#pragma once
// BMessenger: a safe address of a handler in a looper. It stays valid to
// hold after the looper has gone; then it is no longer IsValid, sending
// fails and LockTarget returns false.
#include <SupportDefs.h>

#include <memory>

class BHandler;
class BLooper;
class BMessage;

namespace BPrivate {
class LooperState;
}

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
	status_t SendMessage(uint32 command, BHandler* replyTo = nullptr) const;
	status_t SendMessage(BMessage* message, BHandler* replyTo = nullptr) const;

	// Locks the target's looper if it still exists; the caller then uses it
	// and unlocks it (BLooper::Unlock).
	bool LockTarget() const;
	status_t LockTargetWithTimeout(bigtime_t timeout) const;
	BHandler* Target(BLooper** looper) const;

private:
	std::weak_ptr<BPrivate::LooperState> fState;
	BHandler* fHandler;  // nullptr: the looper's preferred handler
};
