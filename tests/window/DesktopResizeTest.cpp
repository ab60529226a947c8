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

	// The program's lines that start with the prefix, once there are that
	// many.
	std::vector<std::string> WaitForLines(const std::string& prefix, size_t count)
	{
		std::vector<std::string> found;
		FolderWatch watch(fProgram->Folder());
		const bool printed = watch.WaitUntil(
			[&] {
				found.clear();
				for (const std::string& line : Lines(fProgram->Output())) {
					if (line.rfind(prefix, 0) == 0)
						found.push_back(line);
				}
				return found.size() >= count;
			},
			std::chrono::steady_clock::now() + kLimit);
		EXPECT_TRUE(printed) << count << " lines \"" << prefix << "...\" awaited; it printed:\n"
							 << fProgram->Output();
		return found;
	}

	// Waits until the manager has the window maximised both ways, or
	// neither, as xprop reports each change of its state.
	bool WaitForMaximized(const std::string& window, bool maximized)
	{
		const std::string folder = fManagerFolder / ("state-" + window);
		std::filesystem::create_directories(folder);
		FolderWatch watch(folder);
		XProgram spy(*fServer, "stdbuf -oL xprop -spy -id " + window + " _NET_WM_STATE", folder);
		return watch.WaitUntil(
			[&] {
				const std::vector<std::string> lines = Lines(spy.Output());
				if (lines.empty())
					return false;
				const bool vertical = lines.back().find("MAXIMIZED_VERT") != std::string::npos;
				const bool horizontal = lines.back().find("MAXIMIZED_HORZ") != std::string::npos;
				return vertical == maximized && horizontal == maximized;
			},
			std::chrono::steady_clock::now() + kLimit);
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

// The manager's maximise button is the window's Zoom, which fills the
// desktop; its restore button zooms back to the frame from before. The
// program's own zoom (B_ZOOM) has the manager maximise the window, and a
// second one restores it.
TEST_P(DesktopResizeTest, TheManagersMaximiseIsTheWindowsZoom)
{
	NEED_PROGRAMS("wmctrl");
	Watchdog dog(60s, "zoomed by the manager and by the program");
	StartDocument();
	const std::string window = WaitForWindow("Document");
	ASSERT_FALSE(window.empty());
	const Placement before = PlacementOf(window);
	auto wmctrl = [&](const std::string& change) {
		const XvfbServer::Result done = fServer->Run(
			"wmctrl -i -r " + window + " -b " + change + ",maximized_vert,maximized_horz");
		ASSERT_EQ(done.status, 0) << done.output;
	};
	// "zoom L T W H from L T W H": where the window zooms to, from where.
	auto to = [](const std::string& zoom) { return zoom.substr(0, zoom.find(" from ")); };
	auto from
		= [](const std::string& zoom) { return "zoom" + zoom.substr(zoom.find(" from ") + 5); };

	// The manager's maximise: the window zooms to the desktop, and stays
	// maximised.
	ASSERT_NO_FATAL_FAILURE(wmctrl("add"));
	std::vector<std::string> zooms = WaitForLines("zoom ", 1);
	ASSERT_EQ(zooms.size(), 1u);
	const std::string beforeFrame = "zoom " + std::to_string(before.x) + " "
		+ std::to_string(before.y) + " " + std::to_string(before.width - 1) + " "
		+ std::to_string(before.height - 1);
	EXPECT_NE(to(zooms[0]), beforeFrame);
	EXPECT_TRUE(WaitForMaximized(window, true)) << "the window's zoom undid the manager's";

	// Its restore: back to the frame from before the maximise.
	ASSERT_NO_FATAL_FAILURE(wmctrl("remove"));
	zooms = WaitForLines("zoom ", 2);
	ASSERT_EQ(zooms.size(), 2u);
	EXPECT_EQ(to(zooms[1]), beforeFrame);
	ASSERT_TRUE(WaitForMaximized(window, false));

	// Alt-Z: the program's zoom, to the same frame, which the manager
	// maximises; again, back to where it was, which the manager restores.
	ASSERT_NO_FATAL_FAILURE(Keys("alt+z"));
	zooms = WaitForLines("zoom ", 3);
	ASSERT_EQ(zooms.size(), 3u);
	EXPECT_EQ(to(zooms[2]), to(zooms[0]));
	EXPECT_TRUE(WaitForMaximized(window, true));
	ASSERT_NO_FATAL_FAILURE(Keys("alt+z"));
	zooms = WaitForLines("zoom ", 4);
	ASSERT_EQ(zooms.size(), 4u);
	EXPECT_EQ(to(zooms[3]), from(zooms[2]));
	EXPECT_TRUE(WaitForMaximized(window, false));
	CloseBox(window);
	ASSERT_NO_FATAL_FAILURE(ExpectExit());
}

INSTANTIATE_TEST_SUITE_P(Managers, DesktopResizeTest, testing::ValuesIn(kWindowManagers),
	[](const testing::TestParamInfo<WindowManager>& info) { return info.param.program; });

}  // namespace
