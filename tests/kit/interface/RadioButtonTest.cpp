/*
 * Checks radio buttons in two groups, three directly in a window and two in a box, to show that a
 * group is formed by the parent. A shared fixture builds and shows the window, then reports the
 * marked buttons as a string of letters and the focused view, both read under the window's lock.
 * The tests act by direct calls, keys or clicks, let the window catch up with Sync, and compare
 * marks, focus and posted messages.
 */
#include <Box.h>
#include <CheckBox.h>
#include <RadioButton.h>

#include "ControlTestWindow.h"
#include "HeadlessApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

enum { kRed = 'rdRd', kGreen = 'rdGn', kBlue = 'rdBl', kSmall = 'rdSm', kLarge = 'rdLg' };

// Three buttons on the window, a check box between them, and a group of
// two in a box.
struct Radios {
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 300, 200), "Radios");
	BRadioButton* red = new BRadioButton(BRect(10, 0, 100, 19), "red", "Red", new BMessage(kRed));
	BCheckBox* check = new BCheckBox(BRect(10, 20, 100, 39), "check", "Check", nullptr);
	BRadioButton* green
		= new BRadioButton(BRect(10, 40, 100, 59), "green", "Green", new BMessage(kGreen));
	BRadioButton* blue
		= new BRadioButton(BRect(10, 60, 100, 79), "blue", "Blue", new BMessage(kBlue));
	BBox* box = new BBox(BRect(150, 0, 290, 100), "sizes");
	// The frames of these two are in the box's coordinates, not the window's.
	BRadioButton* small
		= new BRadioButton(BRect(10, 20, 100, 39), "small", "Small", new BMessage(kSmall));
	BRadioButton* large
		= new BRadioButton(BRect(10, 40, 100, 59), "large", "Large", new BMessage(kLarge));

	// The order of the children is the order in which the arrows and Tab go through them, so the
	// check box has to be added between red and green. The window is shown last, with everything
	// in place.
	Radios()
	{
		window->AddChild(red);
		window->AddChild(check);
		window->AddChild(green);
		window->AddChild(blue);
		box->AddChild(small);
		box->AddChild(large);
		window->AddChild(box);
		window->Show();
	}

	// Which buttons are on, as "rgbsl" letters.
	std::string Marked()
	{
		// Letters follow the table's order and not the order of marking: Blue and Small on give
		// "bs".
		std::string marked;
		HeadlessApp::Locked(window, [&] {
			const std::pair<BRadioButton*, char> all[]
				= {{red, 'r'}, {green, 'g'}, {blue, 'b'}, {small, 's'}, {large, 'l'}};
			for (const auto& [button, letter] : all) {
				if (button->Value() == B_CONTROL_ON)
					marked += letter;
			}
		});
		return marked;
	}

	BView* Focus()
	{
		BView* focus = nullptr;
		HeadlessApp::Locked(window, [&] { focus = window->CurrentFocus(); });
		return focus;
	}
};

}  // namespace

TEST(RadioButton, MarkingOneUnmarksTheOthersOfItsParentOnly)
{
	HeadlessApp app;
	Radios radios;
	// Large is the last button added, so the window's content is there before the first step.
	ASSERT_TRUE(app.Screen().WaitForText("( ) Large", HeadlessApp::kWait)) << app.Screen().Text();

	struct Case {
		const char* how;
		std::function<void()> act;
		const char* marked;
		uint32 posted;  // 0 for none
		const char* shows;
	};
	// The steps build on each other. Small in the box joins Blue as "bs", and Red then replaces
	// Blue but leaves Small, giving "rs". Setting a value from code posts nothing, while Enter on
	// a button that is already marked posts again.
	const Case cases[] = {
		{"SetValue",
			[&] {
				HeadlessApp::Locked(radios.window, [&] { radios.green->SetValue(B_CONTROL_ON); });
			},
			"g", 0, "(*) Green"},
		{"a click", [&] { ASSERT_TRUE(app.Screen().ClickText("Blue")); }, "b", kBlue, "(*) Blue"},
		{"a click in the other group", [&] { ASSERT_TRUE(app.Screen().ClickText("Small")); }, "bs",
			kSmall, "(*) Small"},
		{"Space on the focused button",
			[&] {
				HeadlessApp::Locked(radios.window, [&] { radios.red->MakeFocus(); });
				app.Screen().Press(B_SPACE);
			},
			"rs", kRed, "(*) Red"},
		{"Enter on the marked button", [&] { app.Screen().Press(B_ENTER); }, "rs", kRed, "(*) Red"},
		{"SetValue off",
			[&] {
				HeadlessApp::Locked(radios.window, [&] { radios.red->SetValue(B_CONTROL_OFF); });
			},
			"s", 0, "( ) Red"},
	};
	// Messages expected so far; the six cases bring it to 4.
	int posts = 0;
	for (const Case& c : cases) {
		SCOPED_TRACE(c.how);
		c.act();
		ASSERT_TRUE(radios.window->Sync());
		EXPECT_EQ(radios.Marked(), c.marked);
		if (c.posted != 0) {
			posts++;
			const std::vector<BMessage> received = radios.window->Received();
			ASSERT_EQ(received.size(), static_cast<size_t>(posts));
			EXPECT_EQ(received.back().what, c.posted);
		}
		// Also checked for the silent cases, where the total must not have grown.
		EXPECT_EQ(radios.window->Received().size(), static_cast<size_t>(posts));
		EXPECT_TRUE(app.Screen().WaitForText(c.shows, HeadlessApp::kWait)) << app.Screen().Text();
	}
}

TEST(RadioButton, ArrowsMoveTheFocusAroundItsGroupWithoutMarking)
{
	HeadlessApp app;
	Radios radios;
	ASSERT_TRUE(app.Screen().WaitForText("( ) Large", HeadlessApp::kWait));
	// Green is disabled so that the arrows have something in their own group to skip.
	HeadlessApp::Locked(radios.window, [&] {
		radios.green->SetEnabled(false);
		radios.red->MakeFocus();
	});

	struct Case {
		char key;
		BView* focus;
	};
	// Down from Red passes the check box, which is no radio button, and the disabled Green, and
	// lands on Blue. Right from there wraps around to Red. Small and Large are not reached, as
	// they have another parent.
	const Case cases[] = {
		{B_DOWN_ARROW, radios.blue},  // past the check box and the disabled button
		{B_RIGHT_ARROW, radios.red},  // around the end
		{B_UP_ARROW, radios.blue}, {B_LEFT_ARROW, radios.red},
		{B_TAB, radios.check},  // Tab goes on to the next control
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(static_cast<int>(c.key));
		app.Screen().Press(c.key);
		ASSERT_TRUE(radios.window->Sync());
		EXPECT_EQ(radios.Focus(), c.focus);
	}
	EXPECT_EQ(radios.Marked(), "");
	EXPECT_TRUE(radios.window->Received().empty());
}

TEST(RadioButton, ADisabledButtonIsNotMarkedByAClick)
{
	HeadlessApp app;
	Radios radios;
	HeadlessApp::Locked(radios.window, [&] {
		// With Red on beforehand, a click that wrongly worked would show as "b" instead of "r".
		radios.red->SetValue(B_CONTROL_ON);
		radios.blue->SetEnabled(false);
	});
	ASSERT_TRUE(app.Screen().WaitForText("(*) Red", HeadlessApp::kWait));
	ASSERT_TRUE(app.Screen().ClickText("Blue"));
	ASSERT_TRUE(radios.window->Sync());
	EXPECT_EQ(radios.Marked(), "r");
	EXPECT_TRUE(radios.window->Received().empty());
}
