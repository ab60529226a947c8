#pragma once
// The cell: the grid that the kit's controls lay themselves out on, on every
// display (buttons and fields are sized in columns and rows, a text view
// sets its lines on rows), and the one the cell displays draw in.
//
// A column is 5 pixels wide and a row 20 high, so the platform's 400 by 400
// window is 80 by 20 cells. A shape covers the cells whose centre lies
// inside it (edges included); a shape too thin to cover any centre gets
// the cell its middle falls in. Row 0 of a window's surface is its title
// row, so content rows start at 1.
#include <Point.h>
#include <Rect.h>

namespace BPrivate {

// Cells, left/top inclusive and right/bottom exclusive.
struct CellRect {
	int left = 0;
	int top = 0;
	int right = 0;
	int bottom = 0;

	int Width() const { return right - left; }
	int Height() const { return bottom - top; }
	bool IsEmpty() const { return right <= left || bottom <= top; }
	bool Contains(int column, int row) const
	{
		return column >= left && column < right && row >= top && row < bottom;
	}
	CellRect Intersect(const CellRect& o) const;
	// The smallest rectangle around both; an empty one counts as none.
	CellRect Union(const CellRect& o) const;
	CellRect Offset(int columns, int rows) const;
	bool operator==(const CellRect& o) const
	{
		return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
	}
};

inline constexpr float kColumnWidth = 5.0f;
inline constexpr float kRowHeight = 20.0f;
inline constexpr int kTitleRows = 1;
// A line of text is a row: its baseline lies 15 pixels below the row's top
// and 5 above its bottom.
inline constexpr float kTextAscent = 15.0f;
inline constexpr float kTextDescent = 5.0f;

// The cells a rectangle in window content pixels covers, in surface cells
// (title row included).
CellRect CellsOf(BRect windowRect);
// The window content pixel at the centre of a surface cell.
BPoint PixelAt(int column, int row);
// The pixels of cells: the rectangle whose cells are exactly these.
BRect PixelsOf(const CellRect& cells);
// The surface cell that holds a window content pixel.
void CellAt(BPoint windowPoint, int* column, int* row);

}  // namespace BPrivate
