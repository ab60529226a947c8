#pragma once
// Where the cell displays put their windows: a pure function of the
// screen's size, the windows and how much output there is to show.
//
// A window that asks for a place where it fits whole in the area above the
// output strip goes there. Every other ordinary window is centred in that
// area, then moved two columns right and one row down for each such shown
// ordinary window opened before it, so that the ones behind stay partly
// visible and none moves when another comes to the front; a modal one is
// centred over its parent, or the area when it has none. Every window is
// kept on the screen. The output strip holds as many of the output lines
// as fit under the front windows. The screen is too small when it is
// narrower or lower than the front ordinary or modal window.
#include <SupportDefs.h>

#include <span>
#include <vector>

namespace BPrivate {

// What the layout knows of a window; sizes in cells, title row included.
struct LayoutWindow {
	int columns = 1;
	int rows = 1;
	bool modal = false;
	bool visible = true;
	uint64 sequence = 0;  // the order windows were opened in
	int parent = -1;      // a modal window's parent, an index into the windows
	// Where the window asks to be: its title row's first cell; negative
	// for nowhere in particular.
	int column = -1;
	int row = -1;
};

struct Placement {
	size_t window;  // an index into the windows
	int column;
	int row;
	int columns;
	int rows;

	bool Contains(int x, int y) const
	{
		return x >= column && x < column + columns && y >= row && y < row + rows;
	}
};

struct ScreenLayout {
	std::vector<Placement> placements;  // the shown windows, back to front
	int stripRows = 0;
	int neededColumns = 0;
	int neededRows = 0;
	bool tooSmall = false;
};

// The windows back to front.
ScreenLayout LayOutScreen(
	int columns, int rows, size_t outputLines, std::span<const LayoutWindow> windows);

}  // namespace BPrivate
