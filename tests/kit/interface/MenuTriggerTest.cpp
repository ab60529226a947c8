// Triggers: the underlined character of each item of an open menu, and the
// key that chooses the item, on the headless display.
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>

#include "CellGrid.h"
#include "ControlTestWindow.h"
#include "HeadlessApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum {
	kOpen = 'tOpn',
	kOptions = 'tOpt',
	kOther = 'tOth',
	kClose = 'tCls',
	kPrint = 'tPrn',
	kSave = 'tSav',
	kNumbers = 'tNum',
	kAlpha = 'tAlp',
	kBeta = 'tBet',
};

// A bar with one menu, "Go", whose labels share their first letters.
struct TriggerWindow {
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 300, 250), "Triggers");
	BMenuBar* bar = new BMenuBar(window->Bounds(), "bar");
	BMenu* go = new BMenu("Go");

	explicit TriggerWindow(bool triggers = true)
	{
		go->AddItem(new BMenuItem("Open", new BMessage(kOpen)));
		go->AddItem(new BMenuItem("Options", new BMessage(kOptions)));
		go->AddItem(new BMenuItem("Other Things", new BMessage(kOther)));
		BMenuItem* close = new BMenuItem("Close", new BMessage(kClose));
		close->SetTrigger('X');
		go->AddItem(close);
		go->AddItem(new BMenuItem("Print", new BMessage(kPrint)));
		BMenu* recent = new BMenu("Recent");
		recent->AddItem(new BMenuItem("Alpha", new BMessage(kAlpha)));
		recent->AddItem(new BMenuItem("Beta", new BMessage(kBeta)));
		go->AddItem(recent);
		go->AddSeparatorItem();
		BMenuItem* save = new BMenuItem("Save", new BMessage(kSave));
		save->SetEnabled(false);
		go->AddItem(save);
		go->AddItem(new BMenuItem("(123)", new BMessage(kNumbers)));
		go->SetTriggersEnabled(triggers);
		bar->AddItem(go);
		window->AddChild(bar);
		window->Show();
	}
};

// The characters of the text's first appearance that are underlined.
std::string Underlined(BPrivate::HeadlessDisplay& screen, std::string_view text)
{
	int column = 0;
	int row = 0;
	if (!screen.Find(text, &column, &row))
		return "(not shown)";
	std::string underlined;
	for (size_t i = 0; i < text.size(); i++) {
		if ((screen.Frame().screen.At(column + int(i), row).style.attributes & BPrivate::kUnderline)
			!= 0)
			underlined += text[i];
	}
	return underlined;
}

}  // namespace

TEST(MenuTrigger, EachItemShowsACharacterNoOtherItemHas)
{
	struct Case {
		const char* label;
		const char* underlined;
	};
	const Case cases[] = {
		{"Open", "O"}, {"Options", "p"},  // O is Open's
		{"Other Things", "T"},            // the first of the next word
		{"Close", ""},                    // its own trigger, X, is not in the label
		{"Print", "r"},                   // P is Options'
		{"Recent", "e"},                  // R is Print's
		{"Save", "S"},                    // disabled, but it keeps its letter
		{"(123)", "1"},                   // the first character that can be typed
	};
	HeadlessApp app;
	TriggerWindow menus;
	ASSERT_TRUE(app.Screen().WaitForText("Go", HeadlessApp::kWait));
	// The bar's titles have none.
	EXPECT_EQ(Underlined(app.Screen(), "Go"), "");
	app.Screen().PressFunctionKey(B_F10_KEY);
	ASSERT_TRUE(app.Screen().WaitForText("(123)", HeadlessApp::kWait));
	for (const Case& c : cases)
		EXPECT_EQ(Underlined(app.Screen(), c.label), c.underlined) << c.label;

	// Triggers disabled: nothing is underlined.
	app.Screen().Press(B_ESCAPE);
	ASSERT_TRUE(app.Screen().WaitForNoText("(123)", HeadlessApp::kWait));
	HeadlessApp::Locked(menus.window, [&] { menus.go->SetTriggersEnabled(false); });
	app.Screen().PressFunctionKey(B_F10_KEY);
	ASSERT_TRUE(app.Screen().WaitForText("(123)", HeadlessApp::kWait));
	for (const Case& c : cases)
		EXPECT_EQ(Underlined(app.Screen(), c.label), "") << c.label;
}

TEST(MenuTrigger, ATriggerKeyChoosesItsItemOrOpensItsSubmenu)
{
	struct Case {
		const char* what;
		std::vector<char> keys;  // after F10
		uint32 chosen;           // 0: nothing
		bool stillOpen;
		bool triggers = true;
	};
	const Case cases[] = {
		{"the first letter", {'o'}, kOpen, false},
		{"either case", {'P'}, kOptions, false},
		{"the first letter of a later word", {'t'}, kOther, false},
		{"a trigger set on the item, not in its label", {'x'}, kClose, false},
		{"a submenu opens, and its own triggers choose", {'e', 'b'}, kBeta, false},
		{"a digit", {'1'}, kNumbers, false},
		{"a disabled item's trigger does nothing", {'s'}, 0, true},
		{"a key that is no trigger does nothing", {'z'}, 0, true},
		{"with triggers disabled the keys do nothing", {'o', 'p'}, 0, true, false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		HeadlessApp app;
		TriggerWindow menus(c.triggers);
		ASSERT_TRUE(app.Screen().WaitForText("Go", HeadlessApp::kWait));
		app.Screen().PressFunctionKey(B_F10_KEY);
		ASSERT_TRUE(app.Screen().WaitForText("(123)", HeadlessApp::kWait));
		for (char key : c.keys)
			app.Screen().Press(key);
		ASSERT_TRUE(menus.window->Sync());
		const std::vector<BMessage> received = menus.window->Received();
		if (c.chosen == 0) {
			EXPECT_TRUE(received.empty());
		} else {
			ASSERT_EQ(received.size(), 1u) << app.Screen().Text();
			EXPECT_EQ(received[0].what, c.chosen);
		}
		if (c.stillOpen)
			EXPECT_TRUE(app.Screen().WaitForText("(123)", HeadlessApp::kWait));
		else
			EXPECT_TRUE(app.Screen().WaitForNoText("(123)", HeadlessApp::kWait));
	}
}

TEST(MenuTrigger, ATriggerSetOnAnItemIsKeptAndRedrawn)
{
	HeadlessApp app;
	TriggerWindow menus;
	ASSERT_TRUE(app.Screen().WaitForText("Go", HeadlessApp::kWait));
	HeadlessApp::Locked(menus.window, [&] {
		BMenuItem* close = menus.go->FindItem(kClose);
		EXPECT_EQ(close->Trigger(), 'X');
		EXPECT_EQ(menus.go->FindItem(kOpen)->Trigger(), 0);  // picked, not set
		EXPECT_TRUE(menus.go->AreTriggersEnabled());
	});
	app.Screen().PressFunctionKey(B_F10_KEY);
	ASSERT_TRUE(app.Screen().WaitForText("(123)", HeadlessApp::kWait));
	// Open gives up its O to Close while the menu is open; Options, which
	// picks next, still has P.
	HeadlessApp::Locked(menus.window, [&] { menus.go->FindItem(kClose)->SetTrigger('o'); });
	ASSERT_TRUE(app.Screen().WaitFor(
		[&](const BPrivate::ScreenFrame&) { return Underlined(app.Screen(), "Close") == "o"; },
		HeadlessApp::kWait));
	EXPECT_EQ(Underlined(app.Screen(), "Open"), "p");
	EXPECT_EQ(Underlined(app.Screen(), "Options"), "t");
	app.Screen().Press('o');
	ASSERT_TRUE(menus.window->WaitForCount(kClose, 1));
}
