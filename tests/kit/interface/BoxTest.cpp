/*
 * Checks how a box looks on the cell screen: its label set into the top border, its children
 * placed relative to its corner, and the line characters of each border style. The tests build the
 * window before showing it, wait for a known text to appear and then compare screen positions with
 * one another, so they do not depend on where the window lands. Later changes to a visible box are
 * made under the window's lock and followed by Sync before the screen is read.
 */
#include <Box.h>
#include <CheckBox.h>

#include "ControlTestWindow.h"
#include "HeadlessApp.h"

#include <gtest/gtest.h>

#include <string>

TEST(Box, ItsLabelStandsInTheTopBorderAndItsChildrenInside)
{
	HeadlessApp app;
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 300, 200));
	BBox* box = new BBox(BRect(5, 10, 250, 160), "box");
	box->SetLabel("What do you want to generate code to?");
	BCheckBox* check
		= new BCheckBox(BRect(10, 30, 110, 60), "check", "Window", new BMessage('chck'));
	// Its frame's bottom edge lies on the centre of the box's bottom row.
	BCheckBox* last = new BCheckBox(BRect(10, 110, 110, 140), "last", "View", new BMessage('last'));
	window->AddChild(box);
	box->AddChild(check);
	box->AddChild(last);
	window->Show();

	ASSERT_TRUE(app.Screen().WaitForText("[ ] Window", HeadlessApp::kWait));
	std::vector<std::string> rows = app.Screen().Rows();
	int labelColumn = 0;
	int labelRow = 0;
	ASSERT_TRUE(app.Screen().Find("What do you want", &labelColumn, &labelRow))
		<< app.Screen().Text();
	// The label has a blank on both sides, and the heavy line goes on right after it.
	EXPECT_NE(
		rows[size_t(labelRow)].find(" What do you want to generate code to? ━"), std::string::npos)
		<< rows[size_t(labelRow)];

	// The box covers columns 1..49 and rows 0..7 of the window's content;
	// the check box, at (10, 30) in the box, sits two rows below its top.
	int corner = 0;
	int cornerRow = 0;
	ASSERT_TRUE(app.Screen().Find("┏", &corner, &cornerRow));
	EXPECT_EQ(cornerRow, labelRow);
	EXPECT_LT(corner, labelColumn);
	int checkColumn = 0;
	int checkRow = 0;
	ASSERT_TRUE(app.Screen().Find("[ ] Window", &checkColumn, &checkRow));
	// The box starts at y 10 and the check box 30 further down, at 40 in the window. With rows of
	// 20 pixels that is row 2, while the label is in row 0.
	EXPECT_EQ(checkRow, labelRow + 2);
	// In columns of 5 pixels, the corner is at 5 / 5 = 1 and the check box at (5 + 10) / 5 = 3.
	EXPECT_EQ(checkColumn, corner + 2);
	int bottom = 0;
	int bottomRow = 0;
	ASSERT_TRUE(app.Screen().Find("┗", &bottom, &bottomRow));
	EXPECT_EQ(bottom, corner);
	EXPECT_EQ(bottomRow, labelRow + 7);
	// The check box that reaches into the border leaves it whole.
	std::string border = rows[size_t(bottomRow)];
	size_t start = border.find("┗");
	size_t end = border.find("┛");
	ASSERT_NE(end, std::string::npos) << border;
	// The piece runs from the left corner up to, but not including, the right one. A blank in it
	// would mean that the check box had painted over the line.
	EXPECT_EQ(border.substr(start, end - start).find(' '), std::string::npos) << border;
	EXPECT_TRUE(app.Screen().Find("[ ] View", &checkColumn, &checkRow));
	// Its frame starts at 10 + 110 = 120 in the window, which is row 6, one above the border.
	EXPECT_EQ(checkRow, labelRow + 6);
}

TEST(Box, BorderStylesAndRelabelling)
{
	HeadlessApp app;
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 300, 200));
	BBox* box = new BBox(BRect(5, 10, 250, 100), "box");
	box->SetLabel("Path");
	window->AddChild(box);
	window->Show();
	// No border has been set, so the heavy line here is the default style.
	ASSERT_TRUE(app.Screen().WaitForText(" Path ━", HeadlessApp::kWait)) << app.Screen().Text();

	struct Case {
		border_style border;
		const char* label;
		const char* shows;  // the label with the line after it
		// Null when neither kind of corner may be on the screen.
		const char* corner;
	};
	const Case cases[] = {
		{B_PLAIN_BORDER, "Path", " Path ─", "┌"},
		{B_FANCY_BORDER, "Settings and names", " Settings and names ━", "┏"},
		{B_NO_BORDER, "Bare", "Bare", nullptr},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.shows);
		HeadlessApp::Locked(window, [&] {
			box->SetBorder(c.border);
			box->SetLabel(c.label);
			EXPECT_STREQ(box->Label(), c.label);
			EXPECT_EQ(box->Border(), c.border);
		});
		ASSERT_TRUE(window->Sync());
		EXPECT_TRUE(app.Screen().WaitForText(c.shows, HeadlessApp::kWait)) << app.Screen().Text();
		std::string screen = app.Screen().Text();
		for (const char* corner : {"┌", "┏"}) {
			// Both corners are looked for in each case, so a corner left over from the previous
			// style fails too.
			bool wanted = c.corner != nullptr && std::string(c.corner) == corner;
			EXPECT_EQ(screen.find(corner) != std::string::npos, wanted) << corner << "\n" << screen;
		}
	}
}
