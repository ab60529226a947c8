#pragma once
// CellBitmapRenderer: how views attached to a bitmap draw on the cell
// displays. They draw with the cell canvas on cells of the bitmap's own, as
// a window's views do, so that what they draw is what a window's views
// would show, characters included. Finish paints the pixels of each cell
// that changed in its ground colour; a view that draws the bitmap on a cell
// display shows its cells, characters and all (CellCanvas::DrawBitmap).
#include "CellCanvas.h"
#include "CellGrid.h"
#include "WindowHost.h"

#include <optional>

class BBitmap;

namespace BPrivate {

class CellBitmapRenderer : public BitmapRenderer {
public:
	explicit CellBitmapRenderer(BBitmap& bitmap);

	Canvas* Begin() override;
	void Finish() override;

	// The cells of the bitmap that views drew on, title row first as a
	// window's (row 0 is never drawn on).
	const CellGrid& Cells() const { return fSurface; }

private:
	BBitmap& fBitmap;
	CellGrid fSurface;
	CellGrid fBefore;  // the cells as they were at Begin
	std::optional<CellCanvas> fCanvas;
};

// The cells that views drew on the bitmap with, or nullptr when none did on
// a cell display.
const CellGrid* BitmapCells(const BBitmap& bitmap);

}  // namespace BPrivate
