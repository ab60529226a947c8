// The compositor and input router, driven directly: windows that only
// record what they are sent, with images made up by the test.
#include <AppDefs.h>
#include <HeadlessDisplay.h>
#include <InterfaceDefs.h>
#include <LooperSync.h>
#include <Message.h>
#include <Window.h>

#include "Watchdog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

using BPrivate::HeadlessDisplay;
using BPrivate::KeyInput;
using BPrivate::MouseInput;
using BPrivate::WindowImage;

namespace {

constexpr bigtime_t kSyncTimeout = 10 * 1000 * 1000;

// A window that keeps every message it is sent instead of acting on it.
class RecordingWindow : public BWindow {
public:
	RecordingWindow()
		: BWindow(BRect(0, 0, 100, 100), "recording", B_TITLED_WINDOW, 0)
	{
	}

	void DispatchMessage(BMessage* message, BHandler*) override
	{
		std::lock_guard<std::mutex> lock(fLock);
		fMessages.push_back(*message);
	}

	// The messages with this code received so far; call after SyncLooper.
	std::vector<BMessage> Received(uint32 what)
	{
		std::lock_guard<std::mutex> lock(fLock);
		std::vector<BMessage> found;
		for (const BMessage& message : fMessages) {
			if (message.what == what)
				found.push_back(message);
		}
		return found;
	}

private:
	std::mutex fLock;
	std::vector<BMessage> fMessages;
};

// A window image: the title row is dashes with a close box at column 1,
// the content is the letter.
WindowImage Image(int columns, int rows, char letter, bool closeBox = true)
{
	WindowImage image;
	image.surface.Resize(columns, rows);
	const BPrivate::CellRect all{0, 0, columns, rows};
	for (int row = 0; row < rows; row++)
		image.surface.Print(0, row, std::string(columns, row == 0 ? '-' : letter), {}, all);
	if (closeBox) {
		image.surface.Print(1, 0, "[x]", {}, all);
		image.closeBoxColumn = 1;
	}
	return image;
}

std::string Pad(const std::string& text, int width)
{
	return text + std::string(width - text.size(), ' ');
}

// A surface's rows, one a line.
std::string Text(const BPrivate::CellGrid& surface)
{
	std::string text;
	for (int row = 0; row < surface.Rows(); row++)
		text += surface.RowText(row) + "\n";
	return text;
}

BPoint Where(const BMessage& message)
{
	const void* data = nullptr;
	ssize_t size = 0;
	BPoint where(-1, -1);
	if (message.FindData("where", B_POINT_TYPE, &data, &size) == B_OK && size == sizeof(where))
		std::memcpy(&where, data, sizeof(where));
	return where;
}

class DisplayTest : public ::testing::Test {
protected:
	~DisplayTest() override
	{
		for (RecordingWindow* window : fWindows) {
			display.RemoveWindow(window);
			if (window->Lock())
				window->Quit();
		}
	}

	// Opens a window of columns by rows cells (title row included) whose
	// content is the letter.
	RecordingWindow* Open(
		int columns, int rows, char letter, bool modal = false, bool closable = true)
	{
		RecordingWindow* window = new RecordingWindow;
		window->Run();
		fWindows.push_back(window);
		display.AddWindow(window, columns, rows, modal, closable);
		display.Present(window, Image(columns, rows, letter, closable));
		return window;
	}

	// A window of 10 by 3 cells whose caret is at column 4 of its row 2.
	void OpenWithCaret(char letter)
	{
		RecordingWindow* window = Open(10, 3, letter);
		WindowImage image = Image(10, 3, letter);
		image.cursorColumn = 4;
		image.cursorRow = 2;
		display.Present(window, image);
	}

	// Waits until the window has handled everything posted to it so far.
	void Sync(BWindow* window) { ASSERT_TRUE(BPrivate::SyncLooper(window, kSyncTimeout)); }

	void Key(const std::string& bytes, int32 modifiers = 0, int32 key = 0)
	{
		display.Key(KeyInput{bytes, modifiers, key});
	}

	void Click(int column, int row)
	{
		MouseInput mouse;
		mouse.column = column;
		mouse.row = row;
		display.Mouse(mouse);
	}

	Watchdog fDog{std::chrono::seconds(20), "display test"};
	HeadlessDisplay display;
	std::vector<RecordingWindow*> fWindows;
};

}  // namespace

TEST_F(DisplayTest, CentresTheFrontWindowOnTheDesktop)
{
	display.SetSize(20, 8);
	Open(10, 3, 'A');
	const std::vector<std::string> expected = {
		Pad("", 20),
		Pad("", 20),
		"     -[x]------     ",
		"     AAAAAAAAAA     ",
		"     AAAAAAAAAA     ",
		Pad("", 20),
		Pad("", 20),
		Pad("", 20),
	};
	EXPECT_EQ(display.Rows(), expected);
}

TEST_F(DisplayTest, LaterWindowsCascadeFromTheCentre)
{
	display.SetSize(20, 8);
	RecordingWindow* a = Open(10, 3, 'A');
	RecordingWindow* b = Open(10, 3, 'B');
	EXPECT_EQ(display.FrontWindow(), b);
	// A, opened first, is centred; B, opened second and in front, sits two
	// columns right and a row down, so A stays partly visible.
	std::vector<std::string> expected = {
		Pad("", 20),
		Pad("", 20),
		"     -[x]------     ",
		"     AA-[x]------   ",
		"     AABBBBBBBBBB   ",
		"       BBBBBBBBBB   ",
		Pad("", 20),
		Pad("", 20),
	};
	EXPECT_EQ(display.Rows(), expected);
	// B casts a shadow, right and below, on what lies under it.
	const BPrivate::CellGrid screen = display.Frame().screen;
	EXPECT_NE(screen.At(17, 4).style.back, screen.At(4, 4).style.back);
	EXPECT_EQ(screen.At(17, 4).style.back, screen.At(8, 6).style.back);
	EXPECT_EQ(screen.At(7, 6).style.back, screen.At(4, 4).style.back);

	// F6 brings A to the front; no window moves.
	Key(std::string(1, B_FUNCTION_KEY), 0, B_F6_KEY);
	EXPECT_EQ(display.FrontWindow(), a);
	expected = {
		Pad("", 20),
		Pad("", 20),
		"     -[x]------     ",
		"     AAAAAAAAAA--   ",
		"     AAAAAAAAAABB   ",
		"       BBBBBBBBBB   ",
		Pad("", 20),
		Pad("", 20),
	};
	EXPECT_EQ(display.Rows(), expected);

	// The windows heard which of them is active, in order.
	Sync(a);
	Sync(b);
	const std::vector<BMessage> told = a->Received(B_WINDOW_ACTIVATED);
	ASSERT_EQ(told.size(), 3u);
	bool active = false;
	EXPECT_EQ(told[0].FindBool("active", &active), B_OK);
	EXPECT_TRUE(active);
	told[1].FindBool("active", &active);
	EXPECT_FALSE(active);
	told[2].FindBool("active", &active);
	EXPECT_TRUE(active);
}

TEST_F(DisplayTest, OutputStripShowsTheLastLinesUnderTheWindows)
{
	display.SetSize(20, 8);
	Open(10, 3, 'A');
	display.Output("one\ntwo\r\nthr");
	EXPECT_EQ(display.OutputLines(), (std::vector<std::string>{"one", "two", "thr"}));
	std::vector<std::string> rows = display.Rows();
	// Three strip rows leave five above them, the window centred in those.
	EXPECT_EQ(rows[1], "     -[x]------     ");
	EXPECT_EQ(rows[5], Pad("one", 20));
	EXPECT_EQ(rows[6], Pad("two", 20));
	EXPECT_EQ(rows[7], Pad("thr", 20));

	// The unfinished line goes on where it stopped.
	display.Output("ee\n");
	EXPECT_EQ(display.OutputLines(), (std::vector<std::string>{"one", "two", "three"}));

	// More lines than rows: the strip stops where the windows begin and
	// shows the latest.
	for (int i = 0; i < 10; i++)
		display.Output("line " + std::to_string(i) + "\n");
	rows = display.Rows();
	EXPECT_EQ(rows[0], "     -[x]------     ");
	EXPECT_EQ(rows[2], "     AAAAAAAAAA     ");
	EXPECT_EQ(rows[3], Pad("line 5", 20));
	EXPECT_EQ(rows[7], Pad("line 9", 20));
}

TEST_F(DisplayTest, TooSmallTerminalSaysWhatItNeedsUntilItGrows)
{
	display.SetSize(70, 20);
	Open(80, 21, 'A');
	std::string text = display.Text();
	EXPECT_NE(text.find("Terminal too small: 80 x 21 needed, 70 x 20 here"), std::string::npos)
		<< text;
	EXPECT_EQ(text.find('A'), std::string::npos);
	EXPECT_EQ(display.Frame().cursorColumn, -1);

	// In a tiny terminal the message wraps to its width, word by word.
	display.SetSize(12, 6);
	std::string joined;
	for (const std::string& row : display.Rows()) {
		EXPECT_EQ(row.size(), 12u);
		const size_t first = row.find_first_not_of(' ');
		if (first != std::string::npos)
			joined += row.substr(first, row.find_last_not_of(' ') - first + 1) + " ";
	}
	EXPECT_EQ(joined, "Terminal too small: 80 x 21 needed, 12 x 6 here ");

	// Too small for even that: no crash, what fits is shown.
	display.SetSize(3, 1);
	EXPECT_EQ(display.Rows(), (std::vector<std::string>{"Ter"}));
	display.SetSize(0, 0);
	EXPECT_TRUE(display.Rows().empty());

	display.SetSize(80, 24);
	text = display.Text();
	EXPECT_EQ(text.find("too small"), std::string::npos);
	EXPECT_NE(text.find(std::string(80, 'A')), std::string::npos);
}

TEST_F(DisplayTest, WhileTooSmallOnlyAltWReachesAWindow)
{
	display.SetSize(70, 20);
	RecordingWindow* back = Open(10, 3, 'A');
	RecordingWindow* front = Open(80, 21, 'B');
	ASSERT_NE(display.Text().find("too small"), std::string::npos);
	Key("typed");
	Key(std::string(1, B_TAB));
	Key(std::string(1, B_ENTER));
	Key(std::string(1, B_FUNCTION_KEY), 0, B_F6_KEY);
	Click(40, 10);
	Sync(front);
	Sync(back);
	EXPECT_TRUE(front->Received(B_KEY_DOWN).empty());
	EXPECT_TRUE(front->Received(B_MOUSE_DOWN).empty());
	EXPECT_TRUE(back->Received(B_KEY_DOWN).empty());
	EXPECT_EQ(display.FrontWindow(), front);

	// Alt-W is the window's to act on (its close box).
	Key("w", B_COMMAND_KEY);
	Sync(front);
	std::vector<BMessage> keys = front->Received(B_KEY_DOWN);
	ASSERT_EQ(keys.size(), 1u);
	const char* bytes = nullptr;
	int32 modifiers = 0;
	EXPECT_EQ(keys[0].FindString("bytes", &bytes), B_OK);
	EXPECT_STREQ(bytes, "w");
	EXPECT_EQ(keys[0].FindInt32("modifiers", &modifiers), B_OK);
	EXPECT_EQ(modifiers, B_COMMAND_KEY);

	// Shown again, it takes keys again.
	display.SetSize(80, 24);
	Key("x");
	Sync(front);
	EXPECT_EQ(front->Received(B_KEY_DOWN).size(), 2u);
}

TEST_F(DisplayTest, KeysGoToTheFrontWindowAltWToo)
{
	display.SetSize(40, 12);
	RecordingWindow* back = Open(10, 3, 'A');
	RecordingWindow* front = Open(10, 3, 'B');
	Key("é", B_SHIFT_KEY);
	Key("w", B_COMMAND_KEY);
	Sync(front);
	Sync(back);
	const std::vector<BMessage> keys = front->Received(B_KEY_DOWN);
	ASSERT_EQ(keys.size(), 2u);
	const struct {
		const char* bytes;
		int32 modifiers;
	} expected[] = {{"é", B_SHIFT_KEY}, {"w", B_COMMAND_KEY}};
	for (size_t i = 0; i < keys.size(); i++) {
		const char* bytes = nullptr;
		int32 modifiers = 0;
		EXPECT_EQ(keys[i].FindString("bytes", &bytes), B_OK);
		EXPECT_STREQ(bytes, expected[i].bytes);
		EXPECT_EQ(keys[i].FindInt32("modifiers", &modifiers), B_OK);
		EXPECT_EQ(modifiers, expected[i].modifiers);
	}
	// The display asks no window to quit: the window's shortcut does.
	EXPECT_TRUE(front->Received(B_QUIT_REQUESTED).empty());
	EXPECT_TRUE(back->Received(B_KEY_DOWN).empty());

	// A hidden window gets nothing; the one behind it is in front then.
	display.SetVisible(front, false);
	EXPECT_EQ(display.FrontWindow(), back);
	Key("x");
	Sync(back);
	EXPECT_EQ(back->Received(B_KEY_DOWN).size(), 1u);
	EXPECT_EQ(display.Text().find('B'), std::string::npos);
}

TEST_F(DisplayTest, ClicksLandInWindowContentPixels)
{
	display.SetSize(20, 8);
	RecordingWindow* a = Open(10, 3, 'A');
	RecordingWindow* b = Open(10, 3, 'B');
	// A is at (5, 2), its content from row 3; B at (7, 3), content from 4.
	Click(9, 5);
	Sync(b);
	std::vector<BMessage> clicks = b->Received(B_MOUSE_DOWN);
	ASSERT_EQ(clicks.size(), 1u);
	EXPECT_EQ(Where(clicks[0]), BPoint(5 * 2 + 2.5f, 20 * 1 + 10));

	// A click on the part of A that shows brings it to the front and is
	// delivered too.
	Click(5, 3);
	EXPECT_EQ(display.FrontWindow(), a);
	Sync(a);
	clicks = a->Received(B_MOUSE_DOWN);
	ASSERT_EQ(clicks.size(), 1u);
	EXPECT_EQ(Where(clicks[0]), BPoint(2.5f, 10));

	// The title row brings to the front without a click in the content; the
	// close box asks the window to quit.
	Click(15, 3);  // the end of B's title row, beside A, B being at (7, 3)
	EXPECT_EQ(display.FrontWindow(), b);
	Click(7 + 1, 3);  // B's close box
	Sync(b);
	EXPECT_EQ(b->Received(B_MOUSE_DOWN).size(), 1u);
	EXPECT_EQ(b->Received(B_QUIT_REQUESTED).size(), 1u);

	// The desktop takes clicks without complaint.
	Click(0, 7);
}

TEST_F(DisplayTest, ModalWindowKeepsInputAndTheFrontToItself)
{
	display.SetSize(40, 12);
	RecordingWindow* window = Open(20, 7, 'A');
	RecordingWindow* alert = Open(10, 3, 'M', true);
	// The alert is centred over its window: that one at (10, 2), 20 by 7.
	std::vector<std::string> rows = display.Rows();
	EXPECT_EQ(rows[4].substr(10, 20), "AAAAA-[x]------AAAAA");
	EXPECT_EQ(rows[5].substr(10, 20), "AAAAAMMMMMMMMMMAAAAA");

	Click(11, 3);  // the window's content, outside the alert
	Key(std::string(1, B_FUNCTION_KEY), 0, B_F6_KEY);
	display.BringToFront(window);
	Key("\n");
	Click(16, 5);  // the alert's content
	EXPECT_EQ(display.FrontWindow(), alert);
	Sync(window);
	Sync(alert);
	EXPECT_TRUE(window->Received(B_MOUSE_DOWN).empty());
	EXPECT_TRUE(window->Received(B_KEY_DOWN).empty());
	EXPECT_EQ(alert->Received(B_KEY_DOWN).size(), 1u);
	EXPECT_EQ(alert->Received(B_MOUSE_DOWN).size(), 1u);

	// A window opened meanwhile goes behind the alert.
	RecordingWindow* other = Open(10, 3, 'C');
	EXPECT_EQ(display.FrontWindow(), alert);

	// Once the alert has gone the others are free again.
	display.RemoveWindow(alert);
	EXPECT_EQ(display.FrontWindow(), other);
	Key(std::string(1, B_FUNCTION_KEY), 0, B_F6_KEY);
	EXPECT_EQ(display.FrontWindow(), window);
}

TEST_F(DisplayTest, CursorIsTheFrontWindowsCaret)
{
	display.SetSize(20, 8);
	OpenWithCaret('A');
	BPrivate::ScreenFrame frame = display.Frame();
	EXPECT_EQ(frame.cursorColumn, 5 + 4);
	EXPECT_EQ(frame.cursorRow, 2 + 2);

	// Behind another window, its caret is not shown.
	Open(10, 3, 'B');
	frame = display.Frame();
	EXPECT_EQ(frame.cursorColumn, -1);
}

TEST_F(DisplayTest, ComposingIntoAFrameInUseLeavesNothingOfTheLastScreen)
{
	display.SetSize(20, 8);
	OpenWithCaret('A');
	BPrivate::ScreenFrame frame;
	display.Compose(frame);
	ASSERT_EQ(frame.cursorColumn, 5 + 4);

	// Another window hides the caret, output takes the bottom row and the
	// screen shrinks.
	Open(10, 3, 'B');
	display.Output("out\n");
	display.SetSize(16, 7);
	display.Compose(frame);
	const BPrivate::ScreenFrame fresh = display.Compose();
	EXPECT_EQ(frame.screen, fresh.screen);
	EXPECT_EQ(frame.screen.Columns(), 16);
	EXPECT_EQ(frame.screen.RowText(6), Pad("out", 16));
	EXPECT_EQ(frame.cursorColumn, -1);
	EXPECT_EQ(frame.cursorRow, -1);
}

// The terminal composes only what changed into the frame it keeps: after
// every kind of change that frame is the screen composed anew, and the rows
// it does not name as changed are the ones it had.
TEST_F(DisplayTest, ComposingOnlyTheChangesGivesTheWholeScreen)
{
	display.SetSize(24, 10);
	RecordingWindow* a = nullptr;
	RecordingWindow* b = nullptr;
	// A new image of the window with "changed" on one content row; the
	// image says which rows differ from the window's last one.
	std::map<RecordingWindow*, int> changedRow;
	auto change = [&](RecordingWindow* window, int columns, int rows, char letter, int row) {
		WindowImage image = Image(columns, rows, letter);
		image.surface.Print(2, row, "changed", {}, BPrivate::CellRect{0, 0, columns, rows});
		const int last = changedRow.count(window) != 0 ? changedRow[window] : row;
		image.changed
			= BPrivate::CellRect{0, std::min(row, last), columns, std::max(row, last) + 1};
		changedRow[window] = row;
		display.Exchange(window, image);
	};
	struct Step {
		const char* what;
		std::function<void()> act;
	};
	const std::vector<Step> steps = {
		{"a window opens", [&] { a = Open(12, 5, 'A'); }},
		{"a second opens over it", [&] { b = Open(10, 4, 'B'); }},
		{"a row of the one behind changes", [&] { change(a, 12, 5, 'A', 3); }},
		{"a row of the front one changes", [&] { change(b, 10, 4, 'B', 1); }},
		{"output takes a row", [&] { display.Output("a line\n"); }},
		{"the one behind changes again", [&] { change(a, 12, 5, 'A', 4); }},
		{"the front one grows", [&] { change(b, 14, 5, 'B', 2); }},
		{"the screen shrinks", [&] { display.SetSize(20, 9); }},
		{"the front one is hidden", [&] { display.SetVisible(b, false); }},
		{"the other changes alone", [&] { change(a, 12, 5, 'A', 1); }},
	};
	BPrivate::ScreenFrame frame;
	for (const Step& step : steps) {
		step.act();
		const BPrivate::CellGrid before = frame.screen;
		display.ComposeChanges(frame);
		const BPrivate::ScreenFrame fresh = display.Compose();
		EXPECT_TRUE(frame.screen == fresh.screen) << step.what << ":\n"
												  << Text(frame.screen) << "composed anew:\n"
												  << Text(fresh.screen);
		EXPECT_EQ(frame.cursorColumn, fresh.cursorColumn) << step.what;
		if (before.Columns() != frame.screen.Columns() || before.Rows() != frame.screen.Rows())
			continue;
		for (int row = 0; row < frame.screen.Rows(); row++) {
			if (row < frame.changed.top || row >= frame.changed.bottom) {
				EXPECT_EQ(frame.screen.RowText(row), before.RowText(row))
					<< step.what << ", row " << row;
			}
		}
	}
}

TEST_F(DisplayTest, ExchangeShowsTheImageAndHandsBackTheOneItReplaces)
{
	display.SetSize(20, 8);
	RecordingWindow* window = Open(10, 3, 'A');
	WindowImage image = Image(10, 3, 'B');
	display.Exchange(window, image);
	EXPECT_EQ(image.surface, Image(10, 3, 'A').surface);
	EXPECT_EQ(display.Rows()[3], "     BBBBBBBBBB     ");

	// A window with no image yet gets an empty one back; one that is not
	// on the display keeps its own.
	RecordingWindow* unshown = new RecordingWindow;
	unshown->Run();
	display.AddWindow(unshown, 10, 3, false);
	WindowImage first = Image(10, 3, 'C');
	display.Exchange(unshown, first);
	EXPECT_EQ(first.surface.Columns(), 0);
	EXPECT_EQ(display.Rows()[4], "     BBCCCCCCCCCC   ");  // two columns right, one down
	display.RemoveWindow(unshown);
	WindowImage kept = Image(10, 3, 'D');
	display.Exchange(unshown, kept);
	EXPECT_EQ(kept.surface, Image(10, 3, 'D').surface);
	EXPECT_EQ(display.Text().find('D'), std::string::npos);
	if (unshown->Lock())
		unshown->Quit();
}

TEST_F(DisplayTest, ClickTextFindsTextOnTheScreen)
{
	display.SetSize(20, 8);
	RecordingWindow* window = Open(10, 3, 'A');
	WindowImage image = Image(10, 3, 'A');
	image.surface.Print(1, 1, "日Hello", {}, BPrivate::CellRect{0, 0, 10, 3});
	display.Present(window, image);
	int column;
	int row;
	ASSERT_TRUE(display.Find("llo", &column, &row));
	EXPECT_EQ(column, 5 + 5);  // after the wide character's two cells
	EXPECT_EQ(row, 3);
	EXPECT_TRUE(display.ClickText("llo"));
	EXPECT_FALSE(display.ClickText("absent"));
	Sync(window);
	const std::vector<BMessage> clicks = window->Received(B_MOUSE_DOWN);
	ASSERT_EQ(clicks.size(), 1u);
	EXPECT_EQ(Where(clicks[0]), BPoint(6 * 5 + 2.5f, 10));
}
