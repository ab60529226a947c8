// BColorControl: the palette's colours in cells of its layout, chosen by a
// click or the arrows, and its value as a colour.
#include <HeadlessApp.h>

#include <ColorControl.h>
#include <LooperSync.h>

#include "ControlTestWindow.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32 kChosen = 'colr';

TEST(ColorControl, AClickOrAnArrowChoosesAPaletteColourAndInvokes)
{
	HeadlessApp app;
	auto* window = new ControlTestWindow(BRect(0, 0, 399, 399), "Colours");
	// 16 by 16 cells of 20 pixels: a palette cell is 4 columns by a row.
	auto* control
		= new BColorControl(BPoint(0, 0), B_CELLS_16x16, 20, "colours", new BMessage(kChosen));
	EXPECT_EQ(control->Frame(), BRect(0, 0, 319, 319));
	EXPECT_EQ(control->Layout(), B_CELLS_16x16);
	EXPECT_EQ(control->CellSize(), 20);
	window->AddChild(control);
	control->MakeFocus();
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("Colours", HeadlessApp::kWait));
	ASSERT_TRUE(BPrivate::SyncLooper(window, 10000000));
	int column = -1;
	int row = -1;
	ASSERT_TRUE(app.Screen().Find("[x] Colours", &column, &row));
	const color_map* palette = system_colors();
	// Palette cell 17: the second of the second row.
	EXPECT_EQ(app.Screen().Frame().screen.At(column - 1 + 5, row + 2).style.back,
		palette->color_list[17]);

	app.Screen().Click(column - 1 + 5, row + 2);
	ASSERT_TRUE(window->Sync());
	EXPECT_EQ(window->Count(kChosen), 1);
	HeadlessApp::Locked(window, [&] {
		EXPECT_EQ(control->ValueAsColor(), palette->color_list[17]);
		const rgb_color c = palette->color_list[17];
		EXPECT_EQ(uint32(control->Value()),
			uint32(c.red) << 24 | uint32(c.green) << 16 | uint32(c.blue) << 8 | 255);
	});
	app.Screen().Press(B_RIGHT_ARROW);
	app.Screen().Press(B_DOWN_ARROW);
	ASSERT_TRUE(window->Sync());
	EXPECT_EQ(window->Count(kChosen), 3);
	HeadlessApp::Locked(window, [&] {
		EXPECT_EQ(control->ValueAsColor(), palette->color_list[18 + 16]);
		control->SetValue(rgb_color{255, 0, 0, 255});
		EXPECT_EQ(control->ValueAsColor(), (rgb_color{255, 0, 0, 255}));
		control->SetEnabled(false);
	});
	app.Screen().Click(column - 1 + 5, row + 2);
	ASSERT_TRUE(window->Sync());
	EXPECT_EQ(window->Count(kChosen), 3);

	HeadlessApp::Locked(window, [&] {
		control->SetLayout(B_CELLS_64x4);
		control->SetCellSize(5);
		EXPECT_EQ(control->Frame(), BRect(0, 0, 319, 19));
	});
}

}  // namespace
