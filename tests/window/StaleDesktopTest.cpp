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
#include <utility>
#include <vector>

namespace {

// Desktops named but not there: an X display no server listens on, a
// Wayland socket that is not in the runtime folder, and both.
struct Desktop {
	const char* what;
	const char* display;  // nullptr: unset
	const char* wayland;
	const char* name;  // as the message names it
};

const Desktop kDesktops[] = {
	{"X", ":4242", nullptr, ":4242"},
	{"Wayland", nullptr, "nowhere-0", "nowhere-0"},
	{"Both", ":4242", "nowhere-0", ":4242 or nowhere-0"},
};

std::vector<std::string> LinesOf(const std::filesystem::path& path)
{
	std::ifstream in(path);
	std::vector<std::string> lines;
	for (std::string line; std::getline(in, line);)
		lines.push_back(line);
	return lines;
}

std::string Command(const Desktop& desktop, const char* forced)
{
	// env takes what it unsets before what it sets.
	std::string unset;
	std::string set;
	for (const auto& [name, value] :
		{std::pair{"DISPLAY", desktop.display}, std::pair{"WAYLAND_DISPLAY", desktop.wayland}}) {
		if (value == nullptr)
			unset += std::string(" -u ") + name;
		else
			set += std::string(" ") + name + "=" + value;
	}
	// The session's folder as the runtime folder: no Wayland socket there.
	return "env" + unset + " XDG_RUNTIME_DIR=\"$PWD\"" + set + " TRELLWICK_DISPLAY=" + forced + " "
		+ TerminalSession::Quote(TRELLWICK_PROGRAM) + " 2>errors";
}

std::string Expected(const Desktop& desktop)
{
	return std::string("trellwick: window display: cannot open the desktop ") + desktop.name + ": ";
}

class StaleDesktop : public testing::TestWithParam<Desktop> {};

}  // namespace

TEST_P(StaleDesktop, TheTerminalTakesOverWithALineSayingWhy)
{
	NEED_PROGRAMS("tmux");
	Watchdog dog(std::chrono::seconds(60), "stale desktop");
	TerminalSession session(Command(GetParam(), ""));
	ASSERT_TRUE(session.Started()) << session.Problem();
	ASSERT_TRUE(session.WaitForText("Welcome to Trellwick"));
	session.SendKeys("M-w");
	EXPECT_EQ(session.WaitForExit(), 0);
	const std::vector<std::string> errors = LinesOf(session.Folder() / "errors");
	ASSERT_EQ(errors.size(), 1u);
	EXPECT_EQ(errors[0].rfind(Expected(GetParam()), 0), 0u) << errors[0];
	EXPECT_NE(errors[0].find("; drawing in the terminal"), std::string::npos) << errors[0];
}

TEST_P(StaleDesktop, ForcedWindowsSayTheDesktopCannotBeOpenedAndEnd)
{
	NEED_PROGRAMS("tmux");
	Watchdog dog(std::chrono::seconds(60), "stale desktop, forced");
	TerminalSession session(Command(GetParam(), "window"));
	ASSERT_TRUE(session.Started()) << session.Problem();
	EXPECT_EQ(session.WaitForExit(), 1);
	const std::vector<std::string> errors = LinesOf(session.Folder() / "errors");
	ASSERT_EQ(errors.size(), 1u);
	EXPECT_EQ(errors[0].rfind(Expected(GetParam()), 0), 0u) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(Desktops, StaleDesktop, testing::ValuesIn(kDesktops),
	[](const testing::TestParamInfo<Desktop>& info) { return std::string(info.param.what); });
