// BMessageRunner: copies of a message at an interval, as many as asked, and
// nothing once it is done or deleted.
#include <Looper.h>
#include <Message.h>
#include <MessageRunner.h>
#include <Messenger.h>
#include <OS.h>

#include "LooperSync.h"
#include "TimerQueue.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

using BPrivate::SyncLooper;
using BPrivate::TimerQueue;

namespace {

// Ten seconds in microseconds, the same span that kWait gives in milliseconds. Both stay below the
// 20 seconds the tests give their Watchdog, so a single wait that fails ends before that limit.
constexpr bigtime_t kSyncMicros = 10 * 1000 * 1000;
constexpr std::chrono::milliseconds kWait{10000};
// Long enough for a runner to send again if it wrongly could.
constexpr std::chrono::milliseconds kBrief{50};
// Two milliseconds, so kBrief spans about 25 intervals and an extra send at this rate would show
// up within it.
constexpr bigtime_t kInterval = 2000;

enum { kTick = 'tick' };

// Counts what it receives, and lets a test wait for a count.
class CountingLooper : public BLooper {
public:
	CountingLooper()
		: BLooper("counting")
	{
	}

	// Runs in the looper's thread while the test reads from its own, so the list is touched only
	// under fMutex.
	void MessageReceived(BMessage* message) override
	{
		int32 sequence = -1;
		message->FindInt32("sequence", &sequence);
		std::lock_guard<std::mutex> lock(fMutex);
		// A message of another code is recorded as -2, so comparing the list with a row of 9s
		// checks the code and the content of each message at once.
		fSequences.push_back(message->what == kTick ? sequence : -2);
		fChanged.notify_all();
	}

	// The count covers everything since the looper was made, not since this call, so messages that
	// arrived earlier satisfy it at once. It returns false when the limit passes first, which
	// tests use with kBrief to show that nothing more comes.
	bool WaitForCount(size_t count, std::chrono::milliseconds limit = kWait)
	{
		std::unique_lock<std::mutex> lock(fMutex);
		return fChanged.wait_for(lock, limit, [&] { return fSequences.size() >= count; });
	}

	// Returns a copy made under the lock, which stays steady while the looper goes on receiving.
	std::vector<int32> Sequences()
	{
		std::lock_guard<std::mutex> lock(fMutex);
		return fSequences;
	}

private:
	std::mutex fMutex;
	std::condition_variable fChanged;
	std::vector<int32> fSequences;
};

BMessage Tick()
{
	BMessage message(kTick);
	message.AddInt32("sequence", 9);
	return message;
}

// A runner and its looper that quit together.
struct Fixture {
	CountingLooper* looper = new CountingLooper;
	Fixture() { looper->Run(); }
	// Quit needs the looper locked and also deletes it, so there is no delete here. Tests declare
	// the fixture before a runner on the stack, so the runner is destroyed first.
	~Fixture()
	{
		if (looper->Lock())
			looper->Quit();
	}
};

}  // namespace

TEST(MessageRunnerTest, InitCheckRefusesWhatCannotBeSent)
{
	Fixture fixture;
	BMessenger target(fixture.looper);
	const BMessage tick = Tick();
	struct Case {
		const char* what;
		BMessenger target;
		const BMessage* message;
		bigtime_t interval;
		int32 count;
		status_t status;
	};
	// Each refused row spoils one argument of a valid call. The interval of one second leaves the
	// valid runners pending while the checks below look at them.
	const Case cases[] = {
		{"a message forever", target, &tick, 1000000, -1, B_OK},
		{"a message three times", target, &tick, 1000000, 3, B_OK},
		{"any negative count is forever", target, &tick, 1000000, -5, B_OK},
		{"no message", target, nullptr, 1000000, -1, B_BAD_VALUE},
		{"no target", BMessenger(), &tick, 1000000, -1, B_BAD_VALUE},
		{"an interval of 0", target, &tick, 0, -1, B_BAD_VALUE},
		{"a negative interval", target, &tick, -1, -1, B_BAD_VALUE},
		{"a count of 0", target, &tick, 1000000, 0, B_BAD_VALUE},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// Taken anew for each row, since the runner of the row before was destroyed at the end of
		// its pass.
		const int32 timers = TimerQueue::Default().CountTimers();
		BMessageRunner runner(c.target, c.message, c.interval, c.count);
		EXPECT_EQ(runner.InitCheck(), c.status);
		bigtime_t interval = 0;
		int32 count = 0;
		EXPECT_EQ(runner.GetInfo(&interval, &count), c.status);
		if (c.status == B_OK) {
			EXPECT_EQ(interval, c.interval);
			// A negative count is reported as -1 whatever was passed: -5 comes back as -1, while 3
			// comes back as 3.
			EXPECT_EQ(count, c.count < 0 ? -1 : c.count);
		}
		// Only a runner that sends has a timer.
		EXPECT_EQ(TimerQueue::Default().CountTimers(), timers + (c.status == B_OK ? 1 : 0));
	}
}

TEST(MessageRunnerTest, SendsCountCopiesThenIsDone)
{
	Watchdog dog(std::chrono::seconds(20), "counted runner");
	Fixture fixture;
	const int32 timers = TimerQueue::Default().CountTimers();
	const BMessage tick = Tick();
	{
		BMessageRunner runner(BMessenger(fixture.looper), &tick, kInterval, 3);
		ASSERT_EQ(runner.InitCheck(), B_OK);

		ASSERT_TRUE(fixture.looper->WaitForCount(3));
		// Whoever has the last message finds the runner done.
		EXPECT_EQ(runner.GetInfo(nullptr, nullptr), B_BAD_VALUE);
		// Being done is final: values that a live runner would accept do not start it again.
		EXPECT_EQ(runner.SetInterval(kInterval), B_BAD_VALUE);
		EXPECT_EQ(runner.SetCount(5), B_BAD_VALUE);
		EXPECT_FALSE(fixture.looper->WaitForCount(4, kBrief));
	}
	ASSERT_TRUE(SyncLooper(fixture.looper, kSyncMicros));
	EXPECT_EQ(fixture.looper->Sequences(), (std::vector<int32>{9, 9, 9}));
	EXPECT_EQ(TimerQueue::Default().CountTimers(), timers);
}

TEST(MessageRunnerTest, AForeverRunnerStopsWhenDeleted)
{
	Watchdog dog(std::chrono::seconds(20), "endless runner");
	Fixture fixture;
	const int32 timers = TimerQueue::Default().CountTimers();
	const BMessage tick = Tick();
	auto* runner = new BMessageRunner(BMessenger(fixture.looper), &tick, kInterval);
	ASSERT_TRUE(fixture.looper->WaitForCount(5));
	int32 count = 0;
	EXPECT_EQ(runner->GetInfo(nullptr, &count), B_OK);
	EXPECT_EQ(count, -1);

	delete runner;
	EXPECT_EQ(TimerQueue::Default().CountTimers(), timers);
	ASSERT_TRUE(SyncLooper(fixture.looper, kSyncMicros));
	// How many went out before the delete depends on timing, so the check starts from the number
	// found now.
	const size_t sent = fixture.looper->Sequences().size();
	EXPECT_FALSE(fixture.looper->WaitForCount(sent + 1, kBrief));
}

TEST(MessageRunnerTest, SetCountAndSetIntervalApplyFromNowOn)
{
	Watchdog dog(std::chrono::seconds(20), "runner changed while it runs");
	Fixture fixture;
	const BMessage tick = Tick();
	BMessageRunner runner(BMessenger(fixture.looper), &tick, kInterval);
	ASSERT_TRUE(fixture.looper->WaitForCount(1));

	EXPECT_EQ(runner.SetInterval(0), B_BAD_VALUE);
	EXPECT_EQ(runner.SetCount(0), B_BAD_VALUE);
	// The new interval counts from now: long enough that nothing goes while
	// the test takes stock of what came before, however busy the machine.
	constexpr bigtime_t kChanged = 300 * 1000;
	ASSERT_EQ(runner.SetInterval(kChanged), B_OK);
	ASSERT_TRUE(SyncLooper(fixture.looper, kSyncMicros));
	// Has to follow the sync: a tick still queued would leave this too low, and the wait for two
	// more would end early.
	const size_t before = fixture.looper->Sequences().size();
	// The count is what remains from now, not a total: with 4 received before, the runner is done
	// at 6.
	ASSERT_EQ(runner.SetCount(2), B_OK);
	bigtime_t interval = 0;
	int32 count = 0;
	ASSERT_EQ(runner.GetInfo(&interval, &count), B_OK);
	EXPECT_EQ(interval, kChanged);
	EXPECT_EQ(count, 2);

	ASSERT_TRUE(fixture.looper->WaitForCount(before + 2));
	EXPECT_EQ(runner.GetInfo(nullptr, nullptr), B_BAD_VALUE);
	EXPECT_FALSE(fixture.looper->WaitForCount(before + 3, kBrief));
}

TEST(MessageRunnerTest, ARunnerWhoseTargetHasGoneIsDone)
{
	Watchdog dog(std::chrono::seconds(20), "runner without a target");
	const int32 timers = TimerQueue::Default().CountTimers();
	// No Fixture here, because the test quits the looper itself and the fixture's destructor would
	// then use a deleted object.
	auto* looper = new CountingLooper;
	looper->Run();
	const BMessage tick = Tick();
	{
		BMessageRunner runner(BMessenger(looper), &tick, kInterval);
		// Shows that the runner reached its target before the target goes, so the later failure
		// comes from the looper's end.
		ASSERT_TRUE(looper->WaitForCount(1));
		ASSERT_TRUE(looper->Lock());
		looper->Quit();

		// Nothing tells the test when the next send fails; it looks now and
		// then, each look cheap.
		while (runner.GetInfo(nullptr, nullptr) == B_OK)
			snooze(kInterval);
		EXPECT_EQ(runner.SetCount(3), B_BAD_VALUE);
	}
	EXPECT_EQ(TimerQueue::Default().CountTimers(), timers);
}
