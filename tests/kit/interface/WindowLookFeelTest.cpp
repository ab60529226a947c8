// Window looks and feels: what each type stands for, the title row of each
// look, floating windows over the ordinary ones, and a feel that makes a
// window modal.
#include <HeadlessApp.h>
#include <MarkerView.h>

#include <LooperSync.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr bigtime_t kSyncTimeout = 10 * 1000 * 1000;

// 40 by 4 cells at the screen's left top: its title row is row 0.
const BRect kTopLeft(0, 20, 199, 99);

}  // namespace

TEST(WindowLookFeel, EachTypeIsALookAndAFeel)
{
	struct Case {
		window_type type;
		window_look look;
		window_feel feel;
	};
	const Case cases[] = {
		{B_TITLED_WINDOW, B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL},
		{B_DOCUMENT_WINDOW, B_DOCUMENT_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL},
		{B_MODAL_WINDOW, B_MODAL_WINDOW_LOOK, B_MODAL_APP_WINDOW_FEEL},
		{B_FLOATING_WINDOW, B_FLOATING_WINDOW_LOOK, B_FLOATING_APP_WINDOW_FEEL},
		{B_BORDERED_WINDOW, B_BORDERED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL},
	};
	for (const Case& c : cases) {
		BWindow* byType = new BWindow(kTopLeft, "type", c.type, 0);
		EXPECT_EQ(byType->Look(), c.look) << c.type;
		EXPECT_EQ(byType->Feel(), c.feel) << c.type;
		byType->Quit();
		BWindow* byLook = new BWindow(kTopLeft, "look", c.look, c.feel, 0);
		EXPECT_EQ(byLook->Type(), c.type) << c.type;
		byLook->Quit();
	}
	// A look and feel that no type has.
	BWindow* window
		= new BWindow(kTopLeft, "odd", B_NO_BORDER_WINDOW_LOOK, B_FLOATING_APP_WINDOW_FEEL, 0);
	EXPECT_EQ(window->Type(), B_UNTYPED_WINDOW);
	EXPECT_EQ(window->SetType(B_MODAL_WINDOW), B_OK);
	EXPECT_EQ(window->Look(), B_MODAL_WINDOW_LOOK);
	EXPECT_EQ(window->Feel(), B_MODAL_APP_WINDOW_FEEL);
	window->Quit();
}

TEST(WindowLookFeel, OnlyLooksWithATabShowOneOnTheTitleRow)
{
	struct Case {
		window_look look;
		const char* row;
	};
	const Case cases[] = {
		{B_TITLED_WINDOW_LOOK, " [x] Look "},
		{B_DOCUMENT_WINDOW_LOOK, " [x] Look "},
		{B_FLOATING_WINDOW_LOOK, " [x] Look "},
		{B_MODAL_WINDOW_LOOK, " [x] Look "},
		{B_BORDERED_WINDOW_LOOK, "          "},
		{B_NO_BORDER_WINDOW_LOOK, "          "},
	};
	for (const Case& c : cases) {
		HeadlessApp app;
		BWindow* window = new BWindow(kTopLeft, "Look", c.look, B_NORMAL_WINDOW_FEEL, 0);
		window->AddChild(new MarkerView(BRect(0, 0, 50, 15), "content"));
		window->Show();
		// Once the window is active, its tab (if it has one) says so.
		const bool tab = c.row[1] == '[';
		const rgb_color ground = ui_color(tab ? B_WINDOW_TAB_COLOR : B_DESKTOP_COLOR);
		EXPECT_TRUE(app.Screen().WaitFor(
			[&](const BPrivate::ScreenFrame& frame) {
				return frame.screen.RowText(1).find(" content") != std::string::npos
					&& frame.screen.At(0, 0).style.back == ground
					&& frame.screen.RowText(0).substr(0, 10) == c.row;
			},
			HeadlessApp::kWait))
			<< c.look;
		ASSERT_TRUE(BPrivate::SyncLooper(window, kSyncTimeout)) << c.look;
		HeadlessApp::Locked(window, [&] { EXPECT_TRUE(window->IsActive()) << c.look; });
		// Without a tab there is no close box to click.
		if (!tab) {
			app.Screen().Click(2, 0);
			ASSERT_TRUE(BPrivate::SyncLooper(window, kSyncTimeout)) << c.look;
			EXPECT_EQ(app.Screen().CountWindows(), 1) << c.look;
		}
	}
}

namespace {

// An ordinary window at the left top and a floating one over part of it:
// columns 20 to 59, its title row on row 1.
class FloatingTest : public ::testing::Test {
protected:
	FloatingTest()
	{
		document = new BWindow(kTopLeft, "Document", B_DOCUMENT_WINDOW, 0);
		text = new MarkerView(BRect(0, 0, 50, 15), "text");
		document->AddChild(text);
		text->MakeFocus();
		palette = new BWindow(BRect(100, 40, 299, 119), "Palette", B_FLOATING_WINDOW, 0);
		tool = new MarkerView(BRect(0, 0, 50, 15), "tool");
		palette->AddChild(tool);
		tool->MakeFocus();
		document->Show();
		palette->Show();
		EXPECT_TRUE(app.Screen().WaitForText("[x] Palette", HeadlessApp::kWait));
	}

	// Whether the palette's tab shows over the document.
	bool PaletteOnTop()
	{
		return app.Screen().WaitFor(
			[](const BPrivate::ScreenFrame& frame) {
				return frame.screen.RowText(1).substr(20, 13) == " [x] Palette ";
			},
			HeadlessApp::kWait);
	}

	// The keys each window's view has had, once both handled what was sent.
	std::string Keys(BWindow* window, MarkerView* view)
	{
		EXPECT_TRUE(BPrivate::SyncLooper(window, kSyncTimeout));
		std::string keys;
		HeadlessApp::Locked(window, [&] {
			for (const std::string& key : view->keys)
				keys += key;
		});
		return keys;
	}

	HeadlessApp app;
	BWindow* document;
	MarkerView* text;
	BWindow* palette;
	MarkerView* tool;
};

}  // namespace

TEST_F(FloatingTest, AFloatingWindowStaysOverTheOrdinaryOnesAndTakesKeysOnceClicked)
{
	EXPECT_TRUE(PaletteOnTop());
	// Shown, the palette floats over the document, which keeps the keys.
	app.Screen().Type("a");
	EXPECT_EQ(Keys(document, text), "a");
	HeadlessApp::Locked(document, [&] { EXPECT_TRUE(document->IsActive()); });

	// Clicked, the document comes to the front, under the palette.
	app.Screen().Click(5, 3);
	EXPECT_TRUE(PaletteOnTop());
	// Clicked, the palette takes the keys, until the document is clicked.
	app.Screen().Click(45, 3);
	app.Screen().Type("b");
	EXPECT_EQ(Keys(palette, tool), "b");
	HeadlessApp::Locked(palette, [&] { EXPECT_TRUE(palette->IsActive()); });
	app.Screen().Click(5, 3);
	app.Screen().Type("c");
	EXPECT_EQ(Keys(document, text), "ac");
	EXPECT_EQ(Keys(palette, tool), "b");
	EXPECT_TRUE(PaletteOnTop());
	HeadlessApp::Locked(palette, [&] {
		// A shown window keeps its feel.
		EXPECT_EQ(palette->SetFeel(B_NORMAL_WINDOW_FEEL), B_NOT_ALLOWED);
		EXPECT_EQ(palette->Feel(), B_FLOATING_APP_WINDOW_FEEL);
	});
}

TEST(WindowLookFeel, TheModalFeelTakesAllInputWhileShown)
{
	HeadlessApp app;
	BWindow* behind = new BWindow(kTopLeft, "Behind", B_TITLED_WINDOW, 0);
	MarkerView* marker = new MarkerView(BRect(0, 0, 50, 15), "marker");
	behind->AddChild(marker);
	behind->Show();
	BWindow* dialog = new BWindow(
		BRect(200, 200, 399, 299), "Dialog", B_TITLED_WINDOW_LOOK, B_MODAL_APP_WINDOW_FEEL, 0);
	dialog->Show();
	ASSERT_TRUE(app.Screen().WaitForText("[x] Dialog", HeadlessApp::kWait));
	app.Screen().Click(1, 1);
	ASSERT_TRUE(BPrivate::SyncLooper(behind, kSyncTimeout));
	HeadlessApp::Locked(behind, [&] {
		EXPECT_TRUE(marker->clicks.empty());
		EXPECT_FALSE(behind->IsActive());
	});
	HeadlessApp::Locked(dialog, [&] { EXPECT_TRUE(dialog->IsActive()); });
}
