// A window with a menu bar on the headless display: the bar and its menus
// as they are drawn, and the keys and clicks that choose their items.
#include <Button.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>

#include "CellGrid.h"
#include "ControlTestWindow.h"
#include "HeadlessApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Each item and button posts a code of its own, so the code received tells what was chosen, and
// FindItem can look the item up by it.
enum {
	kOpen = 'mOpn',
	kAlpha = 'mAlp',
	kBeta = 'mBet',
	kClose = 'mCls',
	kPlain = 'mPln',
	kBold = 'mBld',
	kUnder = 'mUnd',
	kFar = 'mFar',
};

// File: Open (Alt-O), a separator, Recent (Alpha, Beta), Close (disabled).
// Edit, in radio mode: Plain, Bold (marked). A button lies under where the
// menus open, another far from them.
struct MenuWindow {
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 300, 200), "Menus");
	// Made from the window's bounds, so the window has to be declared first: members are
	// initialized in the order they are declared.
	BMenuBar* bar = new BMenuBar(window->Bounds(), "bar");
	BMenu* file = new BMenu("File");
	BMenu* recent = new BMenu("Recent");
	BMenu* edit = new BMenu("Edit");
	BMenuItem* open = new BMenuItem("Open", new BMessage(kOpen), 'O');
	BMenuItem* close = new BMenuItem("Close", new BMessage(kClose), 'L');
	BButton* under = nullptr;

	MenuWindow()
	{
		// The order of the items matters to the key tests. Down from Open must pass the separator
		// to reach Recent, and Up from Open must pass the disabled Close.
		file->AddItem(open);
		file->AddSeparatorItem();
		recent->AddItem(new BMenuItem("Alpha", new BMessage(kAlpha)));
		recent->AddItem(new BMenuItem("Beta", new BMessage(kBeta)));
		// A menu added as an item becomes a submenu, with its own name as the label.
		file->AddItem(recent);
		close->SetEnabled(false);
		file->AddItem(close);
		edit->SetRadioMode(true);
		edit->AddItem(new BMenuItem("Plain", new BMessage(kPlain)));
		BMenuItem* bold = new BMenuItem("Bold", new BMessage(kBold));
		bold->SetMarked(true);
		edit->AddItem(bold);
		bar->AddItem(file);
		bar->AddItem(edit);
		window->AddChild(bar);
		// Read only after AddChild. The bar was made as large as the window and is one row high
		// once it is in place, so asking earlier would put the button below the window.
		const float top = bar->Frame().bottom + 1;
		under = new BButton(
			BRect(0, top, 150, top + 19), "under", "Underneath", new BMessage(kUnder));
		window->AddChild(under);
		window->AddChild(new BButton(BRect(200, 160, 290, 179), "far", "Far", new BMessage(kFar)));
		window->Show();
	}
};

// A key as the display sends it: a byte, or F10.
struct Key {
	char byte;
	int32 modifiers = 0;
	bool f10 = false;
};
// The byte is left at 0 because Press looks at the flag first and then ignores it.
const Key kF10{0, 0, true};

void Press(BPrivate::HeadlessDisplay& screen, const Key& key)
{
	if (key.f10)
		screen.PressFunctionKey(B_F10_KEY);
	else
		screen.Press(key.byte, key.modifiers);
}

// Gives the attributes of the text's first cell, or 0xff when the text is not on the screen. With
// every bit set, a check that an attribute is absent then fails. A check that one is present would
// hold, so the text has to be waited for first.
uint8 AttributesAt(BPrivate::HeadlessDisplay& screen, std::string_view text)
{
	int column = 0;
	int row = 0;
	if (!screen.Find(text, &column, &row))
		return 0xff;
	return screen.Frame().screen.At(column, row).style.attributes;
}

// Gives the whole screen row the text is on, so that a test can look for what stands beside it,
// such as a shortcut. It is empty when the text is not found.
std::string RowOf(BPrivate::HeadlessDisplay& screen, std::string_view text)
{
	int column = 0;
	int row = 0;
	if (!screen.Find(text, &column, &row))
		return {};
	return screen.Rows()[row];
}

}  // namespace

// A checked item of a menu of commands (not in radio mode) is no choice
// to open at: from the keyboard the menu opens at its first item.
TEST(MenuBar, AMenuOfCommandsOpensAtItsFirstItemWhateverIsChecked)
{
	enum { kUndo = 'mUdo', kWrap = 'mWrp' };
	HeadlessApp app;
	auto* window = new ControlTestWindow(BRect(0, 0, 300, 200), "Commands");
	BMenuBar* bar = new BMenuBar(window->Bounds(), "bar");
	BMenu* edit = new BMenu("Edit");
	edit->AddItem(new BMenuItem("Undo", new BMessage(kUndo)));
	BMenuItem* wrap = new BMenuItem("Wrap", new BMessage(kWrap));
	wrap->SetMarked(true);
	edit->AddItem(wrap);
	bar->AddItem(edit);
	window->AddChild(bar);
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("Edit", HeadlessApp::kWait));
	// F10 opens the bar's first menu with an item already highlighted, so Enter alone chooses it.
	Press(app.Screen(), kF10);
	Press(app.Screen(), {B_ENTER});
	ASSERT_TRUE(window->Sync());
	const std::vector<BMessage> received = window->Received();
	ASSERT_EQ(received.size(), 1u) << app.Screen().Text();
	EXPECT_EQ(received[0].what, uint32(kUndo));
	if (window->Lock())
		window->Quit();
}

TEST(MenuBar, TheKeyboardMovesThroughTheMenusAndEnterChoosesAnItem)
{
	struct Case {
		const char* what;
		std::vector<Key> keys;
		uint32 chosen;  // 0: nothing
	};
	// F10 opens File at Open. Up from there wraps to the end, skips Close and stops at Recent;
	// Right opens that at Alpha, which Enter chooses. Left from File wraps to Edit, which opens at
	// the marked Bold, so Up reaches Plain. In the Alt case the shortcut posts kOpen and closes
	// the menus, and the Enter after it must post nothing more.
	const Case cases[] = {
		{"F10 and Enter choose the first item", {kF10, {B_ENTER}}, kOpen},
		{"Down passes the separator, Right opens the submenu",
			{kF10, {B_DOWN_ARROW}, {B_RIGHT_ARROW}, {B_DOWN_ARROW}, {B_ENTER}}, kBeta},
		{"Enter opens a submenu too", {kF10, {B_DOWN_ARROW}, {B_ENTER}, {B_ENTER}}, kAlpha},
		{"Up wraps round past the disabled item", {kF10, {B_UP_ARROW}, {B_RIGHT_ARROW}, {B_ENTER}},
			kAlpha},
		{"Right moves to the next title, whose marked item is highlighted",
			{kF10, {B_RIGHT_ARROW}, {B_ENTER}}, kBold},
		{"Left from the first title wraps to the last",
			{kF10, {B_LEFT_ARROW}, {B_UP_ARROW}, {B_ENTER}}, kPlain},
		{"Left in a submenu closes only it",
			{kF10, {B_DOWN_ARROW}, {B_RIGHT_ARROW}, {B_LEFT_ARROW}, {B_UP_ARROW}, {B_ENTER}},
			kOpen},
		{"Escape closes the submenu, then the menu",
			{kF10, {B_DOWN_ARROW}, {B_RIGHT_ARROW}, {B_ESCAPE}, {B_ESCAPE}, {B_ENTER}}, 0},
		{"F10 again closes the menus", {kF10, kF10, {B_ENTER}}, 0},
		// Tab reaching the window would focus the button, which Enter
		// would then press.
		{"Tab is the open menu's, and does nothing", {kF10, {B_TAB}, {B_ESCAPE}, {B_ENTER}}, 0},
		{"an Alt key closes the menus and is a shortcut",
			{kF10, {B_DOWN_ARROW}, {'o', B_COMMAND_KEY}, {B_ENTER}}, kOpen},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// A new application and window for each case, so that no open menu, moved mark or earlier
		// message carries over to the next.
		HeadlessApp app;
		MenuWindow menus;
		ASSERT_TRUE(app.Screen().WaitForText("Edit", HeadlessApp::kWait));
		// The keys are sent without waiting between them. They are handled in order, and the Sync
		// after the loop waits for them together.
		for (const Key& key : c.keys)
			Press(app.Screen(), key);
		ASSERT_TRUE(menus.window->Sync());
		std::vector<BMessage> received = menus.window->Received();
		if (c.chosen == 0) {
			EXPECT_TRUE(received.empty()) << app.Screen().Text();
		} else {
			// Exactly one message: a key that closed a menu and also reached the window's button
			// would show up here as a second.
			ASSERT_EQ(received.size(), 1u) << app.Screen().Text();
			EXPECT_EQ(received[0].what, c.chosen);
			void* source = nullptr;
			EXPECT_EQ(received[0].FindPointer("source", &source), B_OK);
			HeadlessApp::Locked(menus.window, [&] {
				// The search starts at the bar and goes down into the submenus, so it finds Beta
				// inside Recent as well.
				BMenuItem* item = menus.bar->FindItem(c.chosen);
				ASSERT_NE(item, nullptr);
				EXPECT_EQ(source, item);
				int32 index = -1;
				EXPECT_EQ(received[0].FindInt32("index", &index), B_OK);
				// The index counts within the item's own menu, not from the bar: Beta is 1 in
				// Recent.
				EXPECT_EQ(index, item->Menu()->IndexOf(item));
			});
			int64 when = 0;
			EXPECT_EQ(received[0].FindInt64("when", &when), B_OK);
			EXPECT_GT(when, 0);
		}
		// Every menu is closed again, and the window's views show.
		EXPECT_TRUE(app.Screen().WaitForText("[ Underneath ]", HeadlessApp::kWait));
		// "Alpha" shows only while Recent is open, so its absence means that the submenu went too.
		EXPECT_EQ(app.Screen().Text().find("Alpha"), std::string::npos);
	}
}

TEST(MenuBar, ClicksOpenTitlesAndChooseItems)
{
	struct Case {
		const char* what;
		std::vector<const char*> clicks;  // texts clicked in turn
		uint32 chosen;
		bool openAtEnd;  // a menu still shows "Open"
	};
	// A click on a disabled item or on the separator leaves the menu open, unlike a click outside
	// it. That one closes the menus and is used up by it, so the Far button posts no kFar.
	const Case cases[] = {
		{"a title, then an item", {"File", "Open"}, kOpen, false},
		{"an item of a submenu", {"File", "Recent", "Beta"}, kBeta, false},
		{"a disabled item does nothing", {"File", "Close"}, 0, true},
		{"the separator does nothing", {"File", "───"}, 0, true},
		{"the open title again closes it", {"File", "File"}, 0, false},
		{"another title opens its menu", {"File", "Edit", "Plain"}, kPlain, false},
		{"a click elsewhere closes the menus and goes no further", {"File", "Far"}, 0, false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		HeadlessApp app;
		MenuWindow menus;
		ASSERT_TRUE(app.Screen().WaitForText("Edit", HeadlessApp::kWait));
		for (const char* text : c.clicks) {
			// A later text may appear only once the click before it has opened its menu, as Beta
			// does after Recent, so each is waited for before it is clicked.
			ASSERT_TRUE(app.Screen().WaitForText(text, HeadlessApp::kWait)) << text;
			ASSERT_TRUE(app.Screen().ClickText(text)) << text;
			ASSERT_TRUE(menus.window->Sync());
		}
		std::vector<BMessage> received = menus.window->Received();
		ASSERT_EQ(received.size(), c.chosen != 0 ? 1u : 0u) << app.Screen().Text();
		if (c.chosen != 0) {
			EXPECT_EQ(received[0].what, c.chosen);
		}
		// "Open" is a label of the File menu alone, so it stands for that menu being shown.
		if (c.openAtEnd)
			EXPECT_TRUE(app.Screen().WaitForText("Open", HeadlessApp::kWait));
		else
			EXPECT_TRUE(app.Screen().WaitForNoText("Open", HeadlessApp::kWait));
	}
}

TEST(MenuBar, SitsAtTheWindowsTopAndItsMenusAreDrawnOverTheViews)
{
	HeadlessApp app;
	MenuWindow menus;
	ASSERT_TRUE(app.Screen().WaitForText("[ Underneath ]", HeadlessApp::kWait));
	int titleColumn = 0;
	int titleRow = 0;
	ASSERT_TRUE(app.Screen().Find("Menus", &titleColumn, &titleRow));
	int column = 0;
	int row = 0;
	// Each title is drawn with a space either side, which makes two between File and Edit.
	ASSERT_TRUE(app.Screen().Find(" File  Edit ", &column, &row)) << app.Screen().Text();
	EXPECT_EQ(row, titleRow + 1);
	HeadlessApp::Locked(menus.window, [&] {
		EXPECT_EQ(menus.bar->Frame().LeftTop(), BPoint(0, 0));
		EXPECT_EQ(menus.bar->Frame().Width(), menus.window->Bounds().Width());
		EXPECT_EQ(menus.bar->Frame().Height(), 19.0f);  // a row of text
		// Nothing in the fixture names a key menu bar: the window takes the bar as such when it is
		// added.
		EXPECT_EQ(menus.window->KeyMenuBar(), menus.bar);
	});

	app.Screen().PressFunctionKey(B_F10_KEY);
	ASSERT_TRUE(app.Screen().WaitForText("Open", HeadlessApp::kWait));
	// The open title and the highlighted item are reversed, the disabled
	// item dimmed; the shortcut and the submenu's sign are on their rows.
	EXPECT_NE(AttributesAt(app.Screen(), "File") & BPrivate::kReverse, 0);
	// Edit and Recent are checked too, so that a highlight spread over the whole bar or the whole
	// menu would not pass.
	EXPECT_EQ(AttributesAt(app.Screen(), "Edit") & BPrivate::kReverse, 0);
	EXPECT_NE(AttributesAt(app.Screen(), "Open") & BPrivate::kReverse, 0);
	EXPECT_EQ(AttributesAt(app.Screen(), "Recent") & BPrivate::kReverse, 0);
	EXPECT_NE(AttributesAt(app.Screen(), "Close") & BPrivate::kDim, 0);
	const std::string openRow = RowOf(app.Screen(), "Open");
	EXPECT_GT(openRow.find("Alt-O"), openRow.find("Open")) << app.Screen().Text();
	EXPECT_NE(RowOf(app.Screen(), "Recent").find("▸"), std::string::npos);
	// A disabled item keeps its shortcut on show, although it can't be chosen.
	EXPECT_NE(RowOf(app.Screen(), "Close").find("Alt-L"), std::string::npos);
	// The menu's frame starts on the row under the bar, over the button.
	EXPECT_NE(app.Screen().Rows()[titleRow + 2].find("┌"), std::string::npos);
	// The button lies right below the bar, so an open menu has to cover its label.
	EXPECT_EQ(app.Screen().Text().find("Underneath"), std::string::npos);
	// No caret shows while a menu has the keyboard.
	EXPECT_EQ(app.Screen().Frame().cursorColumn, -1);

	// The highlight moves; the marked item of Edit shows its mark.
	app.Screen().Press(B_DOWN_ARROW);
	ASSERT_TRUE(app.Screen().WaitFor(
		[&](const BPrivate::ScreenFrame&) {
			return (AttributesAt(app.Screen(), "Recent") & BPrivate::kReverse) != 0;
		},
		HeadlessApp::kWait));
	// The highlight has moved and not spread: Open is plain again once Recent is reversed.
	EXPECT_EQ(AttributesAt(app.Screen(), "Open") & BPrivate::kReverse, 0);
	app.Screen().Press(B_RIGHT_ARROW);
	ASSERT_TRUE(app.Screen().WaitForText("Alpha", HeadlessApp::kWait));
	// The first Escape closes Recent's submenu and the second the File menu. F10 then starts
	// afresh at File, and Right goes on to Edit.
	app.Screen().Press(B_ESCAPE);
	app.Screen().Press(B_ESCAPE);
	app.Screen().PressFunctionKey(B_F10_KEY);
	app.Screen().Press(B_RIGHT_ARROW);
	ASSERT_TRUE(app.Screen().WaitForText("✓ Bold", HeadlessApp::kWait));
	EXPECT_TRUE(app.Screen().WaitForText("  Plain", HeadlessApp::kWait));
	EXPECT_EQ(app.Screen().Text().find("Alpha"), std::string::npos);

	// Choosing Plain in radio mode moves the mark.
	app.Screen().Press(B_UP_ARROW);
	// Edit opened at Bold, its marked item, so the one Up before this has reached Plain.
	app.Screen().Press(B_ENTER);
	ASSERT_TRUE(app.Screen().WaitForText("[ Underneath ]", HeadlessApp::kWait));
	HeadlessApp::Locked(menus.window, [&] {
		// Item 0 is Plain and item 1 is Bold. Only one item is marked in radio mode, so marking
		// Plain has to clear Bold.
		EXPECT_TRUE(menus.edit->ItemAt(0)->IsMarked());
		EXPECT_FALSE(menus.edit->ItemAt(1)->IsMarked());
	});
}

TEST(MenuBar, ItemsChangedWhileTheMenuIsOpenAreDrawnAnew)
{
	HeadlessApp app;
	MenuWindow menus;
	ASSERT_TRUE(app.Screen().WaitForText("Edit", HeadlessApp::kWait));
	app.Screen().PressFunctionKey(B_F10_KEY);
	ASSERT_TRUE(app.Screen().WaitForText("Open", HeadlessApp::kWait));
	// The three changes are made under one lock while the menu is open. Nothing here asks for a
	// new drawing or layout: the menu has to notice the changes itself.
	HeadlessApp::Locked(menus.window, [&] {
		menus.open->SetLabel("Open a much longer label");
		menus.close->SetEnabled(true);
		menus.file->AddItem(new BMenuItem("Added", nullptr));
	});
	// The shortcut still follows the label after two spaces, so the menu has grown to the new
	// width and not cut the label off.
	ASSERT_TRUE(app.Screen().WaitForText("Open a much longer label  Alt-O", HeadlessApp::kWait));
	EXPECT_TRUE(app.Screen().WaitForText("Added", HeadlessApp::kWait));
	EXPECT_EQ(AttributesAt(app.Screen(), "Close") & BPrivate::kDim, 0);

	// An open menu that goes closes first.
	HeadlessApp::Locked(menus.window, [&] { delete menus.bar->RemoveItem(int32(0)); });
	EXPECT_TRUE(app.Screen().WaitForNoText("Added", HeadlessApp::kWait));
	EXPECT_TRUE(app.Screen().WaitForText("[ Underneath ]", HeadlessApp::kWait));
	// With File gone Edit is the bar's first menu, so F10 alone opens it.
	app.Screen().PressFunctionKey(B_F10_KEY);
	EXPECT_TRUE(app.Screen().WaitForText("✓ Bold", HeadlessApp::kWait));
}
