#pragma once
// BInvoker: a message and the address it is sent to when something is
// invoked. The invoker owns its message.
#include <Messenger.h>
#include <SupportDefs.h>

#include <memory>

class BHandler;
class BLooper;
class BMessage;

class BInvoker {
public:
	BInvoker();
	BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper = nullptr);
	virtual ~BInvoker();

	// Takes the message over, deleting the one held before.
	virtual status_t SetMessage(BMessage* message);
	BMessage* Message() const;
	uint32 Command() const;

	// A handler that belongs to a looper, or a looper alone (its preferred
	// handler), or neither (no target).
	virtual status_t SetTarget(const BHandler* handler, const BLooper* looper = nullptr);
	virtual status_t SetTarget(BMessenger messenger);
	BHandler* Target(BLooper** looper = nullptr) const;
	BMessenger Messenger() const;
	bool IsTargetLocal() const;

	// Sends a copy of the message given, or of the invoker's own, to the
	// target.
	virtual status_t Invoke(BMessage* message = nullptr);

private:
	BInvoker(const BInvoker&) = delete;
	BInvoker& operator=(const BInvoker&) = delete;

	std::unique_ptr<BMessage> fMessage;
	BMessenger fMessenger;
};
