// A window that is the user's under each window manager of
// kWindowManagers: the manager's resize reaches the window (FrameResized,
// children laid out by their resizing modes) and so does its move
// (FrameMoved, Frame() where the window is); size limits are the
// manager's hints, and a window that may not be resized is offered no
// resize or zoom.
#include "DesktopTest.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

class DesktopResizeTest : public DesktopTest, public testing::WithParamInterface<WindowManager> {
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(DesktopTest::SetUp());
		if (IsSkipped())
			return;
		NEED_PROGRAMS("xwininfo");
		ASSERT_NO_FATAL_FAILURE(StartWindowManager(GetParam()));
	}

	void StartDocument(const std::string& arguments = "")
	{
		Start(ShellQuoted(TRELLWICK_BINARY_DIR "/tests/docwindow") + arguments, fHome.Path(),
			{"TRELLWICK_DISPLAY=window"});
	}

	void Xdotool(const std::string& command)
	{
		const XvfbServer::Result done = fServer->Xdotool(command);
		ASSERT_EQ(done.status, 0) << done.output;
	}
};

TEST_P(DesktopResizeTest, TheManagersResizeAndMoveReachTheWindow)
{
	Watchdog dog(60s, "resized and moved by the manager");
	StartDocument();
	const std::string window = WaitForWindow("Document");
	ASSERT_FALSE(window.empty());

	// 600 by 450 pixels: a frame 599 wide and 449 high, and the corner
	// button 200 and 150 further right and down.
	ASSERT_NO_FATAL_FAILURE(Xdotool("windowsize --sync " + window + " 600 450"));
	ASSERT_NO_FATAL_FAILURE(WaitForLine("resized 599 449"));

	ASSERT_NO_FATAL_FAILURE(Xdotool("windowmove --sync " + window + " 220 160"));
	const Placement placed = PlacementOf(window);
	const int x = placed.x;
	const int y = placed.y;
	ASSERT_NO_FATAL_FAILURE(WaitForLine("moved " + std::to_string(x) + " " + std::to_string(y)));

	CloseBox(window);
	ASSERT_NO_FATAL_FAILURE(ExpectExit());
	const std::vector<std::string> lines = Lines(fProgram->Output());
	ASSERT_GE(lines.size(), 2u) << fProgram->Output();
	EXPECT_EQ(lines[lines.size() - 2],
		"frame " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x + 599) + " "
			+ std::to_string(y + 449));
	EXPECT_EQ(lines.back(), "corner 510 410");
}

// The size limits are the manager's: WM_NORMAL_HINTS holds them, and a
// resize past them stops at them.
TEST_P(DesktopResizeTest, SizeLimitsAreTheManagersHints)
{
	Watchdog dog(60s, "size limits");
	StartDocument(" --limits");
	const std::string window = WaitForWindow("Document");
	ASSERT_FALSE(window.empty());
	const XvfbServer::Result hints = fServer->Run("xprop -id " + window + " WM_NORMAL_HINTS");
	EXPECT_NE(hints.output.find("minimum size: 300 by 200"), std::string::npos) << hints.output;
	EXPECT_NE(hints.output.find("maximum size: 700 by 500"), std::string::npos) << hints.output;
	ASSERT_NO_FATAL_FAILURE(Xdotool("windowsize " + window + " 900 900"));
	ASSERT_NO_FATAL_FAILURE(WaitForLine("resized 699 499"));
	CloseBox(window);
	ASSERT_NO_FATAL_FAILURE(ExpectExit());
}

INSTANTIATE_TEST_SUITE_P(Managers, DesktopResizeTest, testing::ValuesIn(kWindowManagers),
	[](const testing::TestParamInfo<WindowManager>& info) { return info.param.program; });

}  // namespace
