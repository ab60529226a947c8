#include "PangoFontBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace BPrivate {

namespace {

struct FontKey {
	std::string family;
	float size;
	uint16 face;

	bool operator==(const FontKey& o) const
	{
		// Sizes are compared exactly, so each distinct float gets a description of its own.
		return size == o.size && face == o.face && family == o.family;
	}
};

struct FontKeyHash {
	size_t operator()(const FontKey& key) const
	{
		return std::hash<std::string>()(key.family) ^ std::hash<float>()(key.size) * 31
			^ key.face * 7;
	}
};

PangoFontDescription* Describe(const BFont& font)
{
	PangoFontDescription* description = pango_font_description_new();
	pango_font_description_set_family(description, font.Family());
	pango_font_description_set_absolute_size(
		description, std::max(1.0, font.Size() * kPixelsPerPoint) * PANGO_SCALE);
	pango_font_description_set_weight(
		description, font.IsBold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
	pango_font_description_set_style(
		description, (font.Face() & B_ITALIC_FACE) != 0 ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
	return description;
}

// A font the thread has met: its description, and its height once asked.
struct KnownFont {
	PangoFontDescription* description = nullptr;
	bool measured = false;
	font_height height{};
};

// The program's Pango state: the context (on a font map of its own), one
// layout reused for every measurement and drawing, and the fonts it has
// met. One for all threads, so that a font is found, loaded and measured
// once, not again by each window's thread (a font map of its own costs a
// thread milliseconds and most of a mebibyte); Pango's objects are used by
// one thread at a time, which Lock() sees to.
struct ProgramFonts {
	PangoContext* context = nullptr;
	PangoLayout* layout = nullptr;
	std::unordered_map<FontKey, KnownFont, FontKeyHash> fonts;
	KnownFont* last = nullptr;  // the one asked for last, in fonts
	BFont lastFont;

	ProgramFonts()
	{
		PangoFontMap* map = pango_cairo_font_map_new();
		context = pango_font_map_create_context(map);
		g_object_unref(map);
		pango_cairo_context_set_font_options(context, PangoFontBackend::FontOptions());
		pango_cairo_context_set_resolution(context, 72);
		layout = pango_layout_new(context);
	}

	KnownFont& Known(const BFont& font)
	{
		// The items of a list ask for their font one after another. The
		// fields are compared, which the module takes from the program
		// already, rather than with BFont's ==, which it does not.
		if (last != nullptr && lastFont.Size() == font.Size() && lastFont.Face() == font.Face()
			&& std::strcmp(lastFont.Family(), font.Family()) == 0)
			return *last;
		FontKey key{font.Family(), font.Size(), font.Face()};
		auto found = fonts.find(key);
		if (found == fonts.end())
			found = fonts.emplace(std::move(key), KnownFont{Describe(font)}).first;
		lastFont = font;
		last = &found->second;
		return *last;
	}

	const PangoFontDescription* Description(const BFont& font) { return Known(font).description; }
};

// Never destroyed: threads may measure until the program ends.
ProgramFonts& Fonts()
{
	static ProgramFonts* fonts = new ProgramFonts;
	return *fonts;
}

std::mutex& Lock()
{
	static std::mutex lock;
	return lock;
}

}  // namespace

const cairo_font_options_t* PangoFontBackend::FontOptions()
{
	// Grey antialiasing and light hinting with whole-pixel metrics: sharp
	// glyphs whose widths are whole pixels, so that text measured is text
	// drawn.
	static cairo_font_options_t* options = [] {
		// Built once, on first use, and kept for the life of the process; initialising a local
		// static is thread-safe in C++.
		cairo_font_options_t* made = cairo_font_options_create();
		cairo_font_options_set_antialias(made, CAIRO_ANTIALIAS_GRAY);
		cairo_font_options_set_hint_style(made, CAIRO_HINT_STYLE_SLIGHT);
		cairo_font_options_set_hint_metrics(made, CAIRO_HINT_METRICS_ON);
		return made;
	}();
	return options;
}

PangoFontBackend::HeldLayout PangoFontBackend::Layout(const BFont& font, std::string_view text)
{
	std::unique_lock<std::mutex> lock(Lock());
	ProgramFonts& fonts = Fonts();
	pango_layout_set_font_description(fonts.layout, fonts.Description(font));
	pango_layout_set_text(fonts.layout, text.data(), static_cast<int>(text.size()));
	return HeldLayout{std::move(lock), fonts.layout};
}

double PangoFontBackend::Baseline(PangoLayout* layout)
{
	return static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
}

float PangoFontBackend::StringWidth(const BFont& font, std::string_view text) const
{
	if (text.empty())
		return 0;
	PangoRectangle logical;
	pango_layout_get_extents(Layout(font, text).layout, nullptr, &logical);
	return static_cast<float>(logical.width) / PANGO_SCALE;
}

void PangoFontBackend::GetHeight(const BFont& font, font_height* height) const
{
	std::lock_guard<std::mutex> lock(Lock());
	ProgramFonts& fonts = Fonts();
	KnownFont& known = fonts.Known(font);
	// Asked once for every item of a list: Pango's metrics take a font
	// load and a pass over a sample text.
	if (!known.measured) {
		PangoFontMetrics* metrics
			= pango_context_get_metrics(fonts.context, known.description, nullptr);
		// Whole pixels, as lines are laid out on whole pixels.
		known.height.ascent
			= std::ceil(float(pango_font_metrics_get_ascent(metrics)) / PANGO_SCALE);
		known.height.descent
			= std::ceil(float(pango_font_metrics_get_descent(metrics)) / PANGO_SCALE);
		known.height.leading = 0;
		known.measured = true;
		pango_font_metrics_unref(metrics);
	}
	*height = known.height;
}

std::vector<std::string> PangoFontBackend::Families() const
{
	PangoFontFamily** families = nullptr;
	int count = 0;
	pango_font_map_list_families(pango_cairo_font_map_get_default(), &families, &count);
	std::vector<std::string> names;
	for (int i = 0; i < count; i++)
		names.emplace_back(pango_font_family_get_name(families[i]));
	g_free(families);
	std::sort(names.begin(), names.end());
	return names;
}

std::vector<std::string> PangoFontBackend::Styles(std::string_view family) const
{
	PangoFontFamily** families = nullptr;
	int count = 0;
	pango_font_map_list_families(pango_cairo_font_map_get_default(), &families, &count);
	std::vector<std::string> styles;
	for (int i = 0; i < count; i++) {
		if (family != pango_font_family_get_name(families[i]))
			continue;
		PangoFontFace** faces = nullptr;
		int faceCount = 0;
		pango_font_family_list_faces(families[i], &faces, &faceCount);
		for (int j = 0; j < faceCount; j++)
			styles.emplace_back(pango_font_face_get_face_name(faces[j]));
		g_free(faces);
	}
	g_free(families);
	return styles;
}

}  // namespace BPrivate
