#include "Surface.h"

#include <algorithm>
#include <clocale>
#include <cstring>
#include <cwchar>
#include <locale.h>

namespace BPrivate {

namespace {

constexpr char32_t kBadCharacter = 0xfffd;
constexpr const char* kReplacementGlyph = "\xef\xbf\xbd";

// Decodes one UTF-8 character at offset. Returns its byte length and sets
// character; a malformed sequence (truncated, overlong, a surrogate, out of
// range) is one bad byte.
size_t Decode(std::string_view text, size_t offset, char32_t* character)
{
	const unsigned char lead = static_cast<unsigned char>(text[offset]);
	if (lead < 0x80) {
		*character = lead;
		return 1;
	}
	size_t length;
	char32_t value;
	char32_t minimum;
	if ((lead & 0xe0) == 0xc0) {
		length = 2;
		value = lead & 0x1f;
		minimum = 0x80;
	} else if ((lead & 0xf0) == 0xe0) {
		length = 3;
		value = lead & 0x0f;
		minimum = 0x800;
	} else if ((lead & 0xf8) == 0xf0) {
		length = 4;
		value = lead & 0x07;
		minimum = 0x10000;
	} else {
		*character = kBadCharacter;
		return 1;
	}
	if (offset + length > text.size()) {
		*character = kBadCharacter;
		return 1;
	}
	for (size_t i = 1; i < length; i++) {
		const unsigned char next = static_cast<unsigned char>(text[offset + i]);
		if ((next & 0xc0) != 0x80) {
			*character = kBadCharacter;
			return 1;
		}
		value = (value << 6) | (next & 0x3f);
	}
	if (value < minimum || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff)) {
		*character = kBadCharacter;
		return 1;
	}
	*character = value;
	return length;
}

bool IsControl(char32_t c)
{
	return c < 0x20 || (c >= 0x7f && c < 0xa0);
}

// The C library knows the widths of the whole of Unicode, but only under a
// UTF-8 locale; the program's own locale may be "C", so we ask under ours,
// for this thread only and just for the call.
int CharacterWidth(char32_t c)
{
	if (c < 0x7f)
		return IsControl(c) ? 0 : 1;
	if (IsControl(c))
		return 0;
	static const locale_t sUtf8 = [] {
		locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", (locale_t)0);
		if (locale == (locale_t)0)
			locale = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", (locale_t)0);
		return locale;
	}();
	if (sUtf8 == (locale_t)0)
		return 1;
	const locale_t previous = uselocale(sUtf8);
	const int width = wcwidth(static_cast<wchar_t>(c));
	uselocale(previous);
	// Unassigned characters: terminals give them one cell.
	return width < 0 ? 1 : std::min(width, 2);
}

struct Grapheme {
	size_t length = 0;      // bytes, with the combining marks
	int width = 0;          // 0 for a control character, which is not shown
	bool bad = false;       // a malformed byte, shown as the replacement glyph
	bool baseless = false;  // combining marks with nothing to combine with
};

Grapheme GraphemeAt(std::string_view text, size_t offset)
{
	Grapheme grapheme;
	if (offset >= text.size())
		return grapheme;
	char32_t c;
	grapheme.length = Decode(text, offset, &c);
	if (c == kBadCharacter && grapheme.length == 1
		&& static_cast<unsigned char>(text[offset]) >= 0x80) {
		grapheme.bad = true;
		grapheme.width = 1;
		return grapheme;
	}
	if (IsControl(c))
		return grapheme;
	grapheme.width = CharacterWidth(c);
	if (grapheme.width == 0) {
		grapheme.baseless = true;
		grapheme.width = 1;
	}
	while (offset + grapheme.length < text.size()) {
		char32_t next;
		const size_t length = Decode(text, offset + grapheme.length, &next);
		if (next == kBadCharacter || IsControl(next) || CharacterWidth(next) != 0)
			break;
		grapheme.length += length;
	}
	return grapheme;
}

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

CellRect CellRect::Intersect(const CellRect& o) const
{
	CellRect result{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
		std::min(bottom, o.bottom)};
	if (result.IsEmpty())
		return CellRect{};
	return result;
}

CellRect CellRect::Union(const CellRect& o) const
{
	if (IsEmpty())
		return o;
	if (o.IsEmpty())
		return *this;
	return CellRect{std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
		std::max(bottom, o.bottom)};
}

CellRect CellRect::Offset(int columns, int rows) const
{
	return CellRect{left + columns, top + rows, right + columns, bottom + rows};
}

Surface::Surface(int columns, int rows, const CellStyle& style)
{
	Resize(columns, rows, style);
}

void Surface::Resize(int columns, int rows, const CellStyle& style)
{
	fColumns = std::max(columns, 0);
	fRows = std::max(rows, 0);
	Cell blank;
	blank.style = style;
	fCells.resize(static_cast<size_t>(fColumns) * fRows);
	FillCells(fCells.data(), fCells.size(), blank);
}

void Surface::_Unpair(int column, int row)
{
	// Writing over half of a wide character blanks the other half, so that
	// no continuation cell is ever left without its lead.
	Cell& cell = At(column, row);
	if (cell.IsContinuation() && column > 0)
		At(column - 1, row).SetGlyph(" ");
	if (column + 1 < fColumns && At(column + 1, row).IsContinuation())
		At(column + 1, row).SetGlyph(" ");
}

void Surface::_Put(int column, int row, std::string_view glyph, int width, const CellStyle& style)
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

void Surface::Fill(const CellRect& rect, const CellStyle& style)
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

int Surface::Print(
	int column, int row, std::string_view text, const CellStyle& style, const CellRect& clip)
{
	const CellRect area = clip.Intersect(CellRect{0, 0, fColumns, fRows});
	size_t offset = 0;
	while (offset < text.size()) {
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

void Surface::Blit(const Surface& from, int column, int row, const CellRect& clip)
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

std::string Surface::RowText(int row) const
{
	std::string text;
	if (row < 0 || row >= fRows)
		return text;
	for (int column = 0; column < fColumns; column++)
		text += At(column, row).Glyph();
	return text;
}

bool Surface::operator==(const Surface& o) const
{
	return fColumns == o.fColumns && fRows == o.fRows && fCells == o.fCells;
}

int TextColumns(std::string_view text)
{
	int columns = 0;
	for (size_t offset = 0; offset < text.size();) {
		const Grapheme grapheme = GraphemeAt(text, offset);
		columns += grapheme.width;
		offset += grapheme.length;
	}
	return columns;
}

size_t NextGraphemeLength(std::string_view text, size_t offset)
{
	return GraphemeAt(text, offset).length;
}

size_t PreviousGraphemeOffset(std::string_view text, size_t offset)
{
	offset = std::min(offset, text.size());
	size_t start = 0;
	for (size_t position = 0; position < offset;) {
		start = position;
		position += GraphemeAt(text, position).length;
	}
	return start;
}

}  // namespace BPrivate
