#pragma once
// BAutolock: locks a locker or a looper for as long as it exists, and
// unlocks it when it goes, if the lock was taken. It lives with the loopers
// because it locks them too.
#include <Locker.h>
#include <Looper.h>

class BAutolock {
public:
	BAutolock(BLooper* looper)
		: fLooper(looper),
		  fLocker(nullptr),
		  fLocked(looper != nullptr && looper->Lock())
	{
	}

	BAutolock(BLocker* locker)
		: fLooper(nullptr),
		  fLocker(locker),
		  fLocked(locker != nullptr && locker->Lock())
	{
	}

	BAutolock(BLocker& locker)
		: BAutolock(&locker)
	{
	}

	~BAutolock()
	{
		if (!fLocked)
			return;
		if (fLocker != nullptr)
			fLocker->Unlock();
		else
			fLooper->Unlock();
	}

	bool IsLocked() { return fLocked; }

private:
	BAutolock(const BAutolock&) = delete;
	BAutolock& operator=(const BAutolock&) = delete;

	BLooper* fLooper;
	BLocker* fLocker;
	bool fLocked;
};
