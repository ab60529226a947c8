/*
 * Takes one BStatusBar through direct calls and posted messages, checking after each step what its
 * accessors return and what its two rows show on a headless text screen. The steps share the bar,
 * so each starts from the value, maximum and texts the step before it left. State is read under
 * the window's lock, then the screen is polled until it catches up.
 */
#include <StatusBar.h>

#include <Message.h>

#include "ControlTestWindow.h"
#include "HeadlessApp.h"
#include "WindowCells.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The bar's 40 cells: done ones "█", the rest "░".
std::string Bar(int done)
{
	std::string bar;
	for (int i = 0; i < 40; i++)
		bar += i < done ? "\u2588" : "\u2591";
	return bar;
}

}  // namespace

TEST(StatusBar, UpdateResetAndMessagesMoveTheBarAndItsTexts)
{
	HeadlessApp app;
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 300, 100), "Progress");
	// 40 columns from column 2, the text on the first row, the bar below.
	BStatusBar* bar = new BStatusBar(BRect(10, 0, 209, 39), "status", "Copy:", "files");
	window->AddChild(bar);
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("[x] Progress", HeadlessApp::kWait));
	const WindowCells cells = WindowCells::Of(app.Screen(), "Progress");

	auto post = [&](BMessage message) { ASSERT_EQ(window->PostMessage(&message, bar), B_OK); };
	struct Case {
		const char* what;
		std::function<void()> act;
		float value;
		float max;
		const char* text;
		const char* shows;  // the text row
		int done;           // cells of the bar
	};
	// Done cells are value / maximum * 40: 25 of 100 gives 10, and 50 gives 20 until a maximum of
	// 200 brings it back to 10. In the long line the label and its space take 6 cells, the
	// trailing texts 12 and the space before them 1, leaving 21: 20 characters and the ellipsis.
	// Reset also puts the maximum back to 100.
	const Case cases[] = {
		{"nothing yet", [] {}, 0, 100, "", "Copy:                              files", 0},
		{"Update with texts", [&] { bar->Update(25, "a.txt", "1 of 4"); }, 25, 100, "a.txt",
			"Copy: a.txt                 1 of 4 files", 10},
		{"Update keeps texts not given", [&] { bar->Update(25); }, 50, 100, "a.txt",
			"Copy: a.txt                 1 of 4 files", 20},
		{"a larger maximum", [&] { bar->SetMaxValue(200); }, 50, 200, "a.txt",
			"Copy: a.txt                 1 of 4 files", 10},
		{"Update stops at the maximum", [&] { bar->Update(1000, "b"); }, 200, 200, "b",
			"Copy: b                     1 of 4 files", 40},
		{"texts too long for the line",
			[&] { bar->SetTo(200, "a/long/path/to/the/file.txt", "3 of 4"); }, 200, 200,
			"a/long/path/to/the/file.txt", "Copy: a/long/path/to/the/f\u2026 3 of 4 files", 40},
		{"Reset", [&] { bar->Reset("Move:"); }, 0, 100, "",
			"Move:                                   ", 0},
		{"B_UPDATE_STATUS_BAR",
			[&] {
				BMessage update(B_UPDATE_STATUS_BAR);
				update.AddFloat("delta", 75);
				update.AddString("text", "c");
				post(update);
			},
			75, 100, "c", "Move: c                                 ", 30},
		{"B_RESET_STATUS_BAR",
			[&] {
				BMessage reset(B_RESET_STATUS_BAR);
				reset.AddString("label", "Done");
				reset.AddString("trailing_label", "!");
				post(reset);
			},
			0, 100, "", "Done                                   !", 0},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		HeadlessApp::Locked(window, [&] { c.act(); });
		// A message posted while the window is locked is handled after the lock is let go, so the
		// values are read in a second locked block, after Sync.
		ASSERT_TRUE(window->Sync());
		HeadlessApp::Locked(window, [&] {
			EXPECT_FLOAT_EQ(bar->CurrentValue(), c.value);
			EXPECT_FLOAT_EQ(bar->MaxValue(), c.max);
			EXPECT_STREQ(bar->Text(), c.text);
		});
		EXPECT_TRUE(app.Screen().WaitFor(
			[&](const BPrivate::ScreenFrame&) {
				return cells.Text(app.Screen(), 2, 0, 40) == c.shows
					&& cells.Text(app.Screen(), 2, 1, 40) == Bar(c.done);
			},
			HeadlessApp::kWait))
			<< app.Screen().Text();
	}
}
