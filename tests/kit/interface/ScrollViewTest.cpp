#include <ListView.h>
#include <ScrollView.h>
#include <StringView.h>

#include "ControlTestWindow.h"
#include "HeadlessApp.h"
#include "WindowCells.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

TEST(ScrollView, TakesTheTargetsPlaceWithItsBorderAndBarsAround)
{
	// On the cells a border is a column at the sides and a row at the top
	// and bottom; a vertical bar a column, a horizontal one a row.
	struct Case {
		bool horizontal;
		bool vertical;
		border_style border;
		BRect frame;
		BRect target;  // in the scroll view
		BRect verticalBar;
		BRect horizontalBar;
	};
	const Case cases[] = {
		{false, true, B_FANCY_BORDER, BRect(45, 20, 159, 139), BRect(5, 20, 104, 99),
			BRect(105, 20, 109, 99), BRect()},
		{true, true, B_PLAIN_BORDER, BRect(45, 20, 159, 159), BRect(5, 20, 104, 99),
			BRect(105, 20, 109, 99), BRect(5, 100, 104, 119)},
		{true, false, B_NO_BORDER, BRect(50, 40, 149, 139), BRect(0, 0, 99, 79), BRect(),
			BRect(0, 80, 99, 99)},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << c.horizontal << c.vertical << c.border);
		// The target had a parent: the scroll view takes it out.
		BView parent(BRect(0, 0, 299, 299), "parent", B_FOLLOW_NONE, 0);
		BView* target = new BView(BRect(50, 40, 149, 119), "target", B_FOLLOW_ALL, 0);
		parent.AddChild(target);
		BScrollView view(
			"scroll", target, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, c.horizontal, c.vertical, c.border);
		EXPECT_EQ(parent.CountChildren(), 0);
		EXPECT_EQ(view.Frame(), c.frame);
		EXPECT_EQ(view.Target(), target);
		EXPECT_EQ(target->Parent(), &view);
		EXPECT_EQ(target->Frame(), c.target);
		for (orientation o : {B_VERTICAL, B_HORIZONTAL}) {
			BScrollBar* bar = view.ScrollBar(o);
			const BRect expected = o == B_VERTICAL ? c.verticalBar : c.horizontalBar;
			ASSERT_EQ(bar != nullptr, expected.IsValid()) << o;
			if (bar != nullptr) {
				EXPECT_EQ(bar->Frame(), expected);
				EXPECT_EQ(bar->Target(), target);
				EXPECT_EQ(target->ScrollBar(o), bar);
			}
		}
	}
}

TEST(ScrollView, ItsBarFollowsTheListAndScrollsIt)
{
	std::vector<std::unique_ptr<BStringItem>> items;
	for (int i = 0; i < 40; i++)
		items.push_back(std::make_unique<BStringItem>(("Item " + std::to_string(i)).c_str()));
	HeadlessApp app;
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 300, 300), "Scrolling");
	// Ten rows of list, a row of border above and below.
	BListView* list = new BListView(BRect(5, 20, 104, 219), "list");
	for (auto& item : items)
		list->AddItem(item.get());
	BScrollView* view = new BScrollView(
		"scroll", list, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true, B_PLAIN_BORDER);
	window->AddChild(view);
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("Item 9", HeadlessApp::kWait)) << app.Screen().Text();
	const WindowCells cells = WindowCells::Of(app.Screen(), "Scrolling");
	// The bar in column 21, the frame around it all.
	auto bar = [&] {
		std::string shown;
		for (int row = 1; row <= 10; row++)
			shown += cells.Text(app.Screen(), 21, row, 1);
		return shown;
	};
	EXPECT_EQ(cells.Text(app.Screen(), 0, 0, 23), "┌─────────────────────┐");
	EXPECT_EQ(cells.Text(app.Screen(), 0, 11, 23), "└─────────────────────┘");
	EXPECT_EQ(bar(), "▲██░░░░░░▼");  // a quarter of the items show
	float min = -1;
	float max = -1;
	HeadlessApp::Locked(window, [&] { view->ScrollBar(B_VERTICAL)->GetRange(&min, &max); });
	EXPECT_FLOAT_EQ(min, 0);
	EXPECT_FLOAT_EQ(max, 600);  // 40 rows of 20 less the 200 that show

	struct Case {
		const char* what;
		std::function<void()> act;
		float top;
		const char* firstRow;
		const char* shows;
	};
	const Case cases[] = {
		{"the down arrow: an item", [&] { app.Screen().Click(cells.column + 21, cells.row + 10); },
			20, " Item 1 ", "▲██░░░░░░▼"},
		{"the track: a page less an item",
			[&] { app.Screen().Click(cells.column + 21, cells.row + 8); }, 200, " Item 10 ",
			"▲░░██░░░░▼"},
		{"End in the list",
			[&] {
				HeadlessApp::Locked(window, [&] { list->MakeFocus(); });
				app.Screen().Press(B_END);
			},
			600, " Item 30 ", "▲░░░░░░██▼"},
		{"the wheel up over the list: three items a notch",
			[&] { app.Screen().Wheel(cells.column + 5, cells.row + 4, false); }, 540, " Item 27 ",
			"▲░░░░░██░▼"},
		{"the wheel down over the bar",
			[&] { app.Screen().Wheel(cells.column + 21, cells.row + 5, true); }, 600, " Item 30 ",
			"▲░░░░░░██▼"},
		{"the wheel over the border, past the top",
			[&] {
				for (int notch = 0; notch < 40; notch++)
					app.Screen().Wheel(cells.column, cells.row + 5, false);
			},
			0, " Item 0 ", "▲██░░░░░░▼"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		c.act();
		ASSERT_TRUE(window->Sync());
		HeadlessApp::Locked(window, [&] { EXPECT_FLOAT_EQ(list->Bounds().top, c.top); });
		EXPECT_TRUE(app.Screen().WaitFor(
			[&](const BPrivate::ScreenFrame&) {
				return bar() == c.shows
					&& cells.Text(app.Screen(), 1, 1, std::string(c.firstRow).size()) == c.firstRow;
			},
			HeadlessApp::kWait))
			<< app.Screen().Text();
	}
}

namespace {

enum { kNoteSelected = 'ntSl' };

// A list in a scroll view in a panel, laid out in pixels half a row off the
// cells' grid, and a line beside it that shows the selected item's name,
// set by the list's selection message. The list is given its selection
// before the window runs.
class NotesWindow : public BWindow {
public:
	explicit NotesWindow(std::vector<std::unique_ptr<BStringItem>>& items)
		: BWindow(BRect(0, 0, 339, 159), "Notes", B_TITLED_WINDOW, B_NOT_RESIZABLE)
	{
		BView* panel = new BView(Bounds(), "panel", B_FOLLOW_ALL, B_WILL_DRAW);
		AddChild(panel);
		list = new BListView(BRect(10, 10, 129, 139), "notes");
		for (auto& item : items)
			list->AddItem(item.get());
		list->SetSelectionMessage(new BMessage(kNoteSelected));
		scroll = new BScrollView("scroll", list, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true);
		panel->AddChild(scroll);
		fDetail = new BStringView(BRect(160, 10, 329, 29), "detail", "");
		panel->AddChild(fDetail);
		list->Select(2);
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what != kNoteSelected) {
			BWindow::MessageReceived(message);
			return;
		}
		BStringItem* item = static_cast<BStringItem*>(list->ItemAt(list->CurrentSelection()));
		fDetail->SetText(item != nullptr ? item->Text() : "");
	}

	BListView* list;
	BScrollView* scroll;

private:
	BStringView* fDetail;
};

}  // namespace

TEST(ScrollView, OffTheCellsGridItKeepsItsTargetOnWholeCellsInsideItsBorder)
{
	std::vector<std::unique_ptr<BStringItem>> items;
	for (const char* name : {"Alpha", "Bravo", "Charlie", "Delta", "Echo"})
		items.push_back(std::make_unique<BStringItem>(name));
	HeadlessApp app;
	NotesWindow* window = new NotesWindow(items);
	window->Show();
	HeadlessApp::Locked(window, [&] {
		// The list gave up the half row above it to the border.
		EXPECT_EQ(window->list->Frame(), BRect(5, 20, 124, 139));
		EXPECT_EQ(window->scroll->Frame(), BRect(5, 0, 139, 159));
	});
	ASSERT_TRUE(app.Screen().WaitForText("[x] Notes", HeadlessApp::kWait)) << app.Screen().Text();
	const WindowCells cells = WindowCells::Of(app.Screen(), "Notes");
	const std::vector<std::string> shown = {
		"┏━━━━━━━━━━━━━━━━━━━━━━━━━┓    Charlie",
		"┃ Alpha                  ▲┃",
		"┃ Bravo                  ░┃",
		"┃ Charlie                ░┃",
		"┃ Delta                  ░┃",
		"┃ Echo                   ░┃",
		"┃                        ▼┃",
		"┗━━━━━━━━━━━━━━━━━━━━━━━━━┛",
	};
	// The cells are counted by characters, not bytes.
	auto cellsOf = [](const std::string& line) {
		int count = 0;
		for (char byte : line)
			count += (byte & 0xC0) != 0x80 ? 1 : 0;
		return count;
	};
	auto drawn = [&] {
		std::vector<std::string> rows;
		for (const std::string& line : shown)
			rows.push_back(
				cells.Text(app.Screen(), 1, static_cast<int>(rows.size()), cellsOf(line)));
		return rows;
	};
	// The detail is set by the selection message, which waited for the
	// window's loop.
	EXPECT_TRUE(app.Screen().WaitFor(
		[&](const BPrivate::ScreenFrame&) { return drawn() == shown; }, HeadlessApp::kWait))
		<< app.Screen().Text();
}
