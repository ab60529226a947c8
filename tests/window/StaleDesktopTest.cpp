// A desktop that is named but not there (a stale DISPLAY, as an ssh session
// or a terminal multiplexer that outlived its desktop leaves) never leaves
// the program drawing nowhere: it draws in the terminal and says why in one
// line, or, with windows forced, says it cannot open the desktop and ends.
#include "ExternalPrograms.h"
#include "TerminalSession.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// No X server listens there.
constexpr const char* kStaleDisplay = ":4242";

std::vector<std::string> LinesOf(const std::filesystem::path& path)
{
	std::ifstream in(path);
	std::vector<std::string> lines;
	for (std::string line; std::getline(in, line);)
		lines.push_back(line);
	return lines;
}

std::string Command(const char* forced)
{
	return std::string("env -u WAYLAND_DISPLAY DISPLAY=") + kStaleDisplay + " TRELLWICK_DISPLAY="
		+ forced + " " + TerminalSession::Quote(TRELLWICK_PROGRAM) + " 2>errors";
}

}  // namespace

TEST(StaleDesktop, TheTerminalTakesOverWithALineSayingWhy)
{
	NEED_PROGRAMS("tmux");
	Watchdog dog(std::chrono::seconds(60), "stale desktop");
	TerminalSession session(Command(""));
	ASSERT_TRUE(session.Started()) << session.Problem();
	ASSERT_TRUE(session.WaitForText("Welcome to Trellwick"));
	session.SendKeys("M-w");
	EXPECT_EQ(session.WaitForExit(), 0);
	const std::vector<std::string> errors = LinesOf(session.Folder() / "errors");
	ASSERT_EQ(errors.size(), 1u);
	EXPECT_EQ(errors[0].rfind(std::string("trellwick: window display: cannot open the desktop ")
					  + kStaleDisplay + ": ",
				  0),
		0u)
		<< errors[0];
	EXPECT_NE(errors[0].find("; drawing in the terminal"), std::string::npos) << errors[0];
}

TEST(StaleDesktop, ForcedWindowsSayTheDesktopCannotBeOpenedAndEnd)
{
	NEED_PROGRAMS("tmux");
	Watchdog dog(std::chrono::seconds(60), "stale desktop, forced");
	TerminalSession session(Command("window"));
	ASSERT_TRUE(session.Started()) << session.Problem();
	EXPECT_EQ(session.WaitForExit(), 1);
	const std::vector<std::string> errors = LinesOf(session.Folder() / "errors");
	ASSERT_EQ(errors.size(), 1u);
	EXPECT_EQ(errors[0].rfind(std::string("trellwick: window display: cannot open the desktop ")
					  + kStaleDisplay + ": ",
				  0),
		0u)
		<< errors[0];
}
