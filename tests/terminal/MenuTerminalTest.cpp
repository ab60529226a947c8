// Menus in a real terminal: menudemo in a tmux pane, driven by F10, the
// arrows, triggers, Enter and Alt shortcuts.
#include "ExternalPrograms.h"
#include "TerminalSession.h"

#include "Watchdog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kMenuDemo = TRELLWICK_BINARY_DIR "/tests/menudemo";

}  // namespace

TEST(MenuTerminalTest, F10OpensTheBarAndTheArrowsAndEnterChooseAnItem)
{
	NEED_PROGRAMS("tmux");
	Watchdog dog(std::chrono::seconds(60), "menudemo");
	TerminalSession session(kMenuDemo);
	ASSERT_TRUE(session.Started());
	ASSERT_TRUE(session.WaitForText("File  Colour  Help"));

	// F10 opens File; Right goes on to Colour with its marked item
	// highlighted; Down and Enter choose the next one.
	session.SendKeys("F10");
	ASSERT_TRUE(session.WaitForText("Say hello  Alt-H"));
	session.SendKeys("Right");
	ASSERT_TRUE(session.WaitForText("✓ Red"));
	EXPECT_EQ(session.Screen().find("Say hello"), std::string::npos);
	session.SendKeys("Down");
	session.SendKeys("Enter");
	ASSERT_TRUE(session.WaitForText("colour=Green"));
	EXPECT_TRUE(session.WaitForNoText("✓ Red"));

	// The mark moved with the choice.
	session.SendKeys("F10");
	session.SendKeys("Right");
	ASSERT_TRUE(session.WaitForText("✓ Green"));
	session.SendKeys("Escape");
	EXPECT_TRUE(session.WaitForNoText("✓ Green"));

	// A trigger: Blue's first letter chooses it.
	session.SendKeys("F10");
	session.SendKeys("Right");
	ASSERT_TRUE(session.WaitForText("✓ Green"));
	session.SendKeys("b");
	ASSERT_TRUE(session.WaitForText("colour=Blue"));
	EXPECT_TRUE(session.WaitForNoText("✓ Green"));

	// An item's shortcut, and Left round to Help's About item, which
	// reaches the application.
	session.SendKeys("M-h");
	ASSERT_TRUE(session.WaitForText("hello"));
	session.SendKeys("F10");
	session.SendKeys("Left");
	ASSERT_TRUE(session.WaitForText("About menudemo"));
	session.SendKeys("Enter");
	ASSERT_TRUE(session.WaitForText("about menudemo"));

	// The menu field: the focus, Space to open it, Down, Enter.
	ASSERT_TRUE(session.WaitForText("Size  Medium"));
	session.SendKeys("Tab");
	session.SendKeys("Space");
	ASSERT_TRUE(session.WaitForText("Large"));
	session.SendKeys("Down");
	session.SendKeys("Enter");
	ASSERT_TRUE(session.WaitForText("size=Large"));
	EXPECT_TRUE(session.WaitForText("Size  Large"));

	// Alt-Q is File's Quit.
	session.SendKeys("M-q");
	EXPECT_EQ(session.WaitForExit(), 0);
}
