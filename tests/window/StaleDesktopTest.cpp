// A desktop that is named but not there (a stale DISPLAY, as an ssh session
// or a terminal multiplexer that outlived its desktop leaves), or whose
// socket takes the connection and never answers (a server that hangs),
// never leaves the program drawing nowhere: within a time limit it draws in
// the terminal and says why in one line, or, with windows forced, says it
// cannot open the desktop and ends.
#include "ExternalPrograms.h"
#include "SilentSocket.h"
#include "TemporaryFolder.h"
#include "TerminalSession.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// How a desktop variable is set: not at all, to a desktop that is not
// there, or to a socket that never answers.
enum class Named { kNot, kAbsent, kSilent };

struct Desktop {
	const char* what;
	Named x;
	Named wayland;
};

const Desktop kDesktops[] = {
	{"X", Named::kAbsent, Named::kNot},
	{"Wayland", Named::kNot, Named::kAbsent},
	{"Both", Named::kAbsent, Named::kAbsent},
	{"SilentX", Named::kSilent, Named::kNot},
	{"SilentWayland", Named::kNot, Named::kSilent},
	{"BothSilent", Named::kSilent, Named::kSilent},
};

std::vector<std::string> LinesOf(const std::filesystem::path& path)
{
	std::ifstream in(path);
	std::vector<std::string> lines;
	for (std::string line; std::getline(in, line);)
		lines.push_back(line);
	return lines;
}

class StaleDesktop : public testing::TestWithParam<Desktop> {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fWayland.Listening()) << fWayland.Problem();
		ASSERT_TRUE(fX.Listening()) << fX.Problem();
	}

	std::optional<std::string> X() const { return Value(GetParam().x, ":4242", fX.Name()); }
	std::optional<std::string> Wayland() const
	{
		return Value(GetParam().wayland, "nowhere-0", "silent-0");
	}

	std::string Command(const char* forced) const
	{
		// env takes what it unsets before what it sets.
		std::string unset;
		std::string set;
		for (const auto& [name, value] :
			{std::pair{"DISPLAY", X()}, std::pair{"WAYLAND_DISPLAY", Wayland()}}) {
			if (!value)
				unset += std::string(" -u ") + name;
			else
				set += std::string(" ") + name + "=" + *value;
		}
		// A runtime folder of the test's own, with its silent socket alone.
		return "env" + unset + " XDG_RUNTIME_DIR=" + TerminalSession::Quote(fRuntime.Path()) + set
			+ " TRELLWICK_DISPLAY=" + forced + " " + TerminalSession::Quote(TRELLWICK_PROGRAM)
			+ " 2>errors";
	}

	// The line's start, which names the desktops, Wayland first.
	std::string Expected() const
	{
		std::string names = Wayland().value_or("");
		if (X())
			names += (names.empty() ? "" : " or ") + *X();
		return "trellwick: window display: cannot open the desktop " + names + ": ";
	}

	// The line says why of each desktop that never answered.
	static void ExpectSilencesSaid(const Desktop& desktop, const std::string& line)
	{
		const bool saysX
			= line.find("the X server did not answer within 2 seconds") != std::string::npos;
		const bool saysWayland
			= line.find("the compositor did not answer within 2 seconds") != std::string::npos;
		EXPECT_EQ(saysX, desktop.x == Named::kSilent) << line;
		EXPECT_EQ(saysWayland, desktop.wayland == Named::kSilent) << line;
	}

private:
	static std::optional<std::string> Value(
		Named named, const char* absent, const std::string& silent)
	{
		switch (named) {
			case Named::kAbsent:
				return absent;
			case Named::kSilent:
				return silent;
			default:
				return std::nullopt;
		}
	}

	TemporaryFolder fRuntime{"stale-runtime"};
	SilentSocket fWayland = SilentSocket::AtPath(fRuntime / "silent-0");
	SilentSocket fX = SilentSocket::XDisplay();
};

}  // namespace

TEST_P(StaleDesktop, TheTerminalTakesOverWithALineSayingWhy)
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
	EXPECT_EQ(errors[0].rfind(Expected(), 0), 0u) << errors[0];
	EXPECT_NE(errors[0].find("; drawing in the terminal"), std::string::npos) << errors[0];
	ExpectSilencesSaid(GetParam(), errors[0]);
}

TEST_P(StaleDesktop, ForcedWindowsSayTheDesktopCannotBeOpenedAndEnd)
{
	NEED_PROGRAMS("tmux");
	Watchdog dog(std::chrono::seconds(60), "stale desktop, forced");
	TerminalSession session(Command("window"));
	ASSERT_TRUE(session.Started()) << session.Problem();
	EXPECT_EQ(session.WaitForExit(), 1);
	const std::vector<std::string> errors = LinesOf(session.Folder() / "errors");
	ASSERT_EQ(errors.size(), 1u);
	EXPECT_EQ(errors[0].rfind(Expected(), 0), 0u) << errors[0];
	ExpectSilencesSaid(GetParam(), errors[0]);
}

INSTANTIATE_TEST_SUITE_P(Desktops, StaleDesktop, testing::ValuesIn(kDesktops),
	[](const testing::TestParamInfo<Desktop>& info) { return std::string(info.param.what); });
