#pragma once
// Painter: draws one view onto its window's surface while the window
// renders. It knows where the view's pixels land in cells and clips to the
// view (and its ancestors).
//
// Pixels to cells: a column is 5 pixels wide and a row 20 high, so the
// platform's 400 by 400 window is 80 by 20 cells. A shape covers the cells
// whose centre lies inside it (edges included); a shape too thin to cover
// any centre gets the cell its middle falls in. Row 0 of a window's surface
// is its title row, so content rows start at 1.
#include <GraphicsDefs.h>
#include <Rect.h>

#include "Surface.h"

#include <string_view>

class BView;

namespace BPrivate {

inline constexpr float kColumnWidth = 5.0f;
inline constexpr float kRowHeight = 20.0f;
inline constexpr int kTitleRows = 1;

// The cells a rectangle in window content pixels covers, in surface cells
// (title row included).
CellRect CellsOf(BRect windowRect);
// The window content pixel at the centre of a surface cell.
BPoint PixelAt(int column, int row);

// The terminal style for colours and attributes.
CellStyle StyleOf(rgb_color fore, rgb_color back, uint8 attributes = 0);

class Painter {
public:
	// origin: the view's (0, 0) in window content pixels; clip: surface cells
	// the view may draw on.
	Painter(Surface& surface, BView* view, BPoint origin, const CellRect& clip);

	Surface& Target() { return fSurface; }
	BView* View() const { return fView; }
	const CellRect& Clip() const { return fClip; }
	// The view's own cells (before clipping), and a view rectangle's cells.
	CellRect Cells() const;
	CellRect CellsOf(BRect viewRect) const;
	// The surface cell of a view point.
	void CellAt(BPoint viewPoint, int* column, int* row) const;

	void Fill(const CellRect& rect, const CellStyle& style);
	int Print(int column, int row, std::string_view text, const CellStyle& style);
	// A frame of line-drawing characters (heavier for fancy), with an
	// optional label set into its top edge.
	void Frame(
		const CellRect& rect, const CellStyle& style, bool fancy, std::string_view label = {});
	// Where the terminal's cursor goes (the caret of the focused text).
	void SetCursor(int column, int row);
	bool HasCursor() const { return fCursorColumn >= 0; }
	int CursorColumn() const { return fCursorColumn; }
	int CursorRow() const { return fCursorRow; }

private:
	Surface& fSurface;
	BView* fView;
	BPoint fOrigin;
	CellRect fClip;
	int fCursorColumn = -1;
	int fCursorRow = -1;
};

}  // namespace BPrivate
