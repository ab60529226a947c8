// Windows on the headless display: the title row, rendering on the
// window's own thread, closing, and a busy window next to a live screen.
#include <HeadlessApp.h>
#include <MarkerView.h>

#include <Button.h>
#include <CheckBox.h>
#include <LooperSync.h>
#include <Message.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr bigtime_t kSyncTimeout = 10 * 1000 * 1000;

// 200 by 100 pixels: 40 by 5 cells and the title row. Its title row would
// lie above the screen at its frame, so it is centred in 80 by 24 at column
// 20, row 9.
const BRect kSmallFrame(0, 0, 200, 100);
constexpr int kLeft = 20;
constexpr int kTitleRow = 9;

// A window that keeps the codes of the messages it handles, and may refuse
// to close.
class TestWindow : public BWindow {
public:
	TestWindow(const char* title = "Views", uint32 flags = 0)
		: BWindow(kSmallFrame, title, B_TITLED_WINDOW, flags)
	{
	}

	void MessageReceived(BMessage* message) override { codes.push_back(message->what); }
	bool QuitRequested() override { return !refuse; }

	std::vector<uint32> codes;  // guarded by the window's lock
	std::atomic<bool> refuse{false};
};

bool Sync(BWindow* window)
{
	return BPrivate::SyncLooper(window, kSyncTimeout);
}

// After a key or a click: what the control it reached posts comes behind
// the first marker, so a second one waits for that too.
bool SyncInput(BWindow* window)
{
	return Sync(window) && Sync(window);
}

// Blocks the thread that calls Hold until the test calls Release, and lets
// the test wait until it is held.
class Gate {
public:
	void Hold()
	{
		std::unique_lock<std::mutex> lock(fLock);
		fHeld = true;
		fChanged.notify_all();
		fChanged.wait_for(lock, std::chrono::seconds(20), [this] { return fReleased; });
	}
	bool WaitUntilHeld()
	{
		std::unique_lock<std::mutex> lock(fLock);
		return fChanged.wait_for(lock, std::chrono::seconds(10), [this] { return fHeld; });
	}
	void Release()
	{
		std::lock_guard<std::mutex> lock(fLock);
		fReleased = true;
		fChanged.notify_all();
	}

private:
	std::mutex fLock;
	std::condition_variable fChanged;
	bool fHeld = false;
	bool fReleased = false;
};

}  // namespace

TEST(Window, TitleRowHasTabCloseBoxAndTitle)
{
	struct Case {
		const char* what;
		uint32 flags;
		const char* tab;
	};
	const Case cases[] = {
		{"closable", 0, " [x] Views "},
		{"not closable", B_NOT_CLOSABLE, " Views "},
	};
	for (const Case& c : cases) {
		HeadlessApp app;
		BWindow* window = new TestWindow("Views", c.flags);
		window->Show();
		ASSERT_TRUE(app.Screen().WaitForText("Views", HeadlessApp::kWait)) << c.what;
		const BPrivate::ScreenFrame frame = app.Screen().Frame();
		const std::string title = frame.screen.RowText(kTitleRow).substr(kLeft, 40);
		EXPECT_EQ(title, c.tab + std::string(40 - std::strlen(c.tab), ' ')) << c.what;
		const int tabEnd = kLeft + static_cast<int>(std::strlen(c.tab));
		EXPECT_EQ(frame.screen.At(kLeft, kTitleRow).style.back, ui_color(B_WINDOW_TAB_COLOR))
			<< c.what;
		EXPECT_TRUE(frame.screen.At(tabEnd - 2, kTitleRow).style.attributes & BPrivate::kBold)
			<< c.what;
		EXPECT_EQ(frame.screen.At(tabEnd, kTitleRow).style.back, ui_color(B_DESKTOP_COLOR))
			<< c.what;
		// The content is the panel colour.
		EXPECT_EQ(
			frame.screen.At(kLeft, kTitleRow + 1).style.back, ui_color(B_PANEL_BACKGROUND_COLOR))
			<< c.what;
	}
}

TEST(Window, SetTitleAndActivationShowOnTheTab)
{
	HeadlessApp app;
	BWindow* first = new TestWindow("First");
	first->Show();
	ASSERT_TRUE(app.Screen().WaitForText("[x] First", HeadlessApp::kWait));
	HeadlessApp::Locked(first, [&] { first->SetTitle("Renamed"); });
	ASSERT_TRUE(app.Screen().WaitForText("[x] Renamed", HeadlessApp::kWait));

	// A second window takes the front; the first one's tab turns inactive.
	BWindow* second = new TestWindow("Second");
	second->Show();
	EXPECT_TRUE(app.Screen().WaitFor(
		[](const BPrivate::ScreenFrame& frame) {
			// The first window stays where it was, behind.
			return frame.screen.At(kLeft, kTitleRow).style.back
				== ui_color(B_WINDOW_INACTIVE_TAB_COLOR)
				&& frame.screen.RowText(kTitleRow).find("Renamed") != std::string::npos;
		},
		HeadlessApp::kWait));
	Sync(first);
	HeadlessApp::Locked(first, [&] {
		EXPECT_FALSE(first->IsActive());
		EXPECT_STREQ(first->Title(), "Renamed");
	});
}

TEST(Window, ManyChangesMakeOneRender)
{
	HeadlessApp app;
	BWindow* window = new TestWindow;
	MarkerView* marker = new MarkerView(BRect(0, 0, 50, 15), "marker");
	window->AddChild(marker);
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText(" marker", HeadlessApp::kWait));
	ASSERT_TRUE(Sync(window));
	int before = 0;
	HeadlessApp::Locked(window, [&] {
		before = marker->draws;
		for (int i = 0; i < 50; i++)
			marker->Invalidate();
		marker->SetViewColor(255, 255, 255);
	});
	ASSERT_TRUE(Sync(window));
	HeadlessApp::Locked(window, [&] { EXPECT_EQ(marker->draws, before + 1); });
}

// A change draws only the views it touches, and each image the window draws
// into (it has two, in turn) gets the changes made while the other was
// shown as well.
TEST(Window, ChangesDrawOnlyTheirViewsAndNoneIsLost)
{
	HeadlessApp app;
	BWindow* window = new TestWindow;
	auto* one = new BCheckBox(BRect(0, 0, 90, 15), "one", "One", nullptr);
	auto* two = new BCheckBox(BRect(100, 0, 190, 15), "two", "Two", nullptr);
	MarkerView* marker = new MarkerView(BRect(0, 40, 50, 55), "marker");
	window->AddChild(one);
	window->AddChild(two);
	window->AddChild(marker);
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText(" marker", HeadlessApp::kWait));

	struct Step {
		BCheckBox* box;
		int32 value;
		const char* one;  // how each box shows after the step
		const char* two;
	};
	const Step steps[] = {
		{one, B_CONTROL_ON, "[x] One", "[ ] Two"},
		{two, B_CONTROL_ON, "[x] One", "[x] Two"},
		{one, B_CONTROL_OFF, "[ ] One", "[x] Two"},
		{two, B_CONTROL_OFF, "[ ] One", "[ ] Two"},
	};
	int drawsBefore = 0;
	for (const Step& step : steps) {
		ASSERT_TRUE(Sync(window));
		HeadlessApp::Locked(window, [&] {
			drawsBefore = marker->draws;
			step.box->SetValue(step.value);
		});
		ASSERT_TRUE(Sync(window));
		EXPECT_TRUE(app.Screen().WaitFor(
			[&](const BPrivate::ScreenFrame&) {
				const std::string text = app.Screen().Text();
				return text.find(step.one) != std::string::npos
					&& text.find(step.two) != std::string::npos;
			},
			HeadlessApp::kWait))
			<< step.one << ", " << step.two << "\n"
			<< app.Screen().Text();
	}
	HeadlessApp::Locked(window, [&] { EXPECT_EQ(marker->draws, drawsBefore); });
}

TEST(Window, CloseBoxAndAltWAskTheWindowToQuit)
{
	struct Case {
		const char* what;
		std::function<void(BPrivate::HeadlessDisplay&)> close;
	};
	const Case cases[] = {
		{"close box",
			[](BPrivate::HeadlessDisplay& screen) { screen.Click(kLeft + 2, kTitleRow); }},
		{"Alt-W", [](BPrivate::HeadlessDisplay& screen) { screen.Press('w', B_COMMAND_KEY); }},
	};
	for (const Case& c : cases) {
		HeadlessApp app;
		TestWindow* window = new TestWindow;
		window->refuse = true;
		window->Show();
		ASSERT_TRUE(app.Screen().WaitForText("Views", HeadlessApp::kWait)) << c.what;

		// A window that refuses stays.
		c.close(app.Screen());
		ASSERT_TRUE(Sync(window)) << c.what;
		EXPECT_EQ(app.Screen().CountWindows(), 1) << c.what;
		EXPECT_EQ(app.App()->CountWindows(), 1) << c.what;

		window->refuse = false;
		c.close(app.Screen());
		EXPECT_TRUE(app.Screen().WaitForNoText("Views", HeadlessApp::kWait)) << c.what;
		EXPECT_EQ(app.Screen().CountWindows(), 0) << c.what;
		EXPECT_EQ(app.App()->CountWindows(), 0) << c.what;
	}
}

TEST(Window, QuitFromAnotherThreadTakesItOffTheScreen)
{
	HeadlessApp app;
	BWindow* window = new TestWindow;
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("Views", HeadlessApp::kWait));
	ASSERT_TRUE(window->Lock());
	window->Quit();
	EXPECT_EQ(app.Screen().CountWindows(), 0);
	EXPECT_EQ(app.Screen().Text().find("Views"), std::string::npos);
	EXPECT_EQ(app.App()->CountWindows(), 0);
}

TEST(Window, HiddenWindowIsNotShownAndGetsNoKeys)
{
	HeadlessApp app;
	BWindow* window = new TestWindow;
	MarkerView* marker = new MarkerView(BRect(0, 0, 50, 15), "marker");
	window->AddChild(marker);
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText(" marker", HeadlessApp::kWait));
	HeadlessApp::Locked(window, [&] {
		marker->MakeFocus();
		window->Hide();
		EXPECT_TRUE(window->IsHidden());
	});
	EXPECT_TRUE(app.Screen().WaitForNoText("marker", HeadlessApp::kWait));
	app.Screen().Type("x");
	HeadlessApp::Locked(window, [&] { window->Show(); });
	EXPECT_TRUE(app.Screen().WaitForText(">marker", HeadlessApp::kWait));
	app.Screen().Type("y");
	ASSERT_TRUE(Sync(window));
	HeadlessApp::Locked(window, [&] { EXPECT_EQ(marker->keys, (std::vector<std::string>{"y"})); });
}

// Hide and Show nest for windows too: a new window is hidden once, so its
// first Show shows it; each further Hide needs a Show of its own.
TEST(Window, HideAndShowNest)
{
	HeadlessApp app;
	BWindow* window = new TestWindow;
	window->AddChild(new MarkerView(BRect(0, 0, 50, 15), "marker"));
	EXPECT_TRUE(window->IsHidden());
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("marker", HeadlessApp::kWait));
	struct Step {
		const char* what;
		void (BWindow::*call)();
		bool hidden;
	};
	const Step steps[] = {
		{"a Show of a shown window", &BWindow::Show, false},
		{"hidden once", &BWindow::Hide, true},
		{"hidden twice", &BWindow::Hide, true},
		{"one Show of two", &BWindow::Show, true},
		{"the second Show", &BWindow::Show, false},
		{"hidden again", &BWindow::Hide, true},
		{"shown again", &BWindow::Show, false},
	};
	for (const Step& step : steps) {
		SCOPED_TRACE(step.what);
		HeadlessApp::Locked(window, [&] {
			(window->*step.call)();
			EXPECT_EQ(window->IsHidden(), step.hidden);
		});
		if (step.hidden)
			EXPECT_TRUE(app.Screen().WaitForNoText("marker", HeadlessApp::kWait));
		else
			EXPECT_TRUE(app.Screen().WaitForText("marker", HeadlessApp::kWait));
	}
	ASSERT_TRUE(window->Lock());
	window->Quit();
}

// A window hidden before its first Show runs, but stays off the screen
// until a second Show.
TEST(Window, AWindowHiddenBeforeItsFirstShowNeedsTwo)
{
	HeadlessApp app;
	BWindow* window = new TestWindow;
	window->AddChild(new MarkerView(BRect(0, 0, 50, 15), "marker"));
	window->Hide();
	window->Show();
	ASSERT_TRUE(Sync(window));
	HeadlessApp::Locked(window, [&] { EXPECT_TRUE(window->IsHidden()); });
	EXPECT_EQ(app.Screen().Text().find("marker"), std::string::npos);
	HeadlessApp::Locked(window, [&] { window->Show(); });
	EXPECT_TRUE(app.Screen().WaitForText("marker", HeadlessApp::kWait));
	ASSERT_TRUE(window->Lock());
	window->Quit();
}

TEST(Window, EnterWithoutFocusPressesTheDefaultButton)
{
	HeadlessApp app;
	TestWindow* window = new TestWindow;
	BButton* button = new BButton(BRect(10, 40, 70, 60), "ok", "OK", new BMessage('okay'));
	MarkerView* marker = new MarkerView(BRect(100, 40, 150, 55), "marker");
	window->AddChild(button);
	window->AddChild(marker);
	window->SetDefaultButton(button);
	EXPECT_EQ(window->DefaultButton(), button);
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("OK", HeadlessApp::kWait));
	app.Screen().Press(B_ENTER);
	ASSERT_TRUE(SyncInput(window));
	HeadlessApp::Locked(window, [&] {
		EXPECT_EQ(window->codes, (std::vector<uint32>{'okay'}));
		marker->MakeFocus();
	});
	// With a view focused, Enter is that view's.
	app.Screen().Press(B_ENTER);
	ASSERT_TRUE(SyncInput(window));
	HeadlessApp::Locked(window, [&] {
		EXPECT_EQ(window->codes.size(), 1u);
		EXPECT_EQ(marker->keys, (std::vector<std::string>{"\n"}));
		// Removing the default button forgets it.
		window->RemoveChild(button);
		EXPECT_EQ(window->DefaultButton(), nullptr);
		delete button;
	});
}

namespace {

// A view whose handler holds the window's thread until the test lets go.
class BusyView : public MarkerView {
public:
	BusyView()
		: MarkerView(BRect(0, 0, 50, 15), "busy")
	{
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what == 'upd8') {
			// Draws now, though the handler goes on: an alert does this
			// before it waits for its button.
			SetName("drawn");
			Invalidate();
			Window()->UpdateIfNeeded();
		}
		gate.Hold();
	}

	Gate gate;
};

}  // namespace

TEST(Window, BusyWindowDoesNotStopTheScreen)
{
	HeadlessApp app;
	BWindow* window = new TestWindow;
	BusyView* busy = new BusyView;
	window->AddChild(busy);
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText(" busy", HeadlessApp::kWait));
	BMessage message('wait');
	window->PostMessage(&message, busy);
	ASSERT_TRUE(busy->gate.WaitUntilHeld());

	// The window's lock is held by its busy thread; the screen goes on.
	app.Screen().Output("while busy\n");
	EXPECT_TRUE(app.Screen().WaitForText("while busy", HeadlessApp::kWait));
	app.Screen().SetSize(30, 5);
	EXPECT_TRUE(app.Screen().WaitForText("needed", HeadlessApp::kWait));
	app.Screen().SetSize(80, 24);
	EXPECT_TRUE(app.Screen().WaitForText(" busy", HeadlessApp::kWait));
	app.Screen().Press(B_TAB);
	busy->gate.Release();
	EXPECT_TRUE(app.Screen().WaitForText(">busy", HeadlessApp::kWait));
}

TEST(Window, UpdateIfNeededDrawsWhileTheHandlerRuns)
{
	HeadlessApp app;
	BWindow* window = new TestWindow;
	BusyView* busy = new BusyView;
	window->AddChild(busy);
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText(" busy", HeadlessApp::kWait));
	BMessage message('upd8');
	window->PostMessage(&message, busy);
	ASSERT_TRUE(busy->gate.WaitUntilHeld());
	EXPECT_TRUE(app.Screen().WaitForText(" drawn", HeadlessApp::kWait));
	busy->gate.Release();
}
