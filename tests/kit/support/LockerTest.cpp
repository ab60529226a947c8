// BLocker and BAutolock: a lock that nests on its holder, excludes everyone
// else, and lets its waiters go when it is deleted.
#include <Autolock.h>
#include <Locker.h>
#include <Looper.h>
#include <OS.h>

#include "LooperTestSupport.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

using namespace looper_test;

namespace {

// Waits until the locker has that many requests (holder and waiters):
// nothing else tells a test that another thread has begun to wait.
void WaitForRequests(const BLocker& locker, int32 requests)
{
	while (locker.CountLockRequests() != requests)
		snooze(1000);
}

}  // namespace

TEST(LockerTest, TheHolderNestsAndEveryoneElseWaitsUntilItHasUnlockedAsOften)
{
	Watchdog dog(std::chrono::seconds(20), "nested locker");
	BLocker locker("nesting");
	const thread_id me = find_thread(nullptr);
	EXPECT_EQ(locker.LockingThread(), B_ERROR);
	EXPECT_EQ(locker.CountLockRequests(), 0);

	ASSERT_TRUE(locker.Lock());
	ASSERT_TRUE(locker.Lock());
	ASSERT_EQ(locker.LockWithTimeout(0), B_OK);
	EXPECT_EQ(locker.CountLocks(), 3);
	EXPECT_EQ(locker.LockingThread(), me);
	EXPECT_TRUE(locker.IsLocked());
	EXPECT_EQ(locker.CountLockRequests(), 1);

	// Another thread neither gets it nor can unlock it.
	status_t elsewhere = B_OK;
	bool lockedThere = true;
	std::thread([&] {
		elsewhere = locker.LockWithTimeout(kBriefMicros);
		lockedThere = locker.IsLocked();
		locker.Unlock();
	}).join();
	EXPECT_EQ(elsewhere, B_TIMED_OUT);
	EXPECT_FALSE(lockedThere);
	EXPECT_EQ(locker.CountLocks(), 3);

	// A waiter gets it only after the last of the three unlocks.
	std::atomic<thread_id> gotIt{B_ERROR};
	Signal release;
	std::thread waiter([&] {
		if (locker.Lock()) {
			gotIt = find_thread(nullptr);
			release.Wait();
			locker.Unlock();
		}
	});
	WaitForRequests(locker, 2);
	locker.Unlock();
	locker.Unlock();
	EXPECT_EQ(locker.LockingThread(), me);
	EXPECT_EQ(gotIt.load(), B_ERROR);
	locker.Unlock();
	WaitForRequests(locker, 1);
	EXPECT_FALSE(locker.IsLocked());
	EXPECT_NE(locker.LockingThread(), me);
	release.Set();
	waiter.join();
	EXPECT_NE(gotIt.load(), B_ERROR);
	EXPECT_EQ(locker.LockingThread(), B_ERROR);
	EXPECT_EQ(locker.CountLocks(), 0);
	// An unlock too many changes nothing.
	locker.Unlock();
	EXPECT_TRUE(locker.Lock());
	EXPECT_EQ(locker.CountLocks(), 1);
	locker.Unlock();
}

TEST(LockerTest, DeletingALockerLetsItsWaitersGoEmptyHanded)
{
	Watchdog dog(std::chrono::seconds(20), "deleted locker");
	for (bigtime_t timeout : {B_INFINITE_TIMEOUT, bigtime_t(60) * 1000 * 1000}) {
		SCOPED_TRACE(timeout);
		auto* locker = new BLocker(true);
		ASSERT_TRUE(locker->Lock());
		std::atomic<status_t> result{1};
		std::thread waiter([&] { result = locker->LockWithTimeout(timeout); });
		WaitForRequests(*locker, 2);
		delete locker;
		waiter.join();
		EXPECT_EQ(result.load(), B_BAD_VALUE);
	}
}

TEST(LockerTest, AnAutolockHoldsItsLockForItsLifetime)
{
	Watchdog dog(std::chrono::seconds(20), "autolock");
	BLocker locker;
	Journal journal;
	auto* looper = new RecordingLooper(journal);
	looper->Run();

	struct Case {
		const char* what;
		std::function<bool()> isLocked;  // by this thread, seen from outside the autolock
		std::function<void(std::function<void(BAutolock&)>)> withAutolock;
	};
	const Case cases[] = {
		{"a locker by pointer", [&] { return locker.IsLocked(); },
			[&](auto body) {
				BAutolock autolock(&locker);
				body(autolock);
			}},
		{"a locker by reference", [&] { return locker.IsLocked(); },
			[&](auto body) {
				BAutolock autolock(locker);
				body(autolock);
			}},
		{"a looper", [&] { return looper->IsLocked(); },
			[&](auto body) {
				BAutolock autolock(looper);
				body(autolock);
			}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		ASSERT_FALSE(c.isLocked());
		bool inside = false;
		bool reported = false;
		c.withAutolock([&](BAutolock& autolock) {
			inside = c.isLocked();
			reported = autolock.IsLocked();
		});
		EXPECT_TRUE(inside);
		EXPECT_TRUE(reported);
		EXPECT_FALSE(c.isLocked());
	}

	// Nothing to lock: nothing locked, and nothing unlocked at the end.
	{
		BAutolock none(static_cast<BLocker*>(nullptr));
		EXPECT_FALSE(none.IsLocked());
		BAutolock noLooper(static_cast<BLooper*>(nullptr));
		EXPECT_FALSE(noLooper.IsLocked());
	}
	ASSERT_TRUE(looper->Lock());
	looper->Quit();
}
