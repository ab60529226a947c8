// Keyboard shortcuts: the window's own (Alt-W, Alt-Q), those an application
// adds, and those of the key menu bar's items; and an About item that
// reaches the application.
#include <Application.h>
#include <LooperSync.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>

#include "ControlTestWindow.h"
#include "HeadlessApp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>

namespace {

enum { kSave = 'sSav', kSaveAs = 'sSvA', kKeep = 'sKep', kOwnClose = 'sOwn' };

// In microseconds, so ten seconds.
constexpr bigtime_t kSyncTimeout = 10 * 1000 * 1000;

// Counts AboutRequested and QuitRequested; refuses to quit while asked to.
class RecordingApp : public BApplication {
public:
	RecordingApp()
		: BApplication("application/x-vnd.Trellwick-shortcuts")
	{
	}

	void AboutRequested() override { abouts++; }
	// Counts before it decides, so a refused request is counted too. While refusing, the base
	// class is not asked at all.
	bool QuitRequested() override
	{
		quits++;
		return !refuse && BApplication::QuitRequested();
	}

	// Atomic because the hooks run in the application's looper while the test reads and sets them
	// from its own thread.
	std::atomic<int> abouts{0};
	std::atomic<int> quits{0};
	std::atomic<bool> refuse{false};
};

// The cast is unchecked: it holds only for a HeadlessApp that was given MakeRecordingApp's
// factory.
RecordingApp* Recording(HeadlessApp& app)
{
	return static_cast<RecordingApp*>(app.App());
}

HeadlessApp::Factory MakeRecordingApp()
{
	return [] { return new RecordingApp; };
}

// A window with File: Save (Alt-S), Save As (Alt-Shift-S), and a disabled
// Keep (Alt-K).
struct ShortcutWindow {
	// The window has to stay declared before the bar, whose initialiser asks it for its bounds.
	// The struct deletes neither, and once the window has closed both pointers are stale.
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 300, 200), "Shortcuts");
	BMenuBar* bar = new BMenuBar(window->Bounds(), "bar");

	ShortcutWindow()
	{
		BMenu* file = new BMenu("File");
		file->AddItem(new BMenuItem("Save", new BMessage(kSave), 'S'));
		file->AddItem(new BMenuItem("Save As", new BMessage(kSaveAs), 'S', B_SHIFT_KEY));
		BMenuItem* keep = new BMenuItem("Keep", new BMessage(kKeep), 'K');
		keep->SetEnabled(false);
		file->AddItem(keep);
		bar->AddItem(file);
		window->AddChild(bar);
		window->Show();
	}
};

}  // namespace

TEST(Shortcut, MenuItemsAndAddedShortcutsAnswerTheirKeysExactly)
{
	HeadlessApp app;
	ShortcutWindow shortcuts;
	ControlTestWindow* window = shortcuts.window;
	ASSERT_TRUE(app.Screen().WaitForText("File", HeadlessApp::kWait));
	enum { kAdded = 'sAdd', kAddedShift = 'sAdS', kAddedControl = 'sAdC' };
	HeadlessApp::Locked(window, [&] {
		window->AddShortcut('J', B_COMMAND_KEY, new BMessage(kAdded));
		window->AddShortcut('j', B_SHIFT_KEY, new BMessage(kAddedShift));
		window->AddShortcut('j', B_CONTROL_KEY, new BMessage(kAddedControl));
		EXPECT_TRUE(window->HasShortcut('j', B_COMMAND_KEY));
		// No modifiers means the command key alone, and the letter's case does not matter, so this
		// finds the first shortcut added above.
		EXPECT_TRUE(window->HasShortcut('J', 0));
		EXPECT_FALSE(window->HasShortcut('y', 0));
	});

	struct Case {
		const char* what;
		char key;
		int32 modifiers;
		uint32 posted;  // 0: nothing
	};
	// One letter carries three shortcuts that differ only in their modifiers, so a match that
	// ignored shift or control would post the wrong message.
	const Case cases[] = {
		{"a menu item's", 's', B_COMMAND_KEY, kSave},
		{"Alt and an upper-case letter is the shifted one", 'S', B_COMMAND_KEY, kSaveAs},
		{"shift said outright", 's', B_COMMAND_KEY | B_SHIFT_KEY, kSaveAs},
		{"a disabled item's does nothing", 'k', B_COMMAND_KEY, 0},
		{"an added one, either case", 'j', B_COMMAND_KEY, kAdded},
		{"an added one with shift", 'J', B_COMMAND_KEY, kAddedShift},
		{"an added one with control", 'j', B_COMMAND_KEY | B_CONTROL_KEY, kAddedControl},
		{"no command key, no shortcut", 's', 0, 0},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// Messages pile up over the cases, so each one is judged by what it adds: one message, or
		// none. A key answered twice fails the size check.
		const size_t before = window->Received().size();
		app.Screen().Press(c.key, c.modifiers);
		ASSERT_TRUE(window->Sync());
		std::vector<BMessage> received = window->Received();
		ASSERT_EQ(received.size(), before + (c.posted != 0 ? 1 : 0));
		if (c.posted != 0) {
			EXPECT_EQ(received.back().what, c.posted);
			// The time is added when the shortcut fires; the messages above were made without it.
			int64 when = 0;
			EXPECT_EQ(received.back().FindInt64("when", &when), B_OK);
		}
	}

	// Removed, the key does nothing; the others stay.
	HeadlessApp::Locked(window, [&] { window->RemoveShortcut('j', B_COMMAND_KEY); });
	// Two presses and one message: the plain key is gone, and the shifted one still answers.
	const size_t before = window->Received().size();
	app.Screen().Press('j', B_COMMAND_KEY);
	app.Screen().Press('J', B_COMMAND_KEY);
	ASSERT_TRUE(window->Sync());
	std::vector<BMessage> received = window->Received();
	ASSERT_EQ(received.size(), before + 1);
	EXPECT_EQ(received.back().what, uint32(kAddedShift));
}

// Each case starts its own application, because the first one closes the window and the others
// change what Alt-W means. The change is made after the window is shown, so it has to take effect
// on a running window.
TEST(Shortcut, AltWIsTheCloseBoxUntilTheApplicationTakesTheKey)
{
	struct Case {
		const char* what;
		std::function<void(BWindow*)> setUp;
		bool closes;
		uint32 posted;
	};
	const Case cases[] = {
		{"the close box", [](BWindow*) {}, true, 0},
		{"a shortcut of the application's",
			[](BWindow* w) { w->AddShortcut('w', B_COMMAND_KEY, new BMessage(kOwnClose)); }, false,
			kOwnClose},
		{"a menu item's",
			[](BWindow* w) {
				// The item joins the File menu after its bar is already in the window, and its key
				// must still take Alt-W away from the close box.
				w->KeyMenuBar()->SubmenuAt(0)->AddItem(
					new BMenuItem("Close", new BMessage(kOwnClose), 'W'));
			},
			false, kOwnClose},
		{"removed", [](BWindow* w) { w->RemoveShortcut('W', B_COMMAND_KEY); }, false, 0},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		HeadlessApp app;
		ShortcutWindow shortcuts;
		ControlTestWindow* window = shortcuts.window;
		ASSERT_TRUE(app.Screen().WaitForText("Shortcuts", HeadlessApp::kWait));
		HeadlessApp::Locked(window, [&] { c.setUp(window); });
		app.Screen().Press('w', B_COMMAND_KEY);
		if (c.closes) {
			EXPECT_TRUE(app.Screen().WaitForNoText("Shortcuts", HeadlessApp::kWait));
			// The window is gone here, so the sync and the counts below must not touch it.
			continue;
		}
		ASSERT_TRUE(window->Sync());
		EXPECT_EQ(app.Screen().CountWindows(), 1);
		EXPECT_EQ(window->Count(kOwnClose), c.posted != 0 ? 1 : 0);
	}
}

TEST(Shortcut, AWindowWithoutCloseBoxIgnoresAltW)
{
	HeadlessApp app;
	BWindow* fixed = new BWindow(BRect(0, 0, 200, 100), "Fixed", B_TITLED_WINDOW, B_NOT_CLOSABLE);
	fixed->Show();
	ASSERT_TRUE(app.Screen().WaitForText("Fixed", HeadlessApp::kWait));
	HeadlessApp::Locked(fixed, [&] { EXPECT_FALSE(fixed->HasShortcut('w', B_COMMAND_KEY)); });
	app.Screen().Press('w', B_COMMAND_KEY);
	// Without this wait the count could be taken before the key arrived, and the check would pass
	// for the wrong reason.
	ASSERT_TRUE(BPrivate::SyncLooper(fixed, kSyncTimeout));
	EXPECT_EQ(app.Screen().CountWindows(), 1);
}

TEST(Shortcut, AltQAsksTheApplicationToQuit)
{
	HeadlessApp app(80, 24, MakeRecordingApp());
	RecordingApp* recording = Recording(app);
	// Refusing keeps the application and its window alive, so that both can be looked at after the
	// request.
	recording->refuse = true;
	ShortcutWindow shortcuts;
	ASSERT_TRUE(app.Screen().WaitForText("Shortcuts", HeadlessApp::kWait));
	app.Screen().Press('q', B_COMMAND_KEY);
	// The order matters: the window handles the key first and passes the request on, so the
	// application is synced second. The other way round, its sync could finish before the request
	// was there.
	ASSERT_TRUE(shortcuts.window->Sync());
	ASSERT_TRUE(BPrivate::SyncLooper(recording, kSyncTimeout));
	EXPECT_EQ(recording->quits, 1);
	EXPECT_EQ(app.Screen().CountWindows(), 1);
	// Lifted before the application is torn down, since QuitRequested says no for as long as it is
	// set.
	recording->refuse = false;
}

TEST(Shortcut, AnAboutItemTargetedAtTheApplicationCallsAboutRequested)
{
	struct Case {
		const char* what;
		std::function<void(BPrivate::HeadlessDisplay&)> choose;
	};
	// Three ways to the same item. F10 starts at File, the first menu, so one step right reaches
	// Help, where Enter takes its only item.
	const Case cases[] = {
		{"keyboard",
			[](BPrivate::HeadlessDisplay& s) {
				s.PressFunctionKey(B_F10_KEY);
				s.Press(B_RIGHT_ARROW);
				s.Press(B_ENTER);
			}},
		{"mouse",
			[](BPrivate::HeadlessDisplay& s) {
				ASSERT_TRUE(s.ClickText("Help"));
				ASSERT_TRUE(s.WaitForText("About", HeadlessApp::kWait));
				ASSERT_TRUE(s.ClickText("About"));
			}},
		{"shortcut", [](BPrivate::HeadlessDisplay& s) { s.Press('a', B_COMMAND_KEY); }},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		HeadlessApp app(80, 24, MakeRecordingApp());
		ShortcutWindow shortcuts;
		HeadlessApp::Locked(shortcuts.window, [&] {
			BMenu* help = new BMenu("Help");
			BMenuItem* about
				= new BMenuItem("About Shortcuts", new BMessage(B_ABOUT_REQUESTED), 'A');
			// Without a target of its own the item would send its message to the window that holds
			// the menu.
			about->SetTarget(be_app);
			help->AddItem(about);
			shortcuts.bar->AddItem(help);
		});
		ASSERT_TRUE(app.Screen().WaitForText("Help", HeadlessApp::kWait));
		c.choose(app.Screen());
		// Window first, then application, as the choice passes through the window on its way.
		ASSERT_TRUE(shortcuts.window->Sync());
		ASSERT_TRUE(BPrivate::SyncLooper(app.App(), kSyncTimeout));
		EXPECT_EQ(Recording(app)->abouts, 1);
		// The window must not get a copy as well.
		EXPECT_EQ(shortcuts.window->Count(B_ABOUT_REQUESTED), 0);
	}
}
