// Menus as a model: items added, removed and found, marks, radio mode and
// the label a menu gives the item that opens it. No window is needed.
#include <Handler.h>
#include <Looper.h>
#include <Menu.h>
#include <MenuItem.h>
#include <Message.h>
#include <PopUpMenu.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

enum { kOne = 'one ', kTwo = 'two ', kThree = 'thre', kDeep = 'deep' };

// The labels in menu order, one level deep: a submenu shows up by its item's label and a separator
// as an empty string.
std::vector<std::string> Labels(const BMenu& menu)
{
	std::vector<std::string> labels;
	for (int32 i = 0; i < menu.CountItems(); i++)
		labels.push_back(menu.ItemAt(i)->Label());
	return labels;
}

// "One", "Two", a separator, "More" (with "Deep" in it), "Three".
std::unique_ptr<BMenu> SampleMenu(BMenu** more = nullptr)
{
	// The places are One 0, Two 1, the separator 2, More 3 and Three 4, which the tests below
	// index by. The caller owns the whole tree through the returned pointer; more only borrows the
	// submenu.
	auto menu = std::make_unique<BMenu>("Sample");
	menu->AddItem(new BMenuItem("One", new BMessage(kOne)));
	menu->AddItem(new BMenuItem("Two", new BMessage(kTwo)));
	menu->AddSeparatorItem();
	BMenu* submenu = new BMenu("More");
	submenu->AddItem(new BMenuItem("Deep", new BMessage(kDeep)));
	// Adding a menu makes the item that opens it; that item is what Superitem returns later.
	menu->AddItem(submenu);
	menu->AddItem(new BMenuItem("Three", new BMessage(kThree)));
	if (more != nullptr)
		*more = submenu;
	return menu;
}

}  // namespace

TEST(Menu, ItemsGoWhereTheyAreAddedAndAreFoundByLabelCommandAndPlace)
{
	BMenu* more = nullptr;
	std::unique_ptr<BMenu> menu = SampleMenu(&more);
	EXPECT_EQ(Labels(*menu), (std::vector<std::string>{"One", "Two", "", "More", "Three"}));

	BMenuItem* first = new BMenuItem("Zero", nullptr);
	EXPECT_TRUE(menu->AddItem(first, 0));
	BMenuItem* last = new BMenuItem("Four", nullptr);
	// Six items are there by now, so an index equal to the count is allowed and appends at 6.
	EXPECT_TRUE(menu->AddItem(last, menu->CountItems()));
	EXPECT_EQ(Labels(*menu),
		(std::vector<std::string>{"Zero", "One", "Two", "", "More", "Three", "Four"}));
	EXPECT_EQ(menu->IndexOf(first), 0);
	EXPECT_EQ(menu->IndexOf(last), 6);
	EXPECT_EQ(first->Menu(), menu.get());

	// Refused: past the end, nothing, an item already in a menu.
	BMenuItem* stray = new BMenuItem("Stray", nullptr);
	// A refused item still belongs to the caller, which is why stray is deleted by hand below.
	EXPECT_FALSE(menu->AddItem(stray, 99));
	EXPECT_FALSE(menu->AddItem(stray, -1));
	// The cast picks the overload for items; a bare nullptr would fit the one for menus as well.
	EXPECT_FALSE(menu->AddItem(static_cast<BMenuItem*>(nullptr)));
	EXPECT_FALSE(menu->AddItem(first));
	EXPECT_EQ(menu->CountItems(), 7);
	delete stray;

	// Found in submenus too, depth first.
	EXPECT_EQ(menu->FindItem("Two"), menu->ItemAt(2));
	// Deep sits one level down, in the submenu at place 4. Adding Zero at the front moved the
	// sample's items up by one, so Three is now at 5.
	EXPECT_EQ(menu->FindItem("Deep"), more->ItemAt(0));
	EXPECT_EQ(menu->FindItem(kDeep), more->ItemAt(0));
	EXPECT_EQ(menu->FindItem(kThree), menu->ItemAt(5));
	EXPECT_EQ(menu->FindItem("Nothing"), nullptr);
	EXPECT_EQ(menu->FindItem('none'), nullptr);
	EXPECT_EQ(menu->IndexOf(more), 4);
	EXPECT_EQ(menu->SubmenuAt(4), more);
	EXPECT_EQ(menu->SubmenuAt(1), nullptr);
	// With seven items the valid places are 0 to 6, so these are the nearest misses on either
	// side.
	EXPECT_EQ(menu->ItemAt(7), nullptr);
	EXPECT_EQ(menu->ItemAt(-1), nullptr);

	// The submenu knows where it hangs, and its item takes its name.
	ASSERT_NE(more->Superitem(), nullptr);
	EXPECT_STREQ(more->Superitem()->Label(), "More");
	EXPECT_EQ(more->Superitem()->Submenu(), more);
	EXPECT_EQ(more->Supermenu(), menu.get());
	EXPECT_EQ(menu->Supermenu(), nullptr);
}

TEST(Menu, RemovedItemsBecomeTheCallersAndARemovedSubmenuOutlivesItsItem)
{
	BMenu* more = nullptr;
	std::unique_ptr<BMenu> menu = SampleMenu(&more);

	// Removing by index hands the item over, and the unique_ptr deletes it.
	std::unique_ptr<BMenuItem> two(menu->RemoveItem(1));
	ASSERT_NE(two, nullptr);
	EXPECT_STREQ(two->Label(), "Two");
	EXPECT_EQ(two->Menu(), nullptr);
	EXPECT_EQ(menu->RemoveItem(99), nullptr);

	BMenuItem* one = menu->ItemAt(0);
	EXPECT_TRUE(menu->RemoveItem(one));
	// The item is in no menu now, so a second removal reports false. Until it is added again
	// below, nothing owns it.
	EXPECT_FALSE(menu->RemoveItem(one));
	// Back in a menu, it is that menu's again.
	EXPECT_TRUE(menu->AddItem(one, 0));
	EXPECT_EQ(Labels(*menu), (std::vector<std::string>{"One", "", "More", "Three"}));

	std::unique_ptr<BMenu> kept;
	EXPECT_TRUE(menu->RemoveItem(more));
	// Taken over only after the removal: while attached, the submenu would be deleted by its
	// parent as well.
	kept.reset(more);
	EXPECT_EQ(more->Superitem(), nullptr);
	EXPECT_EQ(more->Supermenu(), nullptr);
	EXPECT_EQ(more->CountItems(), 1);
	EXPECT_EQ(Labels(*menu), (std::vector<std::string>{"One", "", "Three"}));

	// Removed and deleted, or only removed.
	BMenuItem* three = menu->ItemAt(2);
	// Three items are left, so a range of five from place 1 runs past the end. The call is refused
	// whole, and the next two rely on nothing having been removed.
	EXPECT_FALSE(menu->RemoveItems(1, 5));
	// This deletes the separator, and Three moves from place 2 to 1. The next call removes it
	// without deleting it, so the pointer fetched above stays good and the test must delete it.
	EXPECT_TRUE(menu->RemoveItems(1, 1, true));
	EXPECT_TRUE(menu->RemoveItems(1, 1));
	EXPECT_EQ(three->Menu(), nullptr);
	delete three;
	EXPECT_EQ(Labels(*menu), (std::vector<std::string>{"One"}));

	// An item deleted while in a menu leaves it.
	delete menu->ItemAt(0);
	// The item took itself out of the list, so the menu does not delete it a second time.
	EXPECT_EQ(menu->CountItems(), 0);
}

TEST(Menu, RadioModeKeepsOneMarkAndTheLabelFollowsTheMarkedItem)
{
	struct Case {
		const char* what;
		bool radio;
		bool labelFromMarked;
		std::vector<int32> marks;  // items marked in turn
		std::vector<bool> marked;  // at the end
		const char* label;         // of the item that opens the menu
	};
	const Case cases[] = {
		{"no radio mode: marks add up", false, false, {0, 2}, {true, false, true}, "Choice"},
		{"radio mode: the last mark stays", true, false, {0, 2}, {false, false, true}, "Choice"},
		{"label from marked", true, true, {0, 1}, {false, true, false}, "Two"},
		{"label from marked, nothing marked", true, true, {}, {false, false, false}, "Choice"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		BMenu outer("Outer");
		BMenu* menu = new BMenu("Choice");
		for (const char* label : {"One", "Two", "Three"})
			menu->AddItem(new BMenuItem(label, nullptr));
		menu->SetRadioMode(c.radio);
		menu->SetLabelFromMarked(c.labelFromMarked);
		// Attached before any mark is set, so the opening item starts as "Choice" and has to
		// follow the marks made afterwards. The outer menu owns this one from here on.
		outer.AddItem(menu);
		for (int32 index : c.marks)
			menu->ItemAt(index)->SetMarked(true);
		for (int32 i = 0; i < 3; i++)
			EXPECT_EQ(menu->ItemAt(i)->IsMarked(), c.marked[i]) << i;
		EXPECT_STREQ(menu->Superitem()->Label(), c.label);
		// The lowest marked index, or -1 for none. Marks 0 and 2 give 0 without radio mode, where
		// both stay, and 2 with it, where only the last does. Taking the front relies on each case
		// listing its marks in rising order.
		const int32 first = c.marks.empty() ? -1 : (c.radio ? c.marks.back() : c.marks.front());
		EXPECT_EQ(menu->FindMarkedIndex(), first);
		// For -1 ItemAt gives null, which is also what FindMarked returns when nothing is marked.
		EXPECT_EQ(menu->FindMarked(), menu->ItemAt(first));
		EXPECT_EQ(menu->IsRadioMode(), c.radio);
		EXPECT_EQ(menu->IsLabelFromMarked(), c.labelFromMarked);
	}
}

TEST(Menu, APopUpMenuTakesItsLabelFromTheMarkedItemByDefault)
{
	BMenu outer("Outer");
	BPopUpMenu* popUp = new BPopUpMenu("Size");
	EXPECT_TRUE(popUp->IsRadioMode());
	EXPECT_TRUE(popUp->IsLabelFromMarked());
	popUp->AddItem(new BMenuItem("Small", nullptr));
	BMenuItem* large = new BMenuItem("Large", nullptr);
	// Marked before it is in any menu; the pop-up must pick the mark up when the item is added and
	// again when it is attached itself.
	large->SetMarked(true);
	popUp->AddItem(large);
	// A marked item already there names the item made for the menu.
	outer.AddItem(popUp);
	EXPECT_STREQ(popUp->Superitem()->Label(), "Large");
	popUp->ItemAt(0)->SetMarked(true);
	EXPECT_FALSE(large->IsMarked());
	EXPECT_STREQ(popUp->Superitem()->Label(), "Small");

	// The second and third arguments turn off radio mode and the label from the marked item.
	BPopUpMenu plain("Plain", false, false);
	EXPECT_FALSE(plain.IsRadioMode());
	EXPECT_FALSE(plain.IsLabelFromMarked());
}

TEST(Menu, ADisabledMenuDisablesItsItemsAndTheirSubmenus)
{
	BMenu* more = nullptr;
	std::unique_ptr<BMenu> menu = SampleMenu(&more);
	BMenuItem* deep = more->ItemAt(0);
	EXPECT_TRUE(deep->IsEnabled());

	// Deep itself is never disabled in this test. Its state follows from the items and menus above
	// it, so enabling those is enough to bring it back.
	more->Superitem()->SetEnabled(false);
	EXPECT_FALSE(more->IsEnabled());
	EXPECT_FALSE(deep->IsEnabled());
	EXPECT_TRUE(menu->ItemAt(0)->IsEnabled());

	// Enabled again first, so that what disables Deep next can only be the outermost menu.
	more->Superitem()->SetEnabled(true);
	menu->SetEnabled(false);
	EXPECT_FALSE(menu->ItemAt(0)->IsEnabled());
	EXPECT_FALSE(deep->IsEnabled());
	menu->SetEnabled(true);
	EXPECT_TRUE(deep->IsEnabled());

	// A separator stays disabled.
	BMenuItem* separator = menu->ItemAt(2);
	separator->SetEnabled(true);
	EXPECT_FALSE(separator->IsEnabled());
}

TEST(Menu, ShortcutsAlwaysHaveTheCommandKeyAndTargetsAreSetForEveryItem)
{
	BMenuItem item("Save", nullptr, 'S');
	uint32 modifiers = 0;
	EXPECT_EQ(item.Shortcut(&modifiers), 'S');
	EXPECT_EQ(modifiers, uint32(B_COMMAND_KEY));
	// The command key is added though not asked for, and caps lock is dropped, so only shift and
	// command come back.
	item.SetShortcut('s', B_SHIFT_KEY | B_CAPS_LOCK);
	EXPECT_EQ(item.Shortcut(&modifiers), 's');
	EXPECT_EQ(modifiers, uint32(B_COMMAND_KEY | B_SHIFT_KEY));
	// Without a character there is no shortcut, and the modifiers are cleared too, even the shift
	// passed here.
	item.SetShortcut(0, B_SHIFT_KEY);
	EXPECT_EQ(item.Shortcut(&modifiers), 0);
	EXPECT_EQ(modifiers, 0u);

	BMenu* more = nullptr;
	std::unique_ptr<BMenu> menu = SampleMenu(&more);
	// On the heap because Quit deletes the looper.
	BLooper* looper = new BLooper("targets");
	BHandler handler("target");
	looper->AddHandler(&handler);
	EXPECT_EQ(menu->SetTargetForItems(&handler), B_OK);
	// The loop takes in the separator and the item that opens the submenu, which get the target
	// like the others.
	for (int32 i = 0; i < menu->CountItems(); i++) {
		BLooper* itsLooper = nullptr;
		EXPECT_EQ(menu->ItemAt(i)->Target(&itsLooper), &handler) << i;
		EXPECT_EQ(itsLooper, looper) << i;
	}
	// The submenu's items are left as they are.
	EXPECT_EQ(more->ItemAt(0)->Target(), nullptr);
	// The handler lives on the stack and has to leave before Quit, since a looper deletes the
	// handlers it still has.
	looper->RemoveHandler(&handler);
	looper->Quit();
}
