/*
 * Drives two check boxes in a headless window by key, click and direct call, and compares the
 * box's value, the messages its window received and the text on the screen. Each test makes the
 * HeadlessApp first and CheckBoxes after it, which fills and shows the window. Input goes in
 * through app.Screen(), and Sync() then waits until the window has handled it, so that values and
 * counts can be read without a race.
 */
#include <CheckBox.h>

#include "CellGrid.h"
#include "ControlTestWindow.h"
#include "HeadlessApp.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

enum { kWindowBox = 'cbWn', kAppBox = 'cbAp' };

struct CheckBoxes {
	// Nothing here deletes these: a window frees itself and its child views when it quits.
	ControlTestWindow* window = new ControlTestWindow();
	BCheckBox* app
		= new BCheckBox(BRect(10, 30, 110, 60), "app", "Application", new BMessage(kAppBox));
	BCheckBox* box
		= new BCheckBox(BRect(10, 70, 110, 100), "window", "Window", new BMessage(kWindowBox));

	// The order of AddChild is the order Tab goes through, so two Tabs reach the second box; the
	// tests count on that.
	CheckBoxes()
	{
		window->AddChild(app);
		window->AddChild(box);
		window->Show();
	}

	int32 Value(BCheckBox* which)
	{
		// Neither state of a box is -1, so a read that did not happen cannot pass for "off".
		int32 value = -1;
		HeadlessApp::Locked(window, [&] { value = which->Value(); });
		return value;
	}
};

}  // namespace

TEST(CheckBox, KeysAndClicksToggleItAndPostOnceEachTime)
{
	HeadlessApp app;
	CheckBoxes boxes;
	ASSERT_TRUE(app.Screen().WaitForText("[ ] Window", HeadlessApp::kWait)) << app.Screen().Text();
	app.Screen().Press(B_TAB);
	app.Screen().Press(B_TAB);
	ASSERT_TRUE(boxes.window->Sync());

	struct Case {
		const char* how;
		std::function<void()> toggle;
		int32 value;
		const char* shows;
	};
	// The rows build on each other: each toggles what the one before left, so the values go 1, 0,
	// 1, 0 and cannot be reordered freely.
	const Case cases[] = {
		{"Space", [&] { app.Screen().Press(B_SPACE); }, 1, "[x] Window"},
		{"Enter", [&] { app.Screen().Press(B_ENTER); }, 0, "[ ] Window"},
		{"click", [&] { ASSERT_TRUE(app.Screen().ClickText("Window")); }, 1, "[x] Window"},
		{"click on the box",
			[&] {
				int column = 0;
				int row = 0;
				ASSERT_TRUE(app.Screen().Find("[x] Window", &column, &row));
				// Find gives the column of the opening bracket, so one further is the mark itself.
				app.Screen().Click(column + 1, row);
			},
			0, "[ ] Window"},
	};
	int posted = 0;
	for (const Case& c : cases) {
		SCOPED_TRACE(c.how);
		c.toggle();
		ASSERT_TRUE(boxes.window->Sync());
		EXPECT_EQ(boxes.Value(boxes.box), c.value);
		// Counts run on over the rows, 1 to 4, so a toggle that posted twice or not at all fails
		// at its own row.
		EXPECT_EQ(boxes.window->Count(kWindowBox), ++posted);
		EXPECT_TRUE(app.Screen().WaitForText(c.shows, HeadlessApp::kWait)) << app.Screen().Text();
	}
	EXPECT_EQ(boxes.window->Count(kAppBox), 0);
}

TEST(CheckBox, TextThatComesInOnePieceActsAsEachOfItsKeys)
{
	// Keys typed faster than they are read, or pasted, come as one run of
	// text; the box takes it a key at a time, as typed.
	HeadlessApp app;
	CheckBoxes boxes;
	ASSERT_TRUE(app.Screen().WaitForText("[ ] Window", HeadlessApp::kWait)) << app.Screen().Text();
	app.Screen().Press(B_TAB);
	app.Screen().Press(B_TAB);
	BPrivate::KeyInput run;
	// Three spaces with an x and a two-byte letter between them: the spaces take the box from 0 to
	// 1, 0 and 1 with three messages, and the letters do nothing.
	run.bytes = " x \xc3\xa9 ";
	app.Screen().Key(run);
	ASSERT_TRUE(boxes.window->Sync());
	EXPECT_EQ(boxes.Value(boxes.box), 1);
	EXPECT_EQ(boxes.window->Count(kWindowBox), 3);
}

TEST(CheckBox, SetValuePostsNothingAndADisabledBoxKeepsItsValue)
{
	HeadlessApp app;
	CheckBoxes boxes;
	HeadlessApp::Locked(boxes.window, [&] {
		boxes.app->SetValue(B_CONTROL_ON);
		boxes.app->SetEnabled(false);
		boxes.box->SetValue(B_CONTROL_ON);
	});
	ASSERT_TRUE(app.Screen().WaitForText("[x] Application", HeadlessApp::kWait));
	ASSERT_TRUE(app.Screen().WaitForText("[x] Window", HeadlessApp::kWait));

	int column = 0;
	int row = 0;
	ASSERT_TRUE(app.Screen().Find("[x] Application", &column, &row));
	EXPECT_NE(app.Screen().Frame().screen.At(column, row).style.attributes & BPrivate::kDim, 0);

	ASSERT_TRUE(app.Screen().ClickText("Application"));
	app.Screen().Press(B_TAB);  // passes the disabled box by
	ASSERT_TRUE(boxes.window->Sync());
	HeadlessApp::Locked(boxes.window, [&] { EXPECT_EQ(boxes.window->CurrentFocus(), boxes.box); });
	app.Screen().Press(B_SPACE);
	ASSERT_TRUE(boxes.window->Sync());

	EXPECT_EQ(boxes.Value(boxes.app), B_CONTROL_ON);
	EXPECT_EQ(boxes.Value(boxes.box), B_CONTROL_OFF);
	EXPECT_EQ(boxes.window->Count(kAppBox), 0);
	// The one message is from Space, which turned the box off; SetValue had turned it on without
	// posting.
	EXPECT_EQ(boxes.window->Count(kWindowBox), 1);
}
