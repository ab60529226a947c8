#pragma once
// LooperState: the part of a looper that outlives it. It holds the message
// queue, the looper's recursive lock (owner thread and nesting count) and the
// looper's life cycle, all under one mutex, so that a messenger, a thread
// waiting for the lock or a thread waiting for the looper to finish can ask
// after the looper has been deleted and be told that it is gone.
//
// Life cycle: alive (the object exists) -> quitting (Quit was asked for: no
// more messages are taken, and only the looper's own thread may still lock
// it) -> gone (the destructor ran) -> finished (its thread is done with it).
// A looper that never ran is finished as soon as it is gone.
#include <SupportDefs.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class BHandler;
class BLooper;
class BMessage;
class BMessageQueue;

namespace BPrivate {

class LooperState {
public:
	explicit LooperState(BLooper* looper);
	~LooperState();

	static std::shared_ptr<LooperState> Of(const BLooper* looper);

	// A number that names the looper for as long as the program runs,
	// never given to another one, and the state it names (none once the
	// state is gone): how a flattened messenger names its looper.
	static uint64 IdOf(const std::shared_ptr<LooperState>& state);
	static std::weak_ptr<LooperState> FromId(uint64 id);

	// The lock. Lock fails (B_BAD_VALUE) once the looper is gone, or is
	// quitting and the caller is not its thread; a waiting caller is woken
	// and told so.
	status_t Lock(bigtime_t timeout);
	void Unlock();
	bool IsLockedByCaller() const;
	thread_id LockingThread() const;
	int32 CountLocks() const;

	// The queue, which owns what is in it. Post takes the message; without
	// a target it goes to the looper's preferred handler at the time it is
	// dispatched. It fails (B_NOT_ALLOWED) once the looper is quitting. The
	// caller must hold a reference to the state for the call: the loop may
	// finish, and the looper go, before the call returns. A message is
	// deleted once it is dispatched, or dropped, and never with the state's
	// mutex held.
	status_t Post(std::unique_ptr<BMessage> message, BHandler* target, bool preferred);

	// The queue as BLooper::MessageQueue shows it (MessageQueue.h), made
	// when first asked for; it lives as long as the state.
	BMessageQueue* QueueView();
	// Its calls: a message added goes to the preferred handler; one
	// removed or taken next is the caller's.
	void QueueAdd(BMessage* message);
	void QueueRemove(BMessage* message);
	BMessage* QueueNext();
	int32 QueueCount() const;
	BMessage* QueueFind(int32 index) const;
	BMessage* QueueFind(uint32 what, int32 index) const;
	// While the caller holds the queue, the loop takes no message out.
	bool LockQueue();
	void UnlockQueue();
	bool IsQueueLockedByCaller() const;

	// Alive and not quitting: messages are still taken.
	bool IsAccepting() const;
	// Whether a message waits in the queue.
	bool HasQueued() const;
	// The looper, or nullptr once it is gone.
	BLooper* Looper() const;
	bool IsStarted() const;
	thread_id Thread() const;

	// Runs the loop on the calling thread until the looper quits. With
	// deleteLooper, the thread then deletes the looper (BLooper::Run);
	// without it the looper survives the loop (BApplication).
	void RunLoop(bool deleteLooper);
	// On the loop's thread, while it dispatches: waits for the next message
	// and dispatches it inside the one being handled, for a call that must
	// wait for the looper's own input (a pop-up menu's Go). Returns false,
	// dispatching nothing, once the looper is quitting or gone.
	bool DispatchNested();
	// On the loop's thread, while it dispatches: the loop no longer owns
	// the message (BLooper::DetachCurrentMessage).
	void DetachDispatched(BMessage* message);
	// Marks the looper started on the given thread, which must then call
	// RunLoop.
	void Start(thread_id thread);

	// Asks the loop to stop after the message being dispatched.
	void RequestQuit();
	// From another thread: asks the loop to stop, gives up the caller's hold
	// on the lock so that the loop can finish, and waits until it has.
	void QuitAndWait();
	// Waits until the looper has quit and its thread is done with it.
	void WaitUntilFinished();
	// Called by the looper's destructor.
	void MarkGone();

	static BLooper* LooperForThread(thread_id thread);

private:
	struct Entry {
		std::unique_ptr<BMessage> message;
		BHandler* target = nullptr;
		bool preferred = false;
	};

	status_t _Enqueue(Entry&& entry);
	// Takes the queue's hold for the loop, which holds the mutex: at once
	// when nobody else has it, else after letting go of the mutex while it
	// waits.
	void _HoldQueue(std::unique_lock<std::mutex>& lock);
	void _ReleaseQueue();
	// Takes one level of the lock for the loop's own thread, which may lock
	// while the looper is quitting. Returns false when the looper is gone.
	bool _AcquireForLoop(std::unique_lock<std::mutex>& lock, thread_id me);
	void _ReleaseForLoop(thread_id me);
	// Empties the queue; the caller disposes of the entries after it has
	// let go of the mutex.
	std::deque<Entry> _TakeQueue();
	void _Dispatch(BLooper* looper, Entry& entry);

	const uint64 fId;
	// The loop thread's own: the entry being dispatched.
	Entry* fDispatching = nullptr;

	mutable std::mutex fMutex;
	std::condition_variable fLockChanged;   // lock released, quitting, gone
	std::condition_variable fQueueChanged;  // message posted, quitting, gone
	std::condition_variable fFinishedChanged;

	BLooper* fLooper;
	std::deque<Entry> fQueue;

	// The queue's hold (LockQueue), taken before the mutex, never after.
	std::recursive_mutex fQueueHold;
	std::atomic<std::thread::id> fQueueHolder{};
	int32 fQueueHolds = 0;  // the holder's nesting
	std::once_flag fViewMade;
	std::unique_ptr<BMessageQueue> fView;
	thread_id fOwner;
	int32 fCount;
	thread_id fThread;
	bool fStarted;
	bool fQuitting;
	bool fAlive;
	bool fFinished;
};

}  // namespace BPrivate
