#pragma once
// CellCanvas: the canvas of the cell displays (the terminal and its
// headless twin), drawing on a window's surface of cells.
//
// Pixels land in cells as CellGeometry.h says. A shape fills the cells
// whose centre it covers; one too thin to cover any is drawn as its
// bounding rectangle would be (an arc or a polygon: in the cell that holds
// its middle). A stroke draws line characters, light or, for a pen of two
// pixels and more, heavy, along the cells at the edge of what the shape
// would fill, corners rounded where the shape's are; a stroke keeps the
// cells' ground. Text takes a cell a character, in the row that holds the
// middle of its line.
//
// Patterns other than solid show as shades (░ ▒ ▓ by how many of their
// bits are set). B_OP_COPY paints the high and the low colour; every other
// mode paints the pattern's set bits only (in the low colour for
// B_OP_ERASE). B_OP_OVER and B_OP_ERASE put their colour in place of
// what is there; the modes that combine with what is there (B_OP_ALPHA,
// B_OP_INVERT, B_OP_ADD, ...) change both a cell's text colour and its
// ground and keep its character. Text and strokes in any mode but
// B_OP_COPY keep the ground of the cells they land on, attributes
// included (a selection's reversal, a field's mark), and add their own.
//
// A filled cell's text colour, which shows only on terminals without
// colours, is the high colour.
#include "Canvas.h"
#include "CellGeometry.h"
#include "CellGrid.h"

#include <vector>

namespace BPrivate {

// The cell style for colours and attributes; colours are opaque on cells.
CellStyle StyleOf(rgb_color fore, rgb_color back, uint8 attributes = 0);

class CellCanvas : public Canvas {
public:
	// The surface is the window's, title row first; it outlives the
	// canvas. The clip starts as the whole surface.
	explicit CellCanvas(CellGrid& surface);

	void PushClip(BRect rect) override;
	void PopClip() override;
	BRect ClipBounds() const override;

	void Fill(const Shape& shape, const Paint& paint) override;
	void Stroke(const Shape& shape, const Paint& paint, float penSize) override;
	void DrawText(
		std::string_view text, BPoint baseline, const BFont& font, const Paint& paint) override;
	// Each cell takes the average colour of the pixels it covers as its
	// ground (blended by their alpha in B_OP_ALPHA), blank in B_OP_COPY,
	// its character kept otherwise.
	void DrawBitmap(
		const BBitmap& bitmap, BRect source, BRect destination, const Paint& paint) override;

	// The cells, the nearest source cell for each destination one.
	void CopyPixels(BRect source, BRect destination) override;

	// For the cell look: cells drawn directly, within the clip.
	CellGrid& Target() { return fGrid; }
	const CellRect& Clip() const { return fClips.back(); }
	void PushClip(const CellRect& cells);
	void FillCells(const CellRect& cells, const CellStyle& style);
	// Returns the column after the text, as CellGrid::Print does.
	int Print(int column, int row, std::string_view text, const CellStyle& style);
	// Where the terminal's cursor goes (a focused text's caret); a cell
	// outside the clip is ignored.
	void SetCursor(int column, int row);
	void ClearCursor();
	bool HasCursor() const { return fCursorColumn >= 0; }
	int CursorColumn() const { return fCursorColumn; }
	int CursorRow() const { return fCursorRow; }

private:
	CellGrid& fGrid;
	std::vector<CellRect> fClips;  // the last is the one in force
	int fCursorColumn = -1;
	int fCursorRow = -1;
};

}  // namespace BPrivate
