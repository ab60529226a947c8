/*
 * Drives a BTabView of string views by calls, keys and clicks, and checks its selection, focus
 * tab, frames and drawn cells on a headless text screen. Tabs builds the window and reads state
 * under its lock, and the helpers after it turn positions in the window's content into screen
 * cells. Drawing follows a change of state, so the tests wait with ShowsPage or WaitFor before
 * judging the screen. Selection and focus tab are separate: arrow keys move the focus tab alone,
 * while Select moves both.
 */
#include <StringView.h>
#include <TabView.h>

#include "ControlTestWindow.h"
#include "HeadlessApp.h"
#include "WindowCells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// These become the names of the views, which is where the tabs take their labels from. The same
// index in both arrays means the same tab.
constexpr const char* kLabels[] = {"General", "Files", "Build"};
constexpr const char* kPages[] = {"general page", "files page", "build page"};

// A tab view filling a window of 60 by 10 cells, with a tab for each of
// three string views: the tabs on the content's row 0, the box from row 1
// to row 9, each page's text on row 2 from column 1.
struct Tabs {
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 299, 199), "Tabs");
	BTabView* tabs;
	BStringView* pages[3];

	// AddTab needs no lock here, as the window is not shown yet. The first tab added becomes the
	// selected one, so the window opens on the general page.
	explicit Tabs(button_width width = B_WIDTH_FROM_LABEL)
		: tabs(new BTabView(BRect(0, 0, 299, 199), "tabs", width))
	{
		for (int i = 0; i < 3; i++) {
			pages[i] = new BStringView(BRect(0, 0, 199, 19), kLabels[i], kPages[i]);
			tabs->AddTab(pages[i]);
		}
		window->AddChild(tabs);
		window->Show();
	}

	template <typename Function>
	void Locked(Function function)
	{
		HeadlessApp::Locked(window, function);
	}

	int32 Selection()
	{
		// Starts at -2 because -1 is a real answer, meaning no tab is selected; FocusTab below
		// does the same.
		int32 selection = -2;
		Locked([&] { selection = tabs->Selection(); });
		return selection;
	}

	int32 FocusTab()
	{
		int32 focus = -2;
		Locked([&] { focus = tabs->FocusTab(); });
		return focus;
	}
};

// The glyphs of the count cells from (column, row) of the window's
// content.
std::string TextAt(
	const BPrivate::CellGrid& screen, const WindowCells& cells, int column, int row, int count)
{
	// A glyph can take several bytes, so count is a number of cells and not the length of the
	// result.
	std::string text;
	for (int i = 0; i < count; i++)
		text.append(screen.At(cells.column + column + i, cells.row + row).Glyph());
	return text;
}

// Waits until the page row shows the text (and nothing after it).
bool ShowsPage(HeadlessApp& app, const WindowCells& cells, const std::string& page)
{
	return app.Screen().WaitFor(
		[&](const BPrivate::ScreenFrame& frame) {
			// Reads one cell more than the text is long and wants it blank: 13 cells from column 1
			// for "general page".
			return TextAt(frame.screen, cells, 1, 2, int(page.size()) + 1) == page + " ";
		},
		HeadlessApp::kWait);
}

uint8 AttributesAt(HeadlessApp& app, const WindowCells& cells, int column, int row)
{
	// Takes the current frame without waiting for a condition, so the caller does any waiting
	// first.
	return app.Screen().Frame().screen.At(cells.column + column, cells.row + row).style.attributes;
}

}  // namespace

TEST(TabView, OnlyTheSelectedTabsViewIsInTheWindowBelowTheRowOfTabs)
{
	HeadlessApp app;
	Tabs tabs;
	ASSERT_TRUE(app.Screen().WaitForText("general page", HeadlessApp::kWait))
		<< app.Screen().Text();
	const WindowCells cells = WindowCells::Of(app.Screen(), "Tabs");
	// One copy of the screen serves the five checks below, so they all describe the same moment.
	const BPrivate::CellGrid screen = app.Screen().Frame().screen;
	EXPECT_EQ(TextAt(screen, cells, 0, 0, 25), "  General  Files  Build  ");
	EXPECT_EQ(TextAt(screen, cells, 0, 1, 3), "┌──");
	EXPECT_EQ(TextAt(screen, cells, 59, 1, 1), "┐");
	EXPECT_EQ(TextAt(screen, cells, 0, 9, 2), "└─");
	EXPECT_EQ(TextAt(screen, cells, 0, 2, 2), "│g");

	// Selecting from the program, out of range too, which changes nothing.
	const int32 selections[] = {2, 1, 7, -1, 0, 1};
	// The last valid index selected: 7 and -1 leave it at 1.
	int32 expected = 0;
	for (int32 selection : selections) {
		SCOPED_TRACE(selection);
		if (selection >= 0 && selection < 3)
			expected = selection;
		tabs.Locked([&] {
			tabs.tabs->Select(selection);
			EXPECT_EQ(tabs.tabs->Selection(), expected);
			EXPECT_EQ(tabs.tabs->FocusTab(), expected);
			for (int32 i = 0; i < 3; i++) {
				const bool shown = i == expected;
				EXPECT_EQ(tabs.tabs->TabAt(i)->IsSelected(), shown) << i;
				// The view of a tab that is not selected is out of the window and has no parent,
				// yet ViewForTab still returns it.
				EXPECT_EQ(tabs.pages[i]->Window() != nullptr, shown) << i;
				EXPECT_EQ(tabs.pages[i]->Parent(), shown ? tabs.tabs->ContainerView() : nullptr)
					<< i;
				EXPECT_EQ(tabs.tabs->ViewForTab(i), tabs.pages[i]);
			}
		});
		ASSERT_TRUE(ShowsPage(app, cells, kPages[expected])) << app.Screen().Text();
		const std::string shown = app.Screen().Text();
		for (int32 i = 0; i < 3; i++) {
			if (i != expected) {
				EXPECT_EQ(shown.find(kPages[i]), std::string::npos) << i << "\n" << shown;
			}
		}
	}
}

TEST(TabView, KeysMoveTheFocusTabOverDisabledTabsAndSelectIt)
{
	HeadlessApp app;
	Tabs tabs;
	ASSERT_TRUE(app.Screen().WaitForText("general page", HeadlessApp::kWait));
	tabs.Locked([&] {
		tabs.tabs->AddTab(new BStringView(BRect(0, 0, 199, 19), "Run", "run page"));
		// With tab 2 disabled, Right from 1 has to reach 3, and Left from 3 has to come back to 1.
		tabs.tabs->TabAt(2)->SetEnabled(false);
		// Clears the focus tab, so the 0 expected after the Tab key has to come from the tab view
		// gaining the focus.
		tabs.tabs->SetFocusTab(0, false);
		EXPECT_EQ(tabs.tabs->FocusTab(), -1);
	});
	// The tab view is navigable: Tab gives it the focus, and the keys start
	// from the selected tab.
	app.Screen().Press(B_TAB);
	ASSERT_TRUE(tabs.window->Sync());
	tabs.Locked([&] { EXPECT_TRUE(tabs.tabs->IsFocus()); });
	EXPECT_EQ(tabs.FocusTab(), 0);
	const WindowCells cells = WindowCells::Of(app.Screen(), "Tabs");
	// The labels' first columns: " General  Files  Build  Run ".
	const int labelColumn[] = {2, 11, 18, 25};
	struct Step {
		const char* what;
		char key;
		int32 focus;
		int32 selection;
	};
	// Arrows move the focus tab, and Space or Enter brings the selection to it. After Enter both
	// are 3; Left then moves the focus tab to 1 while 3 stays selected with its page showing.
	const Step steps[] = {
		{"Left at the first tab stays", B_LEFT_ARROW, 0, 0},
		{"Right moves the focus, not the selection", B_RIGHT_ARROW, 1, 0},
		{"Space selects the focus tab", B_SPACE, 1, 1},
		{"Right passes the disabled tab by", B_RIGHT_ARROW, 3, 1},
		{"Right at the last tab stays", B_RIGHT_ARROW, 3, 1},
		{"Enter selects the focus tab", B_ENTER, 3, 3},
		{"Left passes the disabled tab by", B_LEFT_ARROW, 1, 3},
		{"other keys change nothing", 'x', 1, 3},
	};
	for (const Step& step : steps) {
		SCOPED_TRACE(step.what);
		app.Screen().Press(step.key);
		ASSERT_TRUE(tabs.window->Sync());
		EXPECT_EQ(tabs.FocusTab(), step.focus);
		EXPECT_EQ(tabs.Selection(), step.selection);
		// kPages has three entries, so the page of the fourth tab, added in this test, is given
		// here.
		const std::string page = step.selection == 3 ? "run page" : kPages[step.selection];
		ASSERT_TRUE(ShowsPage(app, cells, page)) << app.Screen().Text();
		// The focus tab's label is underlined, the selected tab reversed.
		for (int32 i = 0; i < 4; i++) {
			// A label can carry several marks at once, as when focus and selection are both 1, so
			// each bit is tested by itself. Dim belongs to the disabled tab 2.
			const uint8 attributes = AttributesAt(app, cells, labelColumn[i], 0);
			EXPECT_EQ((attributes & BPrivate::kUnderline) != 0, i == step.focus) << i;
			EXPECT_EQ((attributes & BPrivate::kReverse) != 0, i == step.selection) << i;
			EXPECT_EQ((attributes & BPrivate::kDim) != 0, i == 2) << i;
		}
	}
	// Without the focus no tab is marked for the keys.
	tabs.Locked([&] { tabs.tabs->MakeFocus(false); });
	// Looks at the label of tab 1, where the last step left the focus tab.
	EXPECT_TRUE(app.Screen().WaitFor(
		[&](const BPrivate::ScreenFrame& frame) {
			const auto& cell = frame.screen.At(cells.column + labelColumn[1], cells.row);
			return (cell.style.attributes & BPrivate::kUnderline) == 0;
		},
		HeadlessApp::kWait));
}

TEST(TabView, AClickOnAnEnabledTabSelectsIt)
{
	HeadlessApp app;
	Tabs tabs;
	ASSERT_TRUE(app.Screen().WaitForText("general page", HeadlessApp::kWait));
	tabs.Locked([&] { tabs.tabs->TabAt(1)->SetEnabled(false); });
	const WindowCells cells = WindowCells::Of(app.Screen(), "Tabs");
	struct Case {
		const char* what;
		int column;
		int row;
		int32 selection;
	};
	// The tabs cover columns 1 to 9, 10 to 16 and 17 to 23. The order matters, as a click that
	// must do nothing is only telling when another tab is selected: with 0 selected, column 12
	// must not select tab 1, and with 2 selected, clicks on the box and the page below the first
	// tab must not select 0.
	const Case cases[] = {
		{"the last tab's first cell", 17, 0, 2},
		{"the first tab's last cell", 9, 0, 0},
		{"a disabled tab", 12, 0, 0},
		{"the row right of the tabs", 30, 0, 0},
		{"the last tab's last cell", 23, 0, 2},
		{"the box under the first tab", 3, 1, 2},
		{"the page under the first tab", 3, 2, 2},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		app.Screen().Click(cells.column + c.column, cells.row + c.row);
		ASSERT_TRUE(tabs.window->Sync());
		EXPECT_EQ(tabs.Selection(), c.selection);
		EXPECT_TRUE(ShowsPage(app, cells, kPages[c.selection])) << app.Screen().Text();
	}
}

TEST(TabView, TabFramesFollowTheWidthSetting)
{
	HeadlessApp app;
	struct Case {
		button_width width;
		// Edges in pixels, both inside the tab. "General" is 7 columns, 9 with one either side, so
		// 45 pixels from 5 to 49. By the widest label each tab gets those 45 pixels, and with the
		// usual width each gets 100.
		float lefts[3];
		float rights[3];
	};
	// A label needs its width and a column (5 pixels) either side; the
	// first tab starts a column in.
	const Case cases[] = {
		{B_WIDTH_FROM_LABEL, {5, 50, 85}, {49, 84, 119}},
		{B_WIDTH_FROM_WIDEST, {5, 50, 95}, {49, 94, 139}},
		{B_WIDTH_AS_USUAL, {5, 105, 205}, {104, 204, 304}},
	};
	Tabs tabs(B_WIDTH_FROM_LABEL);
	ASSERT_TRUE(app.Screen().WaitForText("general page", HeadlessApp::kWait));
	const WindowCells cells = WindowCells::Of(app.Screen(), "Tabs");
	for (const Case& c : cases) {
		SCOPED_TRACE(c.width);
		tabs.Locked([&] {
			tabs.tabs->SetTabWidth(c.width);
			// The cells checked below are those of tab 1, whose frame differs under each setting:
			// 50 to 84, 50 to 94 and 105 to 204.
			tabs.tabs->Select(1);
			EXPECT_EQ(tabs.tabs->TabWidth(), c.width);
			for (int32 i = 0; i < 3; i++) {
				EXPECT_EQ(tabs.tabs->TabFrame(i), BRect(c.lefts[i], 0, c.rights[i], 19)) << i;
			}
			EXPECT_FALSE(tabs.tabs->TabFrame(3).IsValid());
			EXPECT_FALSE(tabs.tabs->TabFrame(-1).IsValid());
		});
		// The selected tab is reversed across its frame's cells, and only
		// there.
		const int first = int(c.lefts[1] / 5);
		// The right edge is the last pixel inside the frame, so the division gives the last column
		// inside: 84 / 5 is 16, as 50 / 5 is 10 for the first.
		const int last = int(c.rights[1] / 5);
		EXPECT_TRUE(app.Screen().WaitFor(
			[&](const BPrivate::ScreenFrame& frame) {
				// Goes one column past each end, where the cells must not be reversed, to catch a
				// tab drawn too wide.
				for (int column = first - 1; column <= last + 1; column++) {
					const bool reversed
						= (frame.screen.At(cells.column + column, cells.row).style.attributes
							  & BPrivate::kReverse)
						!= 0;
					if (reversed != (column >= first && column <= last))
						return false;
				}
				return true;
			},
			HeadlessApp::kWait))
			<< app.Screen().Text();
	}
}

TEST(TabView, TheTabHeightMovesTheContainerAndTheBox)
{
	HeadlessApp app;
	Tabs tabs;
	ASSERT_TRUE(app.Screen().WaitForText("general page", HeadlessApp::kWait));
	const WindowCells cells = WindowCells::Of(app.Screen(), "Tabs");
	tabs.Locked([&] {
		EXPECT_EQ(tabs.tabs->TabHeight(), 20);
		// The tabs take 20 pixels and the box's top row another 20, so the container starts at 40.
		// It ends at 179 to leave the last row, 180 to 199, for the box's lower edge, and keeps
		// one column free at each side.
		EXPECT_EQ(tabs.tabs->ContainerView()->Frame(), BRect(5, 40, 294, 179));
		tabs.tabs->SetTabHeight(40);
		EXPECT_EQ(tabs.tabs->TabHeight(), 40);
		// Only the top moves, by the 20 pixels the tabs gained, so the container loses a row.
		EXPECT_EQ(tabs.tabs->ContainerView()->Frame(), BRect(5, 60, 294, 179));
		EXPECT_EQ(tabs.tabs->TabFrame(0).bottom, 39);
	});
	// The box's top row and the page each a row lower.
	EXPECT_TRUE(app.Screen().WaitFor(
		[&](const BPrivate::ScreenFrame& frame) {
			return TextAt(frame.screen, cells, 0, 2, 2) == "┌─"
				&& TextAt(frame.screen, cells, 1, 3, 12) == "general page";
		},
		HeadlessApp::kWait))
		<< app.Screen().Text();
}

TEST(TabView, AddingAndRemovingTabsKeepsTheSelectionOnItsTab)
{
	HeadlessApp app;
	Tabs tabs;
	ASSERT_TRUE(app.Screen().WaitForText("general page", HeadlessApp::kWait));
	const WindowCells cells = WindowCells::Of(app.Screen(), "Tabs");
	BTab* own = new BTab();
	BStringView* runPage = new BStringView(BRect(0, 0, 199, 19), "Run", "run page");
	tabs.Locked([&] {
		// Given a tab, AddTab must use that very object, which takes its label from the view's
		// name; the next call passes no tab.
		tabs.tabs->AddTab(runPage, own);
		tabs.tabs->AddTab(new BStringView(BRect(0, 0, 199, 19), "Test", "test page"));
		EXPECT_EQ(tabs.tabs->CountTabs(), 5);
		EXPECT_EQ(tabs.tabs->TabAt(3), own);
		EXPECT_EQ(own->View(), runPage);
		EXPECT_STREQ(own->Label(), "Run");
		EXPECT_EQ(tabs.tabs->Selection(), 0);  // adding keeps the selection
		tabs.tabs->Select(2);
	});
	ASSERT_TRUE(ShowsPage(app, cells, "build page"));

	// The labels left, the selection after each removal and the page shown.
	struct Step {
		const char* what;
		int32 remove;
		bool removes;
		const char* labels;
		int32 selection;
		const char* page;
	};
	// Indices refer to the tabs the earlier steps left: the first removal of 2 takes Build, the
	// second takes Run, which moved into its place. The selection is an index too, so removing tab
	// 0 turns 1 into 0 while Files stays selected.
	const Step steps[] = {
		{"out of range", 5, false, "General Files Build Run Test", 2, "build page"},
		{"after the selection", 4, true, "General Files Build Run", 2, "build page"},
		{"the selection: the next takes its place", 2, true, "General Files Run", 2, "run page"},
		{"the selection, last: the one before it", 2, true, "General Files", 1, "files page"},
		{"before the selection", 0, true, "Files", 0, "files page"},
		{"the only one", 0, true, "", -1, nullptr},
	};
	std::vector<BTab*> removed;
	for (const Step& step : steps) {
		SCOPED_TRACE(step.what);
		tabs.Locked([&] {
			BTab* tab = tabs.tabs->RemoveTab(step.remove);
			EXPECT_EQ(tab != nullptr, step.removes);
			if (tab != nullptr) {
				EXPECT_FALSE(tab->IsSelected());
				EXPECT_EQ(tab->View()->Window(), nullptr);
				// The order collected is Test, Build, Run, General, Files, which makes removed[3]
				// below the General tab. The step out of range returns null and adds nothing,
				// hence five tabs from six steps.
				removed.push_back(tab);
			}
			std::string labels;
			for (int32 i = 0; i < tabs.tabs->CountTabs(); i++)
				labels += std::string(labels.empty() ? "" : " ") + tabs.tabs->TabAt(i)->Label();
			EXPECT_EQ(labels, step.labels);
			EXPECT_EQ(tabs.tabs->Selection(), step.selection);
			EXPECT_EQ(tabs.tabs->FocusTab(), step.selection);
		});
		if (step.page != nullptr) {
			EXPECT_TRUE(ShowsPage(app, cells, step.page)) << app.Screen().Text();
		} else {
			EXPECT_TRUE(app.Screen().WaitForNoText("page", HeadlessApp::kWait))
				<< app.Screen().Text();
		}
	}
	// A removed tab is the caller's, with its view; added again, it is
	// selected, as the first tab is.
	ASSERT_EQ(removed.size(), 5u);
	BTab* general = removed[3];
	ASSERT_STREQ(general->Label(), "General");
	tabs.Locked([&] {
		tabs.tabs->AddTab(general->View(), general);
		EXPECT_EQ(tabs.tabs->Selection(), 0);
	});
	EXPECT_TRUE(ShowsPage(app, cells, "general page")) << app.Screen().Text();
	// The General tab belongs to the tab view again, so deleting it here would leave the tab view
	// with a dead tab; the other four are still the test's to delete.
	for (BTab* tab : removed) {
		if (tab != general)
			delete tab;
	}
}

TEST(TabView, ATabsLabelIsItsViewsNameAndANewViewTakesTheOldOnesPlace)
{
	HeadlessApp app;
	Tabs tabs;
	ASSERT_TRUE(app.Screen().WaitForText("general page", HeadlessApp::kWait));
	const WindowCells cells = WindowCells::Of(app.Screen(), "Tabs");
	BStringView* options = new BStringView(BRect(0, 0, 199, 19), "Options", "options page");
	tabs.Locked([&] {
		BTab* first = tabs.tabs->TabAt(0);
		// Setting the label renames the view itself, so the new name goes with that view: after
		// SetView the label is Options and not Main.
		first->SetLabel("Main");
		EXPECT_STREQ(first->Label(), "Main");
		EXPECT_STREQ(tabs.pages[0]->Name(), "Main");
		// From here on tabs.pages[0] points to a deleted view and must not be used.
		first->SetView(options);  // deletes the general page
		EXPECT_STREQ(first->Label(), "Options");
		EXPECT_EQ(options->Parent(), tabs.tabs->ContainerView());
		// A tab without a view has no name to take, so its label is null and not an empty string.
		EXPECT_EQ(BTab().Label(), nullptr);
	});
	ASSERT_TRUE(ShowsPage(app, cells, "options page")) << app.Screen().Text();
	EXPECT_TRUE(app.Screen().WaitFor(
		[&](const BPrivate::ScreenFrame& frame) {
			return TextAt(frame.screen, cells, 0, 0, 18) == "  Options  Files  ";
		},
		HeadlessApp::kWait))
		<< app.Screen().Text();
}
