// The terminal display in a real terminal: kitdemo in a tmux pane.
#include "ExternalPrograms.h"
#include "TemporaryFolder.h"
#include "TerminalSession.h"

#include "Watchdog.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string kDemo = TRELLWICK_BINARY_DIR "/tests/kitdemo";

// Whether the lines show on the screen in this order (not necessarily
// next to each other).
bool InOrder(const std::string& screen, const std::vector<std::string>& lines)
{
	size_t position = 0;
	for (const std::string& line : lines) {
		position = screen.find(line, position);
		if (position == std::string::npos)
			return false;
		position += line.size();
	}
	return true;
}

// The terminal as it was before the program: main screen, no mouse
// reporting, cursor shown, the same settings.
void ExpectGivenBack(TerminalSession& session, const std::string& what)
{
	EXPECT_EQ(session.Format("#{alternate_on}"), "0") << what;
	EXPECT_EQ(session.Format("#{mouse_standard_flag}#{mouse_sgr_flag}"), "00") << what;
	EXPECT_EQ(session.Format("#{mouse_any_flag}"), "0") << what;
	EXPECT_EQ(session.Format("#{cursor_flag}"), "1") << what;
	EXPECT_FALSE(session.Read("before").empty()) << what;
	EXPECT_EQ(session.Read("after"), session.Read("before")) << what;
}

// Tab, Tab, Tab: from nothing focused to the Print button.
void PressPrint(TerminalSession& session)
{
	for (int i = 0; i < 3; i++)
		session.SendKeys("Tab");
	session.SendKeys("Enter");
}

}  // namespace

TEST(KitTerminalTest, DrawsTheWindowAndTypingReachesTheControls)
{
	NEED_PROGRAMS("tmux");
	Watchdog dog(std::chrono::seconds(60), "kitdemo keys");
	TerminalSession session(kDemo);
	ASSERT_TRUE(session.Started());
	ASSERT_TRUE(session.WaitForText("Kit demo"));
	EXPECT_TRUE(InOrder(session.Screen(), {"Kit demo", "Name", "[ ] Check me", "Print", "Quit"}));
	EXPECT_EQ(session.Format("#{alternate_on}"), "1");
	EXPECT_EQ(session.Format("#{mouse_sgr_flag}"), "1");

	session.SendKeys("Tab");
	session.SendKeys("h\xc3\xa9llo \xe6\x97\xa5\xe6\x9c\xac", true);
	EXPECT_TRUE(session.WaitForText("Name h\xc3\xa9llo \xe6\x97\xa5\xe6\x9c\xac"));
	// A control character is not text: Backspace after it takes the last
	// character typed before it.
	session.SendKeys("C-_");
	session.SendKeys("BSpace");
	EXPECT_TRUE(session.WaitFor([](const std::string& screen) {
		return screen.find("h\xc3\xa9llo \xe6\x97\xa5\n") != std::string::npos
			|| screen.find("h\xc3\xa9llo \xe6\x97\xa5 ") != std::string::npos;
	}));
	// Deleting the first character moves every wide one after it by a
	// column, across the places where the screen is compared in blocks.
	session.SendKeys("\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\x8b\xe3\x81\xaa", true);
	session.SendKeys("Home");
	session.SendKeys("Delete");
	EXPECT_TRUE(session.WaitForText(
		"Name \xc3\xa9llo \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\x8b\xe3\x81\xaa"));
	session.SendKeys("Tab");
	session.SendKeys("Space");
	EXPECT_TRUE(session.WaitForText("[x] Check me"));
	session.SendKeys("Tab");
	session.SendKeys("Enter");
	EXPECT_TRUE(session.WaitForText(
		"name=\xc3\xa9llo \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\x8b\xe3\x81\xaa check=1"));

	session.SendKeys("M-w");
	EXPECT_EQ(session.WaitForExit(), 0);
	ExpectGivenBack(session, "after Alt-W");
	EXPECT_TRUE(session.WaitForNoText("Kit demo"));
}

// Types with and without colour, and one whose sequences carry terminfo's
// delays (vt100: "$<5>"), which must never reach the screen.
TEST(KitTerminalTest, DrawsForEveryKindOfTerminal)
{
	NEED_PROGRAMS("tmux");
	for (const char* type : {"vt100", "xterm", "xterm-256color"}) {
		SCOPED_TRACE(type);
		Watchdog dog(std::chrono::seconds(60), std::string("kitdemo on ") + type);
		TerminalSession session(std::string("env TERM=") + type + " " + kDemo);
		ASSERT_TRUE(session.Started());
		ASSERT_TRUE(session.WaitForText("Kit demo"));
		session.SendKeys("Tab");
		session.SendKeys("h\xc3\xa9llo \xe6\x97\xa5\xe6\x9c\xac", true);
		EXPECT_TRUE(session.WaitForText("Name h\xc3\xa9llo \xe6\x97\xa5\xe6\x9c\xac"));
		const std::string screen = session.Screen();
		EXPECT_TRUE(InOrder(screen, {"Kit demo", "Name", "[ ] Check me", "Print", "Quit"}))
			<< screen;
		EXPECT_EQ(screen.find("$<"), std::string::npos) << screen;
		session.SendKeys("M-w");
		EXPECT_EQ(session.WaitForExit(), 0);
		ExpectGivenBack(session, type);
	}
}

// A copy to the "system" clipboard goes to the terminal's too (OSC 52,
// which tmux keeps as a buffer) where the terminal type says how
// (terminfo's Ms), and nowhere on a type without it.
TEST(KitTerminalTest, ACopyReachesTheTerminalsClipboardWhereItsTypeSaysHow)
{
	NEED_PROGRAMS("tmux");
	// The kit's own clipboards, away from the user's.
	TemporaryFolder runtime("runtime");
	const std::string text = "copied h\xc3\xa9llo";
	for (const auto& [type, reaches] : {std::pair("tmux-256color", true),
			 std::pair("xterm-256color", true), std::pair("vt100", false)}) {
		SCOPED_TRACE(type);
		Watchdog dog(std::chrono::seconds(60), std::string("kitdemo copying on ") + type);
		TerminalSession session(std::string("env TERM=") + type + " XDG_RUNTIME_DIR="
			+ TerminalSession::Quote(runtime.Path()) + " " + kDemo + " --copy");
		ASSERT_TRUE(session.Started());
		ASSERT_TRUE(session.WaitForText("Kit demo"));
		session.SendKeys("Tab");
		session.SendKeys(text, true);
		ASSERT_TRUE(session.WaitForText("Name " + text));
		// From the field to Print. The copy is written before the line
		// that Print prints, so once that shows, tmux has seen the copy.
		session.SendKeys("Tab");
		session.SendKeys("Tab");
		session.SendKeys("Enter");
		ASSERT_TRUE(session.WaitForText("name=" + text + " check=0"));
		EXPECT_EQ(session.CopiedText(), reaches ? text : "");
		session.SendKeys("M-w");
		EXPECT_EQ(session.WaitForExit(), 0);
	}
}

// Alt-A, Alt-X and Alt-V in a text field: the keys come through the
// terminal as Alt and a letter, and the cut text goes through the kit's
// clipboard and out to the terminal's.
TEST(KitTerminalTest, AltXCutsAndAltVPastesInATextField)
{
	NEED_PROGRAMS("tmux");
	Watchdog dog(std::chrono::seconds(60), "kitdemo cut and paste");
	TemporaryFolder runtime("runtime");
	TerminalSession session("env TERM=tmux-256color XDG_RUNTIME_DIR="
		+ TerminalSession::Quote(runtime.Path()) + " " + kDemo);
	ASSERT_TRUE(session.Started());
	ASSERT_TRUE(session.WaitForText("Kit demo"));
	session.SendKeys("Tab");
	session.SendKeys("cut h\xc3\xa9re", true);
	ASSERT_TRUE(session.WaitForText("Name cut h\xc3\xa9re"));
	session.SendKeys("M-a");
	session.SendKeys("M-x");
	session.SendKeys("M-v");
	session.SendKeys("M-v");
	ASSERT_TRUE(session.WaitForText("Name cut h\xc3\xa9recut h\xc3\xa9re"));
	EXPECT_EQ(session.CopiedText(), "cut h\xc3\xa9re");
	session.SendKeys("Tab");
	session.SendKeys("Tab");
	session.SendKeys("Enter");
	EXPECT_TRUE(session.WaitForText("name=cut h\xc3\xa9recut h\xc3\xa9re check=0"));
	session.SendKeys("M-w");
	EXPECT_EQ(session.WaitForExit(), 0);
}

TEST(KitTerminalTest, MouseAndPasteReachTheControls)
{
	NEED_PROGRAMS("tmux");
	Watchdog dog(std::chrono::seconds(60), "kitdemo mouse");
	TerminalSession session(kDemo);
	ASSERT_TRUE(session.Started());
	ASSERT_TRUE(session.WaitForText("[ ] Check me"));

	// Where the check box is, and a click (SGR report, 1-based) on it.
	auto click = [&](const std::string& text) {
		std::string screen = session.Screen();
		size_t at = screen.find(text);
		if (at == std::string::npos)
			return false;
		size_t lineStart = screen.rfind('\n', at);
		lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
		int row = 0;
		for (size_t i = 0; i < at; i++)
			row += screen[i] == '\n';
		int column = int(at - lineStart) + 1;
		char report[64];
		std::snprintf(report, sizeof report, "\x1b[<0;%d;%dM\x1b[<0;%d;%dm", column + 1, row + 1,
			column + 1, row + 1);
		return session.SendKeys(report, true);
	};
	ASSERT_TRUE(click("[ ] Check me"));
	EXPECT_TRUE(session.WaitForText("[x] Check me"));

	// A click puts the caret in the text field; a paste arrives as typing.
	ASSERT_TRUE(click("Name") && click("Name"));
	session.Paste("pasted words");
	EXPECT_TRUE(session.WaitForText("pasted words"));

	ASSERT_TRUE(click("Quit"));
	EXPECT_EQ(session.WaitForExit(), 0);
	ExpectGivenBack(session, "after Quit");
}

TEST(KitTerminalTest, TheTerminalReportsEveryMoveOnlyWhileAViewAsksForThem)
{
	NEED_PROGRAMS("tmux");
	Watchdog dog(std::chrono::seconds(60), "kitdemo moves");
	// Presses, releases and moves with a button held are always reported
	// (tmux's button flag); every move only with --hover (its all flag,
	// which replaces the other).
	struct Case {
		const char* command;
		const char* flags;
	};
	const Case cases[] = {
		{"", "10"},
		{" --hover", "01"},
	};
	for (const Case& c : cases) {
		TerminalSession session(kDemo + c.command);
		ASSERT_TRUE(session.Started()) << c.command;
		ASSERT_TRUE(session.WaitForText("Kit demo")) << c.command;
		EXPECT_TRUE(session.WaitFor([&](const std::string&) {
			return session.Format("#{mouse_button_flag}#{mouse_all_flag}") == c.flags;
		})) << c.command;
		session.SendKeys("M-w");
		EXPECT_EQ(session.WaitForExit(), 0) << c.command;
		ExpectGivenBack(session, c.command);
	}

	// A move the terminal reports reaches the panel, in its coordinates:
	// the window is 60 by 7 cells at its frame, content from column 20 and
	// row 5 (the title row is row 4), so cell (22, 6) is the pixel (12, 30).
	TerminalSession session(kDemo + " --hover");
	ASSERT_TRUE(session.Started());
	ASSERT_TRUE(session.WaitForText("Kit demo"));
	session.SendKeys("\x1b[<35;23;7M", true);
	EXPECT_TRUE(session.WaitForText("pointer 12,30 entered"));
	session.SendKeys("M-w");
	EXPECT_EQ(session.WaitForExit(), 0);
}

TEST(KitTerminalTest, AMebibytePasteArrivesWholeAndAltWRightBehindOneActs)
{
	NEED_PROGRAMS("tmux");
	Watchdog dog(std::chrono::seconds(100), "kitdemo paste");
	TerminalSession session(kDemo + " > out.txt");
	ASSERT_TRUE(session.Started());
	ASSERT_TRUE(session.WaitForText("Kit demo"));
	std::string text;
	while (text.size() < (1 << 20))
		text += "pasted w\xc3\xb6rds \xe6\x97\xa5\xe6\x9c\xac ";
	text += "<the end>";

	session.SendKeys("Tab");
	ASSERT_TRUE(session.Paste(text));
	EXPECT_TRUE(session.WaitForText("\xe6\x97\xa5\xe6\x9c\xac <the end>"));
	// Tab, Tab: from the field to the Print button.
	session.SendKeys("Tab");
	session.SendKeys("Tab");
	session.SendKeys("Enter");
	EXPECT_TRUE(session.WaitForFileText("out.txt", "<the end> check=0"));

	// Tab, Tab: round to the field, all of its text selected. The close
	// box, right behind another paste into it, acts once that is in.
	session.SendKeys("Tab");
	session.SendKeys("Tab");
	ASSERT_TRUE(session.Paste(text));
	session.SendKeys("M-w");
	EXPECT_EQ(session.WaitForExit(), 0);
	const std::string printed = session.Read("out.txt");
	EXPECT_TRUE(printed == "name=" + text + " check=0\n")
		<< printed.size() << " bytes printed: " << printed.substr(0, 80) << "...";
}

TEST(KitTerminalTest, TooSmallShowsTheMessageAndGrowingBringsTheWindowBack)
{
	NEED_PROGRAMS("tmux");
	Watchdog dog(std::chrono::seconds(60), "kitdemo resize");
	TerminalSession session(kDemo);
	ASSERT_TRUE(session.Started());
	ASSERT_TRUE(session.WaitForText("Kit demo"));
	session.Resize(30, 8);
	EXPECT_TRUE(session.WaitForText("too small"));
	EXPECT_TRUE(session.Screen().find("Kit demo") == std::string::npos);
	session.Resize(100, 30);
	EXPECT_TRUE(session.WaitForText("Kit demo"));
	EXPECT_TRUE(session.WaitForNoText("too small"));
	session.SendKeys("M-w");
	EXPECT_EQ(session.WaitForExit(), 0);
}

TEST(KitTerminalTest, OutputShowsWhileRunningAndStaysAfterExit)
{
	NEED_PROGRAMS("tmux");
	Watchdog dog(std::chrono::seconds(60), "kitdemo output");
	TerminalSession session(kDemo + " --lines 3 2>&1");
	ASSERT_TRUE(session.Started());
	ASSERT_TRUE(session.WaitFor([](const std::string& screen) {
		return screen.find("Kit demo") != std::string::npos
			&& InOrder(screen, {"line 1", "line 2", "line 3"});
	}));
	PressPrint(session);
	EXPECT_TRUE(session.WaitForText("name= check=0"));

	session.SendKeys("M-w");
	EXPECT_EQ(session.WaitForExit(), 0);
	std::string screen = session.Screen();
	EXPECT_TRUE(InOrder(screen, {"line 1\nline 2\nline 3\nname= check=0\n", "exit status 0"}))
		<< screen;
	EXPECT_EQ(screen.find("Kit demo"), std::string::npos) << screen;
}

TEST(KitTerminalTest, WithoutAnAlternateScreenOutputIsLeftOnceAfterExit)
{
	NEED_PROGRAMS("tmux");
	// Types whose terminals have no screen of the program's own: the window
	// and the output strip are drawn over the shell's screen.
	for (const char* type : {"vt100", "linux", "ansi"}) {
		SCOPED_TRACE(type);
		Watchdog dog(std::chrono::seconds(60), std::string("kitdemo output on ") + type);
		TerminalSession session(std::string("env TERM=") + type + " " + kDemo + " --lines 3 2>&1");
		ASSERT_TRUE(session.Started());
		ASSERT_TRUE(session.WaitFor([](const std::string& screen) {
			return screen.find("Kit demo") != std::string::npos
				&& InOrder(screen, {"line 1", "line 2", "line 3"});
		}));
		PressPrint(session);
		EXPECT_TRUE(session.WaitForText("name= check=0"));
		session.SendKeys("M-w");
		EXPECT_EQ(session.WaitForExit(), 0);

		const std::string screen = session.Screen();
		for (const char* line : {"line 1", "line 2", "line 3", "name= check=0"}) {
			const size_t first = screen.find(line);
			EXPECT_NE(first, std::string::npos) << line << "\n" << screen;
			EXPECT_EQ(screen.find(line, first + 1), std::string::npos)
				<< line << " is there twice\n"
				<< screen;
		}
		EXPECT_TRUE(InOrder(screen, {"line 1\nline 2\nline 3\nname= check=0\n", "exit status 0"}))
			<< screen;
		EXPECT_EQ(screen.find("Kit demo"), std::string::npos) << screen;
	}
}

TEST(KitTerminalTest, RedirectedOutputIsLeftAlone)
{
	NEED_PROGRAMS("tmux");
	Watchdog dog(std::chrono::seconds(60), "kitdemo redirected");
	TerminalSession session(kDemo + " --lines 2 > out.txt");
	ASSERT_TRUE(session.Started());
	ASSERT_TRUE(session.WaitForText("Kit demo"));
	PressPrint(session);
	// The press reaches the window as a message behind the keys; Alt-W
	// waits for it, or the window may quit first.
	EXPECT_TRUE(session.WaitForFileText("out.txt", "name="));
	session.SendKeys("M-w");
	EXPECT_EQ(session.WaitForExit(), 0);
	// Exactly what the program printed: no escape codes, nothing of the screen.
	EXPECT_EQ(session.Read("out.txt"), "line 1\nline 2\nname= check=0\n");
	EXPECT_EQ(session.Screen().find("line 1"), std::string::npos);
}

TEST(KitTerminalTest, EveryWayOutGivesTheTerminalBack)
{
	NEED_PROGRAMS("tmux");
	struct Way {
		const char* what;
		const char* options;
		std::function<void(TerminalSession&)> end;
		int status;
		const char* message;  // shown after the terminal is given back
	};
	auto signal = [](int number) {
		return [number](TerminalSession& session) { kill(session.ProgramPid(), number); };
	};
	auto keys = [](const char* keys) {
		return [keys](TerminalSession& session) { session.SendKeys(keys); };
	};
	std::vector<Way> ways
		= { {"Control-C", "", keys("C-c"), 128 + SIGINT, nullptr},
			  {"Control-\\", "", keys("C-\\"), 128 + SIGQUIT, nullptr},
			  {"SIGTERM", "", signal(SIGTERM), 128 + SIGTERM, nullptr},
			  {"SIGHUP", "", signal(SIGHUP), 128 + SIGHUP, nullptr},
			  {"uncaught exception", "--fail throw", PressPrint, 128 + SIGABRT,
				  "kitdemo was asked to fail"},
			  {"abort()", "--fail abort", PressPrint, 128 + SIGABRT, nullptr},
			  {"exit() on a window's thread", "--fail exit", PressPrint, 3, nullptr},
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
			  // Under a sanitizer, its own report and exit status take over.
			  {"SIGSEGV", "", signal(SIGSEGV), 128 + SIGSEGV, nullptr},
			  {"a stack overflow on a window's thread", "--fail overflow", PressPrint,
				  128 + SIGSEGV, nullptr},
#endif
		  };
	for (const Way& way : ways) {
		Watchdog dog(std::chrono::seconds(60), way.what);
		TerminalSession session(kDemo + " --lines 2 " + way.options);
		ASSERT_TRUE(session.Started()) << way.what;
		ASSERT_TRUE(session.WaitForText("Kit demo")) << way.what;
		way.end(session);
		EXPECT_EQ(session.WaitForExit(), way.status) << way.what;
		ExpectGivenBack(session, way.what);
		std::string screen = session.Screen();
		EXPECT_TRUE(InOrder(screen, {"line 1\nline 2\n", "exit status"})) << way.what << "\n"
																		  << screen;
		if (way.message != nullptr) {
			EXPECT_NE(screen.find(way.message), std::string::npos) << way.what << "\n" << screen;
		}
		EXPECT_EQ(screen.find("Kit demo"), std::string::npos) << way.what << "\n" << screen;
	}
}

TEST(KitTerminalTest, SuspendGivesTheTerminalBackAndResumeRedraws)
{
	NEED_PROGRAMS("tmux");
	Watchdog dog(std::chrono::seconds(60), "kitdemo suspend");
	TerminalSession session(kDemo);
	ASSERT_TRUE(session.Started());
	ASSERT_TRUE(session.WaitForText("Kit demo"));
	session.SendKeys("Tab");
	session.SendKeys("kept", true);
	ASSERT_TRUE(session.WaitForText("Name kept"));

	session.SendKeys("C-z");
	ASSERT_TRUE(session.WaitForText("suspended"));
	EXPECT_EQ(session.Format("#{alternate_on}"), "0");
	EXPECT_EQ(session.Read("suspended"), session.Read("before"));

	session.Resume();
	EXPECT_TRUE(session.WaitForText("Name kept"));
	EXPECT_EQ(session.Format("#{alternate_on}"), "1");
	session.SendKeys("!", true);
	EXPECT_TRUE(session.WaitForText("Name kept!"));
	session.SendKeys("M-w");
	EXPECT_EQ(session.WaitForExit(), 0);
	ExpectGivenBack(session, "after a suspend");
}

TEST(KitTerminalTest, UnusableTerminalTypeFallsBackWithANote)
{
	NEED_PROGRAMS("tmux");
	struct Case {
		const char* type;
		const char* note;
	} const cases[] = {
		{"no-such-terminal", "unknown terminal type \"no-such-terminal\"; using xterm-256color"},
		{"dumb", "terminal type \"dumb\" cannot place the cursor; using xterm-256color"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.type);
		Watchdog dog(std::chrono::seconds(60), std::string("kitdemo on ") + c.type);
		TerminalSession session(std::string("env TERM=") + c.type + " " + kDemo);
		ASSERT_TRUE(session.Started());
		ASSERT_TRUE(session.WaitForText("Kit demo"));
		EXPECT_TRUE(session.WaitForText(c.note));
		session.SendKeys("M-w");
		EXPECT_EQ(session.WaitForExit(), 0);
		ExpectGivenBack(session, "after a fallback");
		// On standard error, it stays on the terminal like other output.
		const std::string screen = session.Screen();
		EXPECT_TRUE(InOrder(screen, {std::string("kitdemo: ") + c.note, "exit status 0"}))
			<< screen;
		EXPECT_EQ(screen.find("Kit demo"), std::string::npos) << screen;
	}

	// And where standard error goes elsewhere, it goes there too.
	Watchdog dog(std::chrono::seconds(60), "kitdemo on an unknown type, errors to a file");
	TerminalSession session("env TERM=no-such-terminal " + kDemo + " 2> err.txt");
	ASSERT_TRUE(session.Started());
	ASSERT_TRUE(session.WaitForText("Kit demo"));
	session.SendKeys("M-w");
	EXPECT_EQ(session.WaitForExit(), 0);
	EXPECT_EQ(session.Read("err.txt"), std::string("kitdemo: ") + cases[0].note + "\n");
}

TEST(KitTerminalTest, WithoutATerminalSaysSoInOneLine)
{
	Watchdog dog(std::chrono::seconds(60), "kitdemo without a terminal");
	TemporaryFolder folder("kit-notty");
	ASSERT_FALSE(folder.Path().empty());
	const std::string out = folder / "out";
	const std::string err = folder / "err";
	// setsid: a new session, so no controlling terminal and no /dev/tty.
	int status
		= std::system(("setsid -w " + kDemo + " < /dev/null > " + out + " 2> " + err).c_str());
	auto read = [](const std::string& path) {
		std::ifstream file(path);
		std::stringstream text;
		text << file.rdbuf();
		return text.str();
	};
	EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
	EXPECT_EQ(
		read(err), "kitdemo: cannot draw: no terminal (/dev/tty: No such device or address)\n");
	EXPECT_EQ(read(out), "");
}
