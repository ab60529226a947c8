// A kit program's windows under each window manager of kWindowManagers:
// the manager shows the window's title, its close command asks the window
// to quit, a B_NOT_CLOSABLE window asks the manager to offer no close (and
// a manager that honours that offers none), and an alert stays above the
// window it belongs to when that window is activated.
#include "DesktopTest.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// deskdemo's Alert button, in its window's pixels.
constexpr int kAlertX = 240;
constexpr int kAlertY = 70;

class DesktopManagerTest : public DesktopTest, public testing::WithParamInterface<WindowManager> {
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(DesktopTest::SetUp());
		if (IsSkipped())
			return;
		NEED_PROGRAMS("wmctrl");
		ASSERT_NO_FATAL_FAILURE(StartWindowManager(GetParam()));
	}

	void StartDemo(const std::string& arguments = "")
	{
		Start(ShellQuoted(TRELLWICK_BINARY_DIR "/tests/deskdemo") + arguments, fHome.Path(),
			{"TRELLWICK_DISPLAY=window"});
	}

	// A property of the window (or of the root window, for "-root") as
	// xprop prints it.
	std::string Property(const std::string& window, const std::string& name)
	{
		const std::string which = window == "-root" ? window : "-id " + window;
		const XvfbServer::Result read = fServer->Run("xprop " + which + " " + name);
		EXPECT_EQ(read.status, 0) << read.output;
		return read.output;
	}

	// The manager's list of the windows it manages, bottom to top, as
	// decimal ids like xdotool's.
	std::vector<std::string> Stacking()
	{
		const std::string list = Property("-root", "_NET_CLIENT_LIST_STACKING");
		std::vector<std::string> ids;
		for (size_t at = list.find("0x"); at != std::string::npos; at = list.find("0x", at + 2))
			ids.push_back(std::to_string(std::stoul(list.substr(at), nullptr, 16)));
		return ids;
	}
	bool Above(const std::string& upper, const std::string& lower)
	{
		const std::vector<std::string> ids = Stacking();
		const auto top = std::find(ids.begin(), ids.end(), upper);
		const auto bottom = std::find(ids.begin(), ids.end(), lower);
		return top != ids.end() && bottom != ids.end() && top > bottom;
	}
};

TEST_P(DesktopManagerTest, TheManagerShowsTheTitle)
{
	Watchdog dog(60s, "the title under a manager");
	StartDemo();
	const std::string window = WaitForWindow("Desk demo");
	ASSERT_FALSE(window.empty());
	EXPECT_NE(Property(window, "WM_NAME").find("= \"Desk demo\""), std::string::npos);
	EXPECT_NE(Property(window, "_NET_WM_NAME").find("= \"Desk demo\""), std::string::npos);
	// The name the manager shows, as it says.
	const XvfbServer::Result listed = fServer->Run("wmctrl -l");
	EXPECT_NE(listed.output.find("Desk demo"), std::string::npos) << listed.output;
	CloseBox(window);
	ASSERT_NO_FATAL_FAILURE(ExpectExit());
}

// wmctrl asks the manager to close the window (_NET_CLOSE_WINDOW), and the
// manager asks the window (WM_DELETE_WINDOW): B_QUIT_REQUESTED.
TEST_P(DesktopManagerTest, TheManagersCloseAsksTheWindowToQuit)
{
	Watchdog dog(60s, "the manager's close");
	StartDemo();
	const std::string window = WaitForWindow("Desk demo");
	ASSERT_FALSE(window.empty());
	const XvfbServer::Result closed = fServer->Run("wmctrl -i -c " + window);
	ASSERT_EQ(closed.status, 0) << closed.output;
	ASSERT_NO_FATAL_FAILURE(ExpectExit());
	EXPECT_EQ(Lines(fProgram->Output()), std::vector<std::string>{"quit requested"});
}

// A B_NOT_CLOSABLE window asks for no close function in its Motif hints
// (flags: functions given; functions: move and minimise only), and a
// manager that honours them leaves close out of _NET_WM_ALLOWED_ACTIONS.
// Such a window ends by its Quit request only: the close box's key
// (Alt-W) and the manager's close do nothing.
TEST_P(DesktopManagerTest, ANotClosableWindowIsOfferedNoClose)
{
	Watchdog dog(60s, "a window that cannot be closed");
	for (const bool closable : {true, false}) {
		SCOPED_TRACE(closable ? "closable" : "not closable");
		StartDemo(closable ? "" : " --not-closable");
		const std::string window = WaitForWindow("Desk demo");
		ASSERT_FALSE(window.empty());
		const std::string hints = Property(window, "_MOTIF_WM_HINTS");
		EXPECT_EQ(hints.find("= 0x3, 0xc, 0x1") != std::string::npos, !closable) << hints;
		const std::string actions = Property(window, "_NET_WM_ALLOWED_ACTIONS");
		EXPECT_NE(actions.find("_NET_WM_ACTION_MOVE"), std::string::npos) << actions;
		if (closable || GetParam().honoursNoClose) {
			EXPECT_EQ(actions.find("_NET_WM_ACTION_CLOSE") != std::string::npos, closable)
				<< actions;
		}
		if (!closable) {
			ASSERT_NO_FATAL_FAILURE(Keys("alt+w"));
			const XvfbServer::Result asked = fServer->Run("wmctrl -i -c " + window);
			ASSERT_EQ(asked.status, 0) << asked.output;
			// The Quit after them finds the window there, and is the
			// only request it had.
			ASSERT_NO_FATAL_FAILURE(Keys("alt+q"));
			ASSERT_NO_FATAL_FAILURE(ExpectExit());
			EXPECT_EQ(Lines(fProgram->Output()), std::vector<std::string>{"quit requested"});
		} else {
			const XvfbServer::Result closed = fServer->Run("wmctrl -i -c " + window);
			ASSERT_EQ(closed.status, 0) << closed.output;
			ASSERT_NO_FATAL_FAILURE(ExpectExit());
		}
	}
}

// The alert is a window of its own that the manager keeps above the
// window it belongs to, even when that window is activated.
TEST_P(DesktopManagerTest, TheAlertStaysAboveItsWindow)
{
	Watchdog dog(60s, "the alert under a manager");
	StartDemo();
	const std::string window = WaitForWindow("Desk demo");
	ASSERT_FALSE(window.empty());
	ASSERT_NO_FATAL_FAILURE(Click(window, kAlertX, kAlertY));
	const std::string alert = WaitForWindow("Desk alert");
	ASSERT_FALSE(alert.empty());
	EXPECT_TRUE(Above(alert, window)) << Property("-root", "_NET_CLIENT_LIST_STACKING");
	EXPECT_NE(Property(alert, "WM_TRANSIENT_FOR").find("window id"), std::string::npos);

	const XvfbServer::Result activated = fServer->Xdotool("windowactivate --sync " + window);
	EXPECT_EQ(activated.status, 0) << activated.output;
	EXPECT_TRUE(Above(alert, window)) << Property("-root", "_NET_CLIENT_LIST_STACKING");

	// The alert has the keyboard still: Enter is its button.
	ASSERT_NO_FATAL_FAILURE(Keys("Return"));
	ASSERT_NO_FATAL_FAILURE(WaitForLine("alert=0"));
	CloseBox(window);
	ASSERT_NO_FATAL_FAILURE(ExpectExit());
}

INSTANTIATE_TEST_SUITE_P(Managers, DesktopManagerTest, testing::ValuesIn(kWindowManagers),
	[](const testing::TestParamInfo<WindowManager>& info) { return info.param.program; });

}  // namespace
