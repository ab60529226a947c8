#pragma once
// Painter: draws one view onto its window's surface while the window
// renders. It knows where the view's pixels land in cells and clips to the
// view (and its ancestors).
//
// Where pixels land in cells: CellGeometry.h.
#include <GraphicsDefs.h>
#include <Rect.h>

#include "CellCanvas.h"
#include "CellGeometry.h"
#include "Surface.h"

#include <string_view>

class BView;

namespace BPrivate {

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
