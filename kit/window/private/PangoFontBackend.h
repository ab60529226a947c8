#pragma once
// PangoFontBackend: BFont's measurements as the window display draws text,
// with Pango on cairo and the fonts fontconfig finds.
//
// A font's size is the platform's: a point a pixel (kPixelsPerPoint), so
// be_plain_font's 10 is set 10 pixels high, as the platform's layouts were
// made for. Families come from the font (Liberation Sans, Liberation Mono); a
// family fontconfig lacks falls back to what it matches. The program
// measures and draws with one Pango context and layout, which one thread at
// a time uses, under a lock of their own that is held for nothing else.
#include "FontBackend.h"

#include <pango/pangocairo.h>

#include <mutex>
#include <string_view>

namespace BPrivate {

inline constexpr double kPixelsPerPoint = 1.0;

class PangoFontBackend : public FontBackend {
public:
	float StringWidth(const BFont& font, std::string_view text) const override;
	void GetHeight(const BFont& font, font_height* height) const override;
	// Those fontconfig has, as Pango lists them, sorted by name.
	std::vector<std::string> Families() const override;
	std::vector<std::string> Styles(std::string_view family) const override;

	// The layout, set to the font and the text, for drawing it with
	// pango_cairo_show_layout; it is the caller's while the lock is held.
	struct HeldLayout {
		std::unique_lock<std::mutex> lock;
		PangoLayout* layout;
	};
	static HeldLayout Layout(const BFont& font, std::string_view text);
	// The same layout's baseline, in pixels below its top.
	static double Baseline(PangoLayout* layout);
	// The options text is rendered and measured with, the same for both.
	static const cairo_font_options_t* FontOptions();
};

}  // namespace BPrivate
