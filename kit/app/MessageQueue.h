#pragma once
// BMessageQueue: a first-in, first-out queue of messages that it owns, with
// a lock of its own for callers that look at it from several threads. Each
// call takes the lock for itself.
//
// A looper's queue (BLooper::MessageQueue) is the looper's own: what it
// finds are the messages waiting to be dispatched, a message it adds goes
// to the looper's preferred handler, and while it is locked the looper
// takes no message out, so that a message found stays there until it is
// unlocked (or the looper's own thread, which takes them, finds it).
#include <Locker.h>
#include <Message.h>
#include <SupportDefs.h>

#include <deque>

namespace BPrivate {
class LooperState;
}

class BMessageQueue {
public:
	BMessageQueue();
	virtual ~BMessageQueue();

	void AddMessage(BMessage* message);
	// Takes the message out without deleting it; the caller owns it then.
	void RemoveMessage(BMessage* message);
	// The oldest message, taken out; nullptr when there is none.
	BMessage* NextMessage();

	int32 CountMessages() const;
	bool IsEmpty() const;
	// The message at the index, or the index-th one with that code; it stays
	// in the queue.
	BMessage* FindMessage(int32 index) const;
	BMessage* FindMessage(uint32 what, int32 index = 0) const;

	bool Lock();
	void Unlock();
	bool IsLocked() const;

private:
	friend class BPrivate::LooperState;

	// The view of a looper's queue.
	explicit BMessageQueue(BPrivate::LooperState* looper);
	BMessageQueue(const BMessageQueue&) = delete;
	BMessageQueue& operator=(const BMessageQueue&) = delete;

	mutable BLocker fLocker;
	std::deque<BMessage*> fMessages;
	BPrivate::LooperState* fLooper = nullptr;
};
