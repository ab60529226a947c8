/*
 * Checks where a control's message goes: to its own window, to a target set in its place, or
 * nowhere when it has neither. The first test tells these apart by the counts of two
 * ControlTestWindows, read after both have been synced. The others cover a control outside a
 * window, with its message and label replaced or removed, and the colour a button takes from the
 * view it stands on.
 */
#include <Button.h>
#include <CheckBox.h>
#include <Control.h>
#include <Invoker.h>

#include "ControlTestWindow.h"
#include "HeadlessApp.h"

#include <gtest/gtest.h>

namespace {

enum { kPress = 'prss', kOther = 'othr' };

}  // namespace

TEST(Control, AControlWithATargetPostsThereAndNotToItsWindow)
{
	HeadlessApp app;
	ControlTestWindow* home = new ControlTestWindow(BRect(0, 0, 200, 100), "Home");
	ControlTestWindow* away = new ControlTestWindow(BRect(0, 0, 200, 100), "Away");
	BButton* button = new BButton(BRect(10, 20, 70, 40), "press", "Press", new BMessage(kPress));
	home->AddChild(button);
	away->Show();
	// Both windows have the same frame; home is shown last, so that its button is in front for the
	// click.
	home->Show();
	ASSERT_TRUE(app.Screen().WaitForText("[ Press ]", HeadlessApp::kWait));

	HeadlessApp::Locked(home, [&] {
		EXPECT_EQ(button->SetTarget(away), B_OK);
		BLooper* looper = nullptr;
		EXPECT_EQ(button->Target(&looper), away);
		EXPECT_EQ(looper, away);
	});
	ASSERT_TRUE(app.Screen().ClickText("Press"));
	// home goes first: it handles the click and posts to away, so only a marker sent to away after
	// that is sure to come behind the message.
	ASSERT_TRUE(home->Sync());
	ASSERT_TRUE(away->Sync());
	EXPECT_EQ(away->Count(kPress), 1);
	EXPECT_EQ(home->Count(kPress), 0);

	// An explicit message goes instead of the control's own; clearing the
	// target sends to the window again.
	HeadlessApp::Locked(home, [&] {
		BMessage other(kOther);
		EXPECT_EQ(button->Invoke(&other), B_OK);
		EXPECT_EQ(button->SetTarget(nullptr, nullptr), B_OK);
		EXPECT_EQ(button->Invoke(), B_OK);
	});
	ASSERT_TRUE(home->Sync());
	ASSERT_TRUE(away->Sync());
	EXPECT_EQ(away->Count(kOther), 1);
	EXPECT_EQ(home->Count(kPress), 1);
}

TEST(Control, OutsideAWindowAndWithoutATargetInvokeFails)
{
	// On the stack, since it never joins a window that would own it. It has a message, but nowhere
	// to send it.
	BCheckBox box(BRect(0, 0, 100, 20), "box", "Box", new BMessage(kPress));
	EXPECT_NE(box.Invoke(), B_OK);
	EXPECT_EQ(box.Value(), B_CONTROL_OFF);
	box.SetValue(B_CONTROL_ON);
	EXPECT_EQ(box.Value(), B_CONTROL_ON);

	box.SetMessage(new BMessage(kOther));
	EXPECT_EQ(box.Command(), uint32(kOther));
	box.SetMessage(nullptr);
	EXPECT_EQ(box.Message(), nullptr);
	// With no message of its own and none passed in, Invoke has nothing to send and says so with
	// B_BAD_VALUE.
	EXPECT_EQ(box.Invoke(), B_BAD_VALUE);

	box.SetLabel(nullptr);
	EXPECT_EQ(box.Label(), nullptr);
	box.SetLabel("Again");
	EXPECT_STREQ(box.Label(), "Again");

	BInvoker invoker;
	EXPECT_EQ(invoker.Target(), nullptr);
	EXPECT_FALSE(invoker.Messenger().IsValid());
	EXPECT_NE(invoker.Invoke(), B_OK);
}

TEST(Control, ControlsTakeTheBackgroundOfWhatTheyStandOn)
{
	HeadlessApp app;
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 200, 100), "Colours");
	const rgb_color green = {0, 120, 0, 255};
	BView* page = new BView(BRect(0, 0, 200, 100), "page", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	// Set before the page joins the window, so the colour is there for the button to take when it
	// is attached.
	page->SetViewColor(green);
	BButton* button = new BButton(BRect(10, 20, 70, 40), "press", "Press", new BMessage(kPress));
	page->AddChild(button);
	window->AddChild(page);
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("[ Press ]", HeadlessApp::kWait));
	HeadlessApp::Locked(window, [&] { EXPECT_EQ(button->ViewColor(), green); });
	int column = 0;
	int row = 0;
	ASSERT_TRUE(app.Screen().Find("[ Press ]", &column, &row));
	EXPECT_EQ(app.Screen().Frame().screen.At(column, row).style.back, green);
}
