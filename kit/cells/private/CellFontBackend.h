#pragma once
// CellFontBackend: text measured in the cells it takes on the terminal.
// Every font is one row high, whatever its size, with the baseline where
// the cell canvas sets it; a character is as wide as its cells.
#include "FontBackend.h"

namespace BPrivate {

class CellFontBackend : public FontBackend {
public:
	float StringWidth(const BFont& font, std::string_view text) const override;
	void GetHeight(const BFont& font, font_height* height) const override;
	// The cells whose centres the area covers.
	BRect TextArea(BRect windowRect) const override;
};

}  // namespace BPrivate
