/*
 * Checks how BStringView draws on a headless text screen, and its preferred size and null text on
 * a view without a window. One view is given each text and alignment in turn, and its 20 cells are
 * polled until they match. Text() must return the whole text even where the cells show it cut.
 */
#include <StringView.h>

#include "ControlTestWindow.h"
#include "HeadlessApp.h"
#include "WindowCells.h"

#include <gtest/gtest.h>

namespace {

struct StringViewCase {
	const char* text;
	alignment align;
	const char* shows;  // the view's 20 cells
};

}  // namespace

TEST(StringView, AlignsTheTextAndCutsWhatDoesNotFitWithAnEllipsis)
{
	// Hello leaves 15 of the 20 cells blank: centred, 7 go left and 8 right. A text of 20 fits
	// whole, while one of 21 keeps 19 characters and the ellipsis takes the last cell. The cut is
	// at the end even when aligned right.
	const StringViewCase cases[] = {
		{"Hello", B_ALIGN_LEFT, "Hello               "},
		{"Hello", B_ALIGN_RIGHT, "               Hello"},
		{"Hello", B_ALIGN_CENTER, "       Hello        "},
		{"Twenty columns wide.", B_ALIGN_RIGHT, "Twenty columns wide."},
		{"Twenty-one columns...", B_ALIGN_LEFT, "Twenty-one columns.\u2026"},
		{"A longer text, right aligned", B_ALIGN_RIGHT, "A longer text, righ\u2026"},
	};
	HeadlessApp app;
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 200, 100), "Strings");
	// 20 columns, from column 2 of the second row.
	BStringView* view = new BStringView(BRect(10, 20, 109, 39), "text", "");
	window->AddChild(view);
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("[x] Strings", HeadlessApp::kWait));
	const WindowCells cells = WindowCells::Of(app.Screen(), "Strings");
	for (const StringViewCase& c : cases) {
		SCOPED_TRACE(c.text);
		HeadlessApp::Locked(window, [&] {
			view->SetText(c.text);
			view->SetAlignment(c.align);
			EXPECT_STREQ(view->Text(), c.text);
			EXPECT_EQ(view->Alignment(), c.align);
		});
		EXPECT_TRUE(app.Screen().WaitFor(
			[&](const BPrivate::ScreenFrame&) {
				return cells.Text(app.Screen(), 2, 1, 20) == c.shows;
			},
			HeadlessApp::kWait))
			<< app.Screen().Text();
		// Nothing spills past the view.
		EXPECT_EQ(cells.Text(app.Screen(), 22, 1, 2), "  ");
	}
}

TEST(StringView, PrefersItsTextsWidthAndALineAndKeepsNoText)
{
	// The small frame has no part in the preferred size checked below.
	BStringView view(BRect(0, 0, 10, 10), "text", nullptr);
	EXPECT_EQ(view.Text(), nullptr);
	view.SetText("Five.");
	float width = 0;
	float height = 0;
	view.GetPreferredSize(&width, &height);
	EXPECT_FLOAT_EQ(width, view.StringWidth("Five."));
	font_height line;
	view.GetFontHeight(&line);
	EXPECT_FLOAT_EQ(height, line.ascent + line.descent + line.leading);
	view.SetText(nullptr);
	EXPECT_EQ(view.Text(), nullptr);
}
