// BPictureButton: the picture of its state, a one-state button invoked by a
// press, a two-state one turned on and off, a disabled one drawn by its
// disabled pictures and pressed by nothing.
#include <HeadlessApp.h>

#include <LooperSync.h>
#include <Picture.h>
#include <PictureButton.h>
#include <View.h>

#include "ControlTestWindow.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32 kPressed = 'prsd';

// A picture recorded by a view in no window: the word on white.
BPicture Word(const char* word)
{
	// The bounds are 40 by 20, the same size as the button's frame in Show, so the picture covers
	// the whole button.
	BView recorder(BRect(0, 0, 39, 19), "recorder", B_FOLLOW_NONE, 0);
	BPicture picture;
	recorder.BeginPicture(&picture);
	recorder.SetLowColor(255, 255, 255);
	recorder.FillRect(recorder.Bounds(), B_SOLID_LOW);
	recorder.DrawString(word, BPoint(0, 15));
	EXPECT_EQ(recorder.EndPicture(), &picture);
	return picture;
}

class PictureButtonTest : public ::testing::Test {
protected:
	// Both pictures are locals that end with this call, yet the tests wait for "ON!" afterwards,
	// so the button has to draw from its own copies. The focus is set before the window shows, so
	// that Space reaches the button.
	BPictureButton* Show(uint32 behavior)
	{
		BPicture off = Word("OFF");
		BPicture on = Word("ON!");
		window = new ControlTestWindow();
		button = new BPictureButton(
			BRect(10, 20, 49, 39), "picture", &off, &on, new BMessage(kPressed), behavior);
		window->AddChild(button);
		button->MakeFocus();
		window->Show();
		EXPECT_TRUE(app.Screen().WaitForText("OFF", HeadlessApp::kWait));
		return button;
	}

	// Declared first, so the application exists before a test body creates the window and is
	// destroyed after the pointers below.
	HeadlessApp app;
	ControlTestWindow* window = nullptr;
	BPictureButton* button = nullptr;
};

TEST_F(PictureButtonTest, AOneStateButtonIsInvokedByAPressAndStaysOff)
{
	Show(B_ONE_STATE_BUTTON);
	app.Screen().Press(B_SPACE);
	ASSERT_TRUE(window->Sync());
	EXPECT_EQ(window->Count(kPressed), 1);
	ASSERT_TRUE(app.Screen().ClickText("OFF"));
	ASSERT_TRUE(window->Sync());
	EXPECT_EQ(window->Count(kPressed), 2);
	EXPECT_TRUE(app.Screen().WaitForText("OFF", HeadlessApp::kWait));
	HeadlessApp::Locked(window, [&] { EXPECT_EQ(button->Value(), B_CONTROL_OFF); });
}

TEST_F(PictureButtonTest, ATwoStateButtonTurnsOnAndOffAndShowsItsState)
{
	// Space turns it on and the click turns it off. Both changes post the message, hence the count
	// of 2.
	Show(B_TWO_STATE_BUTTON);
	app.Screen().Press(B_SPACE);
	EXPECT_TRUE(app.Screen().WaitForText("ON!", HeadlessApp::kWait));
	HeadlessApp::Locked(window, [&] { EXPECT_EQ(button->Value(), B_CONTROL_ON); });
	ASSERT_TRUE(app.Screen().ClickText("ON!"));
	EXPECT_TRUE(app.Screen().WaitForText("OFF", HeadlessApp::kWait));
	ASSERT_TRUE(window->Sync());
	EXPECT_EQ(window->Count(kPressed), 2);
}

TEST_F(PictureButtonTest, ADisabledButtonShowsItsDisabledPictureAndTakesNoPress)
{
	Show(B_TWO_STATE_BUTTON);
	HeadlessApp::Locked(window, [&] {
		// This picture ends with the lambda, before "N/A" is waited for.
		BPicture disabled = Word("N/A");
		button->SetDisabledOff(&disabled);
		button->SetEnabled(false);
		EXPECT_NE(button->DisabledOff(), &disabled);  // a copy
		EXPECT_EQ(button->DisabledOn(), nullptr);
	});
	EXPECT_TRUE(app.Screen().WaitForText("N/A", HeadlessApp::kWait));
	app.Screen().Press(B_SPACE);
	ASSERT_TRUE(app.Screen().ClickText("N/A"));
	// Both presses have to be handled before the count is read, or a count of 0 would prove
	// nothing.
	ASSERT_TRUE(window->Sync());
	EXPECT_EQ(window->Count(kPressed), 0);
	HeadlessApp::Locked(window, [&] { EXPECT_EQ(button->Value(), B_CONTROL_OFF); });
}

}  // namespace
