/*
 * Converts single pixels between rgb_color and the byte layouts of the bitmap colour spaces. Read
 * and Write keep no state and use the same layouts: 16-bit pixels are a word stored low byte
 * first, 32-bit ones run blue, green, red, alpha. Narrow spaces drop low colour bits on writing,
 * and reading fills them from the high bits.
 */
#include "ColorSpaces.h"

namespace BPrivate {

int ColorSpaces::BytesPerPixel(color_space space)
{
	switch (space) {
		case B_GRAY8:
		case B_CMAP8:
			return 1;
		case B_RGB16:
		case B_RGB15:
		case B_RGBA15:
			return 2;
		case B_RGB32:
		case B_RGBA32:
			return 4;
		default:
			return 0;
	}
}

rgb_color ColorSpaces::Read(color_space space, const uint8* pixel)
{
	// Repeating the top bits below keeps both ends of the range exact: 31 becomes 248 | 7 = 255,
	// and 0 stays 0.
	auto five = [](int value) { return uint8(value << 3 | value >> 2); };
	// The 16-bit spaces' word; a pixel of one byte has no second to read.
	const int word = BytesPerPixel(space) == 2 ? pixel[0] | pixel[1] << 8 : 0;
	switch (space) {
		case B_GRAY8:
			return rgb_color{pixel[0], pixel[0], pixel[0], 255};
		case B_CMAP8:
			if (pixel[0] == B_TRANSPARENT_MAGIC_CMAP8)
				return B_TRANSPARENT_COLOR;
			return system_colors()->color_list[pixel[0]];
		case B_RGB16:
			return rgb_color{five(word >> 11 & 31), uint8((word >> 5 & 63) << 2 | (word >> 9 & 3)),
				five(word & 31), 255};
		case B_RGB15:
		case B_RGBA15:
			if (word == B_TRANSPARENT_MAGIC_RGBA15 || (space == B_RGBA15 && (word & 0x8000) == 0))
				return B_TRANSPARENT_COLOR;
			return rgb_color{five(word >> 10 & 31), five(word >> 5 & 31), five(word & 31), 255};
		case B_RGB32:
			return rgb_color{pixel[2], pixel[1], pixel[0], 255};
		case B_RGBA32:
			return rgb_color{pixel[2], pixel[1], pixel[0], pixel[3]};
		default:
			return rgb_color{0, 0, 0, 0};
	}
}

void ColorSpaces::Write(color_space space, rgb_color colour, uint8* pixel)
{
	const bool clear = colour.alpha == 0;
	int word = 0;
	switch (space) {
		case B_GRAY8:
			// The weights add up to 100, so white stays 255; alpha plays no part.
			pixel[0] = uint8((colour.red * 30 + colour.green * 59 + colour.blue * 11) / 100);
			return;
		case B_CMAP8:
			// The index map takes five bits a channel with red highest, so pure red looks up entry
			// 31 << 10 = 31744.
			pixel[0] = clear ? uint8(B_TRANSPARENT_MAGIC_CMAP8)
							 : system_colors()->index_map[(colour.red >> 3) << 10
								 | (colour.green >> 3) << 5 | colour.blue >> 3];
			return;
		case B_RGB16:
			word = (colour.red >> 3) << 11 | (colour.green >> 2) << 5 | colour.blue >> 3;
			break;
		case B_RGB15:
		case B_RGBA15:
			word = (colour.red >> 3) << 10 | (colour.green >> 3) << 5 | colour.blue >> 3;
			if (clear)
				word = B_TRANSPARENT_MAGIC_RGBA15;
			else if (space == B_RGBA15)
				word |= 0x8000;
			break;
		case B_RGB32:
		case B_RGBA32:
			pixel[0] = colour.blue;
			pixel[1] = colour.green;
			pixel[2] = colour.red;
			pixel[3] = space == B_RGB32 ? 255 : colour.alpha;
			return;
		default:
			return;
	}
	pixel[0] = uint8(word);
	pixel[1] = uint8(word >> 8);
}

}  // namespace BPrivate
