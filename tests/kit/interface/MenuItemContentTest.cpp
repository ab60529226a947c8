// A menu item that draws its own content, on the headless display: the look
// draws the mark and the shortcut around what DrawContent draws at
// ContentLocation(), and Highlight follows the selection.
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>

#include "CellGrid.h"
#include "ControlTestWindow.h"
#include "HeadlessApp.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace {

// Draws "<swatch>" instead of its label, and remembers where the pen was
// and each call of Highlight.
class SwatchItem : public BMenuItem {
public:
	SwatchItem()
		: BMenuItem("Swatch", nullptr, 'W')
	{
	}
	// Where the content goes, and where the pen was when it was drawn;
	// the menu's own thread draws it.
	bool PenWasAtTheContent()
	{
		std::lock_guard<std::mutex> lock(fMutex);
		return fPen == fLocation;
	}
	BPoint Location()
	{
		std::lock_guard<std::mutex> lock(fMutex);
		return fLocation;
	}
	std::vector<bool> Highlights()
	{
		std::lock_guard<std::mutex> lock(fMutex);
		return fHighlights;
	}

protected:
	void DrawContent() override
	{
		{
			std::lock_guard<std::mutex> lock(fMutex);
			fPen = Menu()->PenLocation();
			fLocation = ContentLocation();
		}
		font_height height;
		Menu()->GetFontHeight(&height);
		Menu()->MovePenBy(0, height.ascent);
		Menu()->DrawString("<swatch>");
	}
	void Highlight(bool on) override
	{
		{
			std::lock_guard<std::mutex> lock(fMutex);
			fHighlights.push_back(on);
		}
		BMenuItem::Highlight(on);
	}

private:
	std::mutex fMutex;
	BPoint fPen{-1, -1};
	BPoint fLocation{-2, -2};
	std::vector<bool> fHighlights;
};

}  // namespace

TEST(MenuItemContent, TheLookDrawsMarkAndShortcutAroundTheContent)
{
	HeadlessApp app;
	auto* window = new ControlTestWindow(BRect(0, 0, 300, 200), "Content");
	auto* bar = new BMenuBar(window->Bounds(), "bar");
	auto* menu = new BMenu("Go");
	auto* swatch = new SwatchItem;
	swatch->SetMarked(true);
	menu->AddItem(swatch);
	menu->AddItem(new BMenuItem("Plain", nullptr));
	bar->AddItem(menu);
	window->AddChild(bar);
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("Go", HeadlessApp::kWait));
	app.Screen().PressFunctionKey(B_F10_KEY);
	ASSERT_TRUE(app.Screen().WaitForText("<swatch>", HeadlessApp::kWait)) << app.Screen().Text();
	EXPECT_FALSE(app.Screen().Find("Swatch", nullptr, nullptr));

	int column = 0, row = 0, markColumn = 0, markRow = 0, keyColumn = 0, keyRow = 0;
	int plainColumn = 0, plainRow = 0;
	ASSERT_TRUE(app.Screen().Find("<swatch>", &column, &row));
	ASSERT_TRUE(app.Screen().Find("✓", &markColumn, &markRow));
	ASSERT_TRUE(app.Screen().Find("Alt-W", &keyColumn, &keyRow));
	ASSERT_TRUE(app.Screen().Find("Plain", &plainColumn, &plainRow));
	EXPECT_EQ(markRow, row);
	EXPECT_EQ(keyRow, row);
	EXPECT_LT(markColumn, column);
	EXPECT_GE(keyColumn, column + 8);
	// The content goes where a label would.
	EXPECT_EQ(plainColumn, column);
	EXPECT_EQ(plainRow, row + 1);
	// Drawn in the highlight of the selected item, as its label would be.
	EXPECT_NE(app.Screen().Frame().screen.At(column + 2, row).style,
		app.Screen().Frame().screen.At(plainColumn + 2, plainRow).style);

	EXPECT_TRUE(swatch->PenWasAtTheContent());
	HeadlessApp::Locked(window, [&] {
		const BRect frame = swatch->Frame();
		EXPECT_GT(swatch->Location().x, frame.left);
		EXPECT_GE(swatch->Location().y, frame.top);
		EXPECT_LE(swatch->Location().y, frame.bottom);
	});
	EXPECT_EQ(swatch->Highlights(), std::vector<bool>{true});
	// Down to Plain: the swatch is drawn unselected, as Plain was.
	// (Past the first character, which is Plain's trigger.)
	const BPrivate::CellStyle plain
		= app.Screen().Frame().screen.At(plainColumn + 2, plainRow).style;
	app.Screen().Press(B_DOWN_ARROW);
	ASSERT_TRUE(app.Screen().WaitFor(
		[&](const BPrivate::ScreenFrame& frame) {
			return frame.screen.At(column + 2, row).style == plain;
		},
		HeadlessApp::kWait));
	EXPECT_EQ(swatch->Highlights(), (std::vector<bool>{true, false}));
	app.Screen().Press(B_ESCAPE);
	ASSERT_TRUE(app.Screen().WaitForNoText("<swatch>", HeadlessApp::kWait));
}
