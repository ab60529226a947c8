// The example applications in examples/, built with the development kit by
// their own makefiles as ExamplesTest builds them, run in windows on an X
// server of the test's own and used as their user would: Counter counts
// from its shortcuts and its menu, Notes writes its settings file as the
// selection moves and reopens where it was left, Timer fills its status
// bar from its default button, Sketch draws a stroke, Pop pops a balloon.
// Under a window manager, Editor and ToDo are used as their users do and
// keep the frame the manager gave them.
//
// What a window shows is told from its pixels: the same text in the same
// place is the same pixels, so a count shown again is recognised by the
// picture taken when it was first shown.
#include "DesktopTest.h"
#include "DevkitProject.h"
#include "OcrText.h"
#include "PixelColour.h"
#include "Watchdog.h"

#include <DataIO.h>
#include <Message.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

// The pixels of an area of a window's picture, row after row.
std::vector<uint32> AreaOf(const XwdImage& image, BRect area)
{
	std::vector<uint32> pixels;
	if (image.Width() <= int(area.right) || image.Height() <= int(area.bottom))
		return pixels;
	for (int y = int(area.top); y <= int(area.bottom); y++) {
		for (int x = int(area.left); x <= int(area.right); x++)
			pixels.push_back(image.At(x, y));
	}
	return pixels;
}

std::string ReadFile(const fs::path& path)
{
	std::ifstream file(path, std::ios::binary);
	std::stringstream text;
	text << file.rdbuf();
	return text.str();
}

class DesktopExamplesTest;

struct Example {
	const char* name;  // its folder in examples/, its program and its window's title
	void (DesktopExamplesTest::*use)(const std::string& window);
	const char* title = nullptr;  // its first window's title, when not its name
};

class DesktopExamplesTest : public DesktopTest, public testing::WithParamInterface<Example> {
protected:
	// The example's files in a project folder of their own, built there.
	void Build()
	{
		fProject = std::make_unique<DevkitProject>(GetParam().name);
		const fs::path source = fs::path(TRELLWICK_SOURCE_DIR) / "examples" / GetParam().name;
		for (const fs::directory_entry& entry : fs::directory_iterator(source))
			fProject->Write(entry.path().filename().string(), ReadFile(entry.path()));
		const CommandResult build = fProject->Make();
		ASSERT_EQ(build.status, 0) << build.output;
		ASSERT_TRUE(fProject->Exists(GetParam().name)) << build.output;
	}

	// The example in a window; its window once it is up.
	std::string Open()
	{
		// A sound an example plays goes nowhere.
		Start("./" + ShellQuoted(GetParam().name), fProject->Folder(),
			{"TRELLWICK_DISPLAY=window", "SDL_AUDIODRIVER=dummy"});
		return WaitForWindow(GetParam().title != nullptr ? GetParam().title : GetParam().name);
	}

	// Waits until the area of the window shows what the test wants; the
	// area's pixels then.
	std::vector<uint32> WaitForArea(const std::string& window, BRect area,
		const std::function<bool(const std::vector<uint32>&)>& test, const char* what)
	{
		std::vector<uint32> pixels;
		const bool shown = fServer->WaitForImage(
			window,
			[&](const XwdImage& image) {
				pixels = AreaOf(image, area);
				return !pixels.empty() && test(pixels);
			},
			std::chrono::steady_clock::now() + kLimit);
		EXPECT_TRUE(shown) << "the window does not show " << what;
		return pixels;
	}
	std::vector<uint32> WaitForChange(
		const std::string& window, BRect area, const std::vector<uint32>& from, const char* what)
	{
		return WaitForArea(
			window, area, [&](const std::vector<uint32>& now) { return now != from; }, what);
	}
	void WaitForSame(
		const std::string& window, BRect area, const std::vector<uint32>& as, const char* what)
	{
		WaitForArea(
			window, area, [&](const std::vector<uint32>& now) { return now == as; }, what);
	}

public:
	// How each example is used, once its window is up.

	// Counter's count, under its menu bar.
	void UseCounter(const std::string& window)
	{
		const BRect count(0, 30, 239, 119);
		const std::vector<uint32> zero = WaitForArea(
			window, count,
			[](const std::vector<uint32>& pixels) {
				return std::any_of(pixels.begin(), pixels.end(),
					[](uint32 pixel) { return pixeltest::IsInk(pixeltest::ColourOf(pixel)); });
			},
			"Count: 0");
		ASSERT_NO_FATAL_FAILURE(Keys("alt+i"));
		const std::vector<uint32> one = WaitForChange(window, count, zero, "Count: 1");
		ASSERT_NO_FATAL_FAILURE(Keys("alt+i"));
		const std::vector<uint32> two = WaitForChange(window, count, one, "Count: 2");
		EXPECT_NE(two, zero);
		// Count > Reset from the key menu bar: F10 opens File, Right the
		// Count menu, Down moves from Increment to Reset.
		ASSERT_NO_FATAL_FAILURE(Keys("F10 Right Down Return"));
		WaitForSame(window, count, zero, "Count: 0 after Reset");
		ASSERT_NO_FATAL_FAILURE(Keys("alt+i"));
		WaitForSame(window, count, one, "Count: 1 after Reset");
		ASSERT_NO_FATAL_FAILURE(Keys("alt+q"));
	}

	// The selection Notes's settings file holds, -1 for none.
	int32 SavedSelection() const
	{
		const std::string bytes = ReadFile(fSettings);
		BMemoryIO in(bytes.data(), bytes.size());
		BMessage settings;
		int32 selection = -1;
		if (settings.Unflatten(&in) != B_OK || settings.FindInt32("selection", &selection) != B_OK)
			return -1;
		return selection;
	}
	void WaitForSaved(int32 selection)
	{
		FolderWatch watch(fSettings.parent_path().string());
		EXPECT_TRUE(watch.WaitUntil([&] { return SavedSelection() == selection; },
			std::chrono::steady_clock::now() + kLimit))
			<< "the settings file holds selection " << SavedSelection() << ", not " << selection;
	}

	// What the area shows once two looks in a row see the same, and that
	// is not what it showed before: a selection and the note it shows are
	// drawn in turn.
	std::vector<uint32> WaitForSettled(
		const std::string& window, BRect area, const std::vector<uint32>& before, const char* what)
	{
		std::vector<uint32> last;
		return WaitForArea(
			window, area,
			[&](const std::vector<uint32>& now) {
				const bool settled = now == last && now != before;
				last = now;
				return settled;
			},
			what);
	}

	// Notes's list and its note, moved through with the keys.
	void UseNotes(const std::string& window)
	{
		const BRect notes(0, 0, 339, 159);
		const std::vector<uint32> first = WaitForSettled(window, notes, {}, "the first note");
		ASSERT_NO_FATAL_FAILURE(Keys("Down Down"));
		ASSERT_NO_FATAL_FAILURE(WaitForSaved(2));
		const std::vector<uint32> third
			= WaitForSettled(window, notes, first, "the third note selected");
		ASSERT_NO_FATAL_FAILURE(Keys("Up"));
		ASSERT_NO_FATAL_FAILURE(WaitForSaved(1));
		const std::vector<uint32> second
			= WaitForSettled(window, notes, third, "the second note selected");
		EXPECT_NE(second, first);
		CloseBox(window);
		ASSERT_NO_FATAL_FAILURE(ExpectExit());

		// Opened again, on the note it was left on.
		const std::string again = Open();
		ASSERT_FALSE(again.empty());
		WaitForSame(again, notes, second, "the second note selected again");
		CloseBox(again);
	}

	// Timer's status bar, empty, then full from the default button.
	void UseTimer(const std::string& window)
	{
		const BRect bar(12, kBarY, 287, kBarY);
		const std::vector<uint32> empty = WaitForArea(
			window, bar, [](const std::vector<uint32>&) { return true; }, "the status bar");
		ASSERT_NO_FATAL_FAILURE(Keys("Return"));
		// Full: all of it as its start, which was empty.
		WaitForArea(
			window, bar,
			[&](const std::vector<uint32>& row) {
				return row.front() != empty.front()
					&& std::all_of(
						row.begin(), row.end(), [&](uint32 pixel) { return pixel == row.front(); });
			},
			"a full status bar");
		CloseBox(window);
	}

	// Sketch's drawing, empty, then with a stroke dragged across it.
	void UseSketch(const std::string& window)
	{
		const BRect sketch(0, 40, 319, 239);
		auto inked = [](const std::vector<uint32>& pixels) {
			return std::any_of(pixels.begin(), pixels.end(),
				[](uint32 pixel) { return pixeltest::IsInk(pixeltest::ColourOf(pixel)); });
		};
		WaitForArea(
			window, sketch, [&](const std::vector<uint32>& pixels) { return !inked(pixels); },
			"an empty sketch");
		const XvfbServer::Result dragged = fServer->Xdotool("mousemove --window " + window
			+ " 40 80 mousedown 1 mousemove --window " + window + " 120 140 mousemove --window "
			+ window + " 200 160 mouseup 1");
		ASSERT_EQ(dragged.status, 0) << dragged.output;
		WaitForArea(window, sketch, inked, "a stroke");
		CloseBox(window);
	}

	// Pop's board of balloons; a click pops the first one, whose picture
	// changes, and the count above the board with it.
	void UsePop(const std::string& window)
	{
		const BRect balloon(0, 20, 39, 59);
		const BRect count(0, 0, 199, 19);
		const std::vector<uint32> whole = WaitForArea(
			window, balloon,
			[](const std::vector<uint32>& pixels) {
				return std::any_of(pixels.begin(), pixels.end(), [](uint32 pixel) {
					return ((pixel >> 16) & 0xff) > 180 && ((pixel >> 8) & 0xff) < 80;
				});
			},
			"a red balloon");
		const std::vector<uint32> none = WaitForArea(
			window, count, [](const std::vector<uint32>&) { return true; }, "the count");
		const XvfbServer::Result clicked
			= fServer->Xdotool("mousemove --window " + window + " 20 40 click 1");
		ASSERT_EQ(clicked.status, 0) << clicked.output;
		WaitForChange(window, balloon, whole, "a popped balloon");
		WaitForChange(window, count, none, "Popped: 1");
		CloseBox(window);
	}

	// The settings file of an example, as a message; empty when it cannot
	// be read.
	BMessage Settings(const char* file) const
	{
		const std::string bytes = ReadFile(fs::path(fHome.Path()) / "config/settings" / file);
		BMemoryIO in(bytes.data(), bytes.size());
		BMessage settings;
		if (settings.Unflatten(&in) != B_OK)
			settings.MakeEmpty();
		return settings;
	}
	void WaitForSettings(
		const char* file, const std::function<bool(const BMessage&)>& test, const char* what)
	{
		FolderWatch watch(fSettings.parent_path().string());
		EXPECT_TRUE(watch.WaitUntil(
			[&] { return test(Settings(file)); }, std::chrono::steady_clock::now() + kLimit))
			<< "the settings file does not hold " << what;
	}
	void WaitForFile(const fs::path& path, const std::string& text)
	{
		FolderWatch watch(path.parent_path().string());
		EXPECT_TRUE(watch.WaitUntil(
			[&] { return ReadFile(path) == text; }, std::chrono::steady_clock::now() + kLimit))
			<< path << " holds \"" << ReadFile(path) << "\", not \"" << text << "\"";
	}

	// Resized and moved by the window manager; where its content is then.
	Placement MovedByTheManager(const std::string& window, int width, int height)
	{
		const XvfbServer::Result sized = fServer->Xdotool("windowsize --sync " + window + " "
			+ std::to_string(width) + " " + std::to_string(height));
		EXPECT_EQ(sized.status, 0) << sized.output;
		const XvfbServer::Result moved
			= fServer->Xdotool("windowmove --sync " + window + " 230 170");
		EXPECT_EQ(moved.status, 0) << moved.output;
		return PlacementOf(window);
	}
	static bool FrameIs(const BMessage& settings, const Placement& placed)
	{
		const BRect frame = settings.FindRect("frame");
		return frame
			== BRect(placed.x, placed.y, placed.x + placed.width - 1, placed.y + placed.height - 1);
	}

	static bool Inked(const std::vector<uint32>& pixels)
	{
		return std::any_of(pixels.begin(), pixels.end(),
			[](uint32 pixel) { return pixeltest::IsInk(pixeltest::ColourOf(pixel)); });
	}

	// The alert's question read back from its pixels, to its end: none of
	// it cut at the alert's edge. Quotes may read as typographic ones.
	// Without tesseract (tesseract-ocr) nothing is read.
	void ExpectWholeQuestion(const std::string& alert)
	{
		if (ProgramOnPath("tesseract").empty() && !UnderCI())
			return;
		std::string read;
		const bool whole = fServer->WaitForImage(
			alert,
			[&](const XwdImage& image) {
				BPrivate::PixelImage pixels;
				pixels.width = image.Width();
				pixels.height = image.Height();
				for (int y = 0; y < image.Height(); y++) {
					for (int x = 0; x < image.Width(); x++)
						pixels.pixels.push_back(image.At(x, y));
				}
				read = pixeltest::OcrText(
					pixels, BRect(0, 0, float(image.Width() - 1), float(image.Height() - 1)));
				for (const char* quote : {"\u201c", "\u201d"}) {
					for (size_t at; (at = read.find(quote)) != std::string::npos;)
						read.replace(at, std::strlen(quote), "\"");
				}
				return read.find("Save changes to the document \"note.txt\"?") != std::string::npos;
			},
			std::chrono::steady_clock::now() + kLimit);
		EXPECT_TRUE(whole) << "the alert reads: " << read;
	}

	// Editor: typing, the Edit menu's Select All, Cut, Paste and Undo, Save
	// through the save panel, the unsaved-changes alert, the frame the
	// manager gave it kept, and the file opened again from the open panel.
	void UseEditor(const std::string& window)
	{
		// Right of the caret at the start of the text.
		const BRect text(12, 24, 200, 60);
		WaitForArea(
			window, text, [](const std::vector<uint32>& pixels) { return !Inked(pixels); },
			"an empty document");
		ASSERT_NO_FATAL_FAILURE(Type("Hello world"));
		WaitForArea(window, text, Inked, "the text typed");
		// Select All, Cut; Paste twice and Undo, from the Edit menu.
		ASSERT_NO_FATAL_FAILURE(Keys("F10 Right Down Down Down Down Return"));
		ASSERT_NO_FATAL_FAILURE(Keys("F10 Right Down Return"));
		WaitForArea(
			window, text, [](const std::vector<uint32>& pixels) { return !Inked(pixels); },
			"the text cut");
		ASSERT_NO_FATAL_FAILURE(Keys("F10 Right Down Down Down Return"));
		ASSERT_NO_FATAL_FAILURE(Keys("F10 Right Down Down Down Return"));
		ASSERT_NO_FATAL_FAILURE(Keys("F10 Right Return"));

		// Saved under the name typed over the one offered.
		ASSERT_NO_FATAL_FAILURE(Keys("alt+s"));
		const std::string panel = WaitForWindow("Save");
		ASSERT_FALSE(panel.empty());
		ASSERT_NO_FATAL_FAILURE(Type("note.txt"));
		ASSERT_NO_FATAL_FAILURE(Keys("Return"));
		const fs::path saved = fs::path(fHome.Path()) / "note.txt";
		ASSERT_NO_FATAL_FAILURE(WaitForFile(saved, "Hello world"));
		ASSERT_FALSE(WaitForWindow("note.txt").empty());

		// A change, and the close box: the alert, whose Cancel keeps it.
		ASSERT_NO_FATAL_FAILURE(Keys("End exclam"));
		CloseBox(window);
		const std::string alert = WaitForWindow("Editor");
		ASSERT_FALSE(alert.empty());
		ASSERT_NO_FATAL_FAILURE(ExpectWholeQuestion(alert));
		ASSERT_NO_FATAL_FAILURE(Keys("Escape"));
		const XvfbServer::Result gone
			= fServer->Xdotool("search --sync --limit 1 --onlyvisible --name '^note.txt$'");
		ASSERT_EQ(gone.status, 0) << gone.output;

		// Resized and moved, then closed without saving: that frame is kept,
		// and the file as it was.
		const Placement placed = MovedByTheManager(window, 520, 380);
		EXPECT_EQ(placed.width, 520);
		CloseBox(window);
		ASSERT_FALSE(WaitForWindow("Editor").empty());
		ASSERT_NO_FATAL_FAILURE(Keys("d"));
		ASSERT_NO_FATAL_FAILURE(ExpectExit());
		EXPECT_EQ(ReadFile(saved), "Hello world");
		EXPECT_TRUE(FrameIs(Settings("Trellwick Editor"), placed))
			<< "the frame kept is not where the window was";

		// Opened again where it was left; the file from the open panel.
		const std::string again = Open();
		ASSERT_FALSE(again.empty());
		const Placement reopened = PlacementOf(again);
		EXPECT_EQ(reopened.width, placed.width);
		EXPECT_EQ(reopened.height, placed.height);
		ASSERT_NO_FATAL_FAILURE(Keys("alt+o"));
		ASSERT_FALSE(WaitForWindow("Open").empty());
		ASSERT_NO_FATAL_FAILURE(Keys("Down Down Return"));
		const std::string opened = WaitForWindow("note.txt");
		ASSERT_FALSE(opened.empty());
		// Openbox maps a program's second window behind the one that has
		// the keyboard (it carries no user time of its own): brought
		// forward as the user would.
		const XvfbServer::Result forward = fServer->Xdotool("windowactivate --sync " + opened);
		ASSERT_EQ(forward.status, 0) << forward.output;
		WaitForArea(opened, text, Inked, "the file's text");
		ASSERT_NO_FATAL_FAILURE(Keys("alt+q"));
	}

	// The items of ToDo's settings file, in order, a done one marked "+".
	std::vector<std::string> SavedItems() const
	{
		const BMessage settings = Settings("Trellwick ToDo");
		std::vector<std::string> items;
		const char* text;
		for (int32 i = 0; settings.FindString("item", i, &text) == B_OK; i++)
			items.push_back(std::string(settings.FindBool("done", i) ? "+" : "") + text);
		return items;
	}
	void WaitForItems(const std::vector<std::string>& items)
	{
		WaitForSettings(
			"Trellwick ToDo", [&](const BMessage&) { return SavedItems() == items; }, "the items");
		EXPECT_EQ(SavedItems(), items);
	}

	// The middle rows of the bands of ink in an area of the window: one
	// a line of text.
	std::vector<int> InkedRows(const std::string& window, BRect area)
	{
		const XwdImage image = fServer->Capture(window);
		std::vector<int> middles;
		int start = -1;
		for (int y = int(area.top); y <= int(area.bottom) + 1; y++) {
			bool ink = false;
			for (int x = int(area.left); !ink && y <= int(area.bottom) && x <= int(area.right); x++)
				ink = y < image.Height() && x < image.Width()
					&& pixeltest::IsInk(pixeltest::ColourOf(image.At(x, y)));
			if (ink && start < 0)
				start = y;
			if (!ink && start >= 0) {
				middles.push_back((start + y - 1) / 2);
				start = -1;
			}
		}
		return middles;
	}

	// ToDo: items added from the field, the last dragged to the top, checked
	// done and the middle one removed; the frame the manager gave kept.
	void UseToDo(const std::string& window)
	{
		for (const char* item : {"Milk", "Bread", "Tea"}) {
			ASSERT_NO_FATAL_FAILURE(Type(item));
			ASSERT_NO_FATAL_FAILURE(Keys("Return"));
		}
		ASSERT_NO_FATAL_FAILURE(WaitForItems({"Milk", "Bread", "Tea"}));
		// The items' texts, right of where a check mark goes.
		const BRect texts(40, 46, 150, 200);
		std::vector<int> rows;
		WaitForArea(
			window, texts,
			[&](const std::vector<uint32>&) {
				rows = InkedRows(window, texts);
				return rows.size() == 3;
			},
			"three items");
		ASSERT_EQ(rows.size(), 3u);
		const std::string x = std::to_string(60);
		const XvfbServer::Result dragged = fServer->Xdotool("mousemove --window " + window + " " + x
			+ " " + std::to_string(rows[2]) + " mousedown 1 mousemove --window " + window + " " + x
			+ " " + std::to_string(rows[1]) + " mousemove --window " + window + " " + x + " "
			+ std::to_string(rows[0]) + " mouseup 1");
		ASSERT_EQ(dragged.status, 0) << dragged.output;
		ASSERT_NO_FATAL_FAILURE(WaitForItems({"Tea", "Milk", "Bread"}));

		// Done, the button at the left bottom, checks the dragged item.
		ASSERT_NO_FATAL_FAILURE(Click(window, 60, 239));
		ASSERT_NO_FATAL_FAILURE(WaitForItems({"+Tea", "Milk", "Bread"}));
		ASSERT_NO_FATAL_FAILURE(Click(window, 60, rows[2]));
		ASSERT_NO_FATAL_FAILURE(Keys("Delete"));
		ASSERT_NO_FATAL_FAILURE(WaitForItems({"+Tea", "Milk"}));

		const Placement placed = MovedByTheManager(window, 360, 300);
		CloseBox(window);
		ASSERT_NO_FATAL_FAILURE(ExpectExit());
		EXPECT_TRUE(FrameIs(Settings("Trellwick ToDo"), placed))
			<< "the frame kept is not where the window was";

		const std::string again = Open();
		ASSERT_FALSE(again.empty());
		const Placement reopened = PlacementOf(again);
		EXPECT_EQ(reopened.width, placed.width);
		EXPECT_EQ(reopened.height, placed.height);
		CloseBox(again);
	}

	// Text typed into the window that has the keyboard.
	void Type(const std::string& text)
	{
		const XvfbServer::Result sent = fServer->Xdotool("type --delay 10 " + ShellQuoted(text));
		ASSERT_EQ(sent.status, 0) << sent.output;
	}

protected:
	// A row through the middle of the bar's track, inside its frame.
	static constexpr float kBarY = 30;

	std::unique_ptr<DevkitProject> fProject;
	fs::path fSettings = fs::path(fHome.Path()) / "config/settings/Trellwick Notes";
};

TEST_P(DesktopExamplesTest, IsUsedInAWindow)
{
	Watchdog dog(120s, std::string("the ") + GetParam().name + " example in a window");
	ASSERT_NO_FATAL_FAILURE(Build());
	// A home as a user's has it, whose settings folder is watched.
	fs::create_directories(fSettings.parent_path());
	const std::string window = Open();
	ASSERT_FALSE(window.empty());
	ASSERT_NO_FATAL_FAILURE((this->*GetParam().use)(window));
	ASSERT_NO_FATAL_FAILURE(ExpectExit());
}

INSTANTIATE_TEST_SUITE_P(Examples, DesktopExamplesTest,
	testing::Values(Example{"Counter", &DesktopExamplesTest::UseCounter},
		Example{"Notes", &DesktopExamplesTest::UseNotes},
		Example{"Timer", &DesktopExamplesTest::UseTimer},
		Example{"Sketch", &DesktopExamplesTest::UseSketch},
		Example{"Pop", &DesktopExamplesTest::UsePop}),
	[](const testing::TestParamInfo<Example>& info) { return std::string(info.param.name); });

// The examples whose windows the user resizes and moves, under a window
// manager that decorates them.
class ManagedExamplesTest : public DesktopExamplesTest {
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(DesktopExamplesTest::SetUp());
		if (IsSkipped())
			return;
		NEED_PROGRAMS("xwininfo");
		ASSERT_NO_FATAL_FAILURE(StartWindowManager(kWindowManagers[0]));
	}
};

TEST_P(ManagedExamplesTest, IsUsedInAManagedWindow)
{
	Watchdog dog(150s, std::string("the ") + GetParam().name + " example under a manager");
	ASSERT_NO_FATAL_FAILURE(Build());
	fs::create_directories(fSettings.parent_path());
	const std::string window = Open();
	ASSERT_FALSE(window.empty());
	ASSERT_NO_FATAL_FAILURE((this->*GetParam().use)(window));
	ASSERT_NO_FATAL_FAILURE(ExpectExit());
}

INSTANTIATE_TEST_SUITE_P(Examples, ManagedExamplesTest,
	testing::Values(Example{"Editor", &DesktopExamplesTest::UseEditor, "Untitled"},
		Example{"ToDo", &DesktopExamplesTest::UseToDo}),
	[](const testing::TestParamInfo<Example>& info) { return std::string(info.param.name); });

}  // namespace
