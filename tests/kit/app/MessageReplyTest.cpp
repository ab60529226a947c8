// Replies: a sender that waits gets the reply, B_NO_REPLY or a timeout; a
// reply target gets replies as messages; a message is replied to once; and
// waiting for one's own looper fails instead of hanging.
#include <AppDefs.h>
#include <Application.h>
#include <Handler.h>
#include <Looper.h>
#include <Message.h>
#include <MessageRunner.h>
#include <Messenger.h>

#include "HeadlessApp.h"
#include "LooperSync.h"
#include "LooperTestSupport.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

using namespace looper_test;
using BPrivate::SyncLooper;

namespace {

enum {
	kEcho = 'echo',    // replied to with kAnswer and the "value" it carried
	kDrop = 'drop',    // handled without a reply
	kKeep = 'keep',    // detached, to be replied to by kLate
	kLate = 'late',    // replies to the kept message
	kTwice = 'twic',   // replied to twice
	kCopy = 'copy',    // replied to from a copy, then from itself
	kSelf = 'self',    // the handler waits for a reply from its own looper
	kAsk = 'ask ',     // replied to with a reply that wants a reply back
	kAnswer = 'answ',  // a reply
	kThanks = 'thx ',  // a reply to a reply
};

// What the looper saw of a message, and what its replies returned.
struct Seen {
	bool waiting = false;
	bool delivered = false;
	BMessenger returnAddress;
	status_t first = 1;
	status_t second = 1;
	uint32 replyToReply = 0;
};

class ReplyingLooper : public BLooper {
public:
	ReplyingLooper()
		: BLooper("replying")
	{
	}

	~ReplyingLooper() override { delete fKept; }

	void MessageReceived(BMessage* message) override
	{
		Seen seen;
		seen.waiting = message->IsSourceWaiting();
		seen.delivered = message->WasDelivered();
		seen.returnAddress = message->ReturnAddress();
		BMessage answer(kAnswer);
		int32 value = 0;
		message->FindInt32("value", &value);
		answer.AddInt32("value", value);
		const uint32 what = message->what;
		switch (what) {
			case kEcho:
				seen.first = message->SendReply(&answer);
				break;
			case kKeep:
				delete fKept;
				fKept = DetachCurrentMessage();
				break;
			case kLate:
				if (fKept != nullptr)
					seen.first = fKept->SendReply(&answer);
				delete fKept;
				fKept = nullptr;
				break;
			case kTwice:
				seen.first = message->SendReply(&answer);
				seen.second = message->SendReply(&answer);
				break;
			case kCopy: {
				BMessage copy(*message);
				seen.first = copy.SendReply(&answer);
				seen.second = message->SendReply(&answer);
				break;
			}
			case kSelf: {
				BMessage reply;
				seen.first = BMessenger(this).SendMessage(kDrop, &reply);
				break;
			}
			case kAsk: {
				BMessage replyToReply;
				seen.first = message->SendReply(&answer, &replyToReply);
				seen.replyToReply = replyToReply.what;
				break;
			}
			default:
				break;
		}
		std::lock_guard<std::mutex> lock(fMutex);
		fSeen[what] = seen;
		fChanged.notify_all();
	}

	// Waits until a message of that code has been handled.
	Seen WaitForSeen(uint32 what)
	{
		std::unique_lock<std::mutex> lock(fMutex);
		fChanged.wait(lock, [&] { return fSeen.count(what) > 0; });
		return fSeen[what];
	}

private:
	BMessage* fKept = nullptr;
	std::mutex fMutex;
	std::condition_variable fChanged;
	std::map<uint32, Seen> fSeen;
};

// A looper that runs for one test.
struct Fixture {
	ReplyingLooper* looper = new ReplyingLooper;
	Fixture() { looper->Run(); }
	~Fixture()
	{
		if (looper->Lock())
			looper->Quit();
	}
};

// Keeps what reaches it, for the replies sent to a reply target.
template <typename Looper>
class Collecting : public Looper {
public:
	using Looper::Looper;

	void MessageReceived(BMessage* message) override
	{
		std::lock_guard<std::mutex> lock(fMutex);
		fReceived.push_back(*message);
		fChanged.notify_all();
	}

	bool WaitForCount(size_t count)
	{
		std::unique_lock<std::mutex> lock(fMutex);
		return fChanged.wait_for(lock, kWait, [&] { return fReceived.size() >= count; });
	}

	std::vector<BMessage> Received()
	{
		std::lock_guard<std::mutex> lock(fMutex);
		return fReceived;
	}

private:
	std::mutex fMutex;
	std::condition_variable fChanged;
	std::vector<BMessage> fReceived;
};

struct Collector : Collecting<BLooper> {
	Collector()
		: Collecting<BLooper>("collector")
	{
	}
};

struct ReplyApp : Collecting<BApplication> {
	ReplyApp()
		: Collecting<BApplication>("application/x-vnd.Trellwick-reply-test")
	{
	}
};

BMessage WithValue(uint32 what, int32 value)
{
	BMessage message(what);
	message.AddInt32("value", value);
	return message;
}

// Checks that a message is a reply to an echo of the value.
void ExpectAnswer(const BMessage& reply, int32 value)
{
	EXPECT_EQ(reply.what, uint32(kAnswer));
	int32 found = 0;
	EXPECT_EQ(reply.FindInt32("value", &found), B_OK);
	EXPECT_EQ(found, value);
	EXPECT_TRUE(reply.IsReply());
	ASSERT_NE(reply.Previous(), nullptr);
	EXPECT_EQ(reply.Previous()->what, uint32(kEcho));
}

}  // namespace

TEST(MessageReplyTest, AWaitingSenderGetsTheReplyWithWhatItRepliesTo)
{
	Watchdog dog(std::chrono::seconds(20), "synchronous reply");
	Fixture fixture;
	BMessage message = WithValue(kEcho, 41);
	BMessage reply('old ');
	reply.AddBool("stale", true);
	ASSERT_EQ(BMessenger(fixture.looper).SendMessage(&message, &reply), B_OK);

	ExpectAnswer(reply, 41);
	EXPECT_FALSE(reply.HasName("stale"));
	EXPECT_FALSE(message.IsReply());
	EXPECT_FALSE(message.WasDelivered());  // the looper got a copy

	Seen seen = fixture.looper->WaitForSeen(kEcho);
	EXPECT_TRUE(seen.waiting);
	EXPECT_TRUE(seen.delivered);
	EXPECT_FALSE(seen.returnAddress.IsValid());
	EXPECT_EQ(seen.first, B_OK);
}

TEST(MessageReplyTest, AMessageThatGoesWithoutAReplyAnswersBNoReply)
{
	Watchdog dog(std::chrono::seconds(20), "no reply");
	Fixture fixture;
	Journal journal;
	RecordingHandler removed("removed", journal);
	// A messenger made while the handler was in the looper, which it left
	// before anything was sent.
	ASSERT_TRUE(fixture.looper->Lock());
	fixture.looper->AddHandler(&removed);
	BMessenger toRemoved(&removed);
	fixture.looper->RemoveHandler(&removed);
	fixture.looper->Unlock();

	struct Case {
		const char* what;
		BMessenger target;
		uint32 command;
	};
	const Case cases[] = {
		{"handled without a reply", BMessenger(fixture.looper), kDrop},
		{"for a handler that left the looper", toRemoved, kEcho},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		BMessage reply;
		ASSERT_EQ(c.target.SendMessage(c.command, &reply), B_OK);
		EXPECT_EQ(reply.what, uint32(B_NO_REPLY));
	}
	EXPECT_TRUE(journal.Records().empty());
}

TEST(MessageReplyTest, AKeptMessageIsRepliedToLaterOrAnswersBNoReplyWhenItGoes)
{
	Watchdog dog(std::chrono::seconds(20), "detached message");
	for (bool replied : {true, false}) {
		SCOPED_TRACE(replied ? "replied to later" : "deleted with its looper");
		auto* looper = new ReplyingLooper;
		looper->Run();
		BMessenger messenger(looper);
		std::atomic<status_t> status{1};
		BMessage reply;
		std::thread sender([&] {
			BMessage message = WithValue(kKeep, 5);
			status = messenger.SendMessage(&message, &reply);
		});
		EXPECT_TRUE(looper->WaitForSeen(kKeep).waiting);
		if (replied) {
			ASSERT_EQ(messenger.SendMessage(kLate), B_OK);
			EXPECT_EQ(looper->WaitForSeen(kLate).first, B_OK);
		}
		ASSERT_TRUE(looper->Lock());
		looper->Quit();
		sender.join();
		EXPECT_EQ(status.load(), B_OK);
		EXPECT_EQ(reply.what, replied ? uint32(kAnswer) : uint32(B_NO_REPLY));
	}
}

TEST(MessageReplyTest, ASenderThatStopsWaitingGetsATimeoutAndTheLateReplyIsRefused)
{
	Watchdog dog(std::chrono::seconds(20), "reply timeout");
	Fixture fixture;
	BMessenger messenger(fixture.looper);
	BMessage message = WithValue(kKeep, 1);
	BMessage reply('none');
	EXPECT_EQ(messenger.SendMessage(&message, &reply, B_INFINITE_TIMEOUT, 1000), B_TIMED_OUT);
	EXPECT_EQ(reply.what, uint32('none'));
	fixture.looper->WaitForSeen(kKeep);
	ASSERT_EQ(messenger.SendMessage(kLate), B_OK);
	EXPECT_EQ(fixture.looper->WaitForSeen(kLate).first, B_TIMED_OUT);
}

TEST(MessageReplyTest, WaitingForTheLooperOneRunsOrHoldsFailsAtOnce)
{
	Watchdog dog(std::chrono::seconds(20), "reply from oneself");
	Fixture fixture;
	BMessenger messenger(fixture.looper);
	// From a handler of the looper itself.
	ASSERT_EQ(messenger.SendMessage(kSelf), B_OK);
	EXPECT_EQ(fixture.looper->WaitForSeen(kSelf).first, B_MESSAGE_TO_SELF);
	// From a thread that holds the looper's lock.
	ASSERT_TRUE(fixture.looper->Lock());
	BMessage reply;
	EXPECT_EQ(messenger.SendMessage(kEcho, &reply), B_MESSAGE_TO_SELF);
	fixture.looper->Unlock();
	// Neither left anything queued behind.
	ASSERT_TRUE(SyncLooper(fixture.looper, kSyncMicros));
}

TEST(MessageReplyTest, AMessageIsRepliedToOnceEvenFromItsCopies)
{
	Watchdog dog(std::chrono::seconds(20), "one reply");
	Fixture fixture;
	BMessenger messenger(fixture.looper);
	for (uint32 what : {kTwice, kCopy}) {
		SCOPED_TRACE(what);
		BMessage reply;
		ASSERT_EQ(messenger.SendMessage(what, &reply), B_OK);
		EXPECT_EQ(reply.what, uint32(kAnswer));
		Seen seen = fixture.looper->WaitForSeen(what);
		EXPECT_EQ(seen.first, B_OK);
		EXPECT_EQ(seen.second, B_DUPLICATE_REPLY);
	}
	// A message that was never sent has nowhere to reply to.
	BMessage unsent(kEcho);
	BMessage answer(kAnswer);
	EXPECT_EQ(unsent.SendReply(&answer), B_BAD_REPLY);
	EXPECT_FALSE(unsent.IsSourceWaiting());
	EXPECT_FALSE(unsent.ReturnAddress().IsValid());
}

TEST(MessageReplyTest, ARepliedToReplyComesBackToTheReplier)
{
	Watchdog dog(std::chrono::seconds(20), "reply to a reply");
	for (bool answered : {true, false}) {
		SCOPED_TRACE(answered ? "answered" : "dropped");
		Fixture fixture;
		BMessage reply;
		ASSERT_EQ(BMessenger(fixture.looper).SendMessage(kAsk, &reply), B_OK);
		EXPECT_EQ(reply.what, uint32(kAnswer));
		EXPECT_TRUE(reply.IsSourceWaiting());
		if (answered)
			EXPECT_EQ(reply.SendReply(kThanks), B_OK);
		else
			reply = BMessage();  // the reply goes without an answer
		Seen seen = fixture.looper->WaitForSeen(kAsk);
		EXPECT_EQ(seen.first, B_OK);
		EXPECT_EQ(seen.replyToReply, answered ? uint32(kThanks) : uint32(B_NO_REPLY));
	}
}

TEST(MessageReplyTest, RepliesGoToTheReplyTargetTheSenderNamed)
{
	Watchdog dog(std::chrono::seconds(20), "reply target");
	Fixture fixture;
	auto* collector = new Collector;
	collector->Run();
	BMessenger toCollector(collector);

	BMessage byMessenger = WithValue(kEcho, 1);
	ASSERT_EQ(BMessenger(fixture.looper).SendMessage(&byMessenger, toCollector), B_OK);
	ASSERT_TRUE(collector->WaitForCount(1));
	EXPECT_TRUE(fixture.looper->WaitForSeen(kEcho).returnAddress == toCollector);

	BMessage byPost = WithValue(kEcho, 2);
	ASSERT_EQ(fixture.looper->PostMessage(&byPost, nullptr, collector), B_OK);
	ASSERT_TRUE(collector->WaitForCount(2));

	// A runner's messages carry its reply target.
	{
		const BMessage tick = WithValue(kEcho, 3);
		BMessageRunner runner(BMessenger(fixture.looper), &tick, 1000, 2, toCollector);
		ASSERT_EQ(runner.InitCheck(), B_OK);
		ASSERT_TRUE(collector->WaitForCount(4));
	}

	const std::vector<BMessage> received = collector->Received();
	ASSERT_EQ(received.size(), 4u);
	const int32 values[] = {1, 2, 3, 3};
	for (size_t i = 0; i < received.size(); i++) {
		SCOPED_TRACE(i);
		ExpectAnswer(received[i], values[i]);
	}
	ASSERT_TRUE(collector->Lock());
	collector->Quit();
}

TEST(MessageReplyTest, WithoutAReplyTargetRepliesGoToTheApplication)
{
	ReplyApp* app = nullptr;
	HeadlessApp headless(80, 24, [&] {
		app = new ReplyApp;
		return app;
	});
	Fixture fixture;
	BMessage byPost = WithValue(kEcho, 1);
	ASSERT_EQ(fixture.looper->PostMessage(&byPost), B_OK);
	BMessage byMessenger = WithValue(kEcho, 2);
	ASSERT_EQ(BMessenger(fixture.looper).SendMessage(&byMessenger), B_OK);
	ASSERT_TRUE(app->WaitForCount(2));
	EXPECT_TRUE(fixture.looper->WaitForSeen(kEcho).returnAddress == be_app_messenger);
	const std::vector<BMessage> received = app->Received();
	ASSERT_EQ(received.size(), 2u);
	ExpectAnswer(received[0], 1);
	ExpectAnswer(received[1], 2);
}

// The default MessageReceived passes a message along the handler chain; at
// its end, a sender that waits is told nobody understood it.
TEST(MessageReplyTest, AMessageNobodyUnderstandsAnswersBMessageNotUnderstood)
{
	Watchdog dog(std::chrono::seconds(20), "message nobody understands");
	auto* looper = new BLooper("plain");
	BHandler last("last");
	BHandler relay("relay");
	looper->AddHandler(&last);
	looper->AddHandler(&relay);
	relay.SetNextHandler(&last);
	last.SetNextHandler(nullptr);
	looper->Run();

	struct Case {
		const char* what;
		const BHandler* handler;
		uint32 command;
		uint32 reply;
	};
	const Case cases[] = {
		{"the looper itself", looper, 'unkn', B_MESSAGE_NOT_UNDERSTOOD},
		{"a handler at the end of its chain", &last, 'unkn', B_MESSAGE_NOT_UNDERSTOOD},
		{"a handler that passes it on", &relay, 'unkn', B_MESSAGE_NOT_UNDERSTOOD},
		// Not answered with itself, which would go back and forth.
		{"a message that says so itself", looper, B_MESSAGE_NOT_UNDERSTOOD, B_NO_REPLY},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		BMessage reply;
		ASSERT_EQ(BMessenger(c.handler).SendMessage(c.command, &reply), B_OK);
		EXPECT_EQ(reply.what, c.reply);
	}
	ASSERT_TRUE(looper->Lock());
	looper->RemoveHandler(&last);
	looper->RemoveHandler(&relay);
	looper->Quit();
}
