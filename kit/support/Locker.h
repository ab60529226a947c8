#pragma once
// BLocker: a lock that nests. The thread that holds it may lock it again;
// it is free once that thread has unlocked it as often as it locked it. A
// thread that did not lock it cannot unlock it.
//
// Deleting a locker while threads wait for it wakes them: their Lock
// returns false (LockWithTimeout B_BAD_VALUE) instead of touching the
// deleted object.
#include <OS.h>
#include <SupportDefs.h>

#include <memory>

namespace BPrivate {
struct LockerState;
}

class BLocker {
public:
	// The name and the style are accepted and make no difference: every
	// lock here costs no system call when nobody waits, as a benaphore.
	BLocker();
	BLocker(const char* name);
	BLocker(bool benaphoreStyle);
	BLocker(const char* name, bool benaphoreStyle);
	virtual ~BLocker();

	bool Lock();
	// B_OK, B_TIMED_OUT, or B_BAD_VALUE when the locker went away meanwhile.
	status_t LockWithTimeout(bigtime_t timeout);
	void Unlock();

	thread_id LockingThread() const;  // B_ERROR when nobody holds it
	bool IsLocked() const;            // by the calling thread
	int32 CountLocks() const;         // how deep the holder has nested
	// The threads that hold or wait for the lock.
	int32 CountLockRequests() const;

private:
	BLocker(const BLocker&) = delete;
	BLocker& operator=(const BLocker&) = delete;

	std::shared_ptr<BPrivate::LockerState> fState;
};
