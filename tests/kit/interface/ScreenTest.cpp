// BScreen: the screen a program's windows are on, as programs use it to
// place their windows.
#include <Screen.h>
#include <Window.h>

#include "HeadlessApp.h"

#include <gtest/gtest.h>

TEST(Screen, IsTheWholeTerminalInPixelsAndTheOnlyOne)
{
	HeadlessApp app(100, 30);
	BWindow* window = new BWindow(BRect(0, 0, 200, 100), "Placed", B_TITLED_WINDOW, 0);
	struct Case {
		const char* what;
		BScreen screen;
		bool valid;
		BRect frame;
	};
	Case cases[] = {
		{"the main screen", BScreen(), true, BRect(0, 0, 499, 599)},
		{"the window's", BScreen(window), true, BRect(0, 0, 499, 599)},
		{"another screen", BScreen(screen_id{1}), false, BRect()},
	};
	for (Case& c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_EQ(c.screen.IsValid(), c.valid);
		EXPECT_EQ(c.screen.Frame(), c.frame);
		EXPECT_EQ(c.screen.ColorSpace(), c.valid ? B_RGB32 : B_NO_COLOR_SPACE);
		EXPECT_EQ(c.screen.SetToNext(), B_ERROR);
		EXPECT_EQ(c.screen.IsValid(), c.valid);
	}

	// Centred on it as programs do, the window lands in the middle cells.
	BRect frame = window->Frame();
	const BRect screen = BScreen(window).Frame();
	window->MoveTo((screen.Width() - frame.Width()) / 2, (screen.Height() - frame.Height()) / 2);
	EXPECT_EQ(window->Frame(), BRect(149.5, 249.5, 349.5, 349.5));
	window->Show();
	EXPECT_TRUE(app.Screen().WaitFor(
		[](const BPrivate::ScreenFrame& shown) {
			return shown.screen.RowText(11).substr(30, 10) == " [x] Place";
		},
		HeadlessApp::kWait));
	ASSERT_TRUE(window->Lock());
	window->Quit();
}
