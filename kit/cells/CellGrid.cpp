#include "CellGrid.h"

#include "Graphemes.h"

#include "Utf8.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace BPrivate {

namespace {

constexpr const char* kReplacementGlyph = "\xef\xbf\xbd";

// Sets count cells to blank: one is written, then copied in blocks that
// double in size. A plain fill loop, with the blank built on the stack,
// can read it back before its last store has landed, which stalls every
// cell.
void FillCells(Cell* cells, size_t count, const Cell& blank)
{
	if (count == 0)
		return;
	cells[0] = blank;
	for (size_t done = 1; done < count;) {
		const size_t block = std::min(done, count - done);
		std::copy(cells, cells + block, cells + done);
		done += block;
	}
}

}  // namespace

void Cell::SetGlyph(std::string_view glyph)
{
	size_t length = glyph.size();
	if (length > kGlyphCapacity) {
		// Back up to the start of a character, so that no character is
		// left cut in two.
		length = kGlyphCapacity;
		while (length > 0 && (static_cast<unsigned char>(glyph[length]) & 0xc0) == 0x80)
			length--;
	}
	if (length > 0)
		std::memcpy(fGlyph, glyph.data(), length);
	fGlyphLength = static_cast<uint8>(length);
}

CellGrid::CellGrid(int columns, int rows, const CellStyle& style)
{
	Resize(columns, rows, style);
}

void CellGrid::Resize(int columns, int rows, const CellStyle& style)
{
	fColumns = std::max(columns, 0);
	fRows = std::max(rows, 0);
	Cell blank;
	blank.style = style;
	fCells.resize(static_cast<size_t>(fColumns) * fRows);
	FillCells(fCells.data(), fCells.size(), blank);
}

void CellGrid::_Unpair(int column, int row)
{
	// Writing over half of a wide character blanks the other half, so that
	// no continuation cell is ever left without its lead.
	Cell& cell = At(column, row);
	if (cell.IsContinuation() && column > 0)
		At(column - 1, row).SetGlyph(" ");
	if (column + 1 < fColumns && At(column + 1, row).IsContinuation())
		At(column + 1, row).SetGlyph(" ");
}

void CellGrid::_Put(int column, int row, std::string_view glyph, int width, const CellStyle& style)
{
	_Unpair(column, row);
	Cell& cell = At(column, row);
	cell.SetGlyph(glyph);
	cell.style = style;
	if (width == 2) {
		_Unpair(column + 1, row);
		Cell& second = At(column + 1, row);
		second.SetGlyph({});
		second.style = style;
	}
}

void CellGrid::Fill(const CellRect& rect, const CellStyle& style)
{
	const CellRect area = rect.Intersect(CellRect{0, 0, fColumns, fRows});
	Cell blank;
	blank.style = style;
	for (int row = area.top; row < area.bottom; row++) {
		_Unpair(area.left, row);
		_Unpair(area.right - 1, row);
		FillCells(&At(area.left, row), area.Width(), blank);
	}
}

int CellGrid::Print(
	int column, int row, std::string_view text, const CellStyle& style, const CellRect& clip)
{
	const CellRect area = clip.Intersect(CellRect{0, 0, fColumns, fRows});
	if (row < area.top || row >= area.bottom)
		return column;
	size_t offset = 0;
	while (offset < text.size() && column < area.right) {
		const Grapheme grapheme = GraphemeAt(text, offset);
		if (grapheme.width > 0 && area.Contains(column, row)
			&& (grapheme.width == 1 || area.Contains(column + 1, row))) {
			// One byte more than a cell holds, so that the cell can tell
			// where to cut a mark that does not fit.
			char spaced[Cell::kGlyphCapacity + 1];
			std::string_view glyph = text.substr(offset, grapheme.length);
			if (grapheme.bad) {
				glyph = kReplacementGlyph;
			} else if (grapheme.baseless) {
				// Marks with nothing to combine with go on a space.
				const size_t length = std::min(glyph.size(), Cell::kGlyphCapacity);
				spaced[0] = ' ';
				std::memcpy(spaced + 1, glyph.data(), length);
				glyph = std::string_view(spaced, length + 1);
			}
			_Put(column, row, glyph, grapheme.width, style);
		}
		column += grapheme.width;
		offset += grapheme.length;
	}
	return column;
}

void CellGrid::Blit(const CellGrid& from, int column, int row, const CellRect& clip)
{
	const CellRect area
		= clip.Intersect(CellRect{0, 0, fColumns, fRows})
			  .Intersect(CellRect{column, row, column + from.fColumns, row + from.fRows});
	const int width = area.Width();
	for (int y = area.top; y < area.bottom; y++) {
		// A wide character here that the copy cuts in two loses its other
		// half; inside the copy every cell is overwritten.
		_Unpair(area.left, y);
		_Unpair(area.right - 1, y);
		const Cell* source = &from.At(area.left - column, y - row);
		Cell* target = &At(area.left, y);
		std::copy(source, source + width, target);
		// A wide character of the source that the clip cuts in two is left
		// out, a blank in its place.
		if (target[0].IsContinuation())
			target[0].SetGlyph(" ");
		const int after = area.right - column;
		if (after < from.fColumns && from.At(after, y - row).IsContinuation()
			&& !target[width - 1].IsContinuation())
			target[width - 1].SetGlyph(" ");
		// The second half of a wide character is drawn in the style of the
		// first, as Print gives it.
		for (int x = 1; x < width; x++) {
			if (target[x].IsContinuation())
				target[x].style = target[x - 1].style;
		}
	}
}

std::string CellGrid::RowText(int row) const
{
	std::string text;
	if (row < 0 || row >= fRows)
		return text;
	for (int column = 0; column < fColumns; column++)
		text += At(column, row).Glyph();
	return text;
}

bool CellGrid::operator==(const CellGrid& o) const
{
	return fColumns == o.fColumns && fRows == o.fRows && fCells == o.fCells;
}

}  // namespace BPrivate
