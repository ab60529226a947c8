/*
 * Drives an outline list with one small tree and compares two flat string renderings of it: the
 * full outline with levels, and only the rows that are shown. The first two tests call the list
 * directly with no window, while the last one puts it in a window on the headless screen and works
 * it by keys and clicks. The steps of a case table share one list, so each expects the state left
 * by the step before. The items are members of a local struct, so the list only points at them.
 */
#include <OutlineListView.h>

#include "ControlTestWindow.h"
#include "HeadlessApp.h"
#include "WindowCells.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Fruit
//   Apple
//   Pear
//     Nashi
// Vegetables (collapsed)
//   Leek
struct Outline {
	BStringItem fruit{"Fruit"};
	BStringItem apple{"Apple"};
	BStringItem pear{"Pear"};
	BStringItem nashi{"Nashi"};
	// Level 0 and not expanded, so Leek starts out in the full list but not among the shown rows.
	BStringItem vegetables{"Vegetables", 0, false};
	BStringItem leek{"Leek"};

	// The two top-level items go in first because AddUnder needs its superitem in the list
	// already; for the same reason Pear is added before Nashi. Apple is added before Pear and the
	// tests expect them in that order, so a new subitem goes after its siblings.
	void AddTo(BOutlineListView* list)
	{
		list->AddItem(&fruit);
		list->AddItem(&vegetables);
		list->AddUnder(&leek, &vegetables);
		list->AddUnder(&apple, &fruit);
		list->AddUnder(&pear, &fruit);
		list->AddUnder(&nashi, &pear);
	}
};

std::string Shown(const BListView& list)
{
	std::string names;
	for (int32 i = 0; i < list.CountItems(); i++)
		names
			+= (i > 0 ? " " : "") + std::string(static_cast<BStringItem*>(list.ItemAt(i))->Text());
	return names;
}

// Puts the level before each name, so Nashi under Pear under Fruit reads "2Nashi" and a wrong
// depth shows up in the comparison.
std::string Full(const BOutlineListView& list)
{
	std::string names;
	for (int32 i = 0; i < list.FullListCountItems(); i++) {
		auto* item = static_cast<BStringItem*>(list.FullListItemAt(i));
		names += (i > 0 ? " " : "") + std::to_string(item->OutlineLevel()) + item->Text();
	}
	return names;
}

}  // namespace

TEST(OutlineListView, KeepsTheOutlineAndShowsWhatIsExpanded)
{
	BOutlineListView list(BRect(0, 0, 99, 99), "outline");
	Outline outline;
	outline.AddTo(&list);
	EXPECT_EQ(Full(list), "0Fruit 1Apple 1Pear 2Nashi 0Vegetables 1Leek");
	EXPECT_EQ(Shown(list), "Fruit Apple Pear Nashi Vegetables");
	EXPECT_EQ(list.FullListCountItems(), 6);
	EXPECT_EQ(list.CountItems(), 5);

	EXPECT_EQ(list.Superitem(&outline.nashi), &outline.pear);
	EXPECT_EQ(list.Superitem(&outline.apple), &outline.fruit);
	EXPECT_EQ(list.Superitem(&outline.vegetables), nullptr);
	// One query about a superitem, where nullptr stands for the top level. The field second is the
	// item expected at index 1, or nullptr when there are fewer than two.
	struct Under {
		BListItem* superitem;
		bool oneLevelOnly;
		int32 count;
		BListItem* second;
	};
	// Under Fruit there are 3 items at all depths (Apple, Pear, Nashi) but 2 one level down. The
	// count of 6 for the top level includes Leek, so these calls look at the full list and not at
	// what is shown.
	const Under unders[] = {
		{&outline.fruit, false, 3, &outline.pear},
		{&outline.fruit, true, 2, &outline.pear},
		{&outline.pear, false, 1, nullptr},
		{nullptr, true, 2, &outline.vegetables},
		{nullptr, false, 6, &outline.apple},
		{&outline.leek, false, 0, nullptr},
	};
	for (const Under& u : unders) {
		SCOPED_TRACE(testing::Message() << u.count << u.oneLevelOnly);
		EXPECT_EQ(list.CountItemsUnder(u.superitem, u.oneLevelOnly), u.count);
		EXPECT_EQ(list.ItemUnderAt(u.superitem, u.oneLevelOnly, 1), u.second);
	}
	// EachItemUnder stops at the first item the function returns.
	std::string walked;
	// Apple makes the string "Apple" and the walk goes on; Pear makes it "ApplePear" and is
	// returned, so Nashi is not visited.
	BListItem* found = list.EachItemUnder(
		&outline.fruit, false,
		[](BListItem* item, void* argument) -> BListItem* {
			auto* text = static_cast<std::string*>(argument);
			*text += static_cast<BStringItem*>(item)->Text();
			return *text == "ApplePear" ? item : nullptr;
		},
		&walked);
	EXPECT_EQ(found, &outline.pear);
	EXPECT_EQ(walked, "ApplePear");
}

TEST(OutlineListView, ExpandsCollapsesAndRemovesWithTheSubitems)
{
	BOutlineListView list(BRect(0, 0, 99, 99), "outline", B_MULTIPLE_SELECTION_LIST);
	Outline outline;
	outline.AddTo(&list);
	BStringItem kiwi("Kiwi");
	struct Case {
		const char* what;
		std::function<void()> act;
		const char* shown;
		int32 selected;  // full list index of the first selected, or -1
	};
	// The order matters. Kiwi is added while Fruit is collapsed, so it changes only the full list
	// until Fruit is expanded again. Nashi comes back with it because collapsing Fruit left Pear
	// expanded.
	const Case cases[] = {
		{"expand", [&] { list.Expand(&outline.vegetables); },
			"Fruit Apple Pear Nashi Vegetables Leek", -1},
		{"select under Pear", [&] { list.Select(3); }, "Fruit Apple Pear Nashi Vegetables Leek", 3},
		{"collapse Fruit: what it hides is deselected", [&] { list.Collapse(&outline.fruit); },
			"Fruit Vegetables Leek", -1},
		{"add under a collapsed item", [&] { list.AddUnder(&kiwi, &outline.fruit); },
			"Fruit Vegetables Leek", -1},
		{"expand again: Pear kept its own state", [&] { list.Expand(&outline.fruit); },
			"Fruit Apple Pear Nashi Kiwi Vegetables Leek", -1},
		{"collapse Pear", [&] { list.Collapse(&outline.pear); },
			"Fruit Apple Pear Kiwi Vegetables Leek", -1},
		{"remove Fruit and all under it", [&] { list.RemoveItem(&outline.fruit); },
			"Vegetables Leek", -1},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		c.act();
		EXPECT_EQ(Shown(list), c.shown);
		EXPECT_EQ(list.FullListCurrentSelection(), c.selected);
	}
	EXPECT_EQ(Full(list), "0Vegetables 1Leek");
	// With Fruit gone, index 0 is Vegetables, which the first step expanded.
	EXPECT_TRUE(list.IsExpanded(0));
	list.MakeEmpty();
	EXPECT_TRUE(list.FullListIsEmpty());
	EXPECT_TRUE(list.IsEmpty());
}

TEST(OutlineListView, RightAndLeftAndTheLatchExpandAndCollapse)
{
	Outline outline;  // outlives the window, which quits with the application
	HeadlessApp app;
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 200, 200), "Outline");
	BOutlineListView* list = new BOutlineListView(BRect(0, 0, 99, 139), "outline");
	outline.AddTo(list);
	window->AddChild(list);
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("\u25b8  Vegetables", HeadlessApp::kWait))
		<< app.Screen().Text();
	const WindowCells cells = WindowCells::Of(app.Screen(), "Outline");
	// Eight cells hold the latch, two spaces and the five letters of Fruit. Each level indents by
	// two more cells, and Nashi, having no latch, leaves its cell blank.
	EXPECT_EQ(cells.Text(app.Screen(), 0, 0, 8), "\u25be  Fruit");
	EXPECT_EQ(cells.Text(app.Screen(), 0, 2, 8), "  \u25be  Pea");
	EXPECT_EQ(cells.Text(app.Screen(), 0, 3, 10), "       Nas");

	// Once shown, the list belongs to the window's thread, so the test touches it only with the
	// window locked.
	HeadlessApp::Locked(window, [&] {
		list->MakeFocus();
		list->Select(list->IndexOf(&outline.nashi));
	});
	auto shown = [&] {
		std::string names;
		HeadlessApp::Locked(window, [&] { names = Shown(*list); });
		return names;
	};
	auto selected = [&] {
		std::string name;
		HeadlessApp::Locked(window, [&] {
			// With nothing selected there is no item at the index, and the name stays empty.
			if (auto* item = static_cast<BStringItem*>(list->ItemAt(list->CurrentSelection())))
				name = item->Text();
		});
		return name;
	};
	struct Case {
		std::function<void()> act;
		const char* shown;
		const char* selected;
	};
	// Left on Nashi, which has nothing to collapse, selects Pear; a second Left collapses Pear.
	// Vegetables is clicked at row 4 because Fruit, Apple, Pear and Nashi take rows 0 to 3. The
	// last click hides the selected Pear, which leaves no selection.
	const Case cases[] = {
		{[&] { app.Screen().Press(B_LEFT_ARROW); }, "Fruit Apple Pear Nashi Vegetables",
			"Pear"},  // to the item above
		{[&] { app.Screen().Press(B_LEFT_ARROW); }, "Fruit Apple Pear Vegetables", "Pear"},
		{[&] { app.Screen().Press(B_RIGHT_ARROW); }, "Fruit Apple Pear Nashi Vegetables", "Pear"},
		{[&] { app.Screen().Press(B_RIGHT_ARROW); }, "Fruit Apple Pear Nashi Vegetables",
			"Pear"},  // expanded already
		{[&] { app.Screen().Click(cells.column, cells.row + 4); },
			"Fruit Apple Pear Nashi Vegetables Leek", "Pear"},  // Vegetables' latch
		{[&] { app.Screen().Click(cells.column, cells.row); }, "Fruit Vegetables Leek", ""},
	};
	for (const Case& c : cases) {
		c.act();
		ASSERT_TRUE(window->Sync());
		EXPECT_EQ(shown(), c.shown);
		EXPECT_EQ(selected(), c.selected);
	}
	ASSERT_TRUE(app.Screen().WaitForText("\u25b8  Fruit", HeadlessApp::kWait))
		<< app.Screen().Text();
}
