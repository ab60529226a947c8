/*
 * Pairs an owned message with a messenger that holds the target. Invoke picks the message, checks
 * the target and sends a copy.
 */
#include <Invoker.h>

#include <Handler.h>
#include <Looper.h>
#include <Message.h>

BInvoker::BInvoker() = default;

BInvoker::BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper)
	: fMessage(message)
{
	// A virtual call in a constructor runs this class's version. Its status is dropped: a bad
	// target leaves the invoker with none.
	SetTarget(handler, looper);
}

BInvoker::~BInvoker() = default;

status_t BInvoker::SetMessage(BMessage* message)
{
	// Resetting to the pointer already held would delete the message and keep its address.
	if (message != fMessage.get())
		fMessage.reset(message);
	return B_OK;
}

BMessage* BInvoker::Message() const
{
	return fMessage.get();
}

uint32 BInvoker::Command() const
{
	return fMessage != nullptr ? fMessage->what : 0;
}

status_t BInvoker::SetTarget(const BHandler* handler, const BLooper* looper)
{
	if (handler == nullptr && looper == nullptr) {
		fMessenger = BMessenger();
		return B_OK;
	}
	status_t result = B_OK;
	BMessenger messenger(handler, looper, &result);
	if (result != B_OK) {
		// A failed change clears the old target instead of keeping it.
		fMessenger = BMessenger();
		return result;
	}
	fMessenger = messenger;
	return B_OK;
}

status_t BInvoker::SetTarget(BMessenger messenger)
{
	fMessenger = messenger;
	return B_OK;
}

BHandler* BInvoker::Target(BLooper** looper) const
{
	BLooper* dummy = nullptr;
	return fMessenger.Target(looper != nullptr ? looper : &dummy);
}

BMessenger BInvoker::Messenger() const
{
	return fMessenger;
}

bool BInvoker::IsTargetLocal() const
{
	return fMessenger.IsValid();
}

status_t BInvoker::Invoke(BMessage* message)
{
	if (message == nullptr)
		message = fMessage.get();
	// Neither an argument nor a message of its own: nothing to send.
	if (message == nullptr)
		return B_BAD_VALUE;
	if (!fMessenger.IsValid())
		return B_BAD_HANDLER;
	BMessage copy(*message);
	return fMessenger.SendMessage(&copy);
}
