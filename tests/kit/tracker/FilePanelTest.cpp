/*
 * Drives BFilePanel on a text screen with scripted keys and clicks, then checks what the screen
 * shows and what the panel sent. Choices and cancels travel from the panel to a looper on another
 * thread, which copies them into a Mailbox that the test thread reads under a lock. Because of the
 * threads, a test waits for text or for a message count before it goes on. To show that nothing
 * was sent, it first syncs the panel's window and then the receiving looper. Table-driven tests
 * build the application, the receiver and the panel anew for each case, in that order, so they go
 * away in reverse, while the folder on disk is shared by the cases of one test.
 */
#include <Application.h>
#include <Entry.h>
#include <FilePanel.h>
#include <Message.h>
#include <Path.h>
#include <Window.h>

#include "CellGrid.h"
#include "Graphemes.h"
#include "HeadlessApp.h"
#include "HomeVariable.h"
#include "LooperSync.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// In microseconds: 10 * 1000 * 1000 is ten seconds, the longest a single sync may take before it
// counts as failed.
constexpr bigtime_t kSyncMicros = 10 * 1000 * 1000;

// What a looper received, kept apart from it so that it can be read after
// the looper has gone.
struct Mailbox {
	std::mutex mutex;
	std::condition_variable arrived;
	std::vector<BMessage> messages;

	// Runs on the receiving looper's thread. The message is copied because the looper deletes the
	// one it dispatched once the handler returns.
	void Put(const BMessage& message)
	{
		std::lock_guard<std::mutex> lock(mutex);
		messages.push_back(message);
		arrived.notify_all();
	}

	// The count is the total since the mailbox was made, not the number of new messages, so a
	// second message is awaited with 2. The condition is tested before sleeping, so a message that
	// came earlier is not missed. Gives false when the time runs out.
	bool WaitFor(size_t count)
	{
		std::unique_lock<std::mutex> lock(mutex);
		return arrived.wait_for(lock, HeadlessApp::kWait, [&] { return messages.size() >= count; });
	}

	// Hands out a copy, so the caller can look through it without the lock while the looper goes
	// on adding.
	std::vector<BMessage> Messages()
	{
		std::lock_guard<std::mutex> lock(mutex);
		return messages;
	}
};

// Records whatever reaches MessageReceived, with no filter on its code, so an unexpected message
// shows up as a wrong count in the tests.
class InboxLooper : public BLooper {
public:
	explicit InboxLooper(std::shared_ptr<Mailbox> mailbox)
		: BLooper("inbox"),
		  fMailbox(std::move(mailbox))
	{
	}
	void MessageReceived(BMessage* message) override { fMailbox->Put(*message); }

private:
	std::shared_ptr<Mailbox> fMailbox;
};

// A running looper for a panel to send its choice to.
class Inbox {
public:
	// The looper gets its own share of the mailbox, so the messages stay readable whichever of the
	// two goes first.
	Inbox()
		: fMailbox(std::make_shared<Mailbox>()),
		  fLooper(new InboxLooper(fMailbox))
	{
		fLooper->Run();
		fMessenger = BMessenger(fLooper);
	}
	~Inbox()
	{
		// Quit must be called with the looper locked. It ends the thread and deletes the object,
		// which is why neither an Unlock nor a delete follows.
		if (fLooper->Lock())
			fLooper->Quit();
	}

	// Points into this object, so it is good only while the Inbox lives.
	BMessenger* Messenger() { return &fMessenger; }
	Mailbox& Mail() { return *fMailbox; }
	// Everything sent here so far has been handled.
	bool Sync() { return BPrivate::SyncLooper(fLooper, kSyncMicros); }

private:
	// Must stay declared before fLooper: members are initialised in this order, and the looper is
	// built from the mailbox.
	std::shared_ptr<Mailbox> fMailbox;
	InboxLooper* fLooper;
	BMessenger fMessenger;
};

// An application whose RefsReceived keeps what it gets, as the program's
// does.
class RefsApp : public BApplication {
public:
	// The mailbox is passed in rather than owned alone, so a test can still read it after the
	// application has quit.
	explicit RefsApp(std::shared_ptr<Mailbox> mailbox)
		: BApplication("application/x-vnd.Trellwick-panel-test"),
		  fMailbox(std::move(mailbox))
	{
	}
	void RefsReceived(BMessage* message) override { fMailbox->Put(*message); }

private:
	std::shared_ptr<Mailbox> fMailbox;
};

// A ref that gives no path becomes "(none)", which matches no expected path. Building a
// std::string from the null pointer would be undefined.
std::string PathOf(const entry_ref& ref)
{
	BPath path(&ref);
	return path.Path() != nullptr ? path.Path() : "(none)";
}

// The paths of the entries in the message's "refs".
std::vector<std::string> ChosenPaths(const BMessage& message)
{
	// Keeps the order of the refs in the message, so comparing with a list also checks the order.
	// A message without refs, such as a cancel, gives an empty list.
	std::vector<std::string> paths;
	entry_ref ref;
	for (int32 i = 0; message.FindRef("refs", i, &ref) == B_OK; i++)
		paths.push_back(PathOf(ref));
	return paths;
}

// The entry's folder has to exist when this is called. EXPECT is used since ASSERT returns without
// a value and cannot stand in a function that returns one; on failure the caller gets an unset
// ref.
entry_ref RefOf(const std::string& path)
{
	entry_ref ref;
	EXPECT_EQ(BEntry(path.c_str()).GetRef(&ref), B_OK) << path;
	return ref;
}

// The screen row showing the text, or -1.
int RowOf(const BPrivate::ScreenFrame& frame, std::string_view text)
{
	// Goes from the top and stops at the first match, so text that shows twice gives its upper
	// row. The match is on any part of a row, and the tests add the slash to a folder's name to
	// find its entry in the list.
	for (int row = 0; row < frame.screen.Rows(); row++) {
		if (frame.screen.RowText(row).find(text) != std::string::npos)
			return row;
	}
	return -1;
}

// Whether the text shows on a highlighted (reversed) row.
bool ShowsHighlighted(const BPrivate::ScreenFrame& frame, std::string_view text)
{
	for (int row = 0; row < frame.screen.Rows(); row++) {
		std::string line = frame.screen.RowText(row);
		// Looks at each occurrence in the row, since the same text may also stand there
		// unhighlighted, further left.
		for (size_t at = line.find(text); at != std::string::npos; at = line.find(text, at + 1)) {
			// Turns a byte offset into a screen column. The two differ once a character before the
			// text takes more bytes than cells: one three-byte character of one cell puts the
			// offset two past the column.
			int column = BPrivate::TextColumns(std::string_view(line).substr(0, at));
			// Only the first cell of the text is tested, so a highlight that starts further right
			// would not count.
			if (frame.screen.At(column, row).style.attributes & BPrivate::kReverse)
				return true;
		}
	}
	return false;
}

// root/alpha, root/beta/inner, root/Gamma, root/file.txt, root/.hidden
class FilePanelTest : public testing::Test {
protected:
	void SetUp() override
	{
		fRoot.MakeFolder("alpha");
		fRoot.MakeFolder("beta/inner");
		// The capital tests the sorting: by plain byte values "Gamma" would come before "alpha",
		// while the panel is expected to list it last.
		fRoot.MakeFolder("Gamma");
		fRoot.MakeFolder(".hidden");
		fRoot.MakeFile("file.txt");
	}

	// A panel as the program makes it, but starting in the folder given and
	// reporting to the target given.
	std::unique_ptr<BFilePanel> Open(BMessenger* target, const std::string& folder,
		const char* title = "Select a folder", uint32 flavors = B_DIRECTORY_NODE)
	{
		entry_ref start = RefOf(folder);
		// After the flavours come: no multiple selection, the default message, no filter, not
		// modal, and hide when done. The tests that expect the panel to vanish after a choice rely
		// on the last one.
		auto panel = std::make_unique<BFilePanel>(
			B_OPEN_PANEL, target, &start, flavors, false, nullptr, nullptr, false, true);
		panel->Window()->SetTitle(title);
		panel->Show();
		return panel;
	}

	// The panel's window has handled the input so far, and what that input
	// made it post to itself.
	static bool Settle(BFilePanel& panel)
	{
		// The first sync waits for the input already queued. Whatever handling it posted to the
		// window is by then queued ahead of the second sync, so that is done too. One round of
		// such messages is covered, not a longer chain. A timeout in the first skips the second.
		return BPrivate::SyncLooper(panel.Window(), kSyncMicros)
			&& BPrivate::SyncLooper(panel.Window(), kSyncMicros);
	}

	// Made anew for each test but not for each case in a test's loop, so what one case does to the
	// folder is still there for the next.
	TemporaryFolder fRoot;
};

TEST_F(FilePanelTest, ListsFoldersSortedByName)
{
	struct {
		// Folders are listed whatever the flavour, since they are the way to move about; the
		// flavour decides whether files show. 0 is expected to act like B_FILE_NODE.
		uint32 flavors;
		bool filesShown;
	} cases[] = {{B_DIRECTORY_NODE, false}, {B_FILE_NODE, true}, {0, true}};
	for (auto& c : cases) {
		SCOPED_TRACE("node flavours " + std::to_string(c.flavors));
		HeadlessApp app(80, 24);
		Inbox inbox;
		auto panel = Open(inbox.Messenger(), fRoot.Path(), "Pick", c.flavors);
		// Gamma sorts last of the folders, so once it shows, the rows compared below should all be
		// there.
		ASSERT_TRUE(app.Screen().WaitForText("Gamma/", HeadlessApp::kWait)) << app.Screen().Text();
		// One snapshot serves the row comparisons, so a redraw in between cannot mix two states.
		BPrivate::ScreenFrame frame = app.Screen().Frame();
		EXPECT_GE(RowOf(frame, "Pick"), 0);
		int path = RowOf(frame, fRoot.Path());
		int alpha = RowOf(frame, "alpha/");
		int beta = RowOf(frame, "beta/");
		int gamma = RowOf(frame, "Gamma/");
		EXPECT_GE(path, 0);
		// These comparisons also catch a missing row. RowOf gives -1 for it, which cannot be
		// greater than the path's row, already checked to be 0 or more.
		EXPECT_LT(path, alpha);
		EXPECT_LT(alpha, beta);
		EXPECT_LT(beta, gamma);
		EXPECT_EQ(RowOf(frame, "file.txt") >= 0, c.filesShown) << app.Screen().Text();
		EXPECT_EQ(RowOf(frame, ".hidden"), -1);
		// Nothing is highlighted until the user moves.
		EXPECT_FALSE(ShowsHighlighted(frame, "alpha/"));
	}
}

TEST_F(FilePanelTest, SelectSendsTheHighlightedOrTheCurrentFolder)
{
	// With nothing highlighted, the button sends the folder being shown. Up then starts from the
	// last entry, and Down at the end stays there instead of wrapping to the first. "into and out
	// again" opens alpha and comes back with alpha highlighted, so alpha is sent and not the root.
	struct Case {
		const char* what;
		std::vector<char> keys;
		const char* chosen;  // relative to the root; "" for the root
	} cases[] = {
		{"nothing highlighted", {}, ""},
		{"Down", {B_DOWN_ARROW}, "alpha"},
		{"Down twice", {B_DOWN_ARROW, B_DOWN_ARROW}, "beta"},
		{"Up from nothing", {B_UP_ARROW}, "Gamma"},
		{"past the end", {B_END, B_DOWN_ARROW}, "Gamma"},
		{"opened, nothing highlighted", {B_DOWN_ARROW, B_DOWN_ARROW, B_ENTER}, "beta"},
		{"opened, then Down", {B_DOWN_ARROW, B_DOWN_ARROW, B_ENTER, B_DOWN_ARROW}, "beta/inner"},
		{"into and out again", {B_DOWN_ARROW, B_ENTER, B_BACKSPACE}, "alpha"},
		{"Enter on nothing", {B_ENTER}, ""},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		HeadlessApp app(80, 24);
		Inbox inbox;
		auto panel = Open(inbox.Messenger(), fRoot.Path());
		ASSERT_TRUE(app.Screen().WaitForText("Gamma/", HeadlessApp::kWait));
		for (char key : c.keys)
			app.Screen().Press(key);
		// The keys must have taken effect before the click, or the button could act on an earlier
		// highlight.
		ASSERT_TRUE(Settle(*panel));
		ASSERT_TRUE(app.Screen().ClickText("< Open >"));

		ASSERT_TRUE(inbox.Mail().WaitFor(1));
		std::vector<BMessage> messages = inbox.Mail().Messages();
		ASSERT_EQ(messages.size(), 1u);
		EXPECT_EQ(messages[0].what, uint32(B_REFS_RECEIVED));
		// An empty string starts with its zero terminator, so the test is false for "" and the
		// root's own path is expected.
		std::string expected = *c.chosen ? fRoot / c.chosen : fRoot.Path();
		EXPECT_EQ(ChosenPaths(messages[0]), std::vector<std::string>{expected});
		// Done: the panel hides, and its window stays for another Show.
		EXPECT_TRUE(app.Screen().WaitForNoText("Select a folder", HeadlessApp::kWait));
		EXPECT_FALSE(panel->IsShowing());
	}
}

TEST_F(FilePanelTest, EnterAndBackspaceMoveThroughFolders)
{
	HeadlessApp app(80, 24);
	Inbox inbox;
	auto panel = Open(inbox.Messenger(), fRoot.Path());
	ASSERT_TRUE(app.Screen().WaitForText("Gamma/", HeadlessApp::kWait));

	app.Screen().Press(B_DOWN_ARROW);
	app.Screen().Press(B_DOWN_ARROW);
	// Two Downs from no highlight: the first goes to alpha, the second to beta. Waiting for it
	// here makes sure that Enter opens beta.
	ASSERT_TRUE(app.Screen().WaitFor(
		[](const BPrivate::ScreenFrame& frame) { return ShowsHighlighted(frame, "beta/"); },
		HeadlessApp::kWait));
	app.Screen().Press(B_ENTER);
	ASSERT_TRUE(app.Screen().WaitForText("inner/", HeadlessApp::kWait));
	EXPECT_GE(RowOf(app.Screen().Frame(), fRoot / "beta"), 0);
	// The parent's entries must be gone, which shows that the list was replaced and not added to.
	EXPECT_EQ(RowOf(app.Screen().Frame(), "alpha/"), -1);
	entry_ref where;
	panel->GetPanelDirectory(&where);
	EXPECT_EQ(PathOf(where), fRoot / "beta");

	// Back up, the folder just left is highlighted.
	app.Screen().Press(B_BACKSPACE);
	ASSERT_TRUE(app.Screen().WaitFor(
		[](const BPrivate::ScreenFrame& frame) { return ShowsHighlighted(frame, "beta/"); },
		HeadlessApp::kWait));
	EXPECT_FALSE(app.Screen().Text().find("inner/") != std::string::npos);
	panel->GetPanelDirectory(&where);
	EXPECT_EQ(PathOf(where), fRoot.Path());

	// Moving does not choose anything.
	ASSERT_TRUE(Settle(*panel));
	// The panel is settled first, so anything it sent is already in the inbox's queue when this
	// sync gets in line. The other way round, a late message could slip past the check for
	// emptiness.
	ASSERT_TRUE(inbox.Sync());
	EXPECT_TRUE(inbox.Mail().Messages().empty());
	EXPECT_TRUE(panel->IsShowing());
}

TEST_F(FilePanelTest, ClosingWithoutAChoiceSendsCancel)
{
	struct Case {
		const char* how;
		file_panel_mode mode;
		// Zero makes the test pass no message at all, so the panel falls back to its default code.
		// A value like 'mine' is a four-character message code.
		uint32 own;  // the panel's own message, 0 for none
		// The cancel message names the code that a choice would have had: the panel's own message
		// if there is one, otherwise B_REFS_RECEIVED for an open panel and B_SAVE_REQUESTED for a
		// save panel.
		uint32 oldWhat;
		std::function<void(BPrivate::HeadlessDisplay&, BFilePanel&)> close;
	} cases[] = {
		{"Cancel", B_OPEN_PANEL, 0, B_REFS_RECEIVED,
			[](BPrivate::HeadlessDisplay& s, BFilePanel&) { ASSERT_TRUE(s.ClickText("Cancel")); }},
		{"Alt-W", B_OPEN_PANEL, 'mine', 'mine',
			[](BPrivate::HeadlessDisplay& s, BFilePanel&) { s.Press('w', B_COMMAND_KEY); }},
		{"Escape in the list", B_OPEN_PANEL, 0, B_REFS_RECEIVED,
			[](BPrivate::HeadlessDisplay& s, BFilePanel&) { s.Press(B_ESCAPE); }},
		{"Tab to Cancel and Enter", B_OPEN_PANEL, 0, B_REFS_RECEIVED,
			[](BPrivate::HeadlessDisplay& s, BFilePanel&) {
				// From the list the first Tab reaches Cancel. A second would reach the default
				// button, as the test with two panels uses.
				s.Press(B_TAB);
				s.Press(B_ENTER);
			}},
		{"Escape in the name field", B_SAVE_PANEL, 0, B_SAVE_REQUESTED,
			[](BPrivate::HeadlessDisplay& s, BFilePanel&) { s.Press(B_ESCAPE); }},
		{"the program's Hide", B_SAVE_PANEL, 'mine', 'mine',
			[](BPrivate::HeadlessDisplay&, BFilePanel& panel) { panel.Hide(); }},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.how);
		HeadlessApp app(80, 24);
		Inbox inbox;
		entry_ref start = RefOf(fRoot.Path());
		BMessage own(c.own);
		BFilePanel panel(c.mode, inbox.Messenger(), &start, B_DIRECTORY_NODE, false,
			c.own != 0 ? &own : nullptr);
		panel.Window()->SetTitle("Select a folder");
		panel.Show();
		ASSERT_TRUE(app.Screen().WaitForText("Gamma/", HeadlessApp::kWait));
		// An ASSERT that fails inside one of these functions leaves only that function, not the
		// test. The wait for the title to vanish then ends the test if the panel did not close.
		c.close(app.Screen(), panel);
		ASSERT_TRUE(app.Screen().WaitForNoText("Select a folder", HeadlessApp::kWait));
		ASSERT_TRUE(Settle(panel));
		ASSERT_TRUE(inbox.Sync());
		std::vector<BMessage> messages = inbox.Mail().Messages();
		// Exactly one: the ways of closing all end in hiding the panel, and the hiding must not
		// add a second cancel to the first.
		ASSERT_EQ(messages.size(), 1u);
		EXPECT_EQ(messages[0].what, uint32(B_CANCEL));
		// FindInt32 works with a signed number while message codes are unsigned, hence the cast in
		// the comparison.
		int32 oldWhat = 0;
		EXPECT_EQ(messages[0].FindInt32("old_what", &oldWhat), B_OK);
		EXPECT_EQ(uint32(oldWhat), c.oldWhat);
		void* source = nullptr;
		EXPECT_EQ(messages[0].FindPointer("source", &source), B_OK);
		// The cancel carries the address of the panel itself, by which a target that serves
		// several panels can tell them apart.
		EXPECT_EQ(source, &panel);
		EXPECT_TRUE(ChosenPaths(messages[0]).empty());
		EXPECT_FALSE(panel.IsShowing());

		// The window was only hidden: it comes back where it was. Hiding
		// it again while hidden tells nobody.
		panel.Hide();
		panel.Show();
		ASSERT_TRUE(app.Screen().WaitForText("Select a folder", HeadlessApp::kWait));
		EXPECT_TRUE(app.Screen().WaitForText("Gamma/", HeadlessApp::kWait));
		EXPECT_TRUE(panel.IsShowing());
		ASSERT_TRUE(inbox.Sync());
		// Still the one cancel from above: neither the extra Hide nor the Show added a message.
		EXPECT_EQ(inbox.Mail().Messages().size(), 1u);
	}
}

TEST_F(FilePanelTest, AFolderThatCannotBeReadShowsWhy)
{
	struct Case {
		const char* what;
		std::function<void(const TemporaryFolder&)> spoil;
		const char* reason;
		bool asRootToo;
	} cases[] = {
		{"removed", [](const TemporaryFolder& f) { rmdir((f / "beta/inner").c_str()); },
			"No such file or directory", true},
		// Permission bits do not keep root out.
		{"not readable", [](const TemporaryFolder& f) { chmod((f / "beta/inner").c_str(), 0); },
			"Permission denied", false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// Root can read the folder in spite of mode 0, so the expected error would not appear and
		// the case is left out.
		if (!c.asRootToo && geteuid() == 0)
			continue;
		HeadlessApp app(80, 24);
		Inbox inbox;
		// The case before may have removed this folder, and SetUp runs once for the whole test,
		// not for each case.
		fRoot.MakeFolder("beta/inner");
		std::string folder = fRoot / "beta/inner";
		// Taken before the folder is spoiled, while it can surely still be looked up. The panel
		// then starts on a ref that has gone bad.
		entry_ref start = RefOf(folder);
		c.spoil(fRoot);
		BFilePanel panel(B_OPEN_PANEL, inbox.Messenger(), &start, B_DIRECTORY_NODE, false);
		panel.Window()->SetTitle("Select a folder");
		panel.Show();
		std::string note = std::string("Cannot read this folder: ") + c.reason;
		ASSERT_TRUE(app.Screen().WaitForText(note, HeadlessApp::kWait)) << app.Screen().Text();

		// The user can still leave it for its parent.
		app.Screen().Press(B_BACKSPACE);
		EXPECT_TRUE(app.Screen().WaitForNoText("Cannot read", HeadlessApp::kWait));
		ASSERT_TRUE(Settle(panel));
		entry_ref where;
		panel.GetPanelDirectory(&where);
		EXPECT_EQ(PathOf(where), fRoot / "beta");
		// Gives back the permissions taken by the unreadable case. In the removed case the call
		// fails and changes nothing.
		chmod(folder.c_str(), 0755);
	}
}

TEST_F(FilePanelTest, TwoPanelsAtOnceEachSendTheirChoice)
{
	HeadlessApp app(100, 40);
	Inbox inbox;
	auto first = Open(inbox.Messenger(), fRoot.Path(), "First chooser");
	ASSERT_TRUE(app.Screen().WaitForText("First chooser", HeadlessApp::kWait));
	auto second = Open(inbox.Messenger(), fRoot / "beta", "Second chooser");
	ASSERT_TRUE(app.Screen().WaitForText("Second chooser", HeadlessApp::kWait));
	ASSERT_TRUE(app.Screen().WaitForText("inner/", HeadlessApp::kWait));

	// Keys go to the front one: the second.
	app.Screen().Press(B_DOWN_ARROW);
	app.Screen().Press(B_TAB);
	app.Screen().Press(B_TAB);
	app.Screen().Press(B_ENTER);
	ASSERT_TRUE(inbox.Mail().WaitFor(1));
	// The next key goes to whichever window is in front, so the second panel must have left the
	// screen before it is pressed.
	ASSERT_TRUE(app.Screen().WaitForNoText("Second chooser", HeadlessApp::kWait));
	EXPECT_TRUE(first->IsShowing());

	// Now the first is in front.
	app.Screen().Press(B_UP_ARROW);
	ASSERT_TRUE(Settle(*first));
	ASSERT_TRUE(app.Screen().ClickText("< Open >"));
	ASSERT_TRUE(inbox.Mail().WaitFor(2));
	std::vector<BMessage> messages = inbox.Mail().Messages();
	ASSERT_EQ(messages.size(), 2u);
	EXPECT_EQ(ChosenPaths(messages[0]), std::vector<std::string>{fRoot / "beta/inner"});
	EXPECT_EQ(ChosenPaths(messages[1]), std::vector<std::string>{fRoot / "Gamma"});
}

TEST_F(FilePanelTest, WithoutATargetTheApplicationGetsTheChoice)
{
	// As the program does it: no target, no start folder (the user's home).
	HomeVariable home(fRoot.Path().c_str());
	auto mailbox = std::make_shared<Mailbox>();
	// The function captures the mailbox by value, so the application and the test both hold it.
	HeadlessApp app(80, 24, [mailbox] { return new RefsApp(mailbox); });
	// Panels are never deleted by the program; the application's quit takes
	// their windows.
	BFilePanel* panel = new BFilePanel(
		B_OPEN_PANEL, nullptr, nullptr, B_DIRECTORY_NODE, false, nullptr, nullptr, false, true);
	panel->Window()->SetTitle("Select a folder");
	panel->Show();
	ASSERT_TRUE(app.Screen().WaitForText("Gamma/", HeadlessApp::kWait)) << app.Screen().Text();
	app.Screen().Press(B_DOWN_ARROW);
	ASSERT_TRUE(Settle(*panel));
	ASSERT_TRUE(app.Screen().ClickText("< Open >"));
	ASSERT_TRUE(mailbox->WaitFor(1));
	std::vector<BMessage> messages = mailbox->Messages();
	EXPECT_EQ(messages[0].what, uint32(B_REFS_RECEIVED));
	EXPECT_EQ(ChosenPaths(messages[0]), std::vector<std::string>{fRoot / "alpha"});

	panel->Show();
	ASSERT_TRUE(app.Screen().WaitForText("Select a folder", HeadlessApp::kWait));
	// Taken while the window exists. After the quit the window's address may not be used, but a
	// messenger can still be asked whether its target lives.
	BMessenger window(panel->Window());
	app.Quit();
	EXPECT_FALSE(window.IsValid());
}

TEST_F(FilePanelTest, TheUsersCloseHidesButTheApplicationsQuitEndsIt)
{
	HeadlessApp app(80, 24);
	Inbox inbox;
	// The application's quit ends the panel's window.
	BFilePanel* panel = Open(inbox.Messenger(), fRoot.Path()).release();
	ASSERT_TRUE(app.Screen().WaitForText("Gamma/", HeadlessApp::kWait));
	BWindow* window = panel->Window();
	BMessenger messenger(window);

	// Arrives through the window's queue, as a close by the user does. The panel hides, and the
	// messenger stays valid because the window was not destroyed.
	window->PostMessage(B_QUIT_REQUESTED);
	ASSERT_TRUE(app.Screen().WaitForNoText("Select a folder", HeadlessApp::kWait));
	ASSERT_TRUE(Settle(*panel));
	EXPECT_TRUE(messenger.IsValid());

	// The application asks its windows directly when it quits.
	bool agreed = false;
	// The same hook called directly, with the window locked, has to agree. A refusal here would
	// keep the application from quitting.
	HeadlessApp::Locked(window, [&] { agreed = window->QuitRequested(); });
	EXPECT_TRUE(agreed);
	app.Quit();
	EXPECT_FALSE(messenger.IsValid());
}

// An application that deletes its panel in its destructor, the usual way
// to clean up, after its loop has ended and its windows have gone.
class PanelOwningApp : public BApplication {
public:
	PanelOwningApp()
		: BApplication("application/x-vnd.Trellwick-panel-owner")
	{
	}
	// Deleting a null pointer does nothing, so this also suits the cases that do not hand the
	// panel over.
	~PanelOwningApp() override { delete fPanel; }

	// Set only in the cases where the destructor is to delete the panel; elsewhere the test
	// deletes it.
	BFilePanel* fPanel = nullptr;
};

TEST_F(FilePanelTest, APanelMayBeDeletedAtAnyTime)
{
	enum class Shown { kNever, kShowing, kHidden };
	enum class Deleted { kWhileRunning, kAfterQuit, kInTheApplicationsDestructor };
	struct Case {
		const char* name;
		Shown shown;
		Deleted deleted;
	};
	const Case cases[] = {
		{"never shown, deleted while running", Shown::kNever, Deleted::kWhileRunning},
		{"showing, deleted while running", Shown::kShowing, Deleted::kWhileRunning},
		{"hidden, deleted while running", Shown::kHidden, Deleted::kWhileRunning},
		{"never shown, deleted after the quit", Shown::kNever, Deleted::kAfterQuit},
		{"showing, deleted after the quit", Shown::kShowing, Deleted::kAfterQuit},
		{"hidden, deleted after the quit", Shown::kHidden, Deleted::kAfterQuit},
		{"hidden, deleted by the application's destructor", Shown::kHidden,
			Deleted::kInTheApplicationsDestructor},
		{"showing, deleted by the application's destructor", Shown::kShowing,
			Deleted::kInTheApplicationsDestructor},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		PanelOwningApp* owner = nullptr;
		// The assignment is also the value returned, so the test keeps a typed pointer to the
		// application it hands over.
		HeadlessApp app(80, 24, [&owner] { return owner = new PanelOwningApp(); });
		entry_ref start = RefOf(fRoot.Path());
		auto* panel = new BFilePanel(
			B_OPEN_PANEL, nullptr, &start, B_DIRECTORY_NODE, false, nullptr, nullptr, false, true);
		// Made before anything is deleted, because later the panel can no longer be asked for its
		// window.
		BMessenger window(panel->Window());
		if (c.shown != Shown::kNever) {
			panel->Show();
			ASSERT_TRUE(app.Screen().WaitForText("Gamma/", HeadlessApp::kWait));
		}
		if (c.shown == Shown::kHidden) {
			panel->Hide();
			ASSERT_TRUE(app.Screen().WaitForNoText("Gamma/", HeadlessApp::kWait));
		}
		switch (c.deleted) {
			case Deleted::kWhileRunning:
				// The window must be gone as soon as the delete returns; the check after it does
				// not wait.
				delete panel;
				// Its window went with it.
				EXPECT_FALSE(window.IsValid());
				app.Quit();
				break;
			case Deleted::kAfterQuit:
				// The quit destroys the window first, so the delete that follows works on a panel
				// whose window no longer exists and must not touch it.
				app.Quit();
				EXPECT_FALSE(window.IsValid());
				delete panel;
				break;
			case Deleted::kInTheApplicationsDestructor:
				// Written under the application's lock, as the object belongs to a running looper.
				// These cases have no check of their own at the end: they pass if the quit and the
				// destructor's delete get through.
				HeadlessApp::Locked(owner, [&] { owner->fPanel = panel; });
				app.Quit();
				break;
		}
	}
}

// A panel opens over the window it belongs to: its target's, or, for a
// panel that reports to the application, the window in front. Shown again,
// it stays where it was left. An open panel's button reads "Open".
TEST_F(FilePanelTest, APanelOpensOverItsWindow)
{
	struct Case {
		const char* what;
		bool targetsTheWindow;
	};
	const Case cases[] = {
		{"the target's window", true},
		{"no target: the window in front", false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		HeadlessApp app(100, 40);
		// Not deleted here: a BWindow deletes itself when it quits, which the application's quit
		// brings about.
		BWindow* owner = new BWindow(BRect(100, 60, 499, 359), "Owner", B_TITLED_WINDOW, 0);
		owner->Show();
		ASSERT_TRUE(app.Screen().WaitForText("Owner", HeadlessApp::kWait));
		BMessenger ownerMessenger(owner);
		BRect ownerFrame;
		// Read back rather than taken from the constructor, so the comparison uses the place the
		// window really has.
		HeadlessApp::Locked(owner, [&] { ownerFrame = owner->Frame(); });

		auto panel = Open(c.targetsTheWindow ? &ownerMessenger : nullptr, fRoot.Path());
		ASSERT_TRUE(app.Screen().WaitForText("< Open >", HeadlessApp::kWait))
			<< app.Screen().Text();
		BWindow* window = panel->Window();
		BRect frame;
		HeadlessApp::Locked(window, [&] { frame = window->Frame(); });
		// Compares the centres, with one pixel allowed for rounding. An owner that kept its frame
		// of 100 to 499 and 60 to 359 has its centre at 299.5, 209.5.
		EXPECT_NEAR((frame.left + frame.right) / 2, (ownerFrame.left + ownerFrame.right) / 2, 1);
		EXPECT_NEAR((frame.top + frame.bottom) / 2, (ownerFrame.top + ownerFrame.bottom) / 2, 1);

		// Moved, hidden and shown again: where it was left.
		HeadlessApp::Locked(window, [&] { window->MoveTo(10, 20); });
		panel->Hide();
		ASSERT_TRUE(app.Screen().WaitForNoText("< Open >", HeadlessApp::kWait));
		panel->Show();
		ASSERT_TRUE(app.Screen().WaitForText("< Open >", HeadlessApp::kWait));
		HeadlessApp::Locked(window, [&] { frame = window->Frame(); });
		EXPECT_EQ(frame.LeftTop(), BPoint(10, 20));
		panel.reset();
	}
}

TEST_F(FilePanelTest, LongListsScrollWithTheHighlight)
{
	TemporaryFolder many;
	for (int i = 0; i < 30; i++) {
		char name[8];
		// Two digits keep the order by name the same as by number; without the zero "f10" would
		// sort before "f2". Thirty entries cannot fit in the 24 rows of the screen.
		snprintf(name, sizeof(name), "f%02d", i);
		many.MakeFolder(name);
	}
	HeadlessApp app(80, 24);
	Inbox inbox;
	auto panel = Open(inbox.Messenger(), many.Path());
	ASSERT_TRUE(app.Screen().WaitForText("f00/", HeadlessApp::kWait));
	EXPECT_EQ(RowOf(app.Screen().Frame(), "f29/"), -1);

	// The steps build on each other, so their order matters. End and Home name the row they must
	// highlight. For Page Down that row depends on the height of the list, so it is null and only
	// what is out of view is checked: after one page f29 is still below, after two f00 has gone
	// off the top.
	struct Step {
		char key;
		const char* highlighted;
		const char* hidden;  // scrolled out of view
	} steps[] = {
		{B_END, "f29/", "f00/"},
		{B_HOME, "f00/", "f29/"},
		{B_PAGE_DOWN, nullptr, "f29/"},
		{B_PAGE_DOWN, nullptr, "f00/"},
	};
	for (const Step& step : steps) {
		SCOPED_TRACE(std::string("key ") + std::to_string(int(step.key)));
		app.Screen().Press(step.key);
		ASSERT_TRUE(Settle(*panel));
		if (step.highlighted != nullptr) {
			ASSERT_TRUE(app.Screen().WaitFor(
				[&](const BPrivate::ScreenFrame& f) {
					return ShowsHighlighted(f, step.highlighted);
				},
				HeadlessApp::kWait))
				<< app.Screen().Text();
		}
		EXPECT_TRUE(app.Screen().WaitForNoText(step.hidden, HeadlessApp::kWait))
			<< app.Screen().Text();
	}

	// Down one by one from the top reaches every folder in order.
	app.Screen().Press(B_HOME);
	// Starts at 1 because Home has highlighted f00 already. Waiting after each Down checks that
	// the list scrolls along at that step, not just at the end.
	for (int i = 1; i < 30; i++) {
		char name[8];
		snprintf(name, sizeof(name), "f%02d/", i);
		app.Screen().Press(B_DOWN_ARROW);
		ASSERT_TRUE(app.Screen().WaitFor(
			[&](const BPrivate::ScreenFrame& f) { return ShowsHighlighted(f, name); },
			HeadlessApp::kWait))
			<< name << "\n"
			<< app.Screen().Text();
	}
}

TEST_F(FilePanelTest, ClickHighlightsAndASecondClickOpens)
{
	HeadlessApp app(80, 24);
	Inbox inbox;
	auto panel = Open(inbox.Messenger(), fRoot.Path());
	ASSERT_TRUE(app.Screen().WaitForText("Gamma/", HeadlessApp::kWait));
	ASSERT_TRUE(app.Screen().ClickText("beta/"));
	ASSERT_TRUE(app.Screen().WaitFor(
		[](const BPrivate::ScreenFrame& frame) { return ShowsHighlighted(frame, "beta/"); },
		HeadlessApp::kWait));
	ASSERT_TRUE(app.Screen().ClickText("beta/"));
	ASSERT_TRUE(app.Screen().WaitForText("inner/", HeadlessApp::kWait));

	// The list takes the focus back from a button when clicked.
	app.Screen().Press(B_TAB);
	ASSERT_TRUE(app.Screen().ClickText("inner/"));
	app.Screen().Press(B_ENTER);
	ASSERT_TRUE(app.Screen().WaitForText("(no folders)", HeadlessApp::kWait))
		<< app.Screen().Text();
	ASSERT_TRUE(Settle(*panel));
	ASSERT_TRUE(inbox.Sync());
	EXPECT_TRUE(inbox.Mail().Messages().empty());
}

TEST_F(FilePanelTest, ProgramSettingsChangeWhatIsSentAndShown)
{
	// Makes the temporary folder the home folder, which the /boot/home path further down depends
	// on.
	HomeVariable home(fRoot.Path().c_str());
	HeadlessApp app(80, 24);
	Inbox inbox;
	auto panel = Open(inbox.Messenger(), fRoot.Path());
	ASSERT_TRUE(app.Screen().WaitForText("Gamma/", HeadlessApp::kWait));

	struct NoB : BRefFilter {
		bool Filter(const entry_ref* ref, const struct stat*) override
		{
			// False leaves the entry out. beta goes, while alpha, Gamma and the later delta pass.
			return ref->name[0] != 'b';
		}
	} filter;
	panel->SetRefFilter(&filter);
	// No Refresh comes before this: setting the filter has to be enough to list the folder anew.
	EXPECT_TRUE(app.Screen().WaitForNoText("beta/", HeadlessApp::kWait));
	EXPECT_EQ(panel->RefFilter(), &filter);

	panel->SetButtonLabel(B_DEFAULT_BUTTON, "Choose");
	panel->SetButtonLabel(B_CANCEL_BUTTON, "Never mind");
	EXPECT_TRUE(app.Screen().WaitForText("Never mind", HeadlessApp::kWait));

	fRoot.MakeFolder("delta");
	panel->Refresh();
	EXPECT_TRUE(app.Screen().WaitForText("delta/", HeadlessApp::kWait));

	// A platform path is mapped like every other.
	panel->SetPanelDirectory("/boot/home/alpha");
	ASSERT_TRUE(app.Screen().WaitForText(fRoot / "alpha", HeadlessApp::kWait));
	// A folder that is not there leaves the panel where it is.
	panel->SetPanelDirectory((fRoot / "nowhere").c_str());
	entry_ref where;
	panel->GetPanelDirectory(&where);
	EXPECT_EQ(PathOf(where), fRoot / "alpha");

	// Serves as a pattern for what is sent: its code and its fields must arrive, with the chosen
	// refs added.
	BMessage mine('mine');
	mine.AddString("note", "kept");
	panel->SetMessage(&mine);
	panel->SetHideWhenDone(false);
	EXPECT_FALSE(panel->HidesWhenDone());
	ASSERT_TRUE(app.Screen().ClickText("Choose"));
	ASSERT_TRUE(inbox.Mail().WaitFor(1));
	// Kept in a variable of its own because FindString gives a pointer into the message, which
	// must outlive the comparison of the note.
	BMessage sent = inbox.Mail().Messages()[0];
	EXPECT_EQ(sent.what, uint32('mine'));
	const char* note = nullptr;
	EXPECT_EQ(sent.FindString("note", &note), B_OK);
	EXPECT_STREQ(note, "kept");
	EXPECT_EQ(ChosenPaths(sent), std::vector<std::string>{fRoot / "alpha"});
	ASSERT_TRUE(Settle(*panel));
	EXPECT_TRUE(panel->IsShowing());
}

}  // namespace

namespace {

// root/a.txt, root/b.txt, root/c.txt, root/sub/d.txt, as files are listed.
class FilePanelFilesTest : public testing::Test {
protected:
	void SetUp() override
	{
		fRoot.MakeFile("a.txt");
		fRoot.MakeFile("b.txt");
		fRoot.MakeFile("c.txt");
		fRoot.MakeFolder("sub");
		fRoot.MakeFile("sub/d.txt");
	}

	// Without a message the panel uses its default one. No title is set, so these tests look for
	// file names and buttons instead.
	std::unique_ptr<BFilePanel> Open(BMessenger* target, file_panel_mode mode, uint32 flavors,
		bool multiple, BMessage* message = nullptr)
	{
		entry_ref start = RefOf(fRoot.Path());
		auto panel = std::make_unique<BFilePanel>(
			mode, target, &start, flavors, multiple, message, nullptr, false, true);
		panel->Show();
		return panel;
	}

	static bool Settle(BFilePanel& panel)
	{
		return BPrivate::SyncLooper(panel.Window(), kSyncMicros)
			&& BPrivate::SyncLooper(panel.Window(), kSyncMicros);
	}

	// Everything the panel sent has arrived.
	static std::vector<BMessage> Received(BFilePanel& panel, Inbox& inbox)
	{
		// The order counts: settling the panel gets its messages into the inbox's queue, and the
		// sync then waits until they are in the mailbox.
		EXPECT_TRUE(Settle(panel));
		EXPECT_TRUE(inbox.Sync());
		return inbox.Mail().Messages();
	}

	TemporaryFolder fRoot;
};

}  // namespace

TEST_F(FilePanelFilesTest, AnOpenPanelChoosesWhatItsFlavoursAllow)
{
	// sub sorts after the files, so End lands on it. With files only, the button opens it and
	// sends nothing; with folders allowed too, it is sent and not opened. With nothing highlighted
	// a files panel sends nothing, unlike a folder panel, which sends the folder it shows.
	struct Case {
		const char* what;
		uint32 flavors;
		std::vector<char> keys;
		const char* chosen;  // relative to the root; nullptr for no choice
		const char* shown;   // what the list shows afterwards
	} cases[] = {
		{"a file", B_FILE_NODE, {B_DOWN_ARROW, B_DOWN_ARROW}, "b.txt", "a.txt"},
		{"the default is files", 0, {B_DOWN_ARROW}, "a.txt", "a.txt"},
		{"a folder is opened, not chosen", B_FILE_NODE, {B_END}, nullptr, "d.txt"},
		{"nothing highlighted chooses nothing", B_FILE_NODE, {}, nullptr, "a.txt"},
		{"files and folders: a folder", B_FILE_NODE | B_DIRECTORY_NODE, {B_END}, "sub", "a.txt"},
		{"files and folders: a file", B_FILE_NODE | B_DIRECTORY_NODE, {B_DOWN_ARROW}, "a.txt",
			"a.txt"},
		{"a file in a folder opened", B_FILE_NODE, {B_END, B_ENTER, B_DOWN_ARROW}, "sub/d.txt",
			"d.txt"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		HeadlessApp app(80, 24);
		Inbox inbox;
		auto panel = Open(inbox.Messenger(), B_OPEN_PANEL, c.flavors, false);
		ASSERT_TRUE(app.Screen().WaitForText("c.txt", HeadlessApp::kWait)) << app.Screen().Text();
		for (char key : c.keys)
			app.Screen().Press(key);
		ASSERT_TRUE(Settle(*panel));
		ASSERT_TRUE(app.Screen().ClickText("< Open >"));

		std::vector<BMessage> messages = Received(*panel, inbox);
		if (c.chosen == nullptr) {
			EXPECT_TRUE(messages.empty());
			EXPECT_TRUE(panel->IsShowing());
		} else {
			// A choice that hides the panel is no cancel.
			ASSERT_EQ(messages.size(), 1u);
			EXPECT_EQ(messages[0].what, uint32(B_REFS_RECEIVED));
			EXPECT_EQ(ChosenPaths(messages[0]), std::vector<std::string>{fRoot / c.chosen});
			EXPECT_FALSE(panel->IsShowing());
			// Brings the panel back so that the check of the list below works for both outcomes.
			// After the choice of sub/d.txt it must still be in sub.
			panel->Show();
		}
		EXPECT_TRUE(app.Screen().WaitForText(c.shown, HeadlessApp::kWait)) << app.Screen().Text();
	}
}

TEST_F(FilePanelFilesTest, MultipleSelectionSendsEveryMarkedEntry)
{
	// Marks win over the highlight: with a.txt marked and sub highlighted, only a.txt is sent.
	// Without marks the highlighted entry is sent. Space leaves the highlight where it is, so in
	// the first case two Downs lead from a.txt to c.txt. In the second, End and Up reach c.txt,
	// which is marked before a.txt but sent after it.
	struct Case {
		const char* what;
		bool multiple;
		std::vector<char> keys;
		std::vector<std::string> chosen;  // relative to the root
	} cases[] = {
		{"two marked", true, {B_DOWN_ARROW, B_SPACE, B_DOWN_ARROW, B_DOWN_ARROW, B_SPACE},
			{"a.txt", "c.txt"}},
		{"marked in any order, sent in the list's", true,
			{B_END, B_UP_ARROW, B_SPACE, B_HOME, B_SPACE}, {"a.txt", "c.txt"}},
		{"a mark taken away: the highlighted one", true,
			{B_DOWN_ARROW, B_SPACE, B_SPACE, B_DOWN_ARROW}, {"b.txt"}},
		{"a folder of a files panel takes no mark", true, {B_DOWN_ARROW, B_SPACE, B_END, B_SPACE},
			{"a.txt"}},
		{"opening a folder drops the marks", true,
			{B_DOWN_ARROW, B_SPACE, B_END, B_ENTER, B_DOWN_ARROW}, {"sub/d.txt"}},
		{"one at a time: Space marks nothing", false,
			{B_DOWN_ARROW, B_SPACE, B_DOWN_ARROW, B_SPACE}, {"b.txt"}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		HeadlessApp app(80, 24);
		Inbox inbox;
		auto panel = Open(inbox.Messenger(), B_OPEN_PANEL, B_FILE_NODE, c.multiple);
		ASSERT_TRUE(app.Screen().WaitForText("c.txt", HeadlessApp::kWait));
		for (char key : c.keys)
			app.Screen().Press(key);
		ASSERT_TRUE(Settle(*panel));
		ASSERT_TRUE(app.Screen().ClickText("< Open >"));
		std::vector<BMessage> messages = Received(*panel, inbox);
		ASSERT_EQ(messages.size(), 1u);
		std::vector<std::string> expected;
		for (const std::string& chosen : c.chosen)
			expected.push_back(fRoot / chosen);
		EXPECT_EQ(ChosenPaths(messages[0]), expected);
	}
}

TEST_F(FilePanelFilesTest, MarksShowAndAClickWithShiftOrCommandSetsThem)
{
	HeadlessApp app(80, 24);
	Inbox inbox;
	auto panel = Open(inbox.Messenger(), B_OPEN_PANEL, B_FILE_NODE, true);
	ASSERT_TRUE(app.Screen().WaitForText("c.txt", HeadlessApp::kWait));
	EXPECT_EQ(RowOf(app.Screen().Frame(), "+ "), -1);

	for (auto [name, modifier] : {std::pair{"a.txt", B_SHIFT_KEY}, {"c.txt", B_COMMAND_KEY}}) {
		int column = 0;
		int row = 0;
		ASSERT_TRUE(app.Screen().Find(name, &column, &row));
		// Sent twice, first as a press and then as a release, with the same place and modifier,
		// since one click consists of both.
		BPrivate::MouseInput click;
		click.column = column;
		click.row = row;
		click.modifiers = modifier;
		app.Screen().Mouse(click);
		click.kind = BPrivate::MouseInput::kUp;
		app.Screen().Mouse(click);
		ASSERT_TRUE(app.Screen().WaitForText(std::string("+ ") + name, HeadlessApp::kWait))
			<< app.Screen().Text();
	}
	// The clicks above and below b.txt mark single entries and do not take in what lies between.
	EXPECT_EQ(RowOf(app.Screen().Frame(), "+ b.txt"), -1);
	ASSERT_TRUE(Settle(*panel));
	ASSERT_TRUE(app.Screen().ClickText("< Open >"));
	std::vector<BMessage> messages = Received(*panel, inbox);
	ASSERT_EQ(messages.size(), 1u);
	// The extra parentheses keep the macro from splitting its arguments at the comma inside the
	// braces.
	EXPECT_EQ(
		ChosenPaths(messages[0]), (std::vector<std::string>{fRoot / "a.txt", fRoot / "c.txt"}));
}

TEST_F(FilePanelFilesTest, ASavePanelSendsTheFolderAndTheName)
{
	struct Case {
		const char* what;
		std::function<void(BPrivate::HeadlessDisplay&, BFilePanel&)> act;
		const char* folder;  // relative to the root, "" for the root; nullptr: nothing sent
		const char* name;
	} cases[] = {
		{"typed and Save",
			[](BPrivate::HeadlessDisplay& s, BFilePanel&) {
				// Typed with no click first: a save panel opens with the focus in its name field.
				s.Type("draft.txt");
				ASSERT_TRUE(s.ClickText("< Save >"));
			},
			"", "draft.txt"},
		{"typed and Enter",
			[](BPrivate::HeadlessDisplay& s, BFilePanel&) {
				s.Type("new name");
				s.Press(B_ENTER);
			},
			"", "new name"},
		{"set by the program",
			[](BPrivate::HeadlessDisplay& s, BFilePanel& panel) {
				panel.SetSaveText("Untitled");
				ASSERT_TRUE(s.WaitForText("Untitled", HeadlessApp::kWait));
				ASSERT_TRUE(s.ClickText("< Save >"));
			},
			"", "Untitled"},
		{"set by the program and typed over",
			[](BPrivate::HeadlessDisplay& s, BFilePanel& panel) {
				// The text set by the program has to be replaced by the typing, not added to:
				// "mine.txt" is expected, not "Untitledmine.txt".
				panel.SetSaveText("Untitled");
				ASSERT_TRUE(s.WaitForText("Untitled", HeadlessApp::kWait));
				s.Type("mine.txt");
				ASSERT_TRUE(s.ClickText("< Save >"));
			},
			"", "mine.txt"},
		{"in a folder opened",
			[](BPrivate::HeadlessDisplay& s, BFilePanel&) {
				// The first click highlights the folder and the second opens it. That moves the
				// focus to the list, so the later click on the label is needed to get back to the
				// name field.
				ASSERT_TRUE(s.ClickText("sub/"));
				ASSERT_TRUE(s.ClickText("sub/"));
				ASSERT_TRUE(s.WaitForText("d.txt", HeadlessApp::kWait));
				ASSERT_TRUE(s.ClickText("Name:"));
				s.Type("e.txt");
				ASSERT_TRUE(s.ClickText("< Save >"));
			},
			"sub", "e.txt"},
		{"a folder's name opens it",
			[](BPrivate::HeadlessDisplay& s, BFilePanel&) {
				// The name of an existing folder is taken as a place to go, so Enter opens sub,
				// sends nothing and leaves the panel up.
				s.Type("sub");
				s.Press(B_ENTER);
				ASSERT_TRUE(s.WaitForText("d.txt", HeadlessApp::kWait));
			},
			nullptr, nullptr},
		{"no name",
			[](BPrivate::HeadlessDisplay& s, BFilePanel&) { ASSERT_TRUE(s.ClickText("< Save >")); },
			nullptr, nullptr},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		HeadlessApp app(80, 24);
		Inbox inbox;
		auto panel = Open(inbox.Messenger(), B_SAVE_PANEL, 0, false);
		ASSERT_TRUE(app.Screen().WaitForText("c.txt", HeadlessApp::kWait)) << app.Screen().Text();
		EXPECT_GE(RowOf(app.Screen().Frame(), "Save"), 0);
		c.act(app.Screen(), *panel);
		std::vector<BMessage> messages = Received(*panel, inbox);
		if (c.folder == nullptr) {
			EXPECT_TRUE(messages.empty());
			EXPECT_TRUE(panel->IsShowing());
			continue;
		}
		ASSERT_EQ(messages.size(), 1u);
		EXPECT_EQ(messages[0].what, uint32(B_SAVE_REQUESTED));
		entry_ref directory;
		// The folder and the name come as separate fields, because the file to be saved need not
		// exist yet.
		ASSERT_EQ(messages[0].FindRef("directory", &directory), B_OK);
		EXPECT_EQ(PathOf(directory), *c.folder ? fRoot / c.folder : fRoot.Path());
		const char* name = nullptr;
		ASSERT_EQ(messages[0].FindString("name", &name), B_OK);
		EXPECT_STREQ(name, c.name);
		EXPECT_FALSE(panel->IsShowing());
	}
}

TEST_F(FilePanelFilesTest, SavingOverAFileAsksFirst)
{
	struct Case {
		const char* answer;
		bool sent;
	} cases[] = {{"[ Replace ]", true}, {"< Cancel >", false}};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.answer);
		HeadlessApp app(80, 24);
		Inbox inbox;
		BMessage own('save');
		own.AddString("note", "kept");
		auto panel = Open(inbox.Messenger(), B_SAVE_PANEL, 0, false, &own);
		ASSERT_TRUE(app.Screen().WaitForText("c.txt", HeadlessApp::kWait));
		// Moving to a file in the list offers its name.
		ASSERT_TRUE(app.Screen().ClickText("b.txt"));
		// Makes sure that the highlighted file's name has reached the name field before Save reads
		// it.
		ASSERT_TRUE(Settle(*panel));
		ASSERT_TRUE(app.Screen().ClickText("< Save >"));
		ASSERT_TRUE(app.Screen().WaitForText(
			"A file named \"b.txt\" is already in this folder.", HeadlessApp::kWait))
			<< app.Screen().Text();
		// While the question is open nothing may have been sent; only the answer decides.
		ASSERT_TRUE(inbox.Sync());
		EXPECT_TRUE(inbox.Mail().Messages().empty());

		ASSERT_TRUE(app.Screen().ClickText(c.answer));
		ASSERT_TRUE(app.Screen().WaitForNoText("is already in this folder", HeadlessApp::kWait));
		std::vector<BMessage> messages = Received(*panel, inbox);
		// Replace sends the request and hides the panel. Cancel answers only the question: the
		// panel stays up for another name, and no cancel message goes out.
		EXPECT_EQ(panel->IsShowing(), !c.sent);
		if (!c.sent) {
			EXPECT_TRUE(messages.empty());
			continue;
		}
		ASSERT_EQ(messages.size(), 1u);
		EXPECT_EQ(messages[0].what, uint32('save'));
		const char* note = nullptr;
		EXPECT_EQ(messages[0].FindString("note", &note), B_OK);
		const char* name = nullptr;
		EXPECT_EQ(messages[0].FindString("name", &name), B_OK);
		EXPECT_STREQ(name, "b.txt");
	}
}
