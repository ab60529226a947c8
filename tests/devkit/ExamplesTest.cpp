// The example applications in examples/, built with the development kit by
// their own makefiles, as a user would build them, and used in a terminal.
#include <gtest/gtest.h>

#include "DevkitProject.h"
#include "ExternalPrograms.h"
#include "FolderWatch.h"
#include "RunCommand.h"
#include "TemporaryFolder.h"
#include "TerminalSession.h"
#include "Watchdog.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::seconds kTestLimit(110);
constexpr std::chrono::seconds kScreenLimit(30);

class ExamplesTest : public testing::Test {
protected:
	// The example's files copied into a project folder of its own, and
	// built there; its warnings fail the test, as WARNINGS = ALL asks for
	// them all.
	void Build(const std::string& name)
	{
		fName = name;
		fProject = std::make_unique<DevkitProject>(name);
		const fs::path source = fs::path(TRELLWICK_SOURCE_DIR) / "examples" / name;
		for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
			std::ifstream file(entry.path(), std::ios::binary);
			std::stringstream text;
			text << file.rdbuf();
			fProject->Write(entry.path().filename().string(), text.str());
		}
		CommandResult build = fProject->Make();
		ASSERT_EQ(build.status, 0) << build.output;
		EXPECT_EQ(DevkitProject::Listed(DevkitProject::Warnings(build.output)), "") << build.output;
		ASSERT_TRUE(fProject->Exists(name)) << build.output;
	}

	// The example in a terminal of its own, with a home folder of the
	// test's, and the arguments (a shell's words) and the environment's
	// additions given.
	std::unique_ptr<TerminalSession> Start(
		const std::string& arguments = "", const std::vector<std::string>& environment = {}) const
	{
		TerminalSession::Options options;
		options.folder = fProject->Folder();
		options.environment = {"HOME=" + fHome.Path()};
		options.environment.insert(
			options.environment.end(), environment.begin(), environment.end());
		auto session = std::make_unique<TerminalSession>(
			"./" + fName + (arguments.empty() ? "" : " " + arguments), options);
		EXPECT_TRUE(session->Started()) << session->Problem();
		return session;
	}

	static void ExpectExit(TerminalSession& session)
	{
		std::optional<int> status = session.WaitForExit(kScreenLimit);
		ASSERT_TRUE(status.has_value()) << "still running:\n" << session.Screen();
		EXPECT_EQ(*status, 0) << session.Screen();
	}

	static std::string ReadFile(const fs::path& path)
	{
		std::ifstream file(path, std::ios::binary);
		std::stringstream text;
		text << file.rdbuf();
		return text.str();
	}

	std::string fName;
	std::unique_ptr<DevkitProject> fProject;
	TemporaryFolder fHome;
};

}  // namespace

TEST_F(ExamplesTest, CounterCountsFromItsMenusAndShortcuts)
{
	Watchdog dog(kTestLimit, "the Counter example");
	ASSERT_NO_FATAL_FAILURE(Build("Counter"));
	auto session = Start();
	ASSERT_TRUE(session->WaitForText("Count: 0", kScreenLimit)) << session->Screen();

	// The shortcuts, then the same item from the open menu.
	session->SendKeys("M-i");
	session->SendKeys("M-i");
	ASSERT_TRUE(session->WaitForText("Count: 2", kScreenLimit)) << session->Screen();
	session->SendKeys("F10");
	ASSERT_TRUE(session->WaitForText("About Counter", kScreenLimit)) << session->Screen();
	session->SendKeys("Right");
	ASSERT_TRUE(session->WaitForText("Reset", kScreenLimit)) << session->Screen();
	session->SendKeys("Down");
	session->SendKeys("Enter");
	ASSERT_TRUE(session->WaitForText("Count: 0", kScreenLimit)) << session->Screen();

	session->SendKeys("M-q");
	ExpectExit(*session);
}

TEST_F(ExamplesTest, NotesOpensWhereItWasLeft)
{
	Watchdog dog(kTestLimit, "the Notes example");
	ASSERT_NO_FATAL_FAILURE(Build("Notes"));
	{
		auto session = Start();
		ASSERT_TRUE(session->WaitForText("Milk, bread, apples.", kScreenLimit))
			<< session->Screen();
		session->SendKeys("Down");
		session->SendKeys("Down");
		ASSERT_TRUE(session->WaitForText("Return the two library books.", kScreenLimit))
			<< session->Screen();
		session->SendKeys("M-w");
		ExpectExit(*session);
	}
	EXPECT_TRUE(fs::is_regular_file(fs::path(fHome.Path()) / "config/settings/Trellwick Notes"));

	auto again = Start();
	ASSERT_TRUE(again->WaitForText("Return the two library books.", kScreenLimit))
		<< again->Screen();
	again->SendKeys("M-w");
	ExpectExit(*again);
}

TEST_F(ExamplesTest, TimerFillsItsStatusBar)
{
	Watchdog dog(kTestLimit, "the Timer example");
	ASSERT_NO_FATAL_FAILURE(Build("Timer"));
	auto session = Start();
	ASSERT_TRUE(session->WaitForText("Waiting", kScreenLimit)) << session->Screen();
	session->SendKeys("Enter");  // Start, the default button
	ASSERT_TRUE(session->WaitFor(
		[](const std::string& screen) {
			return screen.find("Done") != std::string::npos
				&& screen.find("10/10") != std::string::npos;
		},
		kScreenLimit))
		<< session->Screen();
	session->SendKeys("M-w");
	ExpectExit(*session);
}

TEST_F(ExamplesTest, AboutShowsWhatItsResourcesSay)
{
	Watchdog dog(kTestLimit, "the About example");
	ASSERT_NO_FATAL_FAILURE(Build("About"));
	auto session = Start();
	ASSERT_TRUE(session->WaitFor(
		[](const std::string& screen) {
			return screen.find("About 1.2.0: a program that knows itself") != std::string::npos
				&& screen.find("Version 1.2.0 (final)") != std::string::npos
				&& screen.find("application/x-vnd.Trellwick-About") != std::string::npos
				&& screen.find("Built with its resources inside.") != std::string::npos
				&& screen.find("By the Trellwick project, 2027") != std::string::npos;
		},
		kScreenLimit))
		<< session->Screen();
	session->SendKeys("Enter");  // OK, the default button
	ExpectExit(*session);
}

// A drag over the sketch draws a stroke into its offscreen bitmap, which
// the window shows in cells, line characters and all.
TEST_F(ExamplesTest, SketchDrawsWhatTheMouseDrags)
{
	Watchdog dog(kTestLimit, "the Sketch example");
	ASSERT_NO_FATAL_FAILURE(Build("Sketch"));
	auto session = Start();
	ASSERT_TRUE(session->WaitForText("[x] Sketch", kScreenLimit)) << session->Screen();
	ASSERT_TRUE(session->WaitForText("Colour", kScreenLimit)) << session->Screen();
	// The content's left top cell, under the title row.
	int column = -1;
	int row = -1;
	std::istringstream lines(session->Screen());
	std::string line;
	for (int y = 0; std::getline(lines, line); y++) {
		const size_t at = line.find("[x] Sketch");
		if (at != std::string::npos) {
			column = int(at) - 1;
			row = y + 1;
			break;
		}
	}
	ASSERT_GE(row, 0) << session->Screen();
	// Mouse reports (SGR, counted from 1): a press in the sketch, moves
	// with the button held down and to the right, the release.
	auto report = [&](int code, int x, int y, char end) {
		return "\x1b[<" + std::to_string(code) + ";" + std::to_string(column + x + 1) + ";"
			+ std::to_string(row + y + 1) + end;
	};
	std::string drag = report(0, 10, 4, 'M');
	for (int step = 1; step <= 5; step++)
		drag += report(32, 10 + 4 * step, 4 + step, 'M');
	drag += report(0, 30, 9, 'm');
	ASSERT_TRUE(session->SendKeys(drag, true));
	ASSERT_TRUE(session->WaitFor(
		[](const std::string& screen) { return screen.find("\u2572") != std::string::npos; },
		kScreenLimit))
		<< session->Screen();
	session->SendKeys("M-q");
	ExpectExit(*session);
}

// A click on a balloon pops it: the picture changes, the count goes up and
// the pop's sound plays, here to SDL's disk driver in the test's home.
TEST_F(ExamplesTest, PopPlaysItsSoundForEachBalloonPopped)
{
	Watchdog dog(kTestLimit, "the Pop example");
	ASSERT_NO_FATAL_FAILURE(Build("Pop"));
	const std::string played = fHome.Path() + "/played.raw";
	auto session = Start("", {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + played});
	ASSERT_TRUE(session->WaitForText("Popped: 0", kScreenLimit)) << session->Screen();
	// The content's left top cell, under the title row; the board is under
	// the count, a balloon 8 cells by 2.
	int column = -1;
	int row = -1;
	std::istringstream lines(session->Screen());
	std::string line;
	for (int y = 0; std::getline(lines, line); y++) {
		const size_t at = line.find("[x] Pop");
		if (at != std::string::npos) {
			column = int(at) - 1;
			row = y + 1;
			break;
		}
	}
	ASSERT_GE(row, 0) << session->Screen();
	// A press and a release (SGR, counted from 1) on the second balloon.
	const std::string at = std::to_string(column + 11) + ";" + std::to_string(row + 2);
	ASSERT_TRUE(session->SendKeys("\x1b[<0;" + at + "M\x1b[<0;" + at + "m", true));
	ASSERT_TRUE(session->WaitForText("Popped: 1", kScreenLimit)) << session->Screen();
	// The pop, 0.12 s at 11025 frames a second: as many frames at the
	// device's 44100 that sound, floats in two channels.
	FolderWatch watch(fHome.Path());
	size_t sounding = 0;
	EXPECT_TRUE(watch.WaitUntil(
		[&] {
			std::ifstream file(played, std::ios::binary);
			const std::string bytes{std::istreambuf_iterator<char>(file), {}};
			std::vector<float> samples(bytes.size() / sizeof(float));
			if (!samples.empty())
				std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
			sounding = 0;
			for (size_t frame = 0; frame + 1 < samples.size(); frame += 2)
				sounding += samples[frame] != 0 ? 1 : 0;
			return sounding >= 5000;
		},
		std::chrono::steady_clock::now() + kScreenLimit))
		<< sounding << " frames sound";
	session->SendKeys("M-q");
	ExpectExit(*session);
}

// Where the text starts on the screen (its first line showing it, and the
// byte in that line, which is the column while only ASCII comes before
// it); -1, -1 for nowhere.
struct Cell {
	int column;
	int row;
};
Cell CellOf(const std::string& screen, const std::string& text)
{
	std::istringstream lines(screen);
	std::string line;
	for (int row = 0; std::getline(lines, line); row++) {
		const size_t at = line.find(text);
		if (at != std::string::npos)
			return {int(at), row};
	}
	return {-1, -1};
}
int RowOf(const std::string& screen, const std::string& text)
{
	return CellOf(screen, text).row;
}

// Each text on a line of its own, in the order given, top to bottom.
bool InOrder(const std::string& screen, const std::vector<std::string>& texts)
{
	int last = -1;
	for (const std::string& text : texts) {
		const int row = RowOf(screen, text);
		if (row <= last)
			return false;
		last = row;
	}
	return true;
}

// An item of the Editor's Edit menu, opened from the key menu bar: Down
// moves from Undo through Cut, Copy and Paste to Select All and Wrap Lines.
void ChooseFromEditMenu(TerminalSession& session, int downs)
{
	session.SendKeys("F10");
	ASSERT_TRUE(session.WaitForText("Open...", kScreenLimit)) << session.Screen();
	session.SendKeys("Right");
	ASSERT_TRUE(session.WaitForText("Select All", kScreenLimit)) << session.Screen();
	if (downs > 0)
		session.Press("Down", downs);
	session.SendKeys("Enter");
	ASSERT_TRUE(session.WaitForNoText("Select All", kScreenLimit)) << session.Screen();
}

// Typed text edited through the Edit menu, saved through the save panel,
// the unsaved-changes alert on Close and Quit, and the file opened again.
TEST_F(ExamplesTest, EditorEditsSavesAndAsksBeforeLosingChanges)
{
	Watchdog dog(kTestLimit, "the Editor example");
	ASSERT_NO_FATAL_FAILURE(Build("Editor"));
	const fs::path saved = fs::path(fHome.Path()) / "note.txt";
	{
		auto session = Start();
		ASSERT_TRUE(session->WaitForText("[x] Untitled", kScreenLimit)) << session->Screen();
		session->SendKeys("Hello world", true);
		ASSERT_TRUE(session->WaitForText("Hello world", kScreenLimit)) << session->Screen();
		// Select All, Cut, Paste twice, Undo: the second paste is taken back.
		ASSERT_NO_FATAL_FAILURE(ChooseFromEditMenu(*session, 4));
		ASSERT_NO_FATAL_FAILURE(ChooseFromEditMenu(*session, 1));
		ASSERT_TRUE(session->WaitForNoText("Hello world", kScreenLimit)) << session->Screen();
		ASSERT_NO_FATAL_FAILURE(ChooseFromEditMenu(*session, 3));
		ASSERT_NO_FATAL_FAILURE(ChooseFromEditMenu(*session, 3));
		ASSERT_TRUE(session->WaitForText("Hello worldHello world", kScreenLimit))
			<< session->Screen();
		ASSERT_NO_FATAL_FAILURE(ChooseFromEditMenu(*session, 0));
		ASSERT_TRUE(session->WaitForNoText("Hello worldHello", kScreenLimit)) << session->Screen();
		ASSERT_TRUE(session->WaitForText("Hello world", kScreenLimit)) << session->Screen();

		// Save: the panel offers "Untitled", which the name typed replaces.
		session->SendKeys("M-s");
		ASSERT_TRUE(session->WaitForText("Name: Untitled", kScreenLimit)) << session->Screen();
		session->SendKeys("note.txt", true);
		session->SendKeys("Enter");
		ASSERT_TRUE(session->WaitForText("[x] note.txt", kScreenLimit)) << session->Screen();
		EXPECT_EQ(ReadFile(saved), "Hello world");

		// A change asks before the window closes; Escape cancels, and Don't
		// save closes it and the program with it.
		session->SendKeys("End");
		session->SendKeys("!", true);
		session->SendKeys("M-w");
		ASSERT_TRUE(
			session->WaitForText("Save changes to the document \"note.txt\"?", kScreenLimit))
			<< session->Screen();
		EXPECT_TRUE(session->WaitForText("[ Don't save ]", kScreenLimit)) << session->Screen();
		session->SendKeys("Escape");
		ASSERT_TRUE(session->WaitForNoText("Save changes", kScreenLimit)) << session->Screen();
		ASSERT_TRUE(session->WaitForText("Hello world!", kScreenLimit)) << session->Screen();
		session->SendKeys("M-w");
		ASSERT_TRUE(session->WaitForText("Save changes", kScreenLimit)) << session->Screen();
		session->SendKeys("d");
		ExpectExit(*session);
		EXPECT_EQ(ReadFile(saved), "Hello world");
	}
	EXPECT_TRUE(fs::is_regular_file(fs::path(fHome.Path()) / "config/settings/Trellwick Editor"));

	// Opened again from the command line; unwrapped, a line longer than the
	// view scrolls its start out of view as it is typed; Quit with the
	// change, and Save.
	auto again = Start(ShellQuoted(saved.string()));
	ASSERT_TRUE(again->WaitForText("[x] note.txt", kScreenLimit)) << again->Screen();
	ASSERT_TRUE(again->WaitForText("Hello world", kScreenLimit)) << again->Screen();
	again->SendKeys("> ", true);
	ASSERT_TRUE(again->WaitForText("> Hello world", kScreenLimit)) << again->Screen();
	ASSERT_NO_FATAL_FAILURE(ChooseFromEditMenu(*again, 5));
	const std::string tail = std::string(70, 'x') + "END";
	again->SendKeys("End");
	again->SendKeys(tail, true);
	ASSERT_TRUE(again->WaitFor(
		[](const std::string& screen) {
			return screen.find("xxxEND") != std::string::npos
				&& screen.find("Hello") == std::string::npos;
		},
		kScreenLimit))
		<< again->Screen();
	again->SendKeys("M-q");
	ASSERT_TRUE(again->WaitForText("Save changes to the document \"note.txt\"?", kScreenLimit))
		<< again->Screen();
	again->SendKeys("Enter");  // Save, the default button
	ExpectExit(*again);
	EXPECT_EQ(ReadFile(saved), "> Hello world" + tail);
	EXPECT_FALSE(fs::exists(fs::path(fHome.Path()) / "note.txt.part"));
}

// Items added from the field, one dragged to the top with the mouse, one
// checked done and one removed; all as it was when opened again.
TEST_F(ExamplesTest, ToDoAddsChecksRemovesAndReordersItsItems)
{
	Watchdog dog(kTestLimit, "the ToDo example");
	ASSERT_NO_FATAL_FAILURE(Build("ToDo"));
	{
		auto session = Start();
		ASSERT_TRUE(session->WaitForText("[x] ToDo", kScreenLimit)) << session->Screen();
		for (const char* item : {"Milk", "Bread", "Tea"}) {
			session->SendKeys(item, true);
			session->SendKeys("Enter");
			ASSERT_TRUE(session->WaitForText(std::string("   ") + item, kScreenLimit))
				<< session->Screen();
		}
		ASSERT_TRUE(InOrder(session->Screen(), {"Milk", "Bread", "Tea"})) << session->Screen();

		// Mouse reports (SGR, counted from 1) at a cell of the screen.
		auto report = [](int code, int column, int row, char end) {
			return "\x1b[<" + std::to_string(code) + ";" + std::to_string(column + 1) + ";"
				+ std::to_string(row + 1) + end;
		};
		const std::string screen = session->Screen();
		const int column = CellOf(screen, "Milk").column + 1;
		const int tea = RowOf(screen, "Tea");
		const int milk = RowOf(screen, "Milk");
		std::string drag = report(0, column, tea, 'M');
		for (int row = tea - 1; row >= milk; row--)
			drag += report(32, column, row, 'M');
		drag += report(0, column, milk, 'm');
		ASSERT_TRUE(session->SendKeys(drag, true));
		ASSERT_TRUE(session->WaitFor(
			[](const std::string& now) {
				return InOrder(now, {"Tea", "Milk", "Bread"});
			},
			kScreenLimit))
			<< session->Screen();

		// The dragged item is selected: Done checks it.
		auto click = [&](const std::string& text) {
			const std::string now = session->Screen();
			const Cell at = CellOf(now, text);
			ASSERT_GE(at.row, 0) << now;
			ASSERT_TRUE(session->SendKeys(
				report(0, at.column + 2, at.row, 'M') + report(0, at.column + 2, at.row, 'm'),
				true));
		};
		ASSERT_NO_FATAL_FAILURE(click("[ Done ]"));
		ASSERT_TRUE(session->WaitForText("\u2713 Tea", kScreenLimit)) << session->Screen();
		ASSERT_NO_FATAL_FAILURE(click("Bread"));
		ASSERT_NO_FATAL_FAILURE(click("[ Remove ]"));
		ASSERT_TRUE(session->WaitForNoText("Bread", kScreenLimit)) << session->Screen();
		session->SendKeys("M-w");
		ExpectExit(*session);
	}

	auto again = Start();
	ASSERT_TRUE(again->WaitFor(
		[](const std::string& screen) {
			return InOrder(screen, {"\u2713 Tea", "   Milk"})
				&& screen.find("Bread") == std::string::npos;
		},
		kScreenLimit))
		<< again->Screen();
	again->SendKeys("M-w");
	ExpectExit(*again);
}

// Built in its folder as the README says, an example leaves only what the
// checkout ignores: `git status` stays clean.
TEST_F(ExamplesTest, WhatBuildingLeavesTheCheckoutIgnores)
{
	NEED_PROGRAMS("git");
	if (RunCommand("git -C " + ShellQuoted(TRELLWICK_SOURCE_DIR) + " rev-parse").status != 0)
		GTEST_SKIP() << TRELLWICK_SOURCE_DIR << " is not a git checkout";
	Watchdog dog(kTestLimit, "what the examples leave");
	for (const fs::directory_entry& example :
		fs::directory_iterator(fs::path(TRELLWICK_SOURCE_DIR) / "examples")) {
		if (!example.is_directory())
			continue;
		const std::string name = example.path().filename().string();
		ASSERT_NO_FATAL_FAILURE(Build(name));
		for (const fs::directory_entry& entry :
			fs::recursive_directory_iterator(fProject->Folder())) {
			const fs::path made = fs::relative(entry.path(), fProject->Folder());
			if (entry.is_directory() || fs::exists(example.path() / made))
				continue;
			const std::string path = "examples/" + name + "/" + made.string();
			EXPECT_EQ(RunCommand("git -C " + ShellQuoted(TRELLWICK_SOURCE_DIR)
						  + " check-ignore -q --no-index " + ShellQuoted(path))
						  .status,
				0)
				<< path << " is made by building the example and not ignored";
		}
	}
}
