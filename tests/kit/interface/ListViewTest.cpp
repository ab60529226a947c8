/*
 * Tests BListView in two settings: as a bare object, for adding, selecting and sorting, and in a
 * window on the headless display, for keys, clicks, drags and drawing. The items belong to a
 * fixture and are only lent to the list, and since each is named after its number, the texts read
 * back in order show which item went where. The display tests follow one path: send input, call
 * Sync on the window, then read the list inside Locked, because the window's thread works on it
 * too. What the list reports is checked from two sides, the overridden hooks that count calls and
 * the messages the window received.
 */
#include <ListView.h>
#include <ScrollBar.h>

#include "ControlTestWindow.h"
#include "HeadlessApp.h"
#include "PointerAction.h"
#include "WindowCells.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The selection message and the invocation message differ by these codes alone, which is how a
// test tells a selecting click from a double click.
enum { kSelected = 'lvSl', kInvoked = 'lvIv' };

// Counts the hook and the items drawn.
class CountingList : public BListView {
public:
	using BListView::BListView;
	// Counts calls, not items: a range selected at once is expected to add one.
	void SelectionChanged() override { changes++; }
	int changes = 0;
};

// Counts how often the list asks an item to draw, so that a test can show that an item out of view
// was left alone.
class CountingItem : public BStringItem {
public:
	using BStringItem::BStringItem;
	void DrawItem(BView* owner, BRect frame, bool complete) override
	{
		draws++;
		BStringItem::DrawItem(owner, frame, complete);
	}
	int draws = 0;
};

// Items named "0", "1", ... that the fixture owns.
struct Items {
	// The list gets bare pointers and these keep the ownership, so an item taken out of a list can
	// still be compared with or added again.
	std::vector<std::unique_ptr<CountingItem>> items;

	explicit Items(int count)
	{
		for (int i = 0; i < count; i++)
			items.push_back(std::make_unique<CountingItem>(std::to_string(i).c_str()));
	}
	void AddTo(BListView* list)
	{
		for (auto& item : items)
			list->AddItem(item.get());
	}
};

// Joins the items' texts with single spaces, as in "0 3 1 2", so that one string shows both the
// content and the order. The cast is unchecked: it holds because the lists here get nothing but
// BStringItems.
std::string Names(const BListView& list)
{
	std::string names;
	for (int32 i = 0; i < list.CountItems(); i++)
		names
			+= (i > 0 ? " " : "") + std::string(static_cast<BStringItem*>(list.ItemAt(i))->Text());
	return names;
}

// Asks for the first selected index, the second and so on until the answer is negative. With 2 and
// 5 selected the third question ends the loop; with nothing selected the first one does.
std::vector<int32> Selection(const BListView& list)
{
	std::vector<int32> selected;
	for (int32 i = 0; list.CurrentSelection(i) >= 0; i++)
		selected.push_back(list.CurrentSelection(i));
	return selected;
}

// Collects the values of the repeated "index" field until FindInt32 fails, so a message without
// that field gives an empty vector.
std::vector<int32> IndexesIn(const BMessage& message)
{
	std::vector<int32> indexes;
	int32 index;
	for (int32 i = 0; message.FindInt32("index", i, &index) == B_OK; i++)
		indexes.push_back(index);
	return indexes;
}

// A list of 30 items in a view of ten rows, with a vertical bar.
struct ListWindow {
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 300, 240), "Lists");
	CountingList* list;
	BScrollBar* bar;
	Items items{30};

	explicit ListWindow(list_view_type type)
	{
		// The view is 200 units high and a row 20, so ten of the 30 items show and the list can
		// scroll by 400 at most.
		list = new CountingList(BRect(0, 0, 99, 199), "list", type);
		// The bar starts with the range 0 to 0 and the list as its target. The key test expects
		// its value to follow the top of the list's bounds from there.
		bar = new BScrollBar(BRect(100, 0, 104, 199), "bar", list, 0, 0, B_VERTICAL);
		list->SetSelectionMessage(new BMessage(kSelected));
		list->SetInvocationMessage(new BMessage(kInvoked));
		// Everything is put together before Show. From then on the window's thread handles the
		// list, and a test has to go through Locked.
		items.AddTo(list);
		window->AddChild(list);
		window->AddChild(bar);
		window->Show();
	}
	~ListWindow()
	{
		// The items outlive the list only if it goes first.
		if (window->Lock())
			window->Quit();
	}

	template <typename Function>
	void Locked(Function function)
	{
		HeadlessApp::Locked(window, function);
	}
};

}  // namespace

TEST(ListView, AddsRemovesAndFindsItemsByIndexPointAndItem)
{
	BListView list(BRect(0, 0, 99, 99), "list");
	Items items(6);
	BList more;
	more.AddItem(items.items[4].get());
	more.AddItem(items.items[5].get());
	struct Case {
		const char* what;
		std::function<void()> act;
		const char* names;
	};
	// The cases run in turn on one list, so each starts from the names the case before it left,
	// and they can't be reordered. RemoveItems(2, 5) finds "4 0 1 2" and asks for five items from
	// index 2, where only two are left; it takes those two and still returns true.
	const Case cases[] = {
		{"AddItem",
			[&] {
				for (int i = 0; i < 3; i++)
					list.AddItem(items.items[i].get());
			},
			"0 1 2"},
		{"AddItem at an index", [&] { list.AddItem(items.items[3].get(), 1); }, "0 3 1 2"},
		{"AddItem past the end", [&] { EXPECT_FALSE(list.AddItem(items.items[3].get(), 9)); },
			"0 3 1 2"},
		{"AddList at an index", [&] { list.AddList(&more, 0); }, "4 5 0 3 1 2"},
		{"RemoveItem by index", [&] { EXPECT_EQ(list.RemoveItem(1), items.items[5].get()); },
			"4 0 3 1 2"},
		{"RemoveItem by item", [&] { EXPECT_TRUE(list.RemoveItem(items.items[3].get())); },
			"4 0 1 2"},
		{"RemoveItems, more than there are", [&] { EXPECT_TRUE(list.RemoveItems(2, 5)); }, "4 0"},
		{"RemoveItem outside", [&] { EXPECT_EQ(list.RemoveItem(7), nullptr); }, "4 0"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		c.act();
		EXPECT_EQ(Names(list), c.names);
	}
	// The list holds "4 0" by now: item 0 is at index 1, and item 2, already removed, gives -1.
	EXPECT_EQ(list.IndexOf(items.items[0].get()), 1);
	EXPECT_EQ(list.IndexOf(items.items[2].get()), -1);
	EXPECT_EQ(list.FirstItem(), items.items[4].get());
	EXPECT_EQ(list.LastItem(), items.items[0].get());
	EXPECT_EQ(list.Items()[1], items.items[0].get());

	// Each item is a line of the font high, one under the other.
	EXPECT_EQ(list.ItemFrame(0), BRect(0, 0, 99, 19));
	// BRect's edges are inclusive, so a row of 20 units has a Height() of 19 and the next row
	// starts one unit below its bottom.
	EXPECT_EQ(list.ItemFrame(1), BRect(0, 20, 99, 39));
	EXPECT_FALSE(list.ItemFrame(2).IsValid());
	// 19.5 lies between the bottom of row 0 at 19 and the top of row 1 at 20, yet it must find row
	// 0: a row reaches up to the next one's top, which a plain test of the frame would miss. 40 is
	// below the two rows, and -1 above them.
	const std::pair<float, int32> points[]
		= {{0, 0}, {19.5f, 0}, {20, 1}, {39, 1}, {40, -1}, {-1, -1}};
	for (const auto& [y, index] : points)
		EXPECT_EQ(list.IndexOf(BPoint(50, y)), index) << y;

	list.MakeEmpty();
	EXPECT_TRUE(list.IsEmpty());
	EXPECT_EQ(list.CountItems(), 0);
	EXPECT_EQ(list.IndexOf(BPoint(0, 0)), -1);
}

TEST(ListView, SelectsAsItsTypeAllowsAndTellsOfEachChange)
{
	struct Step {
		std::function<void(BListView&)> act;
		std::vector<int32> selected;
		// The count runs on through a case, so a step that must not call the hook repeats the
		// number of the step before it.
		int changes;  // SelectionChanged calls so far
	};
	struct Case {
		const char* what;
		list_view_type type;
		std::vector<Step> steps;
	};
	// In the single list Select(1, 3) takes only the first of the range. In the multiple one
	// Select(4, 3) has its ends the wrong way round and still selects 3 and 4, replacing {2, 5}
	// with one call of the hook. Removing item 3 then leaves the old 4 selected under its new
	// index 3, and that counts as a change too.
	const Case cases[] = {
		{"single", B_SINGLE_SELECTION_LIST,
			{
				{[](BListView& l) { l.Select(2); }, {2}, 1},
				{[](BListView& l) { l.Select(4, true); }, {4}, 2},  // extend means nothing
				{[](BListView& l) { l.Select(4); }, {4}, 2},        // no change, no call
				{[](BListView& l) { l.Select(1, 3); }, {1}, 3},
				{[](BListView& l) { l.Select(9); }, {1}, 3},  // outside the list
				{[](BListView& l) { l.Deselect(1); }, {}, 4},
				{[](BListView& l) { l.DeselectAll(); }, {}, 4},
			}},
		{"multiple", B_MULTIPLE_SELECTION_LIST,
			{
				{[](BListView& l) { l.Select(2); }, {2}, 1},
				{[](BListView& l) { l.Select(5, true); }, {2, 5}, 2},
				{[](BListView& l) { l.Select(0, 1, true); }, {0, 1, 2, 5}, 3},
				{[](BListView& l) { l.Deselect(1); }, {0, 2, 5}, 4},
				{[](BListView& l) { l.DeselectExcept(2, 5); }, {2, 5}, 5},
				{[](BListView& l) { l.Select(4, 3); }, {3, 4}, 6},
				{[](BListView& l) { l.RemoveItem(3); }, {3}, 7},  // 4 moved up
				{[](BListView& l) { l.DeselectAll(); }, {}, 8},
			}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// A new list for each case starts the count of changes at 0 and the selection empty.
		CountingList list(BRect(0, 0, 99, 99), "list", c.type);
		Items items(6);
		items.AddTo(&list);
		int step = 0;
		for (const Step& s : c.steps) {
			SCOPED_TRACE(step++);
			s.act(list);
			EXPECT_EQ(Selection(list), s.selected);
			EXPECT_EQ(list.changes, s.changes);
			// The selection can be read in three ways, by CurrentSelection, by IsItemSelected and
			// from the item itself. They are compared over every row, so that an item left marked
			// by mistake is found as well.
			for (int32 i = 0; i < list.CountItems(); i++) {
				const bool selected
					= std::find(s.selected.begin(), s.selected.end(), i) != s.selected.end();
				EXPECT_EQ(list.IsItemSelected(i), selected) << i;
				EXPECT_EQ(list.ItemAt(i)->IsSelected(), selected) << i;
			}
		}
	}
}

TEST(ListView, DisabledItemsAreNotSelected)
{
	BListView list(BRect(0, 0, 99, 99), "list", B_MULTIPLE_SELECTION_LIST);
	Items items(4);
	items.AddTo(&list);
	items.items[1]->SetEnabled(false);
	list.Select(1);
	EXPECT_EQ(Selection(list), std::vector<int32>{});
	// A range passes over the disabled item instead of stopping at it: 0 to 3 without 1 gives 0, 2
	// and 3.
	list.Select(0, 3);
	EXPECT_EQ(Selection(list), (std::vector<int32>{0, 2, 3}));
}

TEST(ListView, SortsAndWalksItsItemsKeepingTheSelection)
{
	BListView list(BRect(0, 0, 99, 99), "list", B_MULTIPLE_SELECTION_LIST);
	Items items(5);
	items.AddTo(&list);
	// The selection belongs to the items, not to the places. Items 0 and 3 are selected; after the
	// backward sort, "4 3 2 1 0", they are at 4 and 1, and after the swap of the ends, "0 3 2 1
	// 4", at 0 and 1.
	list.Select(0);
	list.Select(3, true);
	// Backwards, by text.
	list.SortItems([](const void* a, const void* b) {
		// The comparison gets pointers to the list's slots, as with qsort, so each argument is a
		// pointer to an item pointer and has to be followed once more.
		const auto* first = *static_cast<BStringItem* const*>(a);
		const auto* second = *static_cast<BStringItem* const*>(b);
		return std::strcmp(second->Text(), first->Text());
	});
	EXPECT_EQ(Names(list), "4 3 2 1 0");
	EXPECT_EQ(Selection(list), (std::vector<int32>{1, 4}));

	std::string walked;
	list.DoForEach(
		[](BListItem* item, void* argument) {
			auto* text = static_cast<std::string*>(argument);
			*text += static_cast<BStringItem*>(item)->Text();
			// Returning true ends the walk. The text is "432" after the third item, so items 1 and
			// 0 are not visited.
			return *text == "432";  // stops there
		},
		&walked);
	EXPECT_EQ(walked, "432");
	EXPECT_TRUE(list.SwapItems(0, 4));
	EXPECT_EQ(Names(list), "0 3 2 1 4");
	EXPECT_EQ(Selection(list), (std::vector<int32>{0, 1}));
}

TEST(ListView, KeysMoveTheSelectionAndScrollToIt)
{
	HeadlessApp app;
	ListWindow lists(B_MULTIPLE_SELECTION_LIST);
	// Keys go to the view with the focus, so without this none of the presses below would reach
	// the list.
	lists.Locked([&] { lists.list->MakeFocus(); });
	struct Case {
		char key;
		int32 modifiers;
		std::vector<int32> selected;
		float top;  // of the list's bounds: ten rows of 20 show
	};
	// Each key starts from the selection and the scrolling left by the one before. Page Down goes
	// ten rows on, from 2 to 12, and row 12 as the last of ten puts row 3 on top: 3 * 20 = 60.
	// Shift with Page Down extends to 22 with the top at 13 * 20 = 260, and End gives 20 * 20 =
	// 400. Page Up lands on 19, above the view, so that row itself becomes the top: 380.
	const Case cases[] = {
		{B_DOWN_ARROW, 0, {0}, 0},  // nothing selected: the first
		{B_DOWN_ARROW, 0, {1}, 0},
		{B_DOWN_ARROW, B_SHIFT_KEY, {1, 2}, 0},
		{B_DOWN_ARROW, B_SHIFT_KEY, {1, 2, 3}, 0},
		{B_UP_ARROW, B_SHIFT_KEY, {1, 2}, 0},
		{B_PAGE_DOWN, 0, {12}, 60},  // a page on, scrolled to show it last
		{B_PAGE_DOWN, B_SHIFT_KEY, {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}, 260},
		{B_HOME, 0, {0}, 0},
		{B_UP_ARROW, 0, {0}, 0},
		{B_END, 0, {29}, 400},
		{B_PAGE_UP, 0, {19}, 380},
		{B_HOME, B_SHIFT_KEY,
			{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, 0},
	};
	int notes = 0;
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << int(c.key) << " " << c.modifiers);
		app.Screen().Press(c.key, c.modifiers);
		ASSERT_TRUE(lists.window->Sync());
		lists.Locked([&] {
			EXPECT_EQ(Selection(*lists.list), c.selected);
			EXPECT_FLOAT_EQ(lists.list->Bounds().top, c.top);
			EXPECT_FLOAT_EQ(lists.bar->Value(), c.top);
			notes = lists.list->changes;
		});
	}
	// Each key that changed the selection sent one selection message,
	// with the indexes.
	const std::vector<BMessage> received = lists.window->Received();
	// The hook's count is the measure and not the number of cases, since Up on the first row
	// leaves the selection as it was.
	EXPECT_EQ(static_cast<int>(received.size()), notes);
	ASSERT_FALSE(received.empty());
	EXPECT_EQ(received.back().what, static_cast<uint32>(kSelected));
	EXPECT_EQ(IndexesIn(received.back()), cases[std::size(cases) - 1].selected);
}

TEST(ListView, ClicksSelectExtendAndToggleAndADoubleClickInvokes)
{
	HeadlessApp app;
	ListWindow lists(B_MULTIPLE_SELECTION_LIST);
	ASSERT_TRUE(app.Screen().WaitForText("[x] Lists", HeadlessApp::kWait));
	const WindowCells cells = WindowCells::Of(app.Screen(), "Lists");
	// Rows count from the top of the window's content, where the list starts, and one cell row is
	// one item. A double click is a single input with a count of 2, so no timing comes into it.
	auto click = [&](int row, int32 modifiers, int32 clicks) {
		BPrivate::MouseInput mouse;
		mouse.column = cells.column + 3;
		mouse.row = cells.row + row;
		mouse.modifiers = modifiers;
		mouse.clicks = clicks;
		app.Screen().Mouse(mouse);
	};
	struct Case {
		const char* what;
		int row;
		int32 modifiers;
		int32 clicks;
		std::vector<int32> selected;
		uint32 posted;
	};
	// A plain click sets the start that Shift-clicks extend from, and they leave it in place:
	// after a click on 2, Shift-click on 5 gives 2 to 5, and on 0 it gives 0 to 2. A Command-click
	// changes one row and keeps the others.
	const Case cases[] = {
		{"click", 2, 0, 1, {2}, kSelected},
		{"Shift-click", 5, B_SHIFT_KEY, 1, {2, 3, 4, 5}, kSelected},
		{"Shift-click back past the start", 0, B_SHIFT_KEY, 1, {0, 1, 2}, kSelected},
		{"Command-click adds", 7, B_COMMAND_KEY, 1, {0, 1, 2, 7}, kSelected},
		{"Command-click removes", 1, B_COMMAND_KEY, 1, {0, 2, 7}, kSelected},
		{"click", 4, 0, 1, {4}, kSelected},
		{"double click", 4, 0, 2, {4}, kInvoked},
	};
	size_t posted = 0;
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		click(c.row, c.modifiers, c.clicks);
		ASSERT_TRUE(lists.window->Sync());
		lists.Locked([&] { EXPECT_EQ(Selection(*lists.list), c.selected); });
		const std::vector<BMessage> received = lists.window->Received();
		// Each click must post exactly one message. The double click on row 4, which is selected
		// already, posts the invocation and no selection message beside it.
		ASSERT_EQ(received.size(), ++posted);
		EXPECT_EQ(received.back().what, c.posted);
		EXPECT_EQ(IndexesIn(received.back()), c.selected);
	}
	// Enter invokes the selected item as a double click does, so this is the second kInvoked to
	// arrive.
	app.Screen().Press(B_ENTER);
	ASSERT_TRUE(lists.window->WaitForCount(kInvoked, 2));
	lists.Locked([&] { lists.list->RemoveItems(3, 27); });  // rows 3 on are empty now
	// Row 5 is now below the three items left, and a click there must select nothing.
	click(5, 0, 1);
	ASSERT_TRUE(lists.window->Sync());
	lists.Locked([&] { EXPECT_EQ(Selection(*lists.list), std::vector<int32>{}); });
}

// A list whose items are dragged to another place: the drag starts in
// InitiateDrag and the list takes the drop itself.
class ReorderingList : public BListView {
public:
	using BListView::BListView;

	// What InitiateDrag was told, kept for the test to read under the window's lock.
	struct Start {
		BPoint point;
		int32 index;
		bool wasSelected;
	};
	std::vector<Start> starts;

protected:
	bool InitiateDrag(BPoint point, int32 index, bool wasSelected) override
	{
		starts.push_back({point, index, wasSelected});
		BMessage message(kDraggedItem);
		// The message carries the index the item had when the drag began. It is used again at the
		// drop, so it holds only while nothing else reorders the list in between.
		message.AddInt32("from", index);
		DragMessage(&message, ItemFrame(index));
		return true;
	}

	void MessageReceived(BMessage* message) override
	{
		// Other messages, and this one when it was not dropped, go on to BListView, which has its
		// own to handle.
		if (message->what != kDraggedItem || !message->WasDropped()) {
			BListView::MessageReceived(message);
			return;
		}
		// The drop point is in screen coordinates and IndexOf wants the view's own. Below the last
		// item IndexOf gives -1, and the item then goes to the end.
		const int32 to = IndexOf(ConvertFromScreen(message->DropPoint()));
		MoveItem(message->FindInt32("from"), to < 0 ? CountItems() - 1 : to);
	}

private:
	enum { kDraggedItem = 'lvDr' };
};

TEST(ListView, APressOnAnItemThatMovesStartsADragThatADropEnds)
{
	Items items(6);  // outlives the window, which the application ends
	HeadlessApp app;
	auto* window = new ControlTestWindow(BRect(0, 0, 300, 240), "Lists");
	auto* list = new ReorderingList(BRect(0, 0, 99, 199), "list");
	items.AddTo(list);
	window->AddChild(list);
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("[x] Lists", HeadlessApp::kWait));
	const WindowCells cells = WindowCells::Of(app.Screen(), "Lists");
	BPrivate::HeadlessDisplay& screen = app.Screen();
	const int column = cells.column + 3;
	auto starts = [&] {
		size_t count = 0;
		HeadlessApp::Locked(window, [&] { count = list->starts.size(); });
		return count;
	};

	// A click, and a press that moves within its cell, drag nothing.
	Point(screen, PointerAction::kDown, column, cells.row + 1);
	Point(screen, PointerAction::kUp, column, cells.row + 1);
	Point(screen, PointerAction::kDown, column, cells.row + 2);
	Point(screen, PointerAction::kDrag, column, cells.row + 2);
	Point(screen, PointerAction::kUp, column, cells.row + 2);
	ASSERT_TRUE(window->Sync());
	EXPECT_EQ(starts(), 0u);

	// Item 3 (not selected) pressed and moved down to item 5's row: one
	// start, and the drop moves it there.
	Point(screen, PointerAction::kDown, column, cells.row + 3);
	Point(screen, PointerAction::kDrag, column, cells.row + 4);
	// A second move in the same press must not start another drag: the count below stays at one.
	Point(screen, PointerAction::kDrag, column, cells.row + 5);
	Point(screen, PointerAction::kUp, column, cells.row + 5);
	ASSERT_TRUE(window->Sync());
	// The drop reaches the list as a message of its own, through MessageReceived, so there is one
	// Sync for the mouse and another for that message.
	ASSERT_TRUE(window->Sync());
	HeadlessApp::Locked(window, [&] {
		ASSERT_EQ(list->starts.size(), 1u);
		EXPECT_EQ(list->starts[0].index, 3);
		EXPECT_TRUE(list->ItemFrame(3).Contains(list->starts[0].point));
		EXPECT_FALSE(list->starts[0].wasSelected);
		// The target is the place the item ends at: without 3 the list is "0 1 2 4 5", and index 5
		// is its end. The second drag takes it from 5 to 0.
		EXPECT_EQ(Names(*list), "0 1 2 4 5 3");
	});

	// The item pressed again, selected now, is dropped on the first.
	Point(screen, PointerAction::kDown, column, cells.row + 5);
	Point(screen, PointerAction::kDrag, column, cells.row + 0);
	Point(screen, PointerAction::kUp, column, cells.row + 0);
	ASSERT_TRUE(window->Sync());
	ASSERT_TRUE(window->Sync());
	HeadlessApp::Locked(window, [&] {
		ASSERT_EQ(list->starts.size(), 2u);
		EXPECT_EQ(list->starts[1].index, 5);
		EXPECT_TRUE(list->starts[1].wasSelected);
		EXPECT_EQ(Names(*list), "3 0 1 2 4 5");
	});
}

TEST(ListView, DrawsOnlyTheItemsInViewAndShowsTheSelection)
{
	HeadlessApp app;
	ListWindow lists(B_SINGLE_SELECTION_LIST);
	ASSERT_TRUE(app.Screen().WaitForText(" 9 ", HeadlessApp::kWait)) << app.Screen().Text();
	lists.Locked([&] {
		// The first drawing is over once " 9 " shows. The counts are cleared and the list scrolled
		// under one lock, so no drawing of the old rows comes between.
		for (auto& item : lists.items.items)
			item->draws = 0;
		lists.list->Select(14);
		lists.list->ScrollToSelection();
	});
	ASSERT_TRUE(app.Screen().WaitForText(" 14 ", HeadlessApp::kWait)) << app.Screen().Text();
	ASSERT_TRUE(lists.window->Sync());
	const WindowCells cells = WindowCells::Of(app.Screen(), "Lists");
	// Items 5 to 14 show, the selected one last: underlined while the list
	// does not have the focus, reversed while it has.
	EXPECT_EQ(cells.Text(app.Screen(), 0, 0, 3), " 5 ");
	EXPECT_EQ(cells.Text(app.Screen(), 0, 9, 4), " 14 ");
	int column = 0;
	int row = 0;
	ASSERT_TRUE(app.Screen().Find(" 14 ", &column, &row));
	// Find gives the column of the space before the number, so one further is the first digit of
	// 14.
	auto attributes
		= [&] { return app.Screen().Frame().screen.At(column + 1, row).style.attributes; };
	EXPECT_NE(attributes() & BPrivate::kUnderline, 0);
	lists.Locked([&] { lists.list->MakeFocus(); });
	EXPECT_TRUE(app.Screen().WaitFor(
		[&](const BPrivate::ScreenFrame&) { return (attributes() & BPrivate::kReverse) != 0; },
		HeadlessApp::kWait));
	lists.Locked([&] {
		// The rows in view, 5 to 14, may be drawn any number of times; the others must stay at 0
		// through both the scrolling and the change of focus.
		for (int i = 0; i < 30; i++) {
			if (i < 5 || i > 14) {
				EXPECT_EQ(lists.items.items[i]->draws, 0) << i;
			}
		}
	});
}
