// Keyboard focus: Tab and Shift-Tab through the navigable views, depth
// first in the order they were added, and what happens when the focused
// view goes away.
#include <HeadlessApp.h>
#include <MarkerView.h>

#include <LooperSync.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr bigtime_t kSyncTimeout = 10 * 1000 * 1000;

// A window 80 by 20 cells: a, then a group (not navigable itself) holding
// b and a hidden c, then d (not navigable), then e.
class FocusTest : public ::testing::Test {
protected:
	FocusTest()
	{
		window = new BWindow(BRect(100, 100, 500, 500), "Focus", B_TITLED_WINDOW, 0);
		a = new MarkerView(BRect(0, 0, 50, 15), "a");
		group = new BView(BRect(0, 20, 200, 100), "group", B_FOLLOW_NONE, B_WILL_DRAW);
		b = new MarkerView(BRect(0, 0, 50, 15), "b");
		c = new MarkerView(BRect(0, 20, 50, 35), "c");
		d = new MarkerView(BRect(0, 120, 50, 135), "d", B_WILL_DRAW);
		e = new MarkerView(BRect(0, 140, 50, 155), "e");
		window->AddChild(a);
		window->AddChild(group);
		group->AddChild(b);
		group->AddChild(c);
		c->Hide();
		window->AddChild(d);
		window->AddChild(e);
		window->Show();
		EXPECT_TRUE(app.Screen().WaitForText(" e", HeadlessApp::kWait));
	}

	// The focused view's name, or "" for none, once the window has handled
	// every key sent so far.
	std::string Focus()
	{
		EXPECT_TRUE(BPrivate::SyncLooper(window, kSyncTimeout));
		std::string name;
		HeadlessApp::Locked(window, [&] {
			if (BView* focus = window->CurrentFocus())
				name = focus->Name();
		});
		return name;
	}

	// The names focused by each of a run of Tabs (or Shift-Tabs).
	std::vector<std::string> Tabs(int count, int32 modifiers = 0)
	{
		std::vector<std::string> names;
		for (int i = 0; i < count; i++) {
			app.Screen().Press(B_TAB, modifiers);
			names.push_back(Focus());
		}
		return names;
	}

	HeadlessApp app;
	BWindow* window;
	MarkerView* a;
	BView* group;
	MarkerView* b;
	MarkerView* c;
	MarkerView* d;
	MarkerView* e;
};

}  // namespace

TEST_F(FocusTest, TabVisitsNavigableViewsDepthFirstAndWraps)
{
	EXPECT_EQ(Focus(), "");
	EXPECT_EQ(Tabs(4), (std::vector<std::string>{"a", "b", "e", "a"}));
	EXPECT_EQ(Tabs(3, B_SHIFT_KEY), (std::vector<std::string>{"e", "b", "a"}));
}

TEST_F(FocusTest, ShiftTabWithoutFocusTakesTheLast)
{
	EXPECT_EQ(Tabs(1, B_SHIFT_KEY), (std::vector<std::string>{"e"}));
}

TEST_F(FocusTest, FocusedViewShowsAndGetsTheKeys)
{
	Tabs(2);
	ASSERT_TRUE(app.Screen().WaitForText(">b", HeadlessApp::kWait));
	// The caret is where the focused view put it: b's first cell, in the
	// window centred in 80 by 24 (two rows down, the title row, group at
	// content row 1).
	const BPrivate::ScreenFrame frame = app.Screen().Frame();
	EXPECT_EQ(frame.cursorColumn, 0);
	EXPECT_EQ(frame.cursorRow, 1 + 1 + 1);

	app.Screen().Type("xé");
	app.Screen().Press(B_ENTER);
	Focus();
	HeadlessApp::Locked(window, [&] {
		EXPECT_EQ(b->keys, (std::vector<std::string>{"x", "é", "\n"}));
		EXPECT_TRUE(a->keys.empty());
	});
}

TEST_F(FocusTest, HidingTheFocusOrAnAncestorDropsIt)
{
	Tabs(2);
	HeadlessApp::Locked(window, [&] { group->Hide(); });
	EXPECT_EQ(Focus(), "");
	// With the group hidden, b is passed by.
	EXPECT_EQ(Tabs(3), (std::vector<std::string>{"a", "e", "a"}));

	HeadlessApp::Locked(window, [&] {
		group->Show();
		c->Show();
	});
	EXPECT_EQ(Tabs(3), (std::vector<std::string>{"b", "c", "e"}));
	HeadlessApp::Locked(window, [&] { e->Hide(); });
	EXPECT_EQ(Focus(), "");
	EXPECT_FALSE(app.Screen().Text().find(">") != std::string::npos);
}

TEST_F(FocusTest, DisabledViewsLoseFocusAndArePassedBy)
{
	Tabs(1);
	HeadlessApp::Locked(window, [&] { a->SetEnabled(false); });
	EXPECT_EQ(Focus(), "");
	EXPECT_EQ(Tabs(3), (std::vector<std::string>{"b", "e", "b"}));
}

TEST_F(FocusTest, RemovingTheFocusedViewDropsIt)
{
	Tabs(1);
	HeadlessApp::Locked(window, [&] {
		window->RemoveChild(a);
		delete a;
	});
	EXPECT_EQ(Focus(), "");
	EXPECT_EQ(Tabs(2), (std::vector<std::string>{"b", "e"}));
}

TEST_F(FocusTest, WindowWithNothingNavigableIgnoresTab)
{
	HeadlessApp::Locked(window, [&] {
		a->SetFlags(B_WILL_DRAW);
		b->SetFlags(B_WILL_DRAW);
		e->SetFlags(B_WILL_DRAW);
	});
	EXPECT_EQ(Tabs(2), (std::vector<std::string>{"", ""}));
}
