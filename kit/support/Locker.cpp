#include <Locker.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace BPrivate {

// Shared with the threads waiting for the lock, so that it outlives the
// locker for them.
struct LockerState {
	mutable std::mutex mutex;
	std::condition_variable released;  // the lock is free, or the locker gone
	thread_id owner = B_ERROR;
	int32 count = 0;
	int32 waiting = 0;
	bool gone = false;
};

}  // namespace BPrivate

using BPrivate::LockerState;

BLocker::BLocker()
	: BLocker(nullptr, true)
{
}

BLocker::BLocker(const char* name)
	: BLocker(name, true)
{
}

BLocker::BLocker(bool benaphoreStyle)
	: BLocker(nullptr, benaphoreStyle)
{
}

BLocker::BLocker(const char* /*name*/, bool /*benaphoreStyle*/)
	: fState(std::make_shared<LockerState>())
{
}

BLocker::~BLocker()
{
	std::lock_guard<std::mutex> lock(fState->mutex);
	fState->gone = true;
	fState->released.notify_all();
}

bool BLocker::Lock()
{
	return LockWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

status_t BLocker::LockWithTimeout(bigtime_t timeout)
{
	const thread_id me = find_thread(nullptr);
	// Our own reference: the locker may be deleted while this thread waits.
	const std::shared_ptr<LockerState> state = fState;
	std::unique_lock<std::mutex> lock(state->mutex);
	if (state->owner == me) {
		state->count++;
		return B_OK;
	}
	auto ready = [&] { return state->owner == B_ERROR || state->gone; };
	state->waiting++;
	// Timeouts beyond a few centuries would overflow the clock: they are
	// infinite for every purpose.
	constexpr bigtime_t kForever = bigtime_t(1) << 62;
	bool got;
	if (timeout >= kForever) {
		state->released.wait(lock, ready);
		got = true;
	} else {
		got = state->released.wait_for(
			lock, std::chrono::microseconds(timeout < 0 ? 0 : timeout), ready);
	}
	state->waiting--;
	if (!got)
		return B_TIMED_OUT;
	if (state->gone)
		return B_BAD_VALUE;
	state->owner = me;
	state->count = 1;
	return B_OK;
}

void BLocker::Unlock()
{
	const thread_id me = find_thread(nullptr);
	std::lock_guard<std::mutex> lock(fState->mutex);
	if (fState->owner != me)
		return;
	if (--fState->count == 0) {
		fState->owner = B_ERROR;
		fState->released.notify_one();
	}
}

thread_id BLocker::LockingThread() const
{
	std::lock_guard<std::mutex> lock(fState->mutex);
	return fState->owner;
}

bool BLocker::IsLocked() const
{
	const thread_id me = find_thread(nullptr);
	std::lock_guard<std::mutex> lock(fState->mutex);
	return fState->owner == me;
}

int32 BLocker::CountLocks() const
{
	std::lock_guard<std::mutex> lock(fState->mutex);
	return fState->count;
}

int32 BLocker::CountLockRequests() const
{
	std::lock_guard<std::mutex> lock(fState->mutex);
	return fState->waiting + (fState->owner != B_ERROR ? 1 : 0);
}
