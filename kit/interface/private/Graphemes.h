#pragma once
// Graphemes: UTF-8 text as the screen shows it, a character with its
// combining marks at a time, and how many columns it takes (the widths of
// support's Utf8.h). Shared by the views that edit and measure text and by
// the cell displays' grid.
#include <string_view>

namespace BPrivate {

struct Grapheme {
	size_t length = 0;      // bytes, with the combining marks
	int width = 0;          // 0 for a control character, which is not shown
	bool bad = false;       // a malformed byte, shown as the replacement glyph
	bool baseless = false;  // combining marks with nothing to combine with
};

// The grapheme that starts at offset; an empty one at the end of the text.
Grapheme GraphemeAt(std::string_view text, size_t offset);

// Columns the text takes on screen.
int TextColumns(std::string_view text);
// The same, counted only until it passes limit: a text wider than limit
// gives more than limit, but not always its whole width.
int TextColumns(std::string_view text, int limit);
// Where text that ends at the offset end may start so as to take at most
// columns: the earliest grapheme that allows it.
size_t StartToFit(std::string_view text, size_t end, int columns);
// Byte length of the UTF-8 character (with its combining marks) starting
// at offset; 1 for a stray byte.
size_t NextGraphemeLength(std::string_view text, size_t offset);
// Byte offset of the grapheme before offset.
size_t PreviousGraphemeOffset(std::string_view text, size_t offset);

}  // namespace BPrivate
