#pragma once
// ColorMap: how the kit's colours look on a terminal that has only so many.
//
// With 256 colours the kit's rgb values go to the nearest of xterm's colour
// cube and grey ramp (never to the first sixteen, whose looks each terminal
// theme sets for itself); with 8 or 16, to the nearest basic colour; with
// none, light text on a dark ground is drawn reversed and faint text dim, so
// that what stands out in colour still stands out. A text field's cells are
// underlined where its ground and the panel's would look the same.
#include "CellGrid.h"

namespace BPrivate {

struct TerminalStyle {
	int fore = -1;  // palette index, or -1 for the terminal's own colour
	int back = -1;
	uint8 attributes = 0;  // CellAttribute bits

	bool operator==(const TerminalStyle& o) const
	{
		return fore == o.fore && back == o.back && attributes == o.attributes;
	}
};

class ColorMap {
public:
	// colors: how many the terminal has (0 when it has none).
	explicit ColorMap(int colors);

	int Colors() const { return fColors; }
	TerminalStyle Map(const CellStyle& style) const;
	// The palette index nearest to the colour; -1 without colours.
	int Index(rgb_color color) const;

private:
	int _Nearest(rgb_color color) const;

	int fColors;
	bool fUnderlineFields;
};

}  // namespace BPrivate
