/*
 * Measures text in character cells, ignoring the font: a string's width is its column count times
 * kColumnWidth, and heights are constants. One shared instance, built on first use, serves all
 * callers.
 */
#include "CellFontBackend.h"

#include "CellGeometry.h"
#include "Graphemes.h"

namespace BPrivate {

float CellFontBackend::StringWidth(const BFont&, std::string_view text) const
{
	return TextColumns(text) * kColumnWidth;
}

void CellFontBackend::GetHeight(const BFont&, font_height* height) const
{
	height->ascent = kTextAscent;
	height->descent = kTextDescent;
	height->leading = 0;
}

BRect CellFontBackend::TextArea(BRect windowRect) const
{
	return PixelsOf(CellsOf(windowRect));
}

const FontBackend& DefaultFontBackend()
{
	static const CellFontBackend sCells;
	return sCells;
}

}  // namespace BPrivate
