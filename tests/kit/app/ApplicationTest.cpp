// BApplication: the loop on the calling thread, what it hands to which hook,
// the default quit, and the display it opens and closes.
#include <AppDefs.h>
#include <Application.h>
#include <Entry.h>
#include <Message.h>
#include <Messenger.h>

#include "DisplayHost.h"
#include "LooperSync.h"
#include "LooperTestSupport.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

using namespace looper_test;
using BPrivate::SyncLooper;

namespace {

// A display that only knows whether it is open.
std::atomic<int> sOpens{0};
std::atomic<bool> sOpen{false};

class TestDisplay : public BPrivate::DisplayHost {
public:
	bool Open(std::string&) override
	{
		// The count runs on through the whole process and is not reset, so a test compares it with
		// a value taken beforehand.
		sOpens++;
		sOpen = true;
		return true;
	}
	void Close() override { sOpen = false; }
};

std::unique_ptr<BPrivate::DisplayHost> MakeTestDisplay()
{
	return std::make_unique<TestDisplay>();
}

std::unique_ptr<BPrivate::DisplayHost> MakeNoDisplay()
{
	return nullptr;
}

// Refuses to open and gives a reason, the text the death test looks for in the program's error
// output.
class FailingDisplay : public BPrivate::DisplayHost {
public:
	bool Open(std::string& why) override
	{
		why = "test display: not available";
		return false;
	}
	void Close() override {}
};

std::unique_ptr<BPrivate::DisplayHost> MakeFailingDisplay()
{
	return std::make_unique<FailingDisplay>();
}

constexpr const char* kSignature = "application/x-vnd.Trellwick-kit-test";

class RecordingApp : public BApplication {
public:
	explicit RecordingApp(Journal& journal)
		: BApplication(kSignature),
		  fJournal(journal)
	{
	}

	void ReadyToRun() override
	{
		// The hook is given no message, so one is made up to give it a place in the journal's
		// order.
		BMessage ready(B_READY_TO_RUN);
		fJournal.Write(this, &ready);
	}

	void RefsReceived(BMessage* message) override
	{
		fJournal.Write(this, message);
		int32 count = 0;
		// Without a "refs" field the count is 0 and no name is added, though the call itself is
		// already in the journal.
		message->GetInfo("refs", nullptr, &count);
		for (int32 i = 0; i < count; i++) {
			entry_ref ref;
			if (message->FindRef("refs", i, &ref) == B_OK)
				refNames += std::string(ref.name) + ";";
		}
	}

	void MessageReceived(BMessage* message) override { fJournal.Write(this, message); }

	std::string refNames;  // written on the application's thread

private:
	Journal& fJournal;
};

// An application constructed on the test thread and run on a thread of its
// own, the way a test drives it; quit and deleted at the end.
class RunningApp {
public:
	RunningApp(Journal& journal, BPrivate::DisplayFactory factory = MakeTestDisplay)
	{
		// The factory is set before the application is made, and the destructor takes it away only
		// after the application is deleted, so that it is there for the application's whole life.
		BPrivate::SetDisplayFactory(factory);
		app = new RecordingApp(journal);
	}

	void Run()
	{
		// The constructing thread holds the looper's lock. It gives it up here, or the loop on the
		// new thread could not take it.
		app->Unlock();
		runner = std::thread([this] {
			ranOn = find_thread(nullptr);
			returned = app->Run();
			// Set last, so that a thread that has waited for it finds ranOn and returned filled
			// in.
			done.Set();
		});
	}

	// Waits until Run has returned.
	bool Join()
	{
		// On a timeout the thread stays joinable, and the destructor will ask the application to
		// quit and wait again.
		if (!done.Wait())
			return false;
		runner.join();
		return true;
	}

	~RunningApp()
	{
		// Not joinable when Run was never called or Join has already succeeded; then there is no
		// loop left to stop, only the object to delete.
		if (runner.joinable()) {
			app->PostMessage(B_QUIT_REQUESTED);
			Join();
		}
		delete app;
		BPrivate::SetDisplayFactory(nullptr);
	}

	RecordingApp* app = nullptr;
	std::thread runner;
	thread_id ranOn = B_ERROR;
	thread_id returned = B_ERROR;
	Signal done;
};

// A looper that registers with the application as a window would.
class WindowLike : public RecordingLooper {
public:
	WindowLike(Journal& journal, const char* name)
		: RecordingLooper(journal, name)
	{
		be_app->_AddWindow(Key(), this);
	}
	// For a SlowToGoWindow this is the second removal of the same key, since its Quit has already
	// taken it off the list.
	~WindowLike() override { be_app->_RemoveWindow(Key()); }

	// The application's list is keyed by BWindow pointers, and this object is not a BWindow. The
	// pointer serves only to be compared, as with WindowAt, and must not be used to reach window
	// members.
	BWindow* Key() { return reinterpret_cast<BWindow*>(this); }
};

// One that leaves the application's list as soon as it starts to quit, as
// a real window does, and then takes its time to go.
class SlowToGoWindow : public WindowLike {
public:
	SlowToGoWindow(Journal& journal, Signal& entered, Signal& release)
		: WindowLike(journal, "slow"),
		  fEntered(entered),
		  fRelease(release)
	{
	}
	~SlowToGoWindow() override
	{
		// Runs before the base destructors: the object is already off the list but not yet gone,
		// and stays so until the test sets release.
		fEntered.Set();
		fRelease.Wait();
	}
	void Quit() override
	{
		be_app->_RemoveWindow(Key());
		WindowLike::Quit();
	}

private:
	Signal& fEntered;
	Signal& fRelease;
};

}  // namespace

TEST(ApplicationTest, ReadyToRunComesOnceAndFirstThenRefsAndTheRest)
{
	Watchdog dog(std::chrono::seconds(20), "application dispatch");
	Journal journal;
	RunningApp running(journal);
	RecordingApp* app = running.app;
	EXPECT_EQ(be_app, app);

	// Queued before the loop runs; ReadyToRun still comes first.
	app->PostMessage('erly');
	BMessage refs(B_REFS_RECEIVED);
	entry_ref first(1, 2, "first");
	entry_ref second(1, 3, "second");
	refs.AddRef("refs", &first);
	refs.AddRef("refs", &second);
	app->PostMessage(&refs);
	BMessage noRefs(B_REFS_RECEIVED);
	app->PostMessage(&noRefs);
	// The hook belongs to the start of the loop. A posted message of this kind must not call it
	// again, so the expected list has B_READY_TO_RUN once, at the front, and nothing between the
	// refs and 'othr'.
	app->PostMessage(B_READY_TO_RUN);
	app->PostMessage('othr');
	running.Run();
	ASSERT_TRUE(SyncLooper(app, kSyncMicros));

	std::vector<uint32> expected
		= {B_READY_TO_RUN, 'erly', B_REFS_RECEIVED, B_REFS_RECEIVED, 'othr'};
	EXPECT_EQ(journal.Whats(), expected);
	for (const Record& record : journal.Records()) {
		EXPECT_EQ(record.thread, running.ranOn);
		EXPECT_TRUE(record.locked);
	}
	// refNames belongs to the application's thread, so it is read under the looper's lock.
	ASSERT_TRUE(app->Lock());
	EXPECT_EQ(app->refNames, "first;second;");
	app->Unlock();
}

TEST(ApplicationTest, RunReturnsAfterTheQuitAndClosesTheDisplay)
{
	Watchdog dog(std::chrono::seconds(20), "application quit");
	struct Case {
		const char* what;
		BPrivate::DisplayFactory factory;
		bool hasDisplay;
	};
	const Case cases[] = {
		{"test display", MakeTestDisplay, true},
		{"no display", MakeNoDisplay, false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		Journal journal;
		int opensBefore = sOpens;
		RunningApp running(journal, c.factory);
		RecordingApp* app = running.app;
		EXPECT_EQ(app->InitCheck(), B_OK);
		EXPECT_STREQ(app->Signature(), kSignature);
		// The display opens when it is first wanted (a window shows), not
		// with the application.
		EXPECT_EQ(sOpens - opensBefore, 0);
		// The order of these calls matters: _OpenedDisplay only reports, while the first _Display
		// opens. The second _Display must return the same display without opening it again, so the
		// count rises by 1 in all, or by 0 when the factory makes none.
		EXPECT_EQ(app->_OpenedDisplay(), nullptr);
		EXPECT_EQ(app->_Display() != nullptr, c.hasDisplay);
		EXPECT_EQ(app->_OpenedDisplay(), app->_Display());
		EXPECT_EQ(app->_Display() != nullptr, c.hasDisplay);
		EXPECT_EQ(sOpens - opensBefore, c.hasDisplay ? 1 : 0);
		EXPECT_EQ(sOpen.load(), c.hasDisplay);
		EXPECT_TRUE(be_app_messenger.IsValid());

		running.Run();
		ASSERT_TRUE(SyncLooper(app, kSyncMicros));
		EXPECT_FALSE(running.done.IsSet());
		ASSERT_EQ(be_app_messenger.SendMessage(B_QUIT_REQUESTED), B_OK);
		ASSERT_TRUE(running.Join());
		// Run returns the id of the thread it ran the loop on.
		EXPECT_EQ(running.returned, running.ranOn);
		EXPECT_FALSE(sOpen.load());
		// The application object outlives its loop.
		EXPECT_EQ(be_app, app);
		EXPECT_STREQ(app->Signature(), kSignature);
		// With the loop ended nobody reads the port any more, so posting fails although the object
		// is still there.
		EXPECT_EQ(app->PostMessage('late'), B_BAD_PORT_ID);
	}
	EXPECT_EQ(be_app, nullptr);
}

TEST(ApplicationTest, DefaultQuitRequestedAsksEveryWindowAndAgreesOnlyWhenAllDo)
{
	Watchdog dog(std::chrono::seconds(20), "application quitting its windows");
	Journal journal;
	RunningApp running(journal);
	RecordingApp* app = running.app;
	running.Run();

	Journal agreeing;
	Journal notRun;
	Journal refusing;
	// Its window will answer the quit request with a refusal, which must keep the application
	// running too.
	refusing.allowQuit = false;
	auto* first = new WindowLike(agreeing, "agreeing");
	thread_id firstThread = first->Run();
	// Never run: the application deletes it on its own thread. Its creator
	// gives up the construction lock so that the application can take it.
	auto* second = new WindowLike(notRun, "not run");
	second->Unlock();
	auto* third = new WindowLike(refusing, "refusing");
	third->Run();
	ASSERT_EQ(app->CountWindows(), 3);
	EXPECT_EQ(app->WindowAt(0), first->Key());
	EXPECT_EQ(app->WindowAt(2), third->Key());
	EXPECT_EQ(app->WindowAt(3), nullptr);

	ASSERT_EQ(app->PostMessage(B_QUIT_REQUESTED), B_OK);
	// Returns once the application has dealt with the quit request posted before it, so the checks
	// below see the outcome of that round.
	ASSERT_TRUE(SyncLooper(app, kSyncMicros));
	EXPECT_FALSE(running.done.IsSet());
	ASSERT_TRUE(agreeing.destroyed.IsSet());
	ASSERT_TRUE(notRun.destroyed.IsSet());
	EXPECT_FALSE(refusing.destroyed.IsSet());
	// A running window is destroyed on its own thread, one that never ran on the application's.
	EXPECT_EQ(agreeing.destroyedOn, firstThread);
	EXPECT_EQ(notRun.destroyedOn, running.ranOn);
	EXPECT_EQ(app->CountWindows(), 1);
	// The refusing window was at index 2; with the two others gone it moves up to 0.
	EXPECT_EQ(app->WindowAt(0), third->Key());

	refusing.allowQuit = true;
	ASSERT_EQ(app->PostMessage(B_QUIT_REQUESTED), B_OK);
	ASSERT_TRUE(running.Join());
	EXPECT_TRUE(refusing.destroyed.IsSet());
	EXPECT_EQ(app->CountWindows(), 0);
}

TEST(ApplicationTest, RunReturnsOnlyOnceAWindowThatLeftTheListIsGone)
{
	Watchdog dog(std::chrono::seconds(20), "application waiting for a window");
	Journal journal;
	RunningApp running(journal);
	running.Run();

	// The window gets a journal of its own, so that its destroyed signal speaks of the window
	// alone.
	Journal windowJournal;
	Signal entered;
	Signal release;
	auto* window = new SlowToGoWindow(windowJournal, entered, release);
	window->Run();
	window->PostMessage(B_QUIT_REQUESTED);
	// The destructor has been entered, so Quit has already removed the window from the list and
	// the count below must be 0.
	ASSERT_TRUE(entered.Wait());
	EXPECT_EQ(running.app->CountWindows(), 0);

	running.app->PostMessage(B_QUIT_REQUESTED);
	// The application has no listed window to ask, yet Run must not return while the window's
	// destructor is held. The constant is in microseconds and is divided by 1000 for milliseconds.
	EXPECT_FALSE(running.done.Wait(std::chrono::milliseconds(kBriefMicros / 1000)));
	release.Set();
	ASSERT_TRUE(running.Join());
	EXPECT_TRUE(windowJournal.destroyed.IsSet());
}

TEST(ApplicationTest, ConstructionReportsBadSignaturesAndASecondApplication)
{
	BPrivate::SetDisplayFactory(MakeNoDisplay);
	status_t status = B_OK;
	// A bad signature is reported through the status and InitCheck, but the object still becomes
	// be_app.
	auto* app = new BApplication("not-a-signature", &status);
	EXPECT_EQ(status, B_BAD_VALUE);
	EXPECT_EQ(app->InitCheck(), B_BAD_VALUE);
	EXPECT_EQ(be_app, app);

	// The second application is refused and must leave be_app alone, both when it is made and when
	// it is deleted.
	auto* second = new BApplication(kSignature, &status);
	EXPECT_EQ(status, B_NOT_ALLOWED);
	EXPECT_EQ(be_app, app);
	delete second;
	EXPECT_EQ(be_app, app);
	delete app;
	EXPECT_EQ(be_app, nullptr);
	BPrivate::SetDisplayFactory(nullptr);
}

TEST(ApplicationTestDeathTest, ADisplayThatCannotOpenEndsTheProgramWithItsReason)
{
	// The threadsafe style starts the test program afresh for the child instead of only forking,
	// which matters where threads may be about.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// The statement runs in a child process, so the factory set there does not reach the other
	// tests and needs no putting back.
	EXPECT_EXIT(
		{
			BPrivate::SetDisplayFactory(MakeFailingDisplay);
			// Made without a word; the display fails as it opens.
			auto* app = new BApplication(kSignature);
			app->_Display();
		},
		::testing::ExitedWithCode(1), "test display: not available");
}
