// BLooper and BHandler: the queue, the lock, and the quit protocol.
#include <AppDefs.h>
#include <Handler.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>

#include "LooperState.h"
#include "LooperSync.h"
#include "LooperTestSupport.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

using namespace looper_test;
using BPrivate::SyncLooper;

// Runs real loopers and checks, through a shared journal, which messages were dispatched, in what
// order, on which thread and under which lock. The usual path is to create a looper, run it, post
// to it, wait with SyncLooper until the queue is worked off, and only then read the journal. A
// looper is never deleted here: Quit ends it, so its pointer is dead afterwards and later checks
// use a messenger, a thread id or the journal. Handlers live on the stack and are mostly taken out
// under the lock before the looper goes.
TEST(LooperTest, IsBornLockedAndDispatchesLockedOnItsOwnThreadOnceRun)
{
	Watchdog dog(std::chrono::seconds(20), "looper start");
	Journal journal;
	auto* looper = new RecordingLooper(journal);
	thread_id me = find_thread(nullptr);
	EXPECT_GT(me, 0);
	EXPECT_TRUE(looper->IsLocked());
	// Construction leaves the lock held once by the creating thread. Run gives that lock up, which
	// is why IsLocked turns false below without any Unlock here.
	EXPECT_EQ(looper->CountLocks(), 1);
	EXPECT_EQ(looper->LockingThread(), me);

	thread_id thread = looper->Run();
	ASSERT_GT(thread, 0);
	EXPECT_NE(thread, me);
	EXPECT_EQ(looper->Thread(), thread);
	EXPECT_FALSE(looper->IsLocked());
	EXPECT_EQ(BLooper::LooperForThread(thread), looper);
	EXPECT_EQ(BLooper::LooperForThread(me), nullptr);
	EXPECT_LT(looper->Run(), 0);  // it runs only once

	BMessage message('ctx1');
	message.AddInt32("sequence", 1);
	ASSERT_EQ(looper->PostMessage(&message), B_OK);
	// Changes the caller's message while the posted one may still be queued. If the two shared
	// data, the journal could show 'ctx2' instead of 'ctx1'.
	message.what = 'ctx2';  // the looper got a copy
	ASSERT_TRUE(SyncLooper(looper, kSyncMicros));

	std::vector<Record> records = journal.Records();
	ASSERT_EQ(records.size(), 1u);
	EXPECT_EQ(records[0].what, uint32('ctx1'));
	EXPECT_EQ(records[0].sequence, 1);
	EXPECT_EQ(records[0].thread, thread);
	EXPECT_TRUE(records[0].locked);
	EXPECT_TRUE(records[0].current);

	// Quit is called with the lock held. After it only the thread id may be used, so the last
	// check asks for the looper by thread.
	ASSERT_TRUE(looper->Lock());
	looper->Quit();
	EXPECT_EQ(BLooper::LooperForThread(thread), nullptr);
}

// Order is promised per sender only. The 4 threads post 300 messages each, and the 1200 may
// interleave in any way between threads.
TEST(LooperTest, MessagesFromSeveralThreadsKeepEachThreadsOrder)
{
	Watchdog dog(std::chrono::seconds(30), "posting threads");
	Journal journal;
	auto* looper = new RecordingLooper(journal);
	looper->Run();
	BMessenger messenger(looper);

	constexpr int kThreads = 4;
	constexpr int kEach = 300;
	std::vector<std::thread> posters;
	for (int sender = 0; sender < kThreads; sender++) {
		// The sender number is captured by value, because the loop variable changes while the
		// thread is already running.
		posters.emplace_back([looper, sender] {
			for (int i = 0; i < kEach; i++) {
				BMessage message('post');
				message.AddInt32("sender", sender);
				message.AddInt32("sequence", i);
				// Alternate between the looper and a messenger: both queue.
				if (i % 2 == 0)
					looper->PostMessage(&message);
				else
					BMessenger(looper).SendMessage(&message);
			}
		});
	}
	// All posters must be done before the sync, or it could return while messages are still to be
	// posted and the counts would fall short.
	for (std::thread& poster : posters)
		poster.join();
	ASSERT_TRUE(SyncLooper(looper, kSyncMicros));

	// Splits the one journal into a list per sender, keeping the order of arrival, so each list
	// must read 0 to 299.
	std::map<int32, std::vector<int32>> bySender;
	for (const Record& record : journal.Records())
		bySender[record.sender].push_back(record.sequence);
	ASSERT_EQ(bySender.size(), size_t(kThreads));
	for (auto& [sender, sequences] : bySender) {
		SCOPED_TRACE(sender);
		ASSERT_EQ(sequences.size(), size_t(kEach));
		for (int i = 0; i < kEach; i++)
			ASSERT_EQ(sequences[i], i);
	}
	ASSERT_TRUE(looper->Lock());
	looper->Quit();
	EXPECT_FALSE(messenger.IsValid());
}

TEST(LooperTest, OtherThreadsWaitForTheLockWhileAHandlerRunsAndTheirLocksNest)
{
	Watchdog dog(std::chrono::seconds(20), "lock while dispatching");
	Journal journal;
	Signal inside;
	Signal release;
	// Runs on the looper's thread with the looper locked. The first signal tells the test that
	// dispatching has begun, the second holds the handler there until the test lets it go.
	journal.onMessage = [&](BLooper*, BMessage* message) {
		if (message->what == 'wait') {
			inside.Set();
			release.Wait();
		}
	};
	auto* looper = new RecordingLooper(journal);
	RecordingHandler handler("handler", journal);
	looper->AddHandler(&handler);
	thread_id thread = looper->Run();

	looper->PostMessage('wait');
	ASSERT_TRUE(inside.Wait());
	EXPECT_EQ(looper->LockingThread(), thread);
	// Only timed locks are possible here: a plain Lock would wait for a handler that itself waits
	// for this thread to set the release signal.
	EXPECT_EQ(looper->LockWithTimeout(kBriefMicros), B_TIMED_OUT);
	EXPECT_EQ(handler.LockLooperWithTimeout(kBriefMicros), B_TIMED_OUT);
	// IsLocked asks about the calling thread, so it is false even though the looper's thread holds
	// the lock at this moment.
	EXPECT_FALSE(looper->IsLocked());

	// A thread blocked in LockLooper gets the lock once the handler returns.
	std::thread opener([&] { release.Set(); });
	// This thread blocks here, so another one has to release the handler. It does not matter which
	// of the two gets going first.
	ASSERT_TRUE(handler.LockLooper());
	opener.join();
	EXPECT_TRUE(looper->IsLocked());
	EXPECT_EQ(looper->LockingThread(), find_thread(nullptr));
	EXPECT_EQ(looper->CountLocks(), 1);
	// The lock from LockLooper counts as 1, Lock makes it 2 and LockWithTimeout 3. Handler and
	// looper calls work on the same lock.
	ASSERT_TRUE(looper->Lock());
	ASSERT_EQ(looper->LockWithTimeout(0), B_OK);
	EXPECT_EQ(looper->CountLocks(), 3);

	// While this thread holds the lock, nothing more is dispatched.
	looper->PostMessage('next', &handler);
	EXPECT_FALSE(SyncLooper(looper, kBriefMicros));
	// Two of three levels are given back, and the sync still times out: the loop can go on only
	// when the count reaches 0.
	looper->Unlock();
	looper->Unlock();
	EXPECT_EQ(looper->CountLocks(), 1);
	EXPECT_FALSE(SyncLooper(looper, kBriefMicros));
	handler.UnlockLooper();
	EXPECT_EQ(looper->CountLocks(), 0);
	ASSERT_TRUE(SyncLooper(looper, kSyncMicros));
	EXPECT_EQ(journal.Whats(), (std::vector<uint32>{'wait', 'next'}));

	ASSERT_TRUE(looper->Lock());
	looper->RemoveHandler(&handler);
	looper->Quit();
}

TEST(LooperTest, LockFailsOnceTheLooperIsGoneEvenForAThreadAlreadyWaiting)
{
	Watchdog dog(std::chrono::seconds(20), "lock of a looper that goes");
	Journal journal;
	Signal inside;
	Signal quit;
	journal.onMessage = [&](BLooper* looper, BMessage* message) {
		if (message->what == 'quit') {
			inside.Set();
			quit.Wait();
			looper->Quit();
		}
	};
	auto* looper = new RecordingLooper(journal);
	RecordingHandler handler("handler", journal);
	looper->AddHandler(&handler);
	thread_id thread = looper->Run();
	BMessenger messenger(looper);
	// Taken while the looper is alive. The shared pointer keeps the state usable after the looper
	// is deleted, when the test still has to wait on it.
	std::shared_ptr<BPrivate::LooperState> state = BPrivate::LooperState::Of(looper);

	looper->PostMessage('quit');
	ASSERT_TRUE(inside.Wait());
	// Starts at -1, so a waiter that never stored an answer is not mistaken for one whose lock
	// failed.
	std::atomic<int> waiterResult{-1};
	Signal waiting;
	std::thread waiter([&] {
		// Says only that the thread is about to lock, not that it is blocked already. Both cases
		// must give 0, since the handler holds the lock until it quits the looper.
		waiting.Set();
		waiterResult = messenger.LockTarget() ? 1 : 0;
	});
	ASSERT_TRUE(waiting.Wait());
	quit.Set();
	waiter.join();
	EXPECT_EQ(waiterResult.load(), 0);

	ASSERT_TRUE(journal.destroyed.Wait());
	{
		std::lock_guard<std::mutex> lock(journal.mutex);
		EXPECT_EQ(journal.destroyedOn, thread);
		EXPECT_TRUE(journal.lockedWhenDestroyed);
	}
	// The handler outlives its looper and is told it has none (after the
	// whole destructor chain, not just the part that signalled).
	state->WaitUntilFinished();
	EXPECT_EQ(handler.Looper(), nullptr);
	EXPECT_FALSE(handler.LockLooper());
	// A handler without a looper gives B_BAD_VALUE, not B_TIMED_OUT, so a caller can tell a
	// missing looper from a busy one.
	EXPECT_EQ(handler.LockLooperWithTimeout(0), B_BAD_VALUE);
	EXPECT_FALSE(messenger.LockTarget());

	RecordingHandler loose("loose", journal);
	EXPECT_FALSE(loose.LockLooper());
}

TEST(LooperTest, QuitRequestedDecidesWhetherTheLooperQuits)
{
	Watchdog dog(std::chrono::seconds(20), "quit request");
	Journal journal;
	journal.allowQuit = false;
	auto* looper = new RecordingLooper(journal);
	thread_id thread = looper->Run();
	BMessenger messenger(looper);

	ASSERT_EQ(looper->PostMessage(B_QUIT_REQUESTED), B_OK);
	// Queued behind the refused request, so its arrival shows that the loop went on after the
	// refusal.
	looper->PostMessage('more');
	ASSERT_TRUE(SyncLooper(looper, kSyncMicros));
	EXPECT_FALSE(journal.destroyed.IsSet());
	EXPECT_TRUE(messenger.IsValid());
	// The quit request is the looper's own business, not a handler's.
	EXPECT_EQ(journal.Whats(), std::vector<uint32>{'more'});

	// Set only after the sync, when the first request has been answered. Set earlier, it could let
	// that request end the looper.
	journal.allowQuit = true;
	ASSERT_EQ(messenger.SendMessage(B_QUIT_REQUESTED), B_OK);
	ASSERT_TRUE(journal.destroyed.Wait());
	{
		std::lock_guard<std::mutex> lock(journal.mutex);
		EXPECT_EQ(journal.destroyedOn, thread);
		EXPECT_TRUE(journal.lockedWhenDestroyed);
	}
	EXPECT_FALSE(messenger.IsValid());
	EXPECT_NE(messenger.SendMessage('late'), B_OK);
}

TEST(LooperTest, MessagesStillQueuedAtQuitAreDroppedAndLatePostsFail)
{
	Watchdog dog(std::chrono::seconds(20), "queue at quit");
	Journal journal;
	// Starts as B_OK, the value the test rejects, so the last check also fails if the 'stop'
	// branch never stores a result.
	std::atomic<status_t> latePost{B_OK};
	journal.onMessage = [&](BLooper* looper, BMessage* message) {
		if (message->what == 'stop') {
			looper->Quit();
			// On the looper's own thread Quit returns to the handler and the object still exists
			// here, but it takes no more messages. The destruction follows the handler's return,
			// so the result is stored before the test reads it.
			latePost = looper->PostMessage('late');
		}
	};
	auto* looper = new RecordingLooper(journal);
	// Queued before the loop runs, so all are waiting when 'stop' quits.
	for (uint32 what : {'one', 'stop', 'two', 'thre'}) {
		BMessage message(what);
		message.AddString("payload", "dropped messages must be freed");
		ASSERT_EQ(looper->PostMessage(&message), B_OK);
	}
	looper->Run();
	ASSERT_TRUE(journal.destroyed.Wait());
	EXPECT_EQ(journal.Whats(), (std::vector<uint32>{'one', 'stop'}));
	EXPECT_NE(latePost.load(), B_OK);
}

TEST(LooperTest, QuitFromAnotherThreadReturnsOnceTheLooperIsGone)
{
	Watchdog dog(std::chrono::seconds(20), "cross-thread quit");
	// Quit has to give up every level the caller holds. With 3 held, releasing just one would
	// leave the looper's thread waiting for the lock and Quit waiting for that thread.
	for (int nesting : {1, 3}) {
		SCOPED_TRACE(nesting);
		Journal journal;
		auto* looper = new RecordingLooper(journal);
		thread_id thread = looper->Run();
		// May be dispatched before the lock is taken or dropped at the quit, so the test makes no
		// claim about it.
		looper->PostMessage('work');
		for (int i = 0; i < nesting; i++)
			ASSERT_TRUE(looper->Lock());
		looper->Quit();
		// No waiting here: Quit itself waited.
		EXPECT_TRUE(journal.destroyed.IsSet());
		std::lock_guard<std::mutex> lock(journal.mutex);
		EXPECT_EQ(journal.destroyedOn, thread);
		EXPECT_TRUE(journal.lockedWhenDestroyed);
	}
}

TEST(LooperTest, ALooperThatNeverRanIsDeletedByQuitAtOnce)
{
	Watchdog dog(std::chrono::seconds(20), "quit without run");
	Journal journal;
	auto* looper = new RecordingLooper(journal);
	looper->PostMessage('none');
	// No Lock is needed first, as this thread still holds the one from construction. With no
	// looper thread to do it, the destructor runs on the caller, and the queued message is never
	// dispatched.
	looper->Quit();
	EXPECT_TRUE(journal.destroyed.IsSet());
	EXPECT_EQ(journal.destroyedOn, find_thread(nullptr));
	EXPECT_TRUE(journal.Records().empty());
}

TEST(LooperTest, MessagesReachTheirHandlerThePreferredOneOrTheNextInLine)
{
	Watchdog dog(std::chrono::seconds(20), "message targets");
	Journal journal;
	auto* looper = new RecordingLooper(journal);
	RecordingHandler first("first", journal);
	RecordingHandler preferred("preferred", journal);
	RecordingHandler removed("removed", journal);
	BHandler relay("relay");  // passes what it gets to the next handler
	looper->AddHandler(&first);
	looper->AddHandler(&preferred);
	looper->AddHandler(&removed);
	looper->AddHandler(&relay);
	relay.SetNextHandler(&first);
	// Four added handlers plus the looper itself, which sits at index 0.
	EXPECT_EQ(looper->CountHandlers(), 5);  // the looper is one of its own
	EXPECT_EQ(looper->HandlerAt(0), looper);
	EXPECT_EQ(first.Looper(), looper);

	Journal otherJournal;
	auto* other = new RecordingLooper(otherJournal, "other");
	RecordingHandler foreign("foreign", otherJournal);
	other->AddHandler(&foreign);
	EXPECT_EQ(looper->PostMessage('frgn', &foreign), B_MISMATCHED_VALUES);
	RecordingHandler loose("loose", journal);
	EXPECT_EQ(looper->PostMessage('lose', &loose), B_MISMATCHED_VALUES);
	other->RemoveHandler(&foreign);
	// This looper never ran, so it is still locked from construction and can quit directly. Its
	// stack handler was taken out just before.
	other->Quit();

	// Without a handler the looper itself; with a null one, the preferred
	// handler; a BMessage the same as a command.
	BMessage self('slfm');
	BMessage toPreferred('prfm');
	// Everything is posted before Run, which fixes the order and makes sure that 'rmvd' is still
	// queued when its handler is removed.
	looper->PostMessage('dflt', nullptr);
	looper->PostMessage('self');
	looper->PostMessage('1st', &first);
	looper->PostMessage('rmvd', &removed);
	looper->PostMessage('rely', &relay);
	looper->SetPreferredHandler(&preferred);
	looper->PostMessage('pref', nullptr);
	looper->PostMessage(&self);
	looper->PostMessage(&toPreferred, nullptr);
	// Removed after its message was queued: the message goes nowhere.
	EXPECT_TRUE(looper->RemoveHandler(&removed));
	EXPECT_FALSE(looper->RemoveHandler(&removed));
	EXPECT_EQ(removed.Looper(), nullptr);
	looper->Run();
	ASSERT_TRUE(SyncLooper(looper, kSyncMicros));

	// Eight messages were posted and seven are expected: 'rmvd' is missing, and 'rely' shows up
	// under "first", where the relay passed it.
	std::vector<std::pair<std::string, uint32>> got;
	for (const Record& record : journal.Records())
		got.emplace_back(record.handler, record.what);
	// The preferred handler is looked up when the message is dispatched, so
	// it takes 'dflt' too.
	std::vector<std::pair<std::string, uint32>> expected
		= {{"preferred", 'dflt'}, {"looper", 'self'}, {"first", '1st'}, {"first", 'rely'},
			{"preferred", 'pref'}, {"looper", 'slfm'}, {"preferred", 'prfm'}};
	EXPECT_EQ(got, expected);

	ASSERT_TRUE(looper->Lock());
	looper->RemoveHandler(&first);
	looper->RemoveHandler(&preferred);
	looper->RemoveHandler(&relay);
	// Removing the preferred handler also clears the preference, so no pointer to it stays behind.
	EXPECT_EQ(looper->PreferredHandler(), nullptr);
	looper->Quit();
}

// A quit request for the preferred handler is the looper's own: a "Quit"
// menu item with no target quits its window, whatever view has the focus.
namespace {

// A looper whose preferred handler is its own, taken out of it as it goes.
class PreferringLooper : public RecordingLooper {
public:
	explicit PreferringLooper(Journal& journal)
		: RecordingLooper(journal),
		  fPreferred("preferred", journal)
	{
		// Allowed without a Lock, because a looper under construction is locked by its creator.
		AddHandler(&fPreferred);
		SetPreferredHandler(&fPreferred);
	}
	// The member is destroyed after this body but before the base class, so it must leave the
	// looper here or the base destructor would meet a dead handler.
	~PreferringLooper() override { RemoveHandler(&fPreferred); }

private:
	RecordingHandler fPreferred;
};

}  // namespace

TEST(LooperTest, AQuitRequestForThePreferredHandlerQuitsTheLooper)
{
	Watchdog dog(std::chrono::seconds(20), "quit request through the preferred handler");
	Journal journal;
	auto* looper = new PreferringLooper(journal);
	ASSERT_NE(looper->PreferredHandler(), nullptr);
	looper->Run();
	ASSERT_EQ(looper->PostMessage(B_QUIT_REQUESTED, nullptr), B_OK);
	ASSERT_TRUE(journal.destroyed.Wait());
	// The preferred handler writes to the same journal, so an empty one shows that the request
	// never reached it.
	EXPECT_TRUE(journal.Records().empty());
}
