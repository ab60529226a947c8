// Where the cell displays put their windows, worked out without any.
#include <ScreenLayout.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using BPrivate::LayOutScreen;
using BPrivate::LayoutWindow;
using BPrivate::ScreenLayout;

namespace {

// Column and row stay at their defaults, which ask for no place of its own: such a window is
// centred and joins the cascade. The last value, -1, means no parent.
LayoutWindow Ordinary(int columns, int rows, uint64 sequence, bool visible = true)
{
	return LayoutWindow{columns, rows, false, visible, sequence, -1};
}

// Modal windows built here are visible unless the caller changes that. A parent of -1 stands for
// none, and the window is then centred on the screen.
LayoutWindow Modal(int columns, int rows, uint64 sequence, int parent)
{
	return LayoutWindow{columns, rows, true, true, sequence, parent};
}

// The window is taken by value, so the caller gets a changed copy. Setting a column and row turns
// centring off for as long as that place fits.
LayoutWindow At(LayoutWindow window, int column, int row)
{
	window.column = column;
	window.row = row;
	return window;
}

// Each shown window as "index@column,row", back to front.
std::string Places(const ScreenLayout& layout)
{
	// The number is the window's position in the list passed in, not its sequence, so a hidden
	// window leaves a gap: with the first of two hidden, the text starts with "1@".
	std::string text;
	for (const BPrivate::Placement& p : layout.placements) {
		if (!text.empty())
			text += " ";
		text += std::to_string(p.window) + "@" + std::to_string(p.column) + ","
			+ std::to_string(p.row);
	}
	return text;
}

}  // namespace

// Centring halves what is left over: 20 by 10 on 80 by 24 gives column (80 - 20) / 2 = 30 and row
// (24 - 10) / 2 = 7. The sequence decides the cascade step and the list order only what is in
// front, which is why swapping two windows in the list moves neither.
TEST(ScreenLayout, PlacesWindowsByTheOrderTheyOpenedIn)
{
	struct Case {
		const char* what;
		int columns;
		int rows;
		size_t outputLines;
		std::vector<LayoutWindow> windows;  // back to front
		const char* places;
		int stripRows;
	};
	// Edges are where the numbers matter. On 24 by 12 the second 20 by 10 window reaches 4 + 20 =
	// 24 and 2 + 10 = 12, so the third stays on it. The 28 by 11 modal window is pulled back to
	// column 30 - 28 = 2 and row 12 - 11 = 1. Ten output lines get just 24 - 21 = 3 rows. A place
	// at column 61 fails because 61 + 20 = 81 passes 80.
	const Case cases[] = {
		{"one window, centred", 80, 24, 0, {Ordinary(80, 21, 0)}, "0@0,1", 0},
		{"a smaller one, centred", 80, 24, 0, {Ordinary(20, 10, 0)}, "0@30,7", 0},
		{"a later window two columns right and one row down", 80, 24, 0,
			{Ordinary(20, 10, 0), Ordinary(20, 10, 1)}, "0@30,7 1@32,8", 0},
		{"brought to the front, a window stays where it is", 80, 24, 0,
			{Ordinary(20, 10, 1), Ordinary(20, 10, 0)}, "0@32,8 1@30,7", 0},
		{"a hidden window takes no place and moves none", 80, 24, 0,
			{Ordinary(20, 10, 0, false), Ordinary(20, 10, 1)}, "1@30,7", 0},
		{"the cascade stops at the screen's edge", 24, 12, 0,
			{Ordinary(20, 10, 0), Ordinary(20, 10, 1), Ordinary(20, 10, 2)}, "0@2,1 1@4,2 2@4,2",
			0},
		{"a modal window over its parent", 80, 24, 0,
			{Ordinary(20, 10, 0), Ordinary(40, 12, 1), Modal(10, 4, 2, 0)}, "0@30,7 1@22,7 2@35,10",
			0},
		{"a modal window without a parent, centred", 80, 24, 0,
			{Ordinary(40, 12, 0), Modal(10, 4, 1, -1)}, "0@20,6 1@35,10", 0},
		{"a modal window kept on the screen", 30, 12, 0,
			{Ordinary(10, 4, 0), Ordinary(10, 4, 1), Ordinary(10, 4, 2), Modal(28, 11, 3, 2)},
			"0@10,4 1@12,5 2@14,6 3@2,1", 0},
		{"output lines fill the rows under the windows", 80, 24, 2, {Ordinary(80, 21, 0)}, "0@0,0",
			2},
		{"no more than fit", 80, 24, 10, {Ordinary(80, 21, 0)}, "0@0,0", 3},
		{"a window where it asks to be", 80, 24, 0, {At(Ordinary(20, 6, 0), 10, 3)}, "0@10,3", 0},
		{"one whose place crosses the right edge, centred", 80, 24, 0,
			{At(Ordinary(20, 6, 0), 61, 3)}, "0@30,9", 0},
		{"one that would reach the bottom edge, centred", 80, 24, 0,
			{At(Ordinary(20, 6, 0), 0, 19)}, "0@30,9", 0},
		{"one whose title row would be above the screen, centred", 80, 24, 0,
			{At(Ordinary(20, 6, 0), 10, -1)}, "0@30,9", 0},
		{"one that reaches into the output strip, centred above it", 80, 24, 3,
			{At(Ordinary(20, 6, 0), 0, 17)}, "0@30,7", 3},
		{"a window at its place moves no centred window", 80, 24, 0,
			{At(Ordinary(20, 6, 0), 0, 0), Ordinary(20, 6, 1)}, "0@0,0 1@30,9", 0},
		{"a modal window where it asks to be, not over its parent", 80, 24, 0,
			{Ordinary(40, 10, 0), At(Modal(10, 4, 1, 0), 1, 2)}, "0@20,7 1@1,2", 0},
	};
	for (const Case& c : cases) {
		const ScreenLayout layout = LayOutScreen(c.columns, c.rows, c.outputLines, c.windows);
		EXPECT_EQ(Places(layout), c.places) << c.what;
		EXPECT_EQ(layout.stripRows, c.stripRows) << c.what;
		EXPECT_FALSE(layout.tooSmall) << c.what;
	}
}

// Only the frontmost visible ordinary window and the front modal one count, and each dimension
// takes the larger of the two: 40 by 10 with 60 by 4 needs 60 by 10.
TEST(ScreenLayout, NeedsRoomForTheFrontWindows)
{
	struct Case {
		const char* what;
		std::vector<LayoutWindow> windows;
		int neededColumns;
		int neededRows;
	};
	const Case cases[] = {
		{"none", {}, 0, 0},
		{"the front ordinary window", {Ordinary(90, 5, 0), Ordinary(40, 30, 1)}, 40, 30},
		{"and the front modal one", {Ordinary(40, 10, 0), Modal(60, 4, 1, 0)}, 60, 10},
		{"a hidden window needs nothing", {Ordinary(90, 30, 0, false), Ordinary(40, 10, 1)}, 40,
			10},
	};
	for (const Case& c : cases) {
		// The five output lines must not add to the rows needed, as the strip gives way to the
		// windows.
		const ScreenLayout layout = LayOutScreen(50, 20, 5, c.windows);
		EXPECT_EQ(layout.neededColumns, c.neededColumns) << c.what;
		EXPECT_EQ(layout.neededRows, c.neededRows) << c.what;
		EXPECT_EQ(layout.tooSmall, c.neededColumns > 50 || c.neededRows > 20) << c.what;
	}
}
