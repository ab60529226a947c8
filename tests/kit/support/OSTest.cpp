// Threads and time: spawn_thread and its kin, snooze and the clock.
#include <OS.h>

#include "LooperTestSupport.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <ctime>
#include <string>
#include <unistd.h>

using namespace looper_test;

namespace {

// Shared between a test and the thread it spawns. It lives on the test's stack, so the thread must
// be waited for before the test returns.
struct ThreadData {
	Signal ran;
	// Keeps the thread alive while the test looks at it. Without a Set() the thread never ends,
	// and neither does a wait for it.
	Signal release;
	thread_id self = 0;
	thread_id byName = 0;
	const char* name = nullptr;
};

int32 RecordAndWait(void* data)
{
	auto* d = static_cast<ThreadData*>(data);
	d->self = find_thread(nullptr);
	d->byName = find_thread(d->name);
	// Set only after self and byName are written, so a test that has waited for ran may read both.
	d->ran.Set();
	d->release.Wait();
	return 42;
}

int32 ReturnSeven(void*)
{
	return 7;
}

}  // namespace

TEST(OSTest, ASpawnedThreadWaitsUntilResumedAndItsExitValueIsCollectedOnce)
{
	Watchdog dog(std::chrono::seconds(20), "spawned thread");
	ThreadData data;
	data.name = "spawned by the test";
	thread_id thread = spawn_thread(RecordAndWait, data.name, B_NORMAL_PRIORITY, &data);
	ASSERT_GT(thread, 0);
	EXPECT_NE(thread, find_thread(nullptr));
	// This wait is meant to run out: the thread is still suspended and cannot have set the signal.
	// Its name can be found all the same.
	EXPECT_FALSE(data.ran.Wait(std::chrono::milliseconds(20)));
	EXPECT_EQ(find_thread(data.name), thread);

	ASSERT_EQ(resume_thread(thread), B_OK);
	ASSERT_TRUE(data.ran.Wait());
	EXPECT_EQ(data.self, thread);
	EXPECT_EQ(data.byName, thread);
	// The thread is held in release.Wait(), which is not the suspended state that a resume needs.
	EXPECT_EQ(resume_thread(thread), B_BAD_THREAD_STATE);

	data.release.Set();
	status_t exitValue = 0;
	ASSERT_EQ(wait_for_thread(thread, &exitValue), B_OK);
	EXPECT_EQ(exitValue, 42);
	// The first wait took the exit value and ended the thread's record, so neither its id nor its
	// name is known any more.
	EXPECT_EQ(wait_for_thread(thread, &exitValue), B_BAD_THREAD_ID);
	EXPECT_EQ(find_thread(data.name), B_NAME_NOT_FOUND);
}

TEST(OSTest, WaitingForASuspendedThreadStartsIt)
{
	Watchdog dog(std::chrono::seconds(20), "wait starts a thread");
	thread_id thread = spawn_thread(ReturnSeven, "seven", B_LOW_PRIORITY, nullptr);
	ASSERT_GT(thread, 0);
	status_t exitValue = 0;
	// Nothing has resumed the thread, so without the start that the wait gives it this would never
	// return.
	ASSERT_EQ(wait_for_thread(thread, &exitValue), B_OK);
	EXPECT_EQ(exitValue, 7);
}

TEST(OSTest, AThreadThatEndedBeforeTheWaitStillGivesItsExitValue)
{
	Watchdog dog(std::chrono::seconds(20), "wait after the end");
	ThreadData data;
	data.name = "ends first";
	thread_id thread = spawn_thread(RecordAndWait, data.name, B_NORMAL_PRIORITY, &data);
	ASSERT_EQ(resume_thread(thread), B_OK);
	// Released before the test knows that the thread runs, so it can pass straight through its
	// wait and may be over before wait_for_thread is called.
	data.release.Set();
	ASSERT_TRUE(data.ran.Wait());
	// Whether it has ended yet or not, the wait gets its value.
	status_t exitValue = 0;
	ASSERT_EQ(wait_for_thread(thread, &exitValue), B_OK);
	EXPECT_EQ(exitValue, 42);
}

TEST(OSTest, ThreadCallsRefuseWhatTheyCannotDo)
{
	const thread_id unknown = 0x7ffffff0;
	status_t exitValue = 0;
	struct Case {
		const char* what;
		status_t status;
		status_t expected;
	};
	// The calls are made while this table is filled, in the order written; the loop below only
	// compares the statuses they returned.
	const Case cases[] = {
		{"spawn without a function", spawn_thread(nullptr, "none", B_NORMAL_PRIORITY, nullptr),
			B_BAD_VALUE},
		{"resume an unknown thread", resume_thread(unknown), B_BAD_THREAD_ID},
		{"wait for an unknown thread", wait_for_thread(unknown, &exitValue), B_BAD_THREAD_ID},
		{"wait for the calling thread", wait_for_thread(find_thread(nullptr), &exitValue),
			B_NOT_ALLOWED},
		{"rename an unknown thread", rename_thread(unknown, "x"), B_BAD_THREAD_ID},
		{"rename without a name", rename_thread(find_thread(nullptr), nullptr), B_BAD_VALUE},
		{"find an unknown name", find_thread("no thread is called this"), B_NAME_NOT_FOUND},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_EQ(c.status, c.expected);
	}
}

TEST(OSTest, RenamedThreadsAreFoundByTheirNewNameCutToTheLimit)
{
	Watchdog dog(std::chrono::seconds(20), "renamed thread");
	ThreadData data;
	data.name = "old name";
	thread_id thread = spawn_thread(RecordAndWait, data.name, B_NORMAL_PRIORITY, &data);
	ASSERT_GT(thread, 0);
	const std::string longName(B_OS_NAME_LENGTH + 10, 'n');
	ASSERT_EQ(rename_thread(thread, longName.c_str()), B_OK);
	EXPECT_EQ(find_thread("old name"), B_NAME_NOT_FOUND);
	// The name was cut when stored, but the name searched for is not, so the long form finds
	// nothing. What was kept is B_OS_NAME_LENGTH - 1 characters, the last place being the
	// terminator's.
	EXPECT_EQ(find_thread(longName.c_str()), B_NAME_NOT_FOUND);
	EXPECT_EQ(find_thread(longName.substr(0, B_OS_NAME_LENGTH - 1).c_str()), thread);

	// The calling thread, which the kit did not spawn, has an id and a name
	// of its own too.
	const thread_id me = find_thread(nullptr);
	ASSERT_EQ(rename_thread(me, "the test's own thread"), B_OK);
	EXPECT_EQ(find_thread("the test's own thread"), me);
	// This thread outlives the test, so the name is taken off it again.
	ASSERT_EQ(rename_thread(me, ""), B_OK);

	data.release.Set();
	// The thread was never resumed, so this wait also starts it; release is set beforehand to let
	// it run through. The exit value may be left out.
	EXPECT_EQ(wait_for_thread(thread, nullptr), B_OK);
}

TEST(OSTest, SnoozeSleepsAtLeastAsLongAsAskedOnAClockThatNeverGoesBack)
{
	Watchdog dog(std::chrono::seconds(20), "snooze");
	const bigtime_t start = system_time();
	EXPECT_GT(start, 0);
	ASSERT_EQ(snooze(20 * 1000), B_OK);
	const bigtime_t afterSnooze = system_time();
	EXPECT_GE(afterSnooze - start, 20 * 1000);

	// An absolute time on the system_time() clock, not a length: 10 ms after the first snooze
	// ended.
	const bigtime_t until = afterSnooze + 10 * 1000;
	ASSERT_EQ(snooze_until(until, B_SYSTEM_TIMEBASE), B_OK);
	EXPECT_GE(system_time(), until);

	// What is already past returns at once; so does nothing.
	EXPECT_EQ(snooze_until(start, B_SYSTEM_TIMEBASE), B_OK);
	EXPECT_EQ(snooze(0), B_OK);
	EXPECT_EQ(snooze(-5), B_OK);
	// The time is long past, yet the call fails, as the timebase is one it does not know.
	EXPECT_EQ(snooze_until(until, B_SYSTEM_TIMEBASE + 1), B_BAD_VALUE);
}

TEST(OSTest, ASignalCutsASnoozeShort)
{
	Watchdog dog(std::chrono::seconds(20), "interrupted snooze");
	// A handler that does nothing: the signal only wakes the thread. It
	// stays, so that a signal still on its way does not end the program.
	struct sigaction action {};
	// The flags stay 0, without SA_RESTART, so an interrupted system call is not quietly taken up
	// again.
	action.sa_handler = [](int) {};
	ASSERT_EQ(sigaction(SIGUSR1, &action, nullptr), 0);

	// A timer that signals this very thread every few milliseconds, so that
	// one of its signals lands inside the snooze however late it starts.
	sigevent event{};
	event.sigev_notify = SIGEV_THREAD_ID;
	event.sigev_signo = SIGUSR1;
	// SIGEV_THREAD_ID sends to one thread by its kernel id; a signal to the whole process could be
	// handled by another thread and leave the snooze alone.
	event._sigev_un._tid = gettid();
	timer_t timer;
	ASSERT_EQ(timer_create(CLOCK_MONOTONIC, &event, &timer), 0);
	itimerspec every{};
	// The first signal comes after 5 ms and the interval repeats it. A zero here would leave the
	// timer unarmed, whatever the interval.
	every.it_value.tv_nsec = 5 * 1000 * 1000;
	every.it_interval.tv_nsec = 5 * 1000 * 1000;
	ASSERT_EQ(timer_settime(timer, 0, &every, nullptr), 0);

	// Sixty seconds, well beyond the watchdog's twenty, so the snooze cannot end by itself within
	// the test's time.
	const status_t status = snooze(60 * 1000 * 1000);

	// Stopped before the check, so the signals end whatever the outcome.
	timer_delete(timer);
	EXPECT_EQ(status, B_INTERRUPTED);
}
