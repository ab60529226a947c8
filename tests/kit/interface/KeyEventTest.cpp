// Keys as a window hands them out: to the focus, each press followed by
// its release; and the windows that quit the application when the last of
// them closes.
#include <HeadlessApp.h>
#include <MarkerView.h>

#include <LooperSync.h>
#include <Message.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

// In microseconds, so 10 seconds.
constexpr bigtime_t kSyncTimeout = 10 * 1000 * 1000;

// Logs its keys going down and up.
class KeyView : public MarkerView {
public:
	KeyView(BRect frame, const char* name)
		: MarkerView(frame, name)
	{
	}
	void KeyDown(const char* bytes, int32 numBytes) override
	{
		// Takes numBytes rather than relying on a terminator. A character of several bytes, such
		// as "é", arrives in one call and makes one entry.
		log.push_back(std::string(Name()) + " down " + std::string(bytes, numBytes));
	}
	void KeyUp(const char* bytes, int32 numBytes) override
	{
		log.push_back(std::string(Name()) + " up " + std::string(bytes, numBytes));
	}
	// Filled in the window's thread, so the tests read and clear it inside HeadlessApp::Locked().
	std::vector<std::string> log;
};

class KeyEventTest : public ::testing::Test {
protected:
	KeyEventTest()
	{
		window = new BWindow(BRect(100, 100, 500, 500), "Keys", B_TITLED_WINDOW, 0);
		first = new KeyView(BRect(0, 0, 50, 15), "first");
		second = new KeyView(BRect(0, 20, 50, 35), "second");
		window->AddChild(first);
		window->AddChild(second);
		// Puts the focus on the second view, so a key that reaches the first one did not get there
		// by default.
		second->MakeFocus();
		window->Show();
		// Keys typed before the window is up could be lost, so the tests start from here. EXPECT
		// is used because a constructor cannot hold a fatal gtest assertion.
		EXPECT_TRUE(app.Screen().WaitForText(">second", HeadlessApp::kWait));
	}

	// Called after sending keys and before reading a log. A failed ASSERT leaves only this method;
	// the test body goes on.
	void Sync() { ASSERT_TRUE(BPrivate::SyncLooper(window, kSyncTimeout)); }

	// Declared first, so the application exists before the constructor body creates the window.
	HeadlessApp app;
	BWindow* window;
	KeyView* first;
	KeyView* second;
};

}  // namespace

TEST_F(KeyEventTest, EachKeyGoesDownAndUpAtTheFocus)
{
	app.Screen().Type("hé");
	// The window uses the Tab press to move the focus, so neither log holds a "down" entry for it.
	app.Screen().Press(B_TAB);
	app.Screen().Type("x");
	Sync();
	HeadlessApp::Locked(window, [&] {
		EXPECT_EQ(second->log,
			(std::vector<std::string>{
				"second down h", "second up h", "second down é", "second up é"}));
		// Tab moves the focus; its release reaches the new focus, then
		// the next key does.
		EXPECT_EQ(
			first->log, (std::vector<std::string>{"first up \t", "first down x", "first up x"}));
	});
}

TEST_F(KeyEventTest, AKeySentToAViewReachesItAndNotTheFocus)
{
	BMessage key(B_KEY_DOWN);
	key.AddString("bytes", "q");
	// Naming a handler as the target bypasses the focus. Only a press is posted, so no "up" entry
	// follows.
	ASSERT_EQ(window->PostMessage(&key, first), B_OK);
	Sync();
	HeadlessApp::Locked(window, [&] {
		EXPECT_EQ(first->log, (std::vector<std::string>{"first down q"}));
		EXPECT_TRUE(second->log.empty());
		EXPECT_EQ(window->CurrentFocus(), second);
	});
}

TEST_F(KeyEventTest, AViewThatAsksForKeyboardEventsHearsEveryKey)
{
	HeadlessApp::Locked(window, [&] { first->SetEventMask(B_KEYBOARD_EVENTS); });
	app.Screen().Type("z");
	Sync();
	HeadlessApp::Locked(window, [&] {
		EXPECT_EQ(first->log, (std::vector<std::string>{"first down z", "first up z"}));
		EXPECT_EQ(second->log, (std::vector<std::string>{"second down z", "second up z"}));
		// Cleared under the same lock that ends the event mask, so whatever the log holds after
		// "y" came in afterwards.
		first->SetEventMask(0);
		first->log.clear();
	});
	app.Screen().Type("y");
	Sync();
	HeadlessApp::Locked(window, [&] { EXPECT_TRUE(first->log.empty()); });
}

namespace {

// Counts the requests to quit that reach the application.
class CountingApp : public BApplication {
public:
	CountingApp()
		: BApplication("application/x-vnd.Trellwick-quit-test")
	{
	}
	// Counts before passing the question to BApplication, whose answer stands. The lock is
	// released before notify_all(), so a woken waiter need not wait for it.
	bool QuitRequested() override
	{
		{
			std::lock_guard<std::mutex> lock(fLock);
			fRequests++;
		}
		fAsked.notify_all();
		return BApplication::QuitRequested();
	}
	bool WaitForRequest()
	{
		std::unique_lock<std::mutex> lock(fLock);
		// The predicate also covers a request that came before the wait began. Returns false if
		// none arrives within kWait.
		return fAsked.wait_for(lock, HeadlessApp::kWait, [this] { return fRequests > 0; });
	}
	int Requests()
	{
		std::lock_guard<std::mutex> lock(fLock);
		return fRequests;
	}

private:
	// Guards fRequests, which is counted and read from different threads.
	std::mutex fLock;
	std::condition_variable fAsked;
	int fRequests = 0;
};

}  // namespace

TEST(QuitOnWindowClose, TheLastSuchWindowToCloseQuitsTheApplication)
{
	CountingApp* counting = nullptr;
	// The lambda sets counting when HeadlessApp calls it to create the application, so the pointer
	// must be declared before app.
	HeadlessApp app(80, 24, [&] { return counting = new CountingApp; });
	auto open = [](const char* title, uint32 flags) {
		BWindow* window = new BWindow(BRect(0, 0, 200, 100), title, B_TITLED_WINDOW, flags);
		window->Show();
		return window;
	};
	// Never closed and without the flag: it must not keep the application from being asked to
	// quit.
	open("Plain", 0);
	open("Tools", B_QUIT_ON_WINDOW_CLOSE);
	open("Main", B_QUIT_ON_WINDOW_CLOSE);
	ASSERT_TRUE(app.Screen().WaitForText("[x] Main", HeadlessApp::kWait));

	// The front window closes; another one that quits the application is
	// still open.
	app.Screen().Press('w', B_COMMAND_KEY);
	ASSERT_TRUE(app.Screen().WaitForNoText("[x] Main", HeadlessApp::kWait));
	// Lets the application work through its queue first, so that the zero below is not just read
	// too early.
	ASSERT_TRUE(BPrivate::SyncLooper(app.App(), kSyncTimeout));
	EXPECT_EQ(counting->Requests(), 0);

	// Closes the last window with the flag, and now the request must come.
	app.Screen().Press('w', B_COMMAND_KEY);
	EXPECT_TRUE(counting->WaitForRequest());
}
