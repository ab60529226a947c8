/*
 * Changes one separator's label, alignment and border in a shown window and compares its row of
 * cells after each change, then checks that an upright separator draws a line down its whole
 * height. Changes are made under the window's lock, and the test waits for the drawing to catch
 * up.
 */
#include <SeparatorView.h>

#include "ControlTestWindow.h"
#include "HeadlessApp.h"
#include "WindowCells.h"

#include <gtest/gtest.h>

TEST(SeparatorView, DrawsItsLineWithTheLabelWhereItsAlignmentPutsIt)
{
	struct Case {
		const char* label;
		alignment align;
		border_style border;
		const char* shows;  // the view's 20 cells
	};
	// The label and a space on either side take 7 of the 20 cells. Centred, the other 13 split
	// into 6 before and 7 after; left or right, two cells of line stay on the near side.
	const Case cases[] = {
		{nullptr, B_ALIGN_LEFT, B_PLAIN_BORDER, "────────────────────"},
		{"Files", B_ALIGN_LEFT, B_FANCY_BORDER, "━━ Files ━━━━━━━━━━━"},
		{"Files", B_ALIGN_CENTER, B_PLAIN_BORDER, "────── Files ───────"},
		{"Files", B_ALIGN_RIGHT, B_PLAIN_BORDER, "─────────── Files ──"},
		{"Files", B_ALIGN_LEFT, B_NO_BORDER, "   Files            "},
	};
	HeadlessApp app;
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 200, 100), "Parts");
	BSeparatorView* line = new BSeparatorView(BRect(10, 0, 109, 19), "line");
	BSeparatorView* upright = new BSeparatorView(
		BRect(150, 0, 154, 59), "upright", nullptr, B_VERTICAL, B_PLAIN_BORDER);
	window->AddChild(line);
	window->AddChild(upright);
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("[x] Parts", HeadlessApp::kWait));
	const WindowCells cells = WindowCells::Of(app.Screen(), "Parts");
	for (const Case& c : cases) {
		SCOPED_TRACE(c.shows);
		HeadlessApp::Locked(window, [&] {
			line->SetLabel(c.label);
			line->SetAlignment(c.align);
			line->SetBorderStyle(c.border);
		});
		EXPECT_TRUE(app.Screen().WaitFor(
			[&](const BPrivate::ScreenFrame&) {
				return cells.Text(app.Screen(), 2, 0, 20) == c.shows;
			},
			HeadlessApp::kWait))
			<< app.Screen().Text();
	}
	// At 5 by 20 pixels a cell, x 150 is column 30 and 60 pixels are three rows.
	for (int row = 0; row < 3; row++)
		EXPECT_EQ(cells.Text(app.Screen(), 30, row, 1), "│") << row;
}
