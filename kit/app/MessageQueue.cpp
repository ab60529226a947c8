/*
 * Serves two kinds of queue through one class. With fLooper set, the operations go to the
 * LooperState and fMessages and fLocker stay out of use; without it, messages wait in fMessages
 * under fLocker.
 */
#include <MessageQueue.h>

#include <Autolock.h>

#include "LooperState.h"

#include <algorithm>

BMessageQueue::BMessageQueue()
	: fLocker("message queue")
{
}

BMessageQueue::BMessageQueue(BPrivate::LooperState* looper)
	: fLocker("looper queue"),
	  fLooper(looper)
{
}

// Deletes only what is still queued. Messages taken out by NextMessage or RemoveMessage belong to
// the caller.
BMessageQueue::~BMessageQueue()
{
	for (BMessage* message : fMessages)
		delete message;
}

void BMessageQueue::AddMessage(BMessage* message)
{
	if (fLooper != nullptr) {
		fLooper->QueueAdd(message);
		return;
	}
	if (message == nullptr)
		return;
	BAutolock lock(fLocker);
	fMessages.push_back(message);
}

void BMessageQueue::RemoveMessage(BMessage* message)
{
	if (fLooper != nullptr) {
		fLooper->QueueRemove(message);
		return;
	}
	BAutolock lock(fLocker);
	auto it = std::find(fMessages.begin(), fMessages.end(), message);
	// A message that is not in the queue is ignored.
	if (it != fMessages.end())
		fMessages.erase(it);
}

BMessage* BMessageQueue::NextMessage()
{
	if (fLooper != nullptr)
		return fLooper->QueueNext();
	BAutolock lock(fLocker);
	if (fMessages.empty())
		return nullptr;
	BMessage* message = fMessages.front();
	fMessages.pop_front();
	return message;
}

int32 BMessageQueue::CountMessages() const
{
	if (fLooper != nullptr)
		return fLooper->QueueCount();
	BAutolock lock(fLocker);
	return int32(fMessages.size());
}

bool BMessageQueue::IsEmpty() const
{
	return CountMessages() == 0;
}

BMessage* BMessageQueue::FindMessage(int32 index) const
{
	if (fLooper != nullptr)
		return fLooper->QueueFind(index);
	BAutolock lock(fLocker);
	// The index is tested before the cast to size_t, so a negative one gives nullptr.
	return index >= 0 && index < int32(fMessages.size()) ? fMessages[size_t(index)] : nullptr;
}

BMessage* BMessageQueue::FindMessage(uint32 what, int32 index) const
{
	if (fLooper != nullptr)
		return fLooper->QueueFind(what, index);
	BAutolock lock(fLocker);
	for (BMessage* message : fMessages) {
		// The index drops only on a matching code: with index 1 the first match lowers it to 0 and
		// the second is returned. A negative index never finds anything.
		if (message->what == what && index-- == 0)
			return message;
	}
	return nullptr;
}

bool BMessageQueue::Lock()
{
	if (fLooper != nullptr)
		return fLooper->LockQueue();
	return fLocker.Lock();
}

void BMessageQueue::Unlock()
{
	if (fLooper != nullptr) {
		fLooper->UnlockQueue();
		return;
	}
	fLocker.Unlock();
}

bool BMessageQueue::IsLocked() const
{
	if (fLooper != nullptr)
		return fLooper->IsQueueLockedByCaller();
	return fLocker.IsLocked();
}
