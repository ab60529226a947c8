/*
 * Checks how scrolling moves a view's bounds and how a scroll bar and its target keep each other
 * in step. The tests of coordinates and of the value's range need no window and read the views
 * directly. The others run on a headless screen: a pointer action goes in, the window is synced,
 * the value and the target's bounds are read under the window's lock, and the drawn cells are
 * compared last. The tables of cases are sequences, each entry starting from the state the one
 * before it left.
 */
#include <ScrollBar.h>

#include "ControlTestWindow.h"
#include "HeadlessApp.h"
#include "MarkerView.h"
#include "PointerAction.h"
#include "WindowCells.h"

#include <gtest/gtest.h>

#include <functional>

TEST(ViewScrolling, ScrollToMovesTheBoundsAndWhatTheChildrenAreWhere)
{
	BView parent(BRect(10, 20, 109, 119), "parent", B_FOLLOW_NONE, 0);
	BView* child = new BView(BRect(0, 40, 49, 59), "child", B_FOLLOW_NONE, 0);
	parent.AddChild(child);
	struct Case {
		BPoint to;
		BRect bounds;
		BPoint childTopInParentsParent;
	};
	// A point in the parent's parent is the child's point less the scroll offset plus the frame's
	// corner: in the last case 0 - 5 + 10 = 5 and 40 - 100 + 20 = -40.
	const Case cases[] = {
		{BPoint(0, 0), BRect(0, 0, 99, 99), BPoint(10, 60)},
		{BPoint(0, 40), BRect(0, 40, 99, 139), BPoint(10, 20)},
		{BPoint(5, 100), BRect(5, 100, 104, 199), BPoint(5, -40)},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.to.y);
		parent.ScrollTo(c.to);
		EXPECT_EQ(parent.Bounds(), c.bounds);
		EXPECT_EQ(parent.Frame(), BRect(10, 20, 109, 119));  // the frame stays
		const BPoint top = parent.ConvertToParent(child->Frame().LeftTop());
		EXPECT_EQ(top, c.childTopInParentsParent);
		EXPECT_EQ(parent.ConvertFromParent(top), child->Frame().LeftTop());
		EXPECT_EQ(parent.ConvertToParent(child->Frame()).LeftTop(), c.childTopInParentsParent);
	}
	// This starts from the last case's (5, 100), so it depends on the order of the cases.
	parent.ScrollBy(-5, -60);
	EXPECT_EQ(parent.Bounds().LeftTop(), BPoint(0, 40));
}

TEST(ViewScrolling, AScrolledViewShowsAndTakesClicksAtItsContent)
{
	HeadlessApp app;
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 200, 100), "Scrolled");
	BView* pane = new BView(BRect(0, 0, 99, 39), "pane", B_FOLLOW_NONE, B_WILL_DRAW);
	MarkerView* first = new MarkerView(BRect(0, 0, 49, 19), "first");
	// A cell is 5 by 20 pixels, so the pane shows two rows and this marker starts just below them.
	MarkerView* third = new MarkerView(BRect(0, 40, 49, 59), "third");
	pane->AddChild(first);
	pane->AddChild(third);
	window->AddChild(pane);
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("first", HeadlessApp::kWait));
	// With no time to wait, this looks at what the screen shows now.
	EXPECT_FALSE(app.Screen().WaitForText("third", std::chrono::milliseconds(0)));

	HeadlessApp::Locked(window, [&] { pane->ScrollTo(0, 40); });
	ASSERT_TRUE(app.Screen().WaitForNoText("first", HeadlessApp::kWait)) << app.Screen().Text();
	const WindowCells cells = WindowCells::Of(app.Screen(), "Scrolled");
	EXPECT_EQ(cells.Text(app.Screen(), 0, 0, 6), " third");
	app.Screen().Click(cells.column + 3, cells.row);
	// The click must have been handled before the markers' lists are read.
	ASSERT_TRUE(window->Sync());
	HeadlessApp::Locked(window, [&] {
		// A failed ASSERT leaves only this lambda, which is enough to keep clicks[0] from being
		// read out of an empty list.
		ASSERT_EQ(third->clicks.size(), 1u);
		// The middle of the clicked cell, 3 * 5 + 2.5 across and 10 down, in the marker's own
		// coordinates and not the pane's.
		EXPECT_EQ(third->clicks[0], BPoint(17.5f, 10));
		EXPECT_TRUE(first->clicks.empty());
	});
}

TEST(ScrollBar, TheValueStaysInTheRangeAndScrollsTheTargetBothWays)
{
	BView target(BRect(0, 0, 99, 99), "target", B_FOLLOW_NONE, 0);
	BScrollBar bar(BRect(100, 0, 114, 99), "bar", &target, 0, 300, B_VERTICAL);
	EXPECT_EQ(target.ScrollBar(B_VERTICAL), &bar);
	EXPECT_EQ(target.ScrollBar(B_HORIZONTAL), nullptr);
	struct Case {
		const char* what;
		std::function<void()> act;
		float value;
		float scrolled;
	};
	// The range shrinks while the value is 300, which pulls bar and target down to 100. The last
	// case goes the other way: the target moves and the bar has to follow.
	const Case cases[] = {
		{"SetValue", [&] { bar.SetValue(120); }, 120, 120},
		{"to whole pixels", [&] { bar.SetValue(40.4f); }, 40, 40},
		{"not below the range", [&] { bar.SetValue(-10); }, 0, 0},
		{"not above it", [&] { bar.SetValue(1000); }, 300, 300},
		{"a smaller range", [&] { bar.SetRange(0, 100); }, 100, 100},
		{"the target scrolled", [&] { target.ScrollTo(0, 60); }, 60, 60},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		c.act();
		EXPECT_FLOAT_EQ(bar.Value(), c.value);
		EXPECT_FLOAT_EQ(target.Bounds().top, c.scrolled);
	}
	// The cast picks the overload that takes a view, as a bare nullptr would fit a name too.
	bar.SetTarget(static_cast<BView*>(nullptr));
	EXPECT_EQ(target.ScrollBar(B_VERTICAL), nullptr);
	bar.SetValue(0);
	EXPECT_FLOAT_EQ(target.Bounds().top, 60);
}

TEST(ScrollBar, ClicksOnTheArrowsAndTheTrackStepAndTheThumbShowsWhere)
{
	HeadlessApp app;
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 200, 200), "Bars");
	BView* target = new BView(BRect(0, 0, 49, 199), "target", B_FOLLOW_NONE, 0);
	// One column by ten rows: the arrows, and eight rows of track.
	BScrollBar* bar = new BScrollBar(BRect(50, 0, 54, 199), "bar", target, 0, 100, B_VERTICAL);
	bar->SetSteps(5, 50);
	bar->SetProportion(0.25f);  // two rows of thumb
	window->AddChild(target);
	window->AddChild(bar);
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("[x] Bars", HeadlessApp::kWait));
	const WindowCells cells = WindowCells::Of(app.Screen(), "Bars");
	auto column = [&] {
		std::string shown;
		for (int row = 0; row < 10; row++)
			shown += cells.Text(app.Screen(), 10, row, 1);
		return shown;
	};
	struct Case {
		int row;  // clicked
		float value;
		const char* shows;
	};
	// The thumb's place is the value's share of the six free rows, rounded: 5 gives 0.3 and stays
	// at the top, 55 gives 3.3, and 95 gives 5.7, which still draws at the end. The third click
	// would reach 105 and is held at 100.
	const Case cases[] = {
		{9, 5, "▲██░░░░░░▼"},   // a small step down (the thumb is not yet a row lower)
		{6, 55, "▲░░░██░░░▼"},  // a large step, on the track after the thumb
		{8, 100, "▲░░░░░░██▼"},
		{8, 100, "▲░░░░░░██▼"},  // on the thumb: nothing
		{0, 95, "▲░░░░░░██▼"},
		{1, 45, "▲░░░██░░░▼"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.row);
		app.Screen().Click(cells.column + 10, cells.row + c.row);
		ASSERT_TRUE(window->Sync());
		HeadlessApp::Locked(window, [&] {
			EXPECT_FLOAT_EQ(bar->Value(), c.value);
			EXPECT_FLOAT_EQ(target->Bounds().top, c.value);
		});
		// The drawing may come later than the value, so this waits for the cells to match.
		EXPECT_TRUE(app.Screen().WaitFor(
			[&](const BPrivate::ScreenFrame&) { return column() == c.shows; }, HeadlessApp::kWait))
			<< column();
	}
}

TEST(ScrollBar, TheThumbFollowsADragAndScrollsTheTargetUntilTheRelease)
{
	HeadlessApp app;
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 200, 200), "Bars");
	BView* target = new BView(BRect(0, 0, 49, 199), "target", B_FOLLOW_NONE, 0);
	// As above: the arrows, eight rows of track, two of them thumb, which
	// travels six rows (120 pixels) over the range.
	BScrollBar* bar = new BScrollBar(BRect(50, 0, 54, 199), "bar", target, 0, 100, B_VERTICAL);
	bar->SetProportion(0.25f);
	window->AddChild(target);
	window->AddChild(bar);
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("[x] Bars", HeadlessApp::kWait));
	const WindowCells cells = WindowCells::Of(app.Screen(), "Bars");
	auto column = [&] {
		std::string shown;
		for (int row = 0; row < 10; row++)
			shown += cells.Text(app.Screen(), 10, row, 1);
		return shown;
	};
	auto& screen = app.Screen();
	using enum PointerAction;
	struct Step {
		const char* what;
		PointerAction action;
		int row;
		float value;
		const char* shows;
	};
	// Rows moved since the press count as pixels out of 120: 60 make 50, and 20 make 16.7, rounded
	// to 17. The distance runs from the press and not from the clamped end, so row 3 is one row
	// down even after the pointer has been to row 15.
	const Step steps[] = {
		// Pressed on the thumb's second row, which the pointer then holds.
		{"the press on the thumb", kDown, 2, 0, "▲██░░░░░░▼"},
		{"three rows down: half way", kDrag, 5, 50, "▲░░░██░░░▼"},
		{"past the end, out of the window", kDrag, 15, 100, "▲░░░░░░██▼"},
		{"back up", kDrag, 3, 17, "▲░██░░░░░▼"},
		{"let go", kUp, 3, 17, "▲░██░░░░░▼"},
		{"moves after it", kHover, 8, 17, "▲░██░░░░░▼"},
	};
	for (const Step& step : steps) {
		SCOPED_TRACE(step.what);
		const int x = cells.column + 10;
		const int y = cells.row + step.row;
		Point(screen, step.action, x, y);
		ASSERT_TRUE(window->Sync());
		HeadlessApp::Locked(window, [&] {
			EXPECT_FLOAT_EQ(bar->Value(), step.value);
			EXPECT_FLOAT_EQ(target->Bounds().top, step.value);
		});
		EXPECT_TRUE(app.Screen().WaitFor(
			[&](const BPrivate::ScreenFrame&) { return column() == step.shows; },
			HeadlessApp::kWait))
			<< column();
	}
}
