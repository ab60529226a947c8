#pragma once
// CellGrid: a grid of terminal cells, what a window renders into and what
// the cell display composes. Text is UTF-8; a wide character takes two cells
// (the second is a continuation), and combining marks stay in the cell of
// their base.
#include <GraphicsDefs.h>

#include "CellGeometry.h"

#include <string>
#include <string_view>
#include <vector>

namespace BPrivate {

enum CellAttribute : uint8 {
	kBold = 0x01,
	kDim = 0x02,
	kReverse = 0x04,
	kUnderline = 0x08,
	// Where text is typed: a terminal whose palette shows the field's
	// ground no differently from the panel's underlines these cells, so
	// that a field shows where it is and how far it goes.
	kField = 0x10,
};

struct CellStyle {
	rgb_color fore;
	rgb_color back;
	uint8 attributes;

	bool operator==(const CellStyle& o) const
	{
		return fore == o.fore && back == o.back && attributes == o.attributes;
	}
	bool operator!=(const CellStyle& o) const { return !(*this == o); }
};

// A cell keeps its glyph in place rather than on the heap, as screens are
// copied and compared cell by cell for every frame. The glyph is empty in
// the second cell of a wide character; a cluster longer than the room here
// (a character with many combining marks) is cut after its last whole
// character that fits.
struct Cell {
	static constexpr size_t kGlyphCapacity = 14;

	CellStyle style = {{0, 0, 0, 255}, {216, 216, 216, 255}, 0};

	std::string_view Glyph() const { return std::string_view(fGlyph, fGlyphLength); }
	void SetGlyph(std::string_view glyph);
	bool IsContinuation() const { return fGlyphLength == 0; }

	bool operator==(const Cell& o) const { return style == o.style && Glyph() == o.Glyph(); }
	bool operator!=(const Cell& o) const { return !(*this == o); }

private:
	uint8 fGlyphLength = 1;
	char fGlyph[kGlyphCapacity] = {' '};
};

class CellGrid {
public:
	CellGrid() = default;
	CellGrid(int columns, int rows, const CellStyle& style = Cell().style);

	int Columns() const { return fColumns; }
	int Rows() const { return fRows; }
	void Resize(int columns, int rows, const CellStyle& style = Cell().style);

	// Inline: drawing and composing read and write every cell of a frame.
	const Cell& At(int column, int row) const
	{
		return fCells.at(static_cast<size_t>(row) * fColumns + column);
	}
	Cell& At(int column, int row)
	{
		return fCells.at(static_cast<size_t>(row) * fColumns + column);
	}

	void Fill(const CellRect& rect, const CellStyle& style);
	// Writes the text from the column on, one grapheme a cell (two for a
	// wide one), keeping to clip. Returns the column after the last cell
	// written or skipped. A wide character that would be cut by the clip's
	// right edge is left out. Text is read only as far as the clip's right
	// edge, and not at all on a row outside the clip (the column is then
	// returned as given), so that a long text costs only what shows of it.
	int Print(
		int column, int row, std::string_view text, const CellStyle& style, const CellRect& clip);
	// Copies another surface in, with its top-left corner at (column, row).
	void Blit(const CellGrid& from, int column, int row, const CellRect& clip);

	// The row as plain text, a wide character once and combining marks with
	// their base; for tests and the too-small message.
	std::string RowText(int row) const;
	bool operator==(const CellGrid& o) const;
	bool operator!=(const CellGrid& o) const { return !(*this == o); }

private:
	// Blanks the other half of a wide character that (column, row) is part of.
	void _Unpair(int column, int row);
	void _Put(int column, int row, std::string_view glyph, int width, const CellStyle& style);

	int fColumns = 0;
	int fRows = 0;
	std::vector<Cell> fCells;
};

}  // namespace BPrivate
