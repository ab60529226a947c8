// A list view in a real terminal: listdemo in a tmux pane, driven with the
// keys a user presses.
#include "ExternalPrograms.h"
#include "TerminalSession.h"

#include "Watchdog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kListDemo = TRELLWICK_BINARY_DIR "/tests/listdemo";

}  // namespace

TEST(ListTerminalTest, KeysMoveExtendAndInvokeTheSelectionAndScrollTheList)
{
	NEED_PROGRAMS("tmux");
	Watchdog dog(std::chrono::seconds(60), "listdemo keys");
	TerminalSession session(kListDemo);
	ASSERT_TRUE(session.Started()) << session.Problem();
	ASSERT_TRUE(session.WaitForText("Selected: none."));
	ASSERT_TRUE(session.WaitForText("Item 9"));
	session.SendKeys("Tab");  // the list is the window's one navigable view

	struct Case {
		const char* keys;
		const char* status;
		const char* shows;   // an item in view
		const char* hidden;  // one scrolled out, or nullptr
	};
	const Case cases[] = {
		{"Down", "Selected: 0.", "Item 9", nullptr},
		{"Down", "Selected: 1.", "Item 9", nullptr},
		{"S-Down", "Selected: 1 2.", "Item 9", nullptr},
		{"S-Down", "Selected: 1 2 3.", "Item 9", nullptr},
		{"S-Up", "Selected: 1 2.", "Item 9", nullptr},
		{"End", "Selected: 99.", "Item 99", "Item 89"},
		{"PPage", "Selected: 89.", "Item 89", "Item 99"},
		{"Home", "Selected: 0.", "Item 0", "Item 89"},
		{"NPage", "Selected: 10.", "Item 10", "Item 0 "},
		{"S-NPage", "Selected: 10 11 12 13 14 15 16 17 18 19 20.", "Item 20", "Item 10"},
		{"Enter", "Invoked: 10 11 12 13 14 15 16 17 18 19 20.", "Item 20", nullptr},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.keys);
		ASSERT_TRUE(session.SendKeys(c.keys));
		ASSERT_TRUE(session.WaitFor([&](const std::string& screen) {
			return screen.find(c.status) != std::string::npos
				&& screen.find(c.shows) != std::string::npos
				&& (c.hidden == nullptr || screen.find(c.hidden) == std::string::npos);
		})) << session.Screen();
	}
	session.SendKeys("M-w");
	EXPECT_EQ(session.WaitForExit(), 0);
}
