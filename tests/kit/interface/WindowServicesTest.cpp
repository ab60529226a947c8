// The window's services programs lean on: the menus' hooks, activation
// reaching the views, held updates, the front, centring, workspaces and
// the last view the mouse moved over.
#include <HeadlessApp.h>

#include <LooperSync.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Screen.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Runs real windows on a headless screen and checks what their hooks, updates and queries report.
// The test thread sends keys and clicks, or changes a window under its lock, while the window's
// own thread reacts. So the tests wait for text to appear and then sync with the window's looper
// before they read results that depend on handled messages. The two helper classes only record
// hook calls, in atomics that the test thread can read without the window's lock. Each test makes
// its application object before its first window.
constexpr bigtime_t kSyncTimeout = 10 * 1000 * 1000;
constexpr rgb_color kRed = {255, 0, 0, 255};

class CountingWindow : public BWindow {
public:
	explicit CountingWindow(BRect frame, const char* title = "Counting")
		: BWindow(frame, title, B_TITLED_WINDOW, 0)
	{
	}
	void MenusBeginning() override { beginnings++; }
	void MenusEnded() override { endings++; }

	std::atomic<int> beginnings{0};
	std::atomic<int> endings{0};
};

class ActivationView : public BView {
public:
	explicit ActivationView(BRect frame)
		: BView(frame, "activation", B_FOLLOW_NONE, B_WILL_DRAW)
	{
	}
	void WindowActivated(bool active) override
	{
		calls++;
		last = active;
	}
	void AllDetached() override { detached++; }

	std::atomic<int> calls{0};
	std::atomic<bool> last{false};
	std::atomic<int> detached{0};
};

TEST(WindowServices, MenusBeginBeforeTheyOpenAndEndWhenTheyClose)
{
	HeadlessApp app;
	auto* window = new CountingWindow(BRect(0, 0, 299, 199));
	auto* bar = new BMenuBar(BRect(0, 0, 299, 19), "bar");
	auto* file = new BMenu("File");
	file->AddItem(new BMenuItem("Open", new BMessage('open')));
	bar->AddItem(file);
	window->AddChild(bar);
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("File", HeadlessApp::kWait));
	app.Screen().PressFunctionKey(B_F10_KEY);
	ASSERT_TRUE(app.Screen().WaitForText("Open", HeadlessApp::kWait));
	// With the item on the screen the opening hook must already have run, and the closing one must
	// not have.
	EXPECT_EQ(window->beginnings, 1);
	EXPECT_EQ(window->endings, 0);
	app.Screen().Press(B_ESCAPE);
	app.Screen().Press(B_ESCAPE);
	// The marker this sync sends comes behind both Escape presses, so the counters are read only
	// after the window has handled them.
	ASSERT_TRUE(BPrivate::SyncLooper(window, kSyncTimeout));
	EXPECT_EQ(window->beginnings, 1);
	EXPECT_EQ(window->endings, 1);
}

TEST(WindowServices, ActivationReachesTheViewsAndTheFrontIsKnown)
{
	HeadlessApp app;
	auto* first = new BWindow(BRect(0, 0, 199, 99), "First", B_TITLED_WINDOW, 0);
	auto* view = new ActivationView(BRect(0, 0, 99, 49));
	first->AddChild(view);
	first->Show();
	ASSERT_TRUE(app.Screen().WaitForText("First", HeadlessApp::kWait));
	ASSERT_TRUE(BPrivate::SyncLooper(first, kSyncTimeout));
	EXPECT_TRUE(view->last);
	HeadlessApp::Locked(first, [&] { EXPECT_TRUE(first->IsFront()); });

	auto* second = new BWindow(BRect(200, 200, 399, 299), "Second", B_TITLED_WINDOW, 0);
	second->Show();
	ASSERT_TRUE(app.Screen().WaitForText("Second", HeadlessApp::kWait));
	ASSERT_TRUE(BPrivate::SyncLooper(second, kSyncTimeout));
	// Both windows are synced because the change of front concerns each: the second is told it is
	// active and the first that it no longer is, each on its own thread.
	ASSERT_TRUE(BPrivate::SyncLooper(first, kSyncTimeout));
	EXPECT_FALSE(view->last);
	// One call for gaining and one for losing activation is the least there can be; further calls
	// are allowed.
	EXPECT_GE(view->calls, 2);
	HeadlessApp::Locked(first, [&] { EXPECT_FALSE(first->IsFront()); });
	HeadlessApp::Locked(second, [&] { EXPECT_TRUE(second->IsFront()); });

	// Taken from its window, a view hears of it once its children have.
	HeadlessApp::Locked(first, [&] {
		EXPECT_TRUE(first->RemoveChild(view));
		EXPECT_EQ(view->detached, 1);
	});
	// RemoveChild hands the view back to the caller, so the window will not delete it and the test
	// has to.
	delete view;
}

// Nothing is drawn while updates are held; what changed shows once they
// are let go.
TEST(WindowServices, HeldUpdatesDrawNothingUntilTheyAreLetGo)
{
	HeadlessApp app;
	auto* window = new BWindow(BRect(0, 0, 199, 99), "Held", B_TITLED_WINDOW, 0);
	auto* view = new BView(BRect(0, 0, 99, 49), "view", B_FOLLOW_NONE, B_WILL_DRAW);
	window->AddChild(view);
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("Held", HeadlessApp::kWait));
	ASSERT_TRUE(BPrivate::SyncLooper(window, kSyncTimeout));
	int column = -1;
	int row = -1;
	ASSERT_TRUE(app.Screen().Find("[x] Held", &column, &row));
	// Reads the cell right below the tab's "[". The tab starts with a blank, so this is the second
	// cell of the first content row, well inside the view: at 5 pixels a cell its 100 pixels span
	// 20 columns.
	auto ground = [&] { return app.Screen().Frame().screen.At(column, row + 1).style.back; };
	EXPECT_NE(ground(), kRed);

	HeadlessApp::Locked(window, [&] {
		// Two holds are taken here and the transaction's end lets go of one. The other still
		// stands when the lock is released, so the new colour stays pending.
		window->DisableUpdates();
		window->BeginViewTransaction();
		view->SetViewColor(kRed);
		EXPECT_TRUE(window->NeedsUpdate());
		window->EndViewTransaction();
	});
	ASSERT_TRUE(BPrivate::SyncLooper(window, kSyncTimeout));
	// A sync gives the window's thread its turn to draw, so finding the old colour afterwards
	// means the change was held and not merely late.
	EXPECT_NE(ground(), kRed);
	HeadlessApp::Locked(window, [&] {
		EXPECT_TRUE(window->NeedsUpdate());
		window->EnableUpdates();
	});
	EXPECT_TRUE(app.Screen().WaitFor(
		[&](const BPrivate::ScreenFrame& frame) {
			return frame.screen.At(column, row + 1).style.back == kRed;
		},
		HeadlessApp::kWait));
	HeadlessApp::Locked(window, [&] { EXPECT_FALSE(window->NeedsUpdate()); });
}

TEST(WindowServices, CentringWorkspacesAndTheLastViewTheMouseWasOver)
{
	HeadlessApp app;
	auto* window = new BWindow(BRect(0, 0, 99, 59), "Centre", B_TITLED_WINDOW, 0);
	auto* view = new BView(BRect(0, 0, 49, 39), "view", B_FOLLOW_NONE, 0);
	window->AddChild(view);
	HeadlessApp::Locked(window, [&] {
		const BRect screen = BScreen(window).Frame();
		window->CenterOnScreen();
		// Width() is right minus left, so this frame's is 99 although it covers 100 pixels. With a
		// screen frame from 0 to 399 the left edge would be (399 - 99) / 2 = 150.
		EXPECT_FLOAT_EQ(window->Frame().left, (screen.Width() - 99) / 2);
		EXPECT_FLOAT_EQ(window->Frame().top, (screen.Height() - 59) / 2);
		window->SetWorkspaces(B_ALL_WORKSPACES);
		EXPECT_EQ(window->Workspaces(), uint32(B_ALL_WORKSPACES));
		EXPECT_EQ(window->LastMouseMovedView(), nullptr);
	});
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("Centre", HeadlessApp::kWait));
	int column = -1;
	int row = -1;
	ASSERT_TRUE(app.Screen().Find("[x] Centre", &column, &row));
	// The view starts at the content's left top, so the cell under the tab's "[" lies in it. The
	// click alone must make it the last view the mouse was over.
	app.Screen().Click(column, row + 1);
	ASSERT_TRUE(BPrivate::SyncLooper(window, kSyncTimeout));
	HeadlessApp::Locked(window, [&] { EXPECT_EQ(window->LastMouseMovedView(), view); });
}

}  // namespace
