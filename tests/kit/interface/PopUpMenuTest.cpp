// Pop-up menus opened by Go, from another thread and from the window's own,
// and the menu field that shows its menu's choice.
#include <MenuBar.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <PopUpMenu.h>

#include "CellGrid.h"
#include "ControlTestWindow.h"
#include "HeadlessApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <string>

namespace {

// The first three are the commands of the menu items; kChosen is what PopUpView posts after Go has
// returned.
enum { kSmall = 'pSml', kMedium = 'pMed', kLarge = 'pLrg', kChosen = 'pCho' };

// Small, Medium (marked), Large.
BPopUpMenu* SizeMenu()
{
	// Without further arguments the menu is in radio mode and takes its label from the marked
	// item.
	BPopUpMenu* menu = new BPopUpMenu("Size");
	menu->AddItem(new BMenuItem("Small", new BMessage(kSmall)));
	BMenuItem* medium = new BMenuItem("Medium", new BMessage(kMedium));
	medium->SetMarked(true);
	menu->AddItem(medium);
	menu->AddItem(new BMenuItem("Large", new BMessage(kLarge)));
	return menu;
}

// The "?" tells a message without a label from one whose label is empty, which means that nothing
// was chosen.
std::string LabelOf(const BMessage& message)
{
	const char* label = nullptr;
	return message.FindString("label", &label) == B_OK ? label : "?";
}

// Gives the attribute bits of the first cell of the text, or 0xff when the text is not on the
// screen. Callers wait for the text to appear first.
uint8 AttributesAt(BPrivate::HeadlessDisplay& screen, std::string_view text)
{
	int column = 0;
	int row = 0;
	if (!screen.Find(text, &column, &row))
		return 0xff;
	return screen.Frame().screen.At(column, row).style.attributes;
}

// A view that opens a pop-up menu when clicked, on the window's thread, and
// posts the label of what Go returned ("" for nothing).
class PopUpView : public BView {
public:
	PopUpView(BRect frame)
		: BView(frame, "popup", B_FOLLOW_NONE, B_WILL_DRAW)
	{
	}
	// The view owns its menu and opens the same one on every click, so Go must leave it whole.
	~PopUpView() override { delete fMenu; }

	void MouseDown(BPoint where) override
	{
		// Go takes a point on the screen, while MouseDown gets one in the view's own coordinates.
		ConvertToScreen(&where);
		// Blocks until the menu closes. The second argument asks for the chosen item's own message
		// to be delivered as well, and that happens before the message below is posted.
		BMenuItem* chosen = fMenu->Go(where, true);
		BMessage message(kChosen);
		message.AddString("label", chosen != nullptr ? chosen->Label() : "");
		Window()->PostMessage(&message);
	}

private:
	BPopUpMenu* fMenu = SizeMenu();
};

}  // namespace

TEST(PopUpMenu, GoFromAnotherThreadReturnsTheChoiceAndDeliversItOnlyWhenAsked)
{
	struct Case {
		const char* what;
		bool delivers;
		std::vector<char> keys;
		const char* chosen;  // nullptr: nothing
	};
	// Medium, at index 1, is highlighted when the menu opens, so Enter alone takes it, Down leads
	// to Large and Up to Small. The Escape case asks for delivery too, to show that nothing is
	// sent without a choice.
	const Case cases[] = {
		{"the marked item is highlighted first", false, {B_ENTER}, "Medium"},
		{"Down and Enter", false, {B_DOWN_ARROW, B_ENTER}, "Large"},
		{"delivered", true, {B_UP_ARROW, B_ENTER}, "Small"},
		{"Escape chooses nothing", true, {B_DOWN_ARROW, B_ESCAPE}, nullptr},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// A new application and window for each case, so the list of received messages starts
		// empty.
		HeadlessApp app;
		ControlTestWindow* window = new ControlTestWindow();
		window->Show();
		ASSERT_TRUE(app.Screen().WaitForText("Controls", HeadlessApp::kWait));
		BPopUpMenu* menu = SizeMenu();
		// Go blocks its caller until a choice is made, so it runs on a thread of its own while
		// this one presses the keys.
		std::future<BMenuItem*> chosen
			= std::async(std::launch::async, [&] { return menu->Go(BPoint(50, 40), c.delivers); });
		// Keys pressed before the menu is open would go to the window instead.
		ASSERT_TRUE(app.Screen().WaitForText("Large", HeadlessApp::kWait));
		for (char key : c.keys)
			app.Screen().Press(key);
		ASSERT_EQ(chosen.wait_for(HeadlessApp::kWait), std::future_status::ready);
		BMenuItem* item = chosen.get();
		ASSERT_TRUE(window->Sync());
		if (c.chosen == nullptr) {
			EXPECT_EQ(item, nullptr);
			EXPECT_TRUE(window->Received().empty());
		} else {
			ASSERT_NE(item, nullptr);
			EXPECT_STREQ(item->Label(), c.chosen);
			// Radio mode: what was chosen is marked, delivered or not.
			EXPECT_TRUE(item->IsMarked());
			// The item is returned in both cases; only the message depends on the delivery
			// argument.
			EXPECT_EQ(window->Received().size(), c.delivers ? 1u : 0u);
			if (c.delivers) {
				EXPECT_EQ(window->Received()[0].what, item->Command());
			}
		}
		EXPECT_TRUE(app.Screen().WaitForNoText("Large", HeadlessApp::kWait));
		// The returned item belongs to the menu, so the menu is deleted only after the last look
		// at the item.
		delete menu;
	}
}

TEST(PopUpMenu, GoOnTheWindowsThreadKeepsTheWindowRunningUntilTheChoice)
{
	HeadlessApp app;
	ControlTestWindow* window = new ControlTestWindow();
	window->AddChild(new PopUpView(BRect(0, 0, 299, 199)));
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("Controls", HeadlessApp::kWait));
	int column = 0;
	int row = 0;
	ASSERT_TRUE(app.Screen().Find("Controls", &column, &row));
	// Three rows below the title lies inside the view, which fills the window's upper left part.
	app.Screen().Click(column, row + 3);
	// The window draws the menu and takes keys for it while inside Go.
	ASSERT_TRUE(app.Screen().WaitForText("Medium", HeadlessApp::kWait));
	app.Screen().Press(B_DOWN_ARROW);
	app.Screen().Press(B_ENTER);
	// The view posts kChosen last, so once it has arrived the item's message must be there too.
	ASSERT_TRUE(window->WaitForCount(kChosen, 1));
	ASSERT_TRUE(window->Sync());
	std::vector<BMessage> received = window->Received();
	ASSERT_EQ(received.size(), 2u);
	// The item's own message first (delivered), then what Go returned.
	EXPECT_EQ(received[0].what, uint32(kLarge));
	EXPECT_EQ(received[1].what, uint32(kChosen));
	EXPECT_EQ(LabelOf(received[1]), "Large");
	EXPECT_TRUE(app.Screen().WaitForNoText("Medium", HeadlessApp::kWait));

	// A click outside the menu closes it with nothing chosen.
	app.Screen().Click(column, row + 3);
	ASSERT_TRUE(app.Screen().WaitForText("Medium", HeadlessApp::kWait));
	app.Screen().Click(column + 50, row + 9);
	// The count covers the whole test: the first choice made it 1, and this empty one makes it 2.
	ASSERT_TRUE(window->WaitForCount(kChosen, 2));
	EXPECT_EQ(LabelOf(window->Received().back()), "");
}

TEST(PopUpMenu, GoAsynchronouslyReturnsAtOnceAndCanDeleteTheMenu)
{
	HeadlessApp app;
	ControlTestWindow* window = new ControlTestWindow();
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("Controls", HeadlessApp::kWait));
	BPopUpMenu* menu = SizeMenu();
	// Has to be set before Go, since the menu then deletes itself once it closes. The test must
	// not use the pointer after the choice.
	menu->SetAsyncAutoDestruct(true);
	EXPECT_TRUE(menu->AsyncAutoDestruct());
	// The last argument makes the call asynchronous. No choice exists yet when it returns, so the
	// result is nullptr and the choice is seen only through the delivered message.
	EXPECT_EQ(menu->Go(BPoint(10, 10), true, false, true), nullptr);
	ASSERT_TRUE(app.Screen().WaitForText("Large", HeadlessApp::kWait));
	app.Screen().Press(B_DOWN_ARROW);
	app.Screen().Press(B_ENTER);
	ASSERT_TRUE(window->WaitForCount(kLarge, 1));
	// The menu is gone with its items (the sanitizers see a leak otherwise).
	EXPECT_TRUE(app.Screen().WaitForNoText("Large", HeadlessApp::kWait));
}

TEST(MenuField, ShowsTheMarkedLabelAndChangesItWithTheChoice)
{
	HeadlessApp app;
	ControlTestWindow* window = new ControlTestWindow();
	BMenuField* field = new BMenuField(BRect(10, 20, 200, 39), "size", "Size", SizeMenu());
	window->AddChild(field);
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("Size  Medium", HeadlessApp::kWait))
		<< app.Screen().Text();
	EXPECT_TRUE(app.Screen().WaitForText("▾", HeadlessApp::kWait));
	HeadlessApp::Locked(window, [&] {
		// By default the divider leaves room for the label and one space.
		EXPECT_EQ(field->Divider(), field->StringWidth("Size "));
		EXPECT_STREQ(field->MenuItem()->Label(), "Medium");
		// The field wraps the menu in a bar of its own: the bar holds one item, the item shows the
		// label, and the menu is its submenu.
		EXPECT_EQ(field->MenuItem()->Submenu(), field->Menu());
		EXPECT_EQ(field->Menu()->Supermenu(), static_cast<BMenu*>(field->MenuBar()));
		// The field's bar is not the window's.
		EXPECT_EQ(window->KeyMenuBar(), nullptr);
	});

	// From the keyboard: the focus, Space, Down, Enter.
	app.Screen().Press(B_TAB);
	ASSERT_TRUE(window->Sync());
	// Reverse video on the box is how the focus shows.
	EXPECT_NE(AttributesAt(app.Screen(), "Medium") & BPrivate::kReverse, 0);
	app.Screen().Press(B_SPACE);
	ASSERT_TRUE(app.Screen().WaitForText("Large", HeadlessApp::kWait));
	app.Screen().Press(B_DOWN_ARROW);
	app.Screen().Press(B_ENTER);
	ASSERT_TRUE(app.Screen().WaitForText("Size  Large", HeadlessApp::kWait));
	ASSERT_TRUE(window->WaitForCount(kLarge, 1));

	// With the mouse: the box, then an item.
	ASSERT_TRUE(app.Screen().ClickText("Large"));
	ASSERT_TRUE(app.Screen().WaitForText("Small", HeadlessApp::kWait));
	ASSERT_TRUE(app.Screen().ClickText("Small"));
	ASSERT_TRUE(app.Screen().WaitForText("Size  Small", HeadlessApp::kWait));
	ASSERT_TRUE(window->WaitForCount(kSmall, 1));
	HeadlessApp::Locked(window, [&] { EXPECT_EQ(field->Menu()->FindMarkedIndex(), 0); });

	// The divider moves the box; a disabled field opens nothing and is
	// dimmed.
	HeadlessApp::Locked(window, [&] {
		field->SetDivider(50);
		field->SetEnabled(false);
	});
	ASSERT_TRUE(app.Screen().WaitForText("Size       Small", HeadlessApp::kWait))
		<< app.Screen().Text();
	EXPECT_NE(AttributesAt(app.Screen(), "Small") & BPrivate::kDim, 0);
	ASSERT_TRUE(app.Screen().ClickText("Small"));
	ASSERT_TRUE(window->Sync());
	// The box shows "Small", so "Medium" could appear only in an open menu. Sync comes first so
	// that the click has been handled by then.
	EXPECT_EQ(app.Screen().Text().find("Medium"), std::string::npos);
	// Disabling the field also took the focus from it.
	HeadlessApp::Locked(window, [&] { EXPECT_EQ(window->CurrentFocus(), nullptr); });
}

TEST(MenuField, RadioModeAndLabelFromMarkedDecideWhatTheBoxShowsAfterAChoiceByKey)
{
	// Two switches of the menu are tried apart: radio moves the mark to the chosen item, and
	// labelFromMarked makes the box show the marked item instead of the menu's name.
	struct Case {
		const char* what;
		bool radio;
		bool labelFromMarked;
		bool labelFromMarkedLater;  // set once the field shows
		std::vector<char> keys;     // with the field focused
		const char* box;            // what the box shows at the end
		std::vector<bool> marked;   // Small, Medium, Large
	};
	// Every case starts with Medium marked. With both switches on, Down and Enter mark Large and
	// the box says "Large". With radio alone the mark moves but the box still says "Size". With
	// neither, Medium stays marked although Large was chosen. The letter 's' picks Small without
	// moving the highlight first.
	const Case cases[] = {
		{"radio, label from the marked item", true, true, false, {B_SPACE, B_DOWN_ARROW, B_ENTER},
			"Large", {false, false, true}},
		{"radio only: the mark moves, the box keeps the menu's name", true, false, false,
			{B_SPACE, B_DOWN_ARROW, B_ENTER}, "Size", {false, false, true}},
		{"neither: nothing is marked by the choice", false, false, false,
			{B_SPACE, B_DOWN_ARROW, B_ENTER}, "Size", {false, true, false}},
		{"label from the marked item set later shows the mark at once", false, false, true, {},
			"Medium", {false, true, false}},
		{"a trigger chooses", true, true, false, {B_SPACE, 's'}, "Small", {true, false, false}},
		{"Escape changes nothing", true, true, false, {B_SPACE, B_UP_ARROW, B_ESCAPE}, "Medium",
			{false, true, false}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		HeadlessApp app;
		ControlTestWindow* window = new ControlTestWindow();
		BPopUpMenu* menu = new BPopUpMenu("Size", c.radio, c.labelFromMarked);
		// The items have no message, so a choice is visible only in the marks and the box.
		for (const char* label : {"Small", "Medium", "Large"})
			menu->AddItem(new BMenuItem(label, nullptr));
		menu->ItemAt(1)->SetMarked(true);
		BMenuField* field = new BMenuField(BRect(10, 20, 200, 39), "size", "Width", menu);
		window->AddChild(field);
		window->Show();
		ASSERT_TRUE(app.Screen().WaitForText("Width", HeadlessApp::kWait));
		// The field is on the screen already, so the box has to change with no choice made.
		if (c.labelFromMarkedLater)
			HeadlessApp::Locked(window, [&] { menu->SetLabelFromMarked(true); });
		app.Screen().Press(B_TAB);
		for (char key : c.keys)
			app.Screen().Press(key);
		ASSERT_TRUE(window->Sync());
		EXPECT_TRUE(app.Screen().WaitForText(std::string("Width  ") + c.box, HeadlessApp::kWait))
			<< app.Screen().Text();
		HeadlessApp::Locked(window, [&] {
			// An open menu sits in a window of its own, so having none means it has closed.
			EXPECT_EQ(menu->Window(), nullptr);  // closed again
			for (int32 i = 0; i < 3; i++)
				EXPECT_EQ(menu->ItemAt(i)->IsMarked(), c.marked[i]) << menu->ItemAt(i)->Label();
			EXPECT_STREQ(field->MenuItem()->Label(), c.box);
		});
	}
}
