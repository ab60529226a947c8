#include "LooperState.h"

#include "SignalStack.h"

#include <AppDefs.h>
#include <Looper.h>
#include <Message.h>
#include <MessageQueue.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>

using namespace BPrivate;

namespace {

// Which looper runs on which thread. Leaked on purpose: looper threads may
// still be running while static objects are destroyed at exit.
std::mutex& sRegistryMutex = *new std::mutex;
std::map<thread_id, BLooper*>& sRegistry = *new std::map<thread_id, BLooper*>;

// The states that have been named by their ids, for flattened messengers.
std::mutex& sIdsMutex = *new std::mutex;
std::map<uint64, std::weak_ptr<LooperState>>& sIds
	= *new std::map<uint64, std::weak_ptr<LooperState>>;
std::atomic<uint64> sNextId{1};

void Register(thread_id thread, BLooper* looper)
{
	std::lock_guard<std::mutex> lock(sRegistryMutex);
	sRegistry[thread] = looper;
}

void Unregister(thread_id thread)
{
	std::lock_guard<std::mutex> lock(sRegistryMutex);
	sRegistry.erase(thread);
}

}  // namespace

LooperState::LooperState(BLooper* looper)
	: fId(sNextId.fetch_add(1, std::memory_order_relaxed)),
	  fLooper(looper),
	  fOwner(find_thread(nullptr)),
	  fCount(1),
	  fThread(B_ERROR),
	  fStarted(false),
	  fQuitting(false),
	  fAlive(true),
	  fFinished(false)
{
	// A looper is born locked by the thread that creates it.
}

LooperState::~LooperState()
{
	fView.reset();
	std::lock_guard<std::mutex> lock(sIdsMutex);
	sIds.erase(fId);
}

std::shared_ptr<LooperState> LooperState::Of(const BLooper* looper)
{
	return looper != nullptr ? looper->fState : nullptr;
}

uint64 LooperState::IdOf(const std::shared_ptr<LooperState>& state)
{
	std::lock_guard<std::mutex> lock(sIdsMutex);
	sIds.try_emplace(state->fId, state);
	return state->fId;
}

std::weak_ptr<LooperState> LooperState::FromId(uint64 id)
{
	std::lock_guard<std::mutex> lock(sIdsMutex);
	auto it = sIds.find(id);
	return it != sIds.end() ? it->second : std::weak_ptr<LooperState>();
}

BLooper* LooperState::LooperForThread(thread_id thread)
{
	std::lock_guard<std::mutex> lock(sRegistryMutex);
	auto it = sRegistry.find(thread);
	return it != sRegistry.end() ? it->second : nullptr;
}

// The lock -------------------------------------------------------------------

status_t LooperState::Lock(bigtime_t timeout)
{
	thread_id me = find_thread(nullptr);
	std::unique_lock<std::mutex> lock(fMutex);
	if (fAlive && fOwner == me) {
		fCount++;
		return B_OK;
	}
	auto refused = [&] { return !fAlive || (fQuitting && me != fThread); };
	auto ready = [&] { return fOwner < 0 || refused(); };
	if (refused())
		return B_BAD_VALUE;

	// Timeouts beyond a few centuries would overflow the clock: they are
	// infinite for every purpose.
	constexpr bigtime_t kForever = bigtime_t(1) << 62;
	if (timeout >= kForever) {
		fLockChanged.wait(lock, ready);
	} else {
		auto deadline = std::chrono::steady_clock::now()
			+ std::chrono::microseconds(std::max<bigtime_t>(timeout, 0));
		if (!fLockChanged.wait_until(lock, deadline, ready))
			return B_TIMED_OUT;
	}
	if (refused())
		return B_BAD_VALUE;
	fOwner = me;
	fCount = 1;
	return B_OK;
}

void LooperState::Unlock()
{
	thread_id me = find_thread(nullptr);
	std::lock_guard<std::mutex> lock(fMutex);
	if (fOwner != me || fCount <= 0)
		return;
	if (--fCount == 0) {
		fOwner = B_ERROR;
		fLockChanged.notify_all();
	}
}

bool LooperState::IsLockedByCaller() const
{
	thread_id me = find_thread(nullptr);
	std::lock_guard<std::mutex> lock(fMutex);
	return fOwner == me;
}

thread_id LooperState::LockingThread() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return fOwner;
}

int32 LooperState::CountLocks() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return fCount;
}

bool LooperState::_AcquireForLoop(std::unique_lock<std::mutex>& lock, thread_id me)
{
	fLockChanged.wait(lock, [&] { return fOwner < 0 || fOwner == me || !fAlive; });
	if (!fAlive)
		return false;
	if (fOwner == me) {
		fCount++;
	} else {
		fOwner = me;
		fCount = 1;
	}
	return true;
}

void LooperState::_ReleaseForLoop(thread_id me)
{
	// A handler that unlocked more often than it locked must not make the
	// count go negative.
	if (fOwner != me || fCount <= 0)
		return;
	if (--fCount == 0) {
		fOwner = B_ERROR;
		fLockChanged.notify_all();
	}
}

// The queue ------------------------------------------------------------------

status_t LooperState::Post(std::unique_ptr<BMessage> message, BHandler* target, bool preferred)
{
	Entry entry;
	entry.message = std::move(message);
	entry.target = target;
	entry.preferred = preferred;
	return _Enqueue(std::move(entry));
}

status_t LooperState::_Enqueue(Entry&& entry)
{
	bool accepted = false;
	{
		std::lock_guard<std::mutex> lock(fMutex);
		if (fAlive && !fQuitting) {
			fQueue.push_back(std::move(entry));
			accepted = true;
		}
	}
	if (accepted) {
		// Woken with the mutex already free, the loop's thread need not
		// go back to sleep waiting for it.
		fQueueChanged.notify_one();
		return B_OK;
	}
	// Refused: the message goes with the caller's entry, once the mutex
	// is free. The platform's loopers have a port, which is gone now.
	return B_BAD_PORT_ID;
}

void LooperState::_HoldQueue(std::unique_lock<std::mutex>& lock)
{
	if (fQueueHold.try_lock())
		return;
	lock.unlock();
	fQueueHold.lock();
	lock.lock();
}

void LooperState::_ReleaseQueue()
{
	fQueueHold.unlock();
}

BMessageQueue* LooperState::QueueView()
{
	std::call_once(fViewMade, [this] { fView.reset(new BMessageQueue(this)); });
	return fView.get();
}

void LooperState::QueueAdd(BMessage* message)
{
	if (message != nullptr)
		Post(std::unique_ptr<BMessage>(message), nullptr, true);
}

void LooperState::QueueRemove(BMessage* message)
{
	std::lock_guard<std::mutex> lock(fMutex);
	for (auto it = fQueue.begin(); it != fQueue.end(); ++it) {
		if (it->message.get() == message) {
			it->message.release();
			fQueue.erase(it);
			return;
		}
	}
}

BMessage* LooperState::QueueNext()
{
	std::lock_guard<std::mutex> lock(fMutex);
	if (fQueue.empty())
		return nullptr;
	BMessage* message = fQueue.front().message.release();
	fQueue.pop_front();
	return message;
}

int32 LooperState::QueueCount() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return int32(fQueue.size());
}

BMessage* LooperState::QueueFind(int32 index) const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return index >= 0 && size_t(index) < fQueue.size() ? fQueue[size_t(index)].message.get()
													   : nullptr;
}

BMessage* LooperState::QueueFind(uint32 what, int32 index) const
{
	std::lock_guard<std::mutex> lock(fMutex);
	for (const Entry& entry : fQueue) {
		if (entry.message->what == what && index-- == 0)
			return entry.message.get();
	}
	return nullptr;
}

bool LooperState::LockQueue()
{
	fQueueHold.lock();
	fQueueHolder = std::this_thread::get_id();
	fQueueHolds++;
	return true;
}

void LooperState::UnlockQueue()
{
	if (!IsQueueLockedByCaller())
		return;
	if (--fQueueHolds == 0)
		fQueueHolder = std::thread::id();
	fQueueHold.unlock();
}

bool LooperState::IsQueueLockedByCaller() const
{
	return fQueueHolder.load() == std::this_thread::get_id();
}

std::deque<LooperState::Entry> LooperState::_TakeQueue()
{
	std::deque<Entry> entries;
	entries.swap(fQueue);
	return entries;
}

bool LooperState::IsAccepting() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return fAlive && !fQuitting;
}

bool LooperState::HasQueued() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return !fQueue.empty();
}

BLooper* LooperState::Looper() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return fAlive ? fLooper : nullptr;
}

bool LooperState::IsStarted() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return fStarted;
}

thread_id LooperState::Thread() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return fThread;
}

// The loop -------------------------------------------------------------------

void LooperState::Start(thread_id thread)
{
	BLooper* looper;
	{
		std::lock_guard<std::mutex> lock(fMutex);
		fStarted = true;
		fThread = thread;
		looper = fLooper;
	}
	// Registered before the thread starts, so that the id Run returns
	// names the looper at once.
	Register(thread, looper);
}

void LooperState::RunLoop(bool deleteLooper)
{
	SignalStack::ProvideForThisThread();
	thread_id me = find_thread(nullptr);
	std::unique_lock<std::mutex> lock(fMutex);
	fStarted = true;
	fThread = me;
	BLooper* looper = fLooper;
	bool held = false;
	if (fAlive) {
		lock.unlock();
		Register(me, looper);
		lock.lock();
	}

	while (fAlive && !fQuitting) {
		fQueueChanged.wait(lock, [&] { return fQuitting || !fAlive || !fQueue.empty(); });
		if (fQuitting || !fAlive)
			break;
		_HoldQueue(lock);
		if (fQueue.empty()) {
			// Taken out through the queue's view while the loop waited.
			_ReleaseQueue();
			continue;
		}
		Entry entry = std::move(fQueue.front());
		fQueue.pop_front();
		_ReleaseQueue();

		if (!_AcquireForLoop(lock, me)) {
			lock.unlock();
			entry.message.reset();
			lock.lock();
			break;
		}
		held = true;
		if (fQuitting) {
			// Quit while this thread waited for the lock: the message is
			// dropped with the rest of the queue.
			lock.unlock();
			entry.message.reset();
			lock.lock();
			break;
		}
		lock.unlock();
		_Dispatch(looper, entry);
		lock.lock();
		if (fQuitting)
			break;  // keep the lock: nobody else may take it from now on
		_ReleaseForLoop(me);
		held = false;
	}

	std::deque<Entry> dropped = _TakeQueue();
	bool alive = fAlive;
	// The looper is deleted with its lock held, as if by a handler; one that
	// survives its loop needs no lock any more.
	if (alive && deleteLooper && !held)
		held = _AcquireForLoop(lock, me);
	lock.unlock();
	dropped.clear();
	Unregister(me);

	if (alive && deleteLooper) {
		// The destructor runs here, on the looper's thread, with the lock
		// held; it marks the state gone.
		delete looper;
		lock.lock();
	} else {
		lock.lock();
		if (held)
			_ReleaseForLoop(me);
	}
	fFinished = true;
	fFinishedChanged.notify_all();
}

bool LooperState::DispatchNested()
{
	std::unique_lock<std::mutex> lock(fMutex);
	for (;;) {
		fQueueChanged.wait(lock, [&] { return fQuitting || !fAlive || !fQueue.empty(); });
		if (fQuitting || !fAlive)
			return false;
		_HoldQueue(lock);
		if (!fQueue.empty())
			break;
		_ReleaseQueue();
	}
	Entry entry = std::move(fQueue.front());
	fQueue.pop_front();
	_ReleaseQueue();
	BLooper* looper = fLooper;
	lock.unlock();
	// The thread holds the looper's lock already: it is inside a dispatch.
	Entry* outer = fDispatching;
	_Dispatch(looper, entry);
	fDispatching = outer;
	return true;
}

void LooperState::_Dispatch(BLooper* looper, Entry& entry)
{
	// The loop holds the looper's lock here, which guards the handler list.
	BHandler* target = nullptr;
	if (entry.preferred) {
		// A quit request is the looper's own, whoever its preferred handler
		// is: a "Quit" menu item with no target quits the window.
		const bool own = entry.message->what == B_QUIT_REQUESTED;
		target = looper->fPreferred != nullptr && !own ? looper->fPreferred : looper;
	} else if (entry.target == looper
		|| std::find(looper->fHandlers.begin(), looper->fHandlers.end(), entry.target)
			!= looper->fHandlers.end()) {
		target = entry.target;
	}
	// A handler removed since the message was posted gets nothing, nor one
	// the filters keep the message from.
	if (target != nullptr) {
		BMessage* message = entry.message.get();
		message->fDelivered = true;
		BMessage* previous = looper->fCurrentMessage;
		looper->fCurrentMessage = message;
		fDispatching = &entry;
		target = looper->_Filter(message, target);
		if (target != nullptr)
			looper->DispatchMessage(message, target);
		fDispatching = nullptr;
		looper->fCurrentMessage = previous;
	}
	// A message dropped here, or handled without a reply, answers a sender
	// that waits with B_NO_REPLY as it goes.
	entry.message.reset();
}

void LooperState::DetachDispatched(BMessage* message)
{
	if (fDispatching != nullptr && fDispatching->message.get() == message)
		fDispatching->message.release();
}

void LooperState::RequestQuit()
{
	std::lock_guard<std::mutex> lock(fMutex);
	fQuitting = true;
	fQueueChanged.notify_all();
	fLockChanged.notify_all();
}

void LooperState::QuitAndWait()
{
	thread_id me = find_thread(nullptr);
	std::unique_lock<std::mutex> lock(fMutex);
	if (fOwner == me) {
		// The caller's hold on the lock ends with the looper.
		fOwner = B_ERROR;
		fCount = 0;
	}
	fQuitting = true;
	fQueueChanged.notify_all();
	fLockChanged.notify_all();
	fFinishedChanged.wait(lock, [&] { return fFinished; });
}

void LooperState::WaitUntilFinished()
{
	std::unique_lock<std::mutex> lock(fMutex);
	fFinishedChanged.wait(lock, [&] { return fFinished; });
}

void LooperState::MarkGone()
{
	std::deque<Entry> dropped;
	{
		std::lock_guard<std::mutex> lock(fMutex);
		fAlive = false;
		fQuitting = true;
		fLooper = nullptr;
		fOwner = B_ERROR;
		fCount = 0;
		dropped = _TakeQueue();
		// A looper whose loop never ran has no thread to finish.
		if (!fStarted)
			fFinished = true;
		fLockChanged.notify_all();
		fQueueChanged.notify_all();
		fFinishedChanged.notify_all();
	}
	dropped.clear();
}
