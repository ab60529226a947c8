/*
 * Presses buttons by key and click on a headless screen, then checks the messages their window
 * received and how the buttons are drawn. A ButtonRow gives each test a shown window with an
 * enabled, a disabled and another enabled button. Input is handled on the window's thread, so
 * tests call Sync after pressing and before counting messages, and touch the buttons only under
 * the window's lock. Message counts add up over a test and are never reset.
 */
#include <Button.h>

#include "CellGrid.h"
#include "ControlTestWindow.h"
#include "HeadlessApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

enum { kAlpha = 'btnA', kBeta = 'btnB', kGamma = 'btnC' };

// Three buttons in a row; the middle one disabled.
struct ButtonRow {
	ControlTestWindow* window = new ControlTestWindow();
	BButton* alpha = new BButton(BRect(10, 20, 70, 40), "alpha", "Alpha", new BMessage(kAlpha));
	BButton* beta = new BButton(BRect(80, 20, 140, 40), "beta", "Beta", new BMessage(kBeta));
	BButton* gamma = new BButton(BRect(150, 20, 210, 40), "gamma", "Gamma", new BMessage(kGamma));

	// The children are added in the order in which Tab is expected to visit them. All this happens
	// before Show, while the window's thread is not yet running, so no lock is taken.
	ButtonRow()
	{
		window->AddChild(alpha);
		window->AddChild(beta);
		window->AddChild(gamma);
		beta->SetEnabled(false);
		window->Show();
	}

	// The pointer is read under the lock but returned after it is released, so use it for
	// comparing only.
	BView* Focus()
	{
		BView* focus = nullptr;
		HeadlessApp::Locked(window, [&] { focus = window->CurrentFocus(); });
		return focus;
	}
};

// Looks at the first cell of the text only. Text that is not on the screen gives 0xff, with all
// bits set, so a check that an attribute is absent fails.
uint8 AttributesOf(BPrivate::HeadlessDisplay& screen, std::string_view text)
{
	int column = 0;
	int row = 0;
	if (!screen.Find(text, &column, &row))
		return 0xff;
	return screen.Frame().screen.At(column, row).style.attributes;
}

}  // namespace

TEST(Button, EveryWayOfPressingPostsOneCopyOfItsMessageToTheWindow)
{
	HeadlessApp app;
	ButtonRow row;
	ASSERT_TRUE(app.Screen().WaitForText("[ Alpha ]", HeadlessApp::kWait));
	// Space goes to the focused view, so a button needs the focus before the cases run.
	app.Screen().Press(B_TAB);
	ASSERT_TRUE(row.window->Sync());
	ASSERT_EQ(row.Focus(), row.alpha);

	struct Case {
		const char* how;
		std::function<void()> press;
	};
	const Case cases[] = {
		{"Space", [&] { app.Screen().Press(B_SPACE); }},
		{"Enter", [&] { app.Screen().Press(B_ENTER); }},
		{"click", [&] { ASSERT_TRUE(app.Screen().ClickText("Alpha")); }},
	};
	int expected = 0;
	for (const Case& c : cases) {
		SCOPED_TRACE(c.how);
		c.press();
		ASSERT_TRUE(row.window->Sync());
		// One more than after the previous case: a press that posts twice fails just like one that
		// posts nothing.
		EXPECT_EQ(row.window->Count(kAlpha), ++expected);
	}

	for (const BMessage& message : row.window->Received()) {
		EXPECT_EQ(message.what, uint32(kAlpha));
		void* source = nullptr;
		// The message the button was given has neither "source" nor "when"; both are added to what
		// is posted.
		EXPECT_EQ(message.FindPointer("source", &source), B_OK);
		EXPECT_EQ(source, row.alpha);
		int64 when = 0;
		EXPECT_EQ(message.FindInt64("when", &when), B_OK);
		EXPECT_GT(when, 0);
	}
	// The button keeps its own message.
	HeadlessApp::Locked(row.window, [&] {
		// Three presses later the button must still hold its message, which it could not if it
		// posted the original.
		ASSERT_NE(row.alpha->Message(), nullptr);
		EXPECT_EQ(row.alpha->Command(), uint32(kAlpha));
	});
}

TEST(Button, ADisabledButtonPostsNothingAndTabPassesItBy)
{
	HeadlessApp app;
	ButtonRow row;
	ASSERT_TRUE(app.Screen().WaitForText("[ Gamma ]", HeadlessApp::kWait));

	// The first Tab goes to alpha, and the second skips the disabled beta and lands on gamma.
	app.Screen().Press(B_TAB);
	app.Screen().Press(B_TAB);
	ASSERT_TRUE(row.window->Sync());
	EXPECT_EQ(row.Focus(), row.gamma);
	app.Screen().Press(B_TAB, B_SHIFT_KEY);
	ASSERT_TRUE(row.window->Sync());
	EXPECT_EQ(row.Focus(), row.alpha);

	// The click has to find the text, so the zero count below comes from the button being disabled
	// and not from a miss.
	ASSERT_TRUE(app.Screen().ClickText("Beta"));
	ASSERT_TRUE(row.window->Sync());
	EXPECT_EQ(row.window->Count(kBeta), 0);
	EXPECT_NE(AttributesOf(app.Screen(), "[ Beta ]") & BPrivate::kDim, 0);

	// Disabling the focused button takes the focus away: Space then reaches
	// no button at all.
	HeadlessApp::Locked(row.window, [&] { row.alpha->SetEnabled(false); });
	EXPECT_EQ(row.Focus(), nullptr);
	app.Screen().Press(B_SPACE);
	ASSERT_TRUE(row.window->Sync());
	EXPECT_EQ(row.window->Count(kAlpha), 0);

	// Enabled again, it takes clicks again.
	HeadlessApp::Locked(row.window, [&] { row.beta->SetEnabled(true); });
	ASSERT_TRUE(row.window->Sync());
	ASSERT_TRUE(app.Screen().ClickText("Beta"));
	ASSERT_TRUE(row.window->Sync());
	EXPECT_EQ(row.window->Count(kBeta), 1);
}

TEST(Button, FocusedIsReversedDisabledIsDimmedAndDefaultIsMarked)
{
	HeadlessApp app;
	ButtonRow row;
	ASSERT_TRUE(app.Screen().WaitForText("[ Alpha ]", HeadlessApp::kWait));
	// Taken before any Tab, so the reversal seen below can only come from the focus.
	EXPECT_EQ(AttributesOf(app.Screen(), "[ Alpha ]") & BPrivate::kReverse, 0);

	app.Screen().Press(B_TAB);
	ASSERT_TRUE(row.window->Sync());
	EXPECT_NE(AttributesOf(app.Screen(), "[ Alpha ]") & BPrivate::kReverse, 0);
	EXPECT_EQ(AttributesOf(app.Screen(), "[ Gamma ]") & BPrivate::kReverse, 0);
	EXPECT_NE(AttributesOf(app.Screen(), "[ Beta ]") & BPrivate::kDim, 0);

	HeadlessApp::Locked(row.window, [&] {
		// The default button is told apart by its brackets, < > instead of [ ], and by bold text.
		// The new label is set under the same lock and has to appear without any further request
		// to redraw.
		row.gamma->MakeDefault(true);
		row.alpha->SetLabel("Omega");
	});
	ASSERT_TRUE(app.Screen().WaitForText("< Gamma >", HeadlessApp::kWait));
	EXPECT_NE(AttributesOf(app.Screen(), "< Gamma >") & BPrivate::kBold, 0);
	EXPECT_TRUE(app.Screen().WaitForText("[ Omega ]", HeadlessApp::kWait));
	HeadlessApp::Locked(row.window, [&] {
		EXPECT_TRUE(row.gamma->IsDefault());
		EXPECT_EQ(row.window->DefaultButton(), row.gamma);
	});
}

TEST(Button, EnterPressesTheDefaultButtonWhenNoViewHasTheFocus)
{
	HeadlessApp app;
	ButtonRow row;
	HeadlessApp::Locked(row.window, [&] { row.alpha->MakeDefault(true); });
	ASSERT_TRUE(app.Screen().WaitForText("< Alpha >", HeadlessApp::kWait));
	// A focused button would take Enter itself, so the test holds only while nothing has the
	// focus.
	ASSERT_EQ(row.Focus(), nullptr);

	app.Screen().Press(B_ENTER);
	ASSERT_TRUE(row.window->Sync());
	EXPECT_EQ(row.window->Count(kAlpha), 1);

	// Another default button takes the mark from the first.
	HeadlessApp::Locked(row.window, [&] { row.gamma->MakeDefault(true); });
	ASSERT_TRUE(app.Screen().WaitForText("< Gamma >", HeadlessApp::kWait));
	EXPECT_TRUE(app.Screen().WaitForText("[ Alpha ]", HeadlessApp::kWait));
	app.Screen().Press(B_ENTER);
	ASSERT_TRUE(row.window->Sync());
	EXPECT_EQ(row.window->Count(kGamma), 1);
	// Still 1 from the first Enter: the second went to the new default button alone.
	EXPECT_EQ(row.window->Count(kAlpha), 1);
}
