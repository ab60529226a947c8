// BMessageQueue: first in, first out, found by index or code, owning what
// it holds; and BLooper::IsMessageWaiting.
#include <Looper.h>
#include <Message.h>
#include <MessageQueue.h>

#include "LooperTestSupport.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace looper_test;

TEST(MessageQueueTest, MessagesComeOutInTheOrderTheyWentIn)
{
	BMessageQueue queue;
	EXPECT_TRUE(queue.IsEmpty());
	EXPECT_EQ(queue.NextMessage(), nullptr);
	BMessage* first = new BMessage('aaaa');
	BMessage* second = new BMessage('bbbb');
	BMessage* third = new BMessage('aaaa');
	for (BMessage* message : {first, second, third})
		queue.AddMessage(message);
	queue.AddMessage(nullptr);
	EXPECT_EQ(queue.CountMessages(), 3);

	struct Case {
		const char* what;
		BMessage* found;
		BMessage* expected;
	};
	const Case cases[] = {
		{"by index", queue.FindMessage(int32(1)), second},
		{"past the end", queue.FindMessage(int32(3)), nullptr},
		{"a negative index", queue.FindMessage(int32(-1)), nullptr},
		{"by code", queue.FindMessage(uint32('aaaa')), first},
		{"the second of a code", queue.FindMessage(uint32('aaaa'), 1), third},
		{"a code absent", queue.FindMessage(uint32('zzzz')), nullptr},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_EQ(c.found, c.expected);
	}

	queue.RemoveMessage(second);
	delete second;
	EXPECT_EQ(queue.CountMessages(), 2);
	BMessage* next = queue.NextMessage();
	EXPECT_EQ(next, first);
	delete next;
	EXPECT_TRUE(queue.Lock());
	EXPECT_TRUE(queue.IsLocked());
	queue.Unlock();
	EXPECT_FALSE(queue.IsLocked());
	// The third goes with the queue.
}

namespace {

// Notes, while it handles a message, whether another waits behind it.
class PeekingLooper : public BLooper {
public:
	PeekingLooper()
		: BLooper("peeking")
	{
	}
	void MessageReceived(BMessage* message) override
	{
		if (message->what == 'frst')
			waitingBehindFirst = IsMessageWaiting();
		else if (message->what == 'last') {
			waitingBehindLast = IsMessageWaiting();
			handledLast.Set();
		}
	}
	std::atomic<bool> waitingBehindFirst{false};
	std::atomic<bool> waitingBehindLast{true};
	Signal handledLast;
};

}  // namespace

TEST(MessageQueueTest, ALooperKnowsWhetherAMessageIsWaiting)
{
	Watchdog dog(std::chrono::seconds(20), "message waiting");
	auto* looper = new PeekingLooper;
	// Both are queued before the loop runs, so the first has one behind it.
	looper->PostMessage('frst');
	looper->PostMessage('last');
	EXPECT_TRUE(looper->IsMessageWaiting());
	looper->Run();
	ASSERT_TRUE(looper->handledLast.Wait());
	EXPECT_TRUE(looper->waitingBehindFirst.load());
	EXPECT_FALSE(looper->waitingBehindLast.load());
	ASSERT_TRUE(looper->Lock());
	looper->Quit();
}
