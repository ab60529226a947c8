#pragma once
// FontBackend: where BFont's measurements come from. Each display measures
// text as it draws it: the cell displays a character a cell
// (CellFontBackend), a pixel display with its fonts. A display that
// measures otherwise than in cells sets its backend when it opens and
// takes it back when it closes; until then, and in a program that measures
// before any display is up, text is measured in cells.
#include <Font.h>
#include <Rect.h>

#include <string>
#include <string_view>
#include <vector>

namespace BPrivate {

class FontBackend {
public:
	virtual ~FontBackend() = default;
	// In pixels, as the display draws the text in that font.
	virtual float StringWidth(const BFont& font, std::string_view text) const = 0;
	virtual void GetHeight(const BFont& font, font_height* height) const = 0;
	// The families the display sets text in, and a family's styles. The
	// cells have the kit's own, named after the system fonts: Liberation
	// Sans, Mono and Serif, each Regular, Bold, Italic and Bold Italic.
	virtual std::vector<std::string> Families() const;
	virtual std::vector<std::string> Styles(std::string_view family) const;
	// Where text laid out in an area of the window (in window pixels) is
	// set: the area itself, or the grid the display sets text on.
	virtual BRect TextArea(BRect windowRect) const { return windowRect; }
};

// From any thread.
const FontBackend& CurrentFontBackend();
// The backend must stay until it is replaced; nullptr puts the cells' back.
void SetFontBackend(const FontBackend* backend);
// The cells' backend. It is defined with the cell displays (kit/cells),
// above this layer, so that this layer names no display.
const FontBackend& DefaultFontBackend();

}  // namespace BPrivate
