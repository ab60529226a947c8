#pragma once
// BHandler: an object that messages can be addressed to. It belongs to at
// most one looper at a time.
#include <Message.h>
#include <SupportDefs.h>

#include <atomic>
#include <memory>
#include <string>

class BLooper;
class BMessage;

namespace BPrivate {
class LooperState;
}

class BHandler {
public:
	BHandler(const char* name = nullptr);
	virtual ~BHandler();

	// The default passes the message to the next handler, if there is one,
	// and otherwise drops it.
	virtual void MessageReceived(BMessage* message);

	BLooper* Looper() const;
	void SetName(const char* name);
	const char* Name() const;  // nullptr when it has none
	BHandler* NextHandler() const;
	void SetNextHandler(BHandler* handler);

	// Lock the looper this handler belongs to. They fail, and change
	// nothing, when the handler has no looper or the looper is quitting.
	bool LockLooper();
	status_t LockLooperWithTimeout(bigtime_t timeout);
	void UnlockLooper();

private:
	friend class BLooper;
	BHandler(const BHandler&) = delete;
	BHandler& operator=(const BHandler&) = delete;

	// Links the handler to a looper (or to none), under the link lock.
	void _SetLooper(BLooper* looper, const std::shared_ptr<BPrivate::LooperState>& state);

	std::string fName;
	bool fHasName;
	// Another thread may ask for the looper (LockLooper) while the looper's
	// thread adds or removes the handler, or deletes itself: the looper is
	// read atomically, and its state (which outlives it) is kept beside it,
	// guarded by a lock of the handler module.
	std::atomic<BLooper*> fLooper;
	std::weak_ptr<BPrivate::LooperState> fLooperState;
	BHandler* fNextHandler;
};
