// BMessenger: a safe address of a handler, that fails cleanly once its
// looper has gone.
#include <Handler.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>

#include "LooperSync.h"
#include "LooperTestSupport.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <thread>

using namespace looper_test;
using BPrivate::SyncLooper;

// Neither looper is ever run: a messenger is made and checked from the handler and looper pointers
// alone. Each case gives a pair of these and the status that the constructor must report.
TEST(MessengerTest, ConstructionChecksThatTheHandlerBelongsToTheLooper)
{
	Journal journal;
	auto* looper = new RecordingLooper(journal);
	auto* other = new RecordingLooper(journal, "other");
	RecordingHandler member("member", journal);
	RecordingHandler loose("loose", journal);
	looper->AddHandler(&member);

	struct Case {
		const char* what;
		const BHandler* handler;
		const BLooper* looper;
		status_t status;
	};
	const Case cases[] = {
		{"handler alone", &member, nullptr, B_OK},
		{"handler and its looper", &member, looper, B_OK},
		{"looper alone", nullptr, looper, B_OK},
		{"looper as its own handler", looper, nullptr, B_OK},
		{"handler of no looper", &loose, nullptr, B_BAD_HANDLER},
		{"handler and another looper", &member, other, B_MISMATCHED_VALUES},
		{"nothing", nullptr, nullptr, B_BAD_VALUE},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// 1 is none of the statuses in the table, so a constructor that never wrote its result
		// would fail the comparison, the B_OK cases included.
		status_t status = 1;
		BMessenger messenger(c.handler, c.looper, &status);
		EXPECT_EQ(status, c.status);
		EXPECT_EQ(messenger.IsValid(), c.status == B_OK);
		if (c.status != B_OK) {
			EXPECT_EQ(messenger.SendMessage('none'), B_BAD_PORT_ID);
			EXPECT_FALSE(messenger.LockTarget());
		}
	}
	EXPECT_FALSE(BMessenger().IsValid());
	EXPECT_TRUE(BMessenger(&member) == BMessenger(&member, looper));
	EXPECT_FALSE(BMessenger(&member) == BMessenger(looper));
	EXPECT_FALSE(BMessenger(looper) == BMessenger(other));

	// member is a local object, so it is taken out while both it and the looper exist. A looper
	// that has not run is still locked by the thread that made it, so no Lock() is needed here.
	// Quit() deletes each looper.
	looper->RemoveHandler(&member);
	looper->Quit();
	other->Quit();
}

TEST(MessengerTest, SendsToItsHandlerAndLocksItsLooper)
{
	Watchdog dog(std::chrono::seconds(20), "messenger to a running looper");
	Journal journal;
	auto* looper = new RecordingLooper(journal);
	RecordingHandler member("member", journal);
	looper->AddHandler(&member);
	looper->Run();

	BMessenger toMember(&member);
	BMessenger toLooper(nullptr, looper);
	BLooper* found = nullptr;
	EXPECT_EQ(toMember.Target(&found), &member);
	EXPECT_EQ(found, looper);

	BMessage message('sent');
	// The 7 comes back in the journal below, which ties the first record to this very message.
	message.AddInt32("sequence", 7);
	ASSERT_EQ(toMember.SendMessage(&message), B_OK);
	ASSERT_EQ(toLooper.SendMessage('dflt'), B_OK);
	// Sending only queues a message. Without this wait the journal could be read before the
	// looper's thread has handled both.
	ASSERT_TRUE(SyncLooper(looper, kSyncMicros));
	std::vector<Record> records = journal.Records();
	ASSERT_EQ(records.size(), 2u);
	EXPECT_EQ(records[0].handler, "member");
	EXPECT_EQ(records[0].sequence, 7);
	EXPECT_EQ(records[1].handler, "looper");

	// LockTarget takes the looper's lock for the caller, who unlocks it
	// through the looper; meanwhile no other thread gets it.
	ASSERT_TRUE(toMember.LockTarget());
	EXPECT_TRUE(looper->IsLocked());
	// A timeout of 0 is enough because this thread already holds the lock: the second locking
	// nests, and the count becomes 2.
	ASSERT_EQ(toLooper.LockTargetWithTimeout(0), B_OK);
	EXPECT_EQ(looper->CountLocks(), 2);
	status_t fromOtherThread = B_OK;
	// join() makes sure that the result has been written before it is read.
	std::thread([&] { fromOtherThread = toMember.LockTargetWithTimeout(kBriefMicros); }).join();
	EXPECT_EQ(fromOtherThread, B_TIMED_OUT);
	// One Unlock() for each of the two lockings. found is the same looper, as Target() gave it.
	looper->Unlock();
	found->Unlock();
	EXPECT_FALSE(looper->IsLocked());

	// Once running, the looper has a thread of its own, so its lock must be held to remove the
	// handler and to quit.
	ASSERT_TRUE(looper->Lock());
	looper->RemoveHandler(&member);
	looper->Quit();
}

TEST(MessengerTest, EverythingFailsCleanlyOnceTheLooperHasGone)
{
	Watchdog dog(std::chrono::seconds(20), "messenger to a looper that quit");
	Journal journal;
	auto* looper = new RecordingLooper(journal);
	looper->Run();
	BMessenger messenger(looper);
	BMessenger copy;
	copy = messenger;
	ASSERT_TRUE(copy.IsValid());

	ASSERT_EQ(messenger.SendMessage(B_QUIT_REQUESTED), B_OK);
	// From here on looper points to a deleted object. Below, only the pointer's value is used, and
	// it must not be dereferenced.
	ASSERT_TRUE(journal.destroyed.Wait());
	for (const BMessenger* m : {&messenger, &copy}) {
		EXPECT_FALSE(m->IsValid());
		EXPECT_EQ(m->SendMessage('late'), B_BAD_PORT_ID);
		BMessage reply;
		EXPECT_EQ(m->SendMessage('late', &reply), B_BAD_PORT_ID);
		EXPECT_FALSE(m->LockTarget());
		EXPECT_NE(m->LockTargetWithTimeout(0), B_OK);
		// Starts as something other than null, so that the check below proves that Target()
		// cleared it.
		BLooper* found = looper;
		EXPECT_EQ(m->Target(&found), nullptr);
		EXPECT_EQ(found, nullptr);
	}
	EXPECT_TRUE(messenger == copy);
}
