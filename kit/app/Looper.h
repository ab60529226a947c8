#pragma once
// BLooper: a message loop on a thread of its own, with a FIFO queue and a
// recursive lock.
//
// Any thread may post; the looper's thread takes messages in the order they
// were posted and dispatches each with the looper locked, so handlers need no
// lock of their own. Another thread that wants the looper's objects takes the
// same lock (Lock, or BHandler::LockLooper); it nests on the thread that
// holds it. A looper is created locked by its creator and unlocked by Run.
//
// Quitting: B_QUIT_REQUESTED asks QuitRequested(); when it agrees, Quit()
// ends the loop, and the looper's thread deletes the looper. The lock itself
// outlives the looper, so a thread that was waiting for it when the looper
// went away is told so (Lock returns false) instead of touching freed memory.
#include <Handler.h>
#include <List.h>
#include <Message.h>
#include <MessageQueue.h>
#include <OS.h>
#include <SupportDefs.h>

#include <memory>
#include <vector>

class BMessage;
class BMessenger;

namespace BPrivate {
class LooperState;
}

enum {
	B_LOOPER_PORT_DEFAULT_CAPACITY = 200,
};

class BLooper : public BHandler {
public:
	BLooper(const char* name = nullptr, int32 priority = B_NORMAL_PRIORITY,
		int32 portCapacity = B_LOOPER_PORT_DEFAULT_CAPACITY);
	virtual ~BLooper();

	// Queue a copy of the message (or a new one with that code) for the
	// handler: without one, the looper itself; with a null handler, the
	// looper's preferred handler when the message arrives, or the looper
	// when it has none. Replies go to replyTo, by default the application.
	// Returns B_MISMATCHED_VALUES for a handler of another looper or of
	// none, and B_BAD_PORT_ID once the looper has quit.
	status_t PostMessage(uint32 command);
	status_t PostMessage(BMessage* message);
	status_t PostMessage(uint32 command, BHandler* handler, BHandler* replyTo = nullptr);
	status_t PostMessage(BMessage* message, BHandler* handler, BHandler* replyTo = nullptr);

	virtual void DispatchMessage(BMessage* message, BHandler* handler);
	virtual void MessageReceived(BMessage* message);
	BMessage* CurrentMessage() const;
	// Whether another message waits in the queue, behind the one being
	// handled.
	bool IsMessageWaiting() const;
	// The messages waiting to be dispatched (MessageQueue.h); the object
	// is the looper's.
	BMessageQueue* MessageQueue() const;
	// On the looper's thread: the message being handled becomes the
	// caller's, to delete when done (and to reply to later); the loop no
	// longer deletes it.
	BMessage* DetachCurrentMessage();

	void AddHandler(BHandler* handler);
	bool RemoveHandler(BHandler* handler);
	int32 CountHandlers() const;
	BHandler* HandlerAt(int32 index) const;
	int32 IndexOf(BHandler* handler) const;  // -1 for one not in this looper
	BHandler* PreferredHandler() const;
	void SetPreferredHandler(BHandler* handler);

	// Filters run on every message the looper takes, before those of the
	// message's handler (BHandler::AddFilter); owned by the looper as a
	// handler owns its own.
	virtual void AddCommonFilter(BMessageFilter* filter);
	virtual bool RemoveCommonFilter(BMessageFilter* filter);
	virtual void SetCommonFilterList(BList* filters);
	BList* CommonFilterList() const;

	// Starts the looper's thread and returns its id, giving up the calling
	// thread's construction lock if it still holds it. Only once.
	virtual thread_id Run();
	// On the looper's own thread (inside a dispatch): the loop stops after
	// this message and the thread deletes the looper. From another thread:
	// the looper quits, and Quit returns once its thread has deleted it; the
	// caller's hold on the lock, if any, ends with the looper. The looper's
	// thread must not be waiting for anything the caller holds. A looper
	// that never ran is deleted at once. Queued messages are dropped.
	virtual void Quit();
	virtual bool QuitRequested();

	// Lock fails (false, B_BAD_VALUE) once the looper is quitting or gone,
	// except on the looper's own thread while it quits.
	bool Lock();
	status_t LockWithTimeout(bigtime_t timeout);
	void Unlock();
	bool IsLocked() const;  // by the calling thread
	thread_id LockingThread() const;
	int32 CountLocks() const;
	thread_id Thread() const;

	static BLooper* LooperForThread(thread_id thread);

protected:
	// For BApplication: runs the loop on the calling thread until Quit.
	void _RunOnCallingThread();
	// Kit-internal shared state: the lock and queue outlive the looper.
	const std::shared_ptr<BPrivate::LooperState>& _State() const { return fState; }

private:
	friend class BMessenger;
	friend class BPrivate::LooperState;
	BLooper(const BLooper&) = delete;
	BLooper& operator=(const BLooper&) = delete;

	// The handler that a message for the target is dispatched to: the
	// target, unless a looper hands some of its own messages on (a window's
	// keys go to its focus view).
	virtual BHandler* _HandlerFor(BMessage* message, BHandler* target);
	// Runs the common filters, then those of the handler the message is
	// for; the handler it then goes to, or nullptr when a filter kept it
	// or sent it out of this looper.
	BHandler* _Filter(BMessage* message, BHandler* target);
	// A message with specifiers goes to the handler they name: each
	// handler's ResolveSpecifier is asked, from the target on, until one
	// returns itself. nullptr when one has answered the message or sent it
	// on.
	BHandler* _ResolveSpecifiers(BMessage* message, BHandler* target);

	std::shared_ptr<BPrivate::LooperState> fState;
	// Guarded by the looper's lock.
	std::vector<BHandler*> fHandlers;  // the looper itself first
	BHandler* fPreferred;
	BMessage* fCurrentMessage;
	BList* fCommonFilters;  // nullptr while there are none
};
