// A menu taller than its window, on the headless display: the items in
// view between the scroll marks, as keys, the wheel and clicks on the marks
// move them.
#include <MenuItem.h>
#include <PopUpMenu.h>

#include "CellGeometry.h"
#include "CellGrid.h"
#include "ControlTestWindow.h"
#include "HeadlessApp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <future>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 100;
// The window's content is ten rows: the menu's frame, its two marks and
// six items.
constexpr int kRows = 10;
constexpr int kInView = 6;

// The zero padding makes each label seven characters, so no label is a prefix of another;
// unpadded, a search for "Row 1" would also match "Row 10".
std::string RowLabel(int number)
{
	char label[16];
	std::snprintf(label, sizeof(label), "Row %03d", number);
	return label;
}

// Row 001 to Row 100; Row 051 is disabled.
BPopUpMenu* LongMenu()
{
	BPopUpMenu* menu = new BPopUpMenu("Long", false, false);
	for (int i = 1; i <= kItems; i++) {
		BMenuItem* item = new BMenuItem(RowLabel(i).c_str(), nullptr);
		item->SetEnabled(i != 51);
		menu->AddItem(item);
	}
	return menu;
}

// What the screen shows of the menu.
struct Shown {
	int first = 0;  // the numbers of the rows in view, 0 for none
	int last = 0;
	int highlighted = 0;
	bool topMarkDim = false;
	bool bottomMarkDim = false;
	bool marks = false;

	// Equality covers each field, so an expected value must also give the marks and their dimness,
	// not just the rows.
	bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& shown)
{
	return out << "rows " << shown.first << ".." << shown.last << ", highlighted "
			   << shown.highlighted << (shown.marks ? ", marks" : ", no marks")
			   << (shown.topMarkDim ? ", top dim" : "")
			   << (shown.bottomMarkDim ? ", bottom dim" : "");
}

// Looks for all hundred labels and keeps those on the screen. The numbers rise, so the first hit
// is the top row and the last hit the bottom one; a gap between them would go unnoticed.
Shown Read(BPrivate::HeadlessDisplay& screen)
{
	Shown shown;
	const BPrivate::ScreenFrame frame = screen.Frame();
	const std::vector<std::string> rows = screen.Rows();
	for (int number = 1; number <= kItems; number++) {
		int column = 0;
		int row = 0;
		if (!screen.Find(RowLabel(number), &column, &row))
			continue;
		if (shown.first == 0)
			shown.first = number;
		shown.last = number;
		// The highlight is read from the label's first cell. When the highlighted item is scrolled
		// out of view no row matches, and highlighted stays 0.
		if ((frame.screen.At(column, row).style.attributes & BPrivate::kReverse) != 0)
			shown.highlighted = number;
	}
	int column = 0;
	int row = 0;
	const auto dim = [&](int c, int r) {
		return (frame.screen.At(c, r).style.attributes & BPrivate::kDim) != 0;
	};
	// The top mark alone decides marks; the bottom one only reports whether it is dim. A menu
	// without marks leaves all three flags false.
	if (screen.Find("▲", &column, &row)) {
		shown.marks = true;
		shown.topMarkDim = dim(column, row);
	}
	if (screen.Find("▼", &column, &row))
		shown.bottomMarkDim = dim(column, row);
	return shown;
}

// Something done to the open menu: a key, a turn of the wheel over it, or
// a click on a mark.
struct Action {
	enum Kind { kKey, kWheelDown, kWheelUp, kClickTop, kClickBottom } kind;
	char key = 0;
};
Action KeyAction(char key)
{
	return Action{Action::kKey, key};
}

// Returns void because ASSERT_TRUE needs that. A failed assertion leaves this function only, and
// the caller goes on to its next action.
void Do(BPrivate::HeadlessDisplay& screen, const Action& action)
{
	int column = 0;
	int row = 0;
	switch (action.kind) {
		case Action::kKey:
			screen.Press(action.key);
			return;
		case Action::kWheelDown:
		case Action::kWheelUp:
			// All labels begin with "Row ", so this finds a cell inside the menu wherever it is
			// scrolled to.
			ASSERT_TRUE(screen.Find("Row ", &column, &row)) << screen.Text();
			screen.Wheel(column, row, action.kind == Action::kWheelDown);
			return;
		case Action::kClickTop:
			ASSERT_TRUE(screen.ClickText("▲")) << screen.Text();
			return;
		case Action::kClickBottom:
			ASSERT_TRUE(screen.ClickText("▼")) << screen.Text();
			return;
	}
}

// A pop-up menu open in a small window, and what Go returns.
struct OpenMenu {
	// Declared first, so it is made before the window and destroyed after the other members.
	HeadlessApp app{80, kRows + 6};
	ControlTestWindow* window
		= new ControlTestWindow(BRect(0, 0, 299, kRows* BPrivate::kRowHeight - 1), "Small");
	BPopUpMenu* menu;
	std::future<BMenuItem*> chosen;

	// Takes ownership of the menu, which the destructor deletes.
	explicit OpenMenu(BPopUpMenu* opened)
		: menu(opened)
	{
		window->Show();
		EXPECT_TRUE(app.Screen().WaitForText("Small", HeadlessApp::kWait));
		// Go blocks until the menu closes, so it runs on a thread of its own while the test sends
		// input.
		chosen = std::async(std::launch::async, [this] { return menu->Go(BPoint(10, 20)); });
	}

	~OpenMenu()
	{
		// The future is no longer valid once a test has called get on it; then there is no Go left
		// to end. Otherwise Escape closes the menu, and the wait must come before the delete
		// because the other thread is still using the menu.
		if (chosen.valid()) {
			app.Screen().Press(B_ESCAPE);
			chosen.wait();
		}
		delete menu;
	}

	// Reads the screen afresh at each check, until it equals what is expected or the time is up.
	bool WaitFor(const Shown& expected)
	{
		return app.Screen().WaitFor(
			[&](const BPrivate::ScreenFrame&) { return Read(app.Screen()) == expected; },
			HeadlessApp::kWait);
	}
};

}  // namespace

TEST(MenuScroll, AMenuTallerThanItsWindowShowsWhatFitsAndKeepsTheHighlightInView)
{
	using A = Action;
	struct Case {
		const char* what;
		std::vector<Action> actions;
		Shown shown;
	};
	// The first case has no actions and doubles as the state the others start from. A page less
	// one is 5 rows: two Page Downs take the highlight from 1 to 6 to 11, with 6..11 in view. Ten
	// of them reach 1 + 10 * 5 = 51, which is disabled, so the highlight lands on 52 and the view
	// is 47..52. A wheel turn is 3 rows: two turns show 7..12 and leave row 1 highlighted out of
	// view, hence 0. After three turns Down moves the highlight from 1 to 2 and the view returns
	// to 2..7.
	const Case cases[] = {
		{"opened from the keyboard, at the top", {}, {1, kInView, 1, true, false, true}},
		{"Down past the last in view brings the next one up",
			std::vector<Action>(kInView, KeyAction(B_DOWN_ARROW)),
			{2, kInView + 1, kInView + 1, false, false, true}},
		{"Up from the first wraps to the last, at the bottom", {KeyAction(B_UP_ARROW)},
			{kItems - kInView + 1, kItems, kItems, false, true, true}},
		{"End, then Home", {KeyAction(B_END), KeyAction(B_HOME)},
			{1, kInView, 1, true, false, true}},
		{"Page Down moves a page less one, twice", {KeyAction(B_PAGE_DOWN), KeyAction(B_PAGE_DOWN)},
			{2 * kInView - 6, 2 * kInView - 1, 2 * kInView - 1, false, false, true}},
		{"Page Up from the end", {KeyAction(B_END), KeyAction(B_PAGE_UP)},
			{kItems - kInView + 1, kItems, kItems - kInView + 1, false, true, true}},
		{"Page Down onto a disabled item goes past it",
			std::vector<Action>(10, KeyAction(B_PAGE_DOWN)), {47, 52, 52, false, false, true}},
		{"the wheel scrolls, the highlight stays", {A{A::kWheelDown}, A{A::kWheelDown}},
			{7, kInView + 6, 0, false, false, true}},
		{"the wheel goes no further than the top",
			{A{A::kWheelDown}, A{A::kWheelUp}, A{A::kWheelUp}}, {1, kInView, 1, true, false, true}},
		{"a click on the bottom mark scrolls a page less one", {A{A::kClickBottom}},
			{kInView, 2 * kInView - 1, 0, false, false, true}},
		{"a click on the top mark scrolls back", {A{A::kClickBottom}, A{A::kClickTop}},
			{1, kInView, 1, true, false, true}},
		{"Down after the wheel brings the highlight back",
			{A{A::kWheelDown}, A{A::kWheelDown}, A{A::kWheelDown}, KeyAction(B_DOWN_ARROW)},
			{2, kInView + 1, 2, false, false, true}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		OpenMenu open(LongMenu());
		// The menu opens on another thread, so input sent before this wait could arrive too early.
		ASSERT_TRUE(open.WaitFor(cases[0].shown)) << Read(open.app.Screen()) << "\n"
												  << open.app.Screen().Text();
		for (const Action& action : c.actions)
			Do(open.app.Screen(), action);
		EXPECT_TRUE(open.WaitFor(c.shown)) << Read(open.app.Screen()) << "\n"
										   << open.app.Screen().Text();
	}
}

TEST(MenuScroll, EnterChoosesTheItemScrolledTo)
{
	OpenMenu open(LongMenu());
	ASSERT_TRUE(open.app.Screen().WaitForText("Row 001", HeadlessApp::kWait));
	// End goes to Row 100 and Up to Row 099, the one Enter chooses.
	open.app.Screen().Press(B_END);
	open.app.Screen().Press(B_UP_ARROW);
	open.app.Screen().Press(B_ENTER);
	// A bounded wait: get alone would hang the test if Enter did not close the menu.
	ASSERT_EQ(open.chosen.wait_for(HeadlessApp::kWait), std::future_status::ready);
	// This empties the future, so it can take the second Go below, and the destructor has nothing
	// to wait for if an assertion fails before that.
	BMenuItem* item = open.chosen.get();
	ASSERT_NE(item, nullptr);
	EXPECT_STREQ(item->Label(), "Row 099");
	// Closed, it is laid out whole again; opened anew it starts at the top.
	EXPECT_TRUE(open.app.Screen().WaitForNoText("Row 0", HeadlessApp::kWait));
	float height = 0;
	open.menu->GetPreferredSize(nullptr, &height);
	// The hundred items and the two rows of the frame, 102 rows with no scroll marks among them.
	EXPECT_EQ(height, (kItems + 2) * BPrivate::kRowHeight);
	open.chosen = std::async(std::launch::async, [&] { return open.menu->Go(BPoint(10, 20)); });
	EXPECT_TRUE(open.WaitFor({1, kInView, 1, true, false, true})) << Read(open.app.Screen()) << "\n"
																  << open.app.Screen().Text();
}

TEST(MenuScroll, AMenuThatFitsHasNoMarksAndTheWheelOverItDoesNothing)
{
	BPopUpMenu* shortMenu = new BPopUpMenu("Short", false, false);
	for (int i = 1; i <= 3; i++)
		shortMenu->AddItem(new BMenuItem(RowLabel(i).c_str(), nullptr));
	OpenMenu open(shortMenu);
	ASSERT_TRUE(open.WaitFor({1, 3, 1, false, false, false})) << Read(open.app.Screen()) << "\n"
															  << open.app.Screen().Text();
	Do(open.app.Screen(), Action{Action::kWheelDown});
	// The wheel should change nothing, so waiting for the same screen would succeed at once. End
	// makes a visible change after it, from row 1 to row 3, and that is what the wait looks for.
	open.app.Screen().Press(B_END);
	EXPECT_TRUE(open.WaitFor({1, 3, 3, false, false, false})) << Read(open.app.Screen()) << "\n"
															  << open.app.Screen().Text();
	// The wheel reached no view beneath the menu.
	ASSERT_TRUE(open.window->Sync());
	EXPECT_TRUE(open.window->Received().empty());
}
