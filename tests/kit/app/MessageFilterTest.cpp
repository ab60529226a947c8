// Message filters: what a looper's common filters and a handler's own see,
// in which order, what they keep from the handler or send elsewhere, and
// who owns them.
#include <HeadlessApp.h>
#include <MarkerView.h>

#include <Handler.h>
#include <List.h>
#include <Looper.h>
#include <LooperSync.h>
#include <Message.h>
#include <MessageFilter.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Sends messages through running loopers whose filters and handlers write each call into one log,
// then compares that log with the expected lines. The writing happens on the looper's thread, so a
// test syncs first and touches the log with the looper locked. The fixture supplies a looper with
// two handlers, and PingPong does the posting, syncing and copying for its tests. The last test
// follows the same path with a window and typed keys. This timeout is in microseconds, so it
// allows ten seconds.
constexpr bigtime_t kSyncTimeout = 10 * 1000 * 1000;
constexpr uint32 kPing = 'ping';
constexpr uint32 kPong = 'pong';

using Log = std::vector<std::string>;

std::string CodeOf(uint32 what)
{
	// Takes the bytes from the highest down, so 'ping' reads "ping" and B_KEY_DOWN reads "_KYD" in
	// the log.
	const char code[] = {char(what >> 24), char(what >> 16), char(what >> 8), char(what), '\0'};
	return code;
}

// Writes down what it is given; the log is read once the looper is synced.
class LoggingHandler : public BHandler {
public:
	LoggingHandler(const char* name, Log& log)
		: BHandler(name),
		  fLog(log)
	{
	}
	void MessageReceived(BMessage* message) override
	{
		fLog.push_back(std::string(Name()) + " got " + CodeOf(message->what));
	}

private:
	Log& fLog;
};

// Writes down what it sees and answers as told, sending the message on to
// another handler first if it was given one.
class LoggingFilter : public BMessageFilter {
public:
	// Takes a ready-made filter as its base, so a case can pick any criteria, by command or by
	// delivery and source, without a constructor here for each.
	LoggingFilter(BMessageFilter base, const char* name, Log& log,
		filter_result answer = B_DISPATCH_MESSAGE, BHandler* sendTo = nullptr,
		bool* deleted = nullptr)
		: BMessageFilter(base),
		  fName(name),
		  fLog(log),
		  fAnswer(answer),
		  fSendTo(sendTo),
		  fDeleted(deleted)
	{
	}
	~LoggingFilter() override
	{
		if (fDeleted != nullptr)
			*fDeleted = true;
	}
	filter_result Filter(BMessage* message, BHandler** target) override
	{
		// Logged before the target is changed, so the line names the handler the message was meant
		// for when this filter saw it.
		fLog.push_back(fName + " " + CodeOf(message->what) + " for " + (*target)->Name());
		if (fSendTo != nullptr)
			*target = fSendTo;
		return fAnswer;
	}

private:
	std::string fName;
	Log& fLog;
	filter_result fAnswer;
	BHandler* fSendTo;
	bool* fDeleted;
};

filter_result SkipByHook(BMessage*, BHandler**, BMessageFilter*)
{
	return B_SKIP_MESSAGE;
}

// A running looper with two handlers, first and second.
class FilterTest : public ::testing::Test {
public:
	FilterTest()
	{
		looper = new BLooper("filtering");
		first = new LoggingHandler("first", log);
		second = new LoggingHandler("second", log);
		// The handlers are added while the lock from construction is still held; Run then releases
		// it.
		looper->AddHandler(first);
		looper->AddHandler(second);
		looper->Run();
	}
	~FilterTest() override
	{
		looper->Lock();
		// The handlers are taken out before the looper goes, so they can be deleted here. One test
		// deletes the second itself and sets it to null, which makes the later delete do nothing.
		looper->RemoveHandler(first);
		looper->RemoveHandler(second);
		looper->Quit();
		delete first;
		delete second;
	}

	// Posts ping then pong to the first handler and returns what happened.
	Log PingPong()
	{
		looper->PostMessage(kPing, first);
		looper->PostMessage(kPong, first);
		// Must be called without the looper's lock, or the looper could not dispatch and the sync
		// would time out. The log is not cleared here, so lines from earlier calls would be
		// returned too.
		EXPECT_TRUE(BPrivate::SyncLooper(looper, kSyncTimeout));
		EXPECT_TRUE(looper->Lock());
		Log seen = log;
		looper->Unlock();
		return seen;
	}

	Log log;
	BLooper* looper;
	LoggingHandler* first;
	LoggingHandler* second;
};

TEST_F(FilterTest, FiltersSeeWhatTheyMatchCommonOnesFirst)
{
	struct Case {
		const char* what;
		std::function<void(FilterTest&)> add;
		Log seen;
	};
	const Case cases[] = {
		{"a common filter sees every message, before the handler's",
			[](FilterTest& t) {
				// Added before the common filter, yet expected after it: the kind of filter
				// decides the order, not the time of adding.
				t.first->AddFilter(new LoggingFilter(BMessageFilter(kPing), "own", t.log));
				t.looper->AddCommonFilter(new LoggingFilter(
					BMessageFilter(B_ANY_DELIVERY, B_ANY_SOURCE), "common", t.log));
			},
			{"common ping for first", "own ping for first", "first got ping",
				"common pong for first", "first got pong"}},
		{"a skipping filter keeps its command from the handler, and only it",
			[](FilterTest& t) {
				t.first->AddFilter(
					new LoggingFilter(BMessageFilter(kPing), "own", t.log, B_SKIP_MESSAGE));
			},
			{"own ping for first", "first got pong"}},
		{"a hook answers for its filter",
			[](FilterTest& t) { t.looper->AddCommonFilter(new BMessageFilter(kPong, SkipByHook)); },
			{"first got ping"}},
		{"nothing is dropped or sent from another program here",
			[](FilterTest& t) {
				// Three criteria side by side. Posted messages are neither dropped nor remote, so
				// only the local filter logs, and only for ping, as it names that command.
				t.looper->AddCommonFilter(new LoggingFilter(
					BMessageFilter(B_DROPPED_DELIVERY, B_ANY_SOURCE), "dropped", t.log));
				t.looper->AddCommonFilter(new LoggingFilter(
					BMessageFilter(B_ANY_DELIVERY, B_REMOTE_SOURCE, kPing), "remote", t.log));
				t.looper->AddCommonFilter(new LoggingFilter(
					BMessageFilter(B_PROGRAMMED_DELIVERY, B_LOCAL_SOURCE, kPing), "local", t.log));
			},
			{"local ping for first", "first got ping", "first got pong"}},
		{"a message sent on passes the new handler's filters",
			[](FilterTest& t) {
				// The common filter moves ping from first to second before any handler's filter
				// runs. So "first's" never sees it, while "second's" does.
				t.looper->AddCommonFilter(new LoggingFilter(
					BMessageFilter(kPing), "common", t.log, B_DISPATCH_MESSAGE, t.second));
				t.first->AddFilter(new LoggingFilter(BMessageFilter(kPing), "first's", t.log));
				t.second->AddFilter(new LoggingFilter(BMessageFilter(kPing), "second's", t.log));
			},
			{"common ping for first", "second's ping for second", "second got ping",
				"first got pong"}},
		{"filters that send a message back and forth end",
			[](FilterTest& t) {
				// Each filter hands pong to the other handler. The expected log shows four filter
				// calls, after which the message goes to the handler named last, the first one.
				t.first->AddFilter(new LoggingFilter(
					BMessageFilter(kPong), "to second", t.log, B_DISPATCH_MESSAGE, t.second));
				t.second->AddFilter(new LoggingFilter(
					BMessageFilter(kPong), "to first", t.log, B_DISPATCH_MESSAGE, t.first));
			},
			{"first got ping", "to second pong for first", "to first pong for second",
				"to second pong for first", "to first pong for second", "first got pong"}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// Held while the lists are swapped, so no message is dispatched with half a setup.
		// Clearing all three lists keeps filters of one case from logging in the next.
		ASSERT_TRUE(looper->Lock());
		log.clear();
		looper->SetCommonFilterList(nullptr);
		first->SetFilterList(nullptr);
		second->SetFilterList(nullptr);
		c.add(*this);
		looper->Unlock();
		EXPECT_EQ(PingPong(), c.seen);
	}
}

TEST_F(FilterTest, AFilterBelongsToOneHandlerWhichDeletesIt)
{
	bool deleted = false;
	// The filter skips ping, so if it were still attached after its removal, the handler's ping
	// line would be missing below.
	auto* filter
		= new LoggingFilter(BMessageFilter(kPing), "own", log, B_SKIP_MESSAGE, nullptr, &deleted);
	ASSERT_TRUE(looper->Lock());
	first->AddFilter(filter);
	EXPECT_EQ(filter->Looper(), looper);
	// Already the first handler's: the second does not get it.
	second->AddFilter(filter);
	EXPECT_EQ(second->FilterList(), nullptr);
	EXPECT_FALSE(second->RemoveFilter(filter));
	// Removing hands the filter back without deleting it, which is why it can be asked for its
	// looper and put into a list afterwards.
	EXPECT_TRUE(first->RemoveFilter(filter));
	EXPECT_FALSE(first->RemoveFilter(filter));
	EXPECT_EQ(filter->Looper(), nullptr);
	looper->Unlock();
	EXPECT_EQ(PingPong(), (Log{"first got ping", "first got pong"}));

	// The list is given to the handler along with its filter, so the test deletes neither.
	auto* filters = new BList;
	filters->AddItem(filter);
	ASSERT_TRUE(looper->Lock());
	second->SetFilterList(filters);
	EXPECT_EQ(second->FilterList(), filters);
	EXPECT_EQ(filter->Looper(), looper);
	// Leaving the looper does not delete the filter, as it belongs to the handler. It goes when
	// the handler is deleted.
	looper->RemoveHandler(second);
	looper->Unlock();
	EXPECT_FALSE(deleted);
	delete second;
	second = nullptr;
	EXPECT_TRUE(deleted);
}

// A window's keys are its focus view's: that view's filters see them, and
// the window's common ones before.
TEST(WindowFilterTest, AWindowsKeysPassItsFocusViewsFilters)
{
	HeadlessApp app;
	Log log;
	auto* window = new BWindow(BRect(100, 100, 300, 200), "Keys", B_TITLED_WINDOW, 0);
	auto* typing = new MarkerView(BRect(0, 0, 50, 15), "typing");
	window->AddChild(typing);
	typing->MakeFocus();
	window->AddCommonFilter(new LoggingFilter(BMessageFilter(B_KEY_DOWN), "window", log));
	// Keeps the letter a from the view.
	typing->AddFilter(
		new BMessageFilter(B_KEY_DOWN, [](BMessage* message, BHandler**, BMessageFilter*) {
			// Stays null when the message has no such string, and the key is then let through.
			const char* bytes = nullptr;
			message->FindString("bytes", &bytes);
			return bytes != nullptr && std::strcmp(bytes, "a") == 0 ? B_SKIP_MESSAGE
																	: B_DISPATCH_MESSAGE;
		}));
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText(">typing", HeadlessApp::kWait));
	// The window's filter runs first and logs all three keys. The view's own filter then stops the
	// a, leaving "b" twice.
	app.Screen().Type("bab");
	ASSERT_TRUE(BPrivate::SyncLooper(window, kSyncTimeout));
	HeadlessApp::Locked(window, [&] {
		EXPECT_EQ(typing->keys, (std::vector<std::string>{"b", "b"}));
		EXPECT_EQ(log,
			(Log{"window _KYD for typing", "window _KYD for typing", "window _KYD for typing"}));
	});
	ASSERT_TRUE(window->Lock());
	window->Quit();
}

}  // namespace
