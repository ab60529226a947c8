#pragma once
// Where window content pixels land in terminal cells, for the displays that
// draw in cells (the terminal and its headless twin).
//
// A column is 5 pixels wide and a row 20 high, so the platform's 400 by 400
// window is 80 by 20 cells. A shape covers the cells whose centre lies
// inside it (edges included); a shape too thin to cover any centre gets
// the cell its middle falls in. Row 0 of a window's surface is its title
// row, so content rows start at 1.
#include <Point.h>
#include <Rect.h>

#include "Surface.h"

namespace BPrivate {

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
