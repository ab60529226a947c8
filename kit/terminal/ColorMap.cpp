#include "ColorMap.h"

#include <InterfaceDefs.h>

#include <cstdlib>

namespace BPrivate {

namespace {

// xterm's default basic colours: what terminals show for 0 to 15 unless
// their theme says otherwise.
constexpr rgb_color kBasic[16] = {
	{0, 0, 0, 255},
	{205, 0, 0, 255},
	{0, 205, 0, 255},
	{205, 205, 0, 255},
	{0, 0, 238, 255},
	{205, 0, 205, 255},
	{0, 205, 205, 255},
	{229, 229, 229, 255},
	{127, 127, 127, 255},
	{255, 0, 0, 255},
	{0, 255, 0, 255},
	{255, 255, 0, 255},
	{92, 92, 255, 255},
	{255, 0, 255, 255},
	{0, 255, 255, 255},
	{255, 255, 255, 255},
};
constexpr int kCubeLevels[6] = {0, 95, 135, 175, 215, 255};

// A distance that weighs the channels roughly as the eye does ("redmean").
long Distance(rgb_color a, rgb_color b)
{
	long meanRed = (long(a.red) + b.red) / 2;
	long red = long(a.red) - b.red;
	long green = long(a.green) - b.green;
	long blue = long(a.blue) - b.blue;
	return ((512 + meanRed) * red * red >> 8) + 4 * green * green
		+ ((767 - meanRed) * blue * blue >> 8);
}

int Luma(rgb_color color)
{
	return (299 * color.red + 587 * color.green + 114 * color.blue) / 1000;
}

rgb_color PaletteColor(int index)
{
	if (index < 16)
		return kBasic[index];
	if (index >= 232) {
		uint8 level = 8 + 10 * (index - 232);
		return {level, level, level, 255};
	}
	int cube = index - 16;
	return {uint8(kCubeLevels[cube / 36]), uint8(kCubeLevels[cube / 6 % 6]),
		uint8(kCubeLevels[cube % 6]), 255};
}

// Text closer than this in brightness to its ground reads as faint.
constexpr int kFaintContrast = 96;

}  // namespace

ColorMap::ColorMap(int colors)
	: fColors(colors >= 256 ? 256
			: colors >= 16  ? 16
			: colors >= 8   ? 8
							: 0)
{
	fUnderlineFields = fColors == 0
		|| _Nearest(ui_color(B_DOCUMENT_BACKGROUND_COLOR))
			== _Nearest(ui_color(B_PANEL_BACKGROUND_COLOR));
}

int ColorMap::Index(rgb_color color) const
{
	return _Nearest(color);
}

TerminalStyle ColorMap::Map(const CellStyle& style) const
{
	TerminalStyle result;
	result.attributes = style.attributes & ~kField;
	if ((style.attributes & kField) && fUnderlineFields)
		result.attributes |= kUnderline;
	if (fColors == 0) {
		int fore = Luma(style.fore);
		int back = Luma(style.back);
		if (back < fore)
			result.attributes ^= kReverse;
		if (std::abs(fore - back) < kFaintContrast)
			result.attributes |= kDim;
		return result;
	}
	result.back = _Nearest(style.back);
	result.fore = _Nearest(style.fore);
	if (result.fore == result.back && style.fore != style.back) {
		// Two colours that differ must not become one, or the text vanishes:
		// black or white, whichever stands out from the ground.
		result.fore = Luma(PaletteColor(result.back)) >= 128 ? (fColors == 256 ? 16 : 0)
															 : (fColors == 256       ? 231
																	 : fColors == 16 ? 15
																					 : 7);
	}
	return result;
}

int ColorMap::_Nearest(rgb_color color) const
{
	if (fColors == 0)
		return -1;
	if (fColors == 256) {
		// The cube's nearest level in each channel, or the grey ramp's
		// nearest step, whichever is closer.
		auto level = [](uint8 value) {
			int best = 0;
			for (int i = 1; i < 6; i++) {
				if (std::abs(kCubeLevels[i] - value) < std::abs(kCubeLevels[best] - value))
					best = i;
			}
			return best;
		};
		int cube = 16 + 36 * level(color.red) + 6 * level(color.green) + level(color.blue);
		int average = (color.red + color.green + color.blue) / 3;
		int step = average <= 8 ? 0 : average >= 238 ? 23 : (average - 8 + 5) / 10;
		int grey = 232 + step;
		return Distance(color, PaletteColor(grey)) < Distance(color, PaletteColor(cube)) ? grey
																						 : cube;
	}
	int best = 0;
	for (int index = 1; index < fColors; index++) {
		if (Distance(color, PaletteColor(index)) < Distance(color, PaletteColor(best)))
			best = index;
	}
	return best;
}

}  // namespace BPrivate
