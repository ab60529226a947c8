// BMessageQueue: first in, first out, found by index or code, owning what
// it holds; a looper's own queue; and BLooper::IsMessageWaiting.
#include <Looper.h>
#include <Message.h>
#include <MessageQueue.h>

#include "LooperTestSupport.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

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

namespace {

// Holds in 'gate' until let go, and keeps the codes of what it handles.
class GatedLooper : public BLooper {
public:
	GatedLooper()
		: BLooper("gated")
	{
	}
	void MessageReceived(BMessage* message) override
	{
		if (message->what == 'gate') {
			inGate.Set();
			release.Wait();
			leftGate.Set();
			return;
		}
		std::lock_guard<std::mutex> lock(mutex);
		handled.push_back(message->what);
		if (message->what == 'last')
			handledLast.Set();
	}
	std::vector<uint32> Handled()
	{
		std::lock_guard<std::mutex> lock(mutex);
		return handled;
	}
	Signal inGate;
	Signal release;
	Signal leftGate;
	Signal handledLast;

private:
	std::mutex mutex;
	std::vector<uint32> handled;
};

}  // namespace

TEST(MessageQueueTest, ALoopersQueueIsTheMessagesWaitingForIt)
{
	Watchdog dog(std::chrono::seconds(20), "a looper's queue");
	auto* looper = new GatedLooper;
	looper->Run();
	looper->PostMessage('gate');
	ASSERT_TRUE(looper->inGate.Wait());
	for (uint32 what : {uint32('aaaa'), uint32('bbbb'), uint32('aaaa'), uint32('cccc')})
		looper->PostMessage(what);

	BMessageQueue* queue = looper->MessageQueue();
	ASSERT_NE(queue, nullptr);
	EXPECT_EQ(queue, looper->MessageQueue());
	EXPECT_EQ(queue->CountMessages(), 4);
	EXPECT_FALSE(queue->IsEmpty());
	EXPECT_EQ(queue->FindMessage(int32(1))->what, uint32('bbbb'));
	EXPECT_EQ(queue->FindMessage(uint32('aaaa'), 1), queue->FindMessage(int32(2)));
	EXPECT_EQ(queue->FindMessage(uint32('zzzz')), nullptr);

	// Taken out, a message is the caller's and never dispatched.
	BMessage* second = queue->FindMessage(uint32('bbbb'));
	queue->RemoveMessage(second);
	delete second;
	BMessage* first = queue->NextMessage();
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(first->what, uint32('aaaa'));
	delete first;
	// Added, one goes to the looper as any other.
	queue->AddMessage(new BMessage('last'));
	EXPECT_EQ(queue->CountMessages(), 3);

	// Held, the queue keeps what is found in it while the loop goes on.
	ASSERT_TRUE(queue->Lock());
	EXPECT_TRUE(queue->IsLocked());
	BMessage* found = queue->FindMessage(int32(0));
	looper->release.Set();
	ASSERT_TRUE(looper->leftGate.Wait());
	EXPECT_EQ(found->what, uint32('aaaa'));
	EXPECT_EQ(queue->FindMessage(int32(0)), found);
	queue->Unlock();
	EXPECT_FALSE(queue->IsLocked());

	ASSERT_TRUE(looper->handledLast.Wait());
	EXPECT_EQ(looper->Handled(), (std::vector<uint32>{'aaaa', 'cccc', 'last'}));
	EXPECT_TRUE(queue->IsEmpty());
	ASSERT_TRUE(looper->Lock());
	looper->Quit();
}
