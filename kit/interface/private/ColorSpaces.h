#pragma once
// ColorSpaces: the bitmap colour spaces the kit keeps, and their pixels
// read as colours and written from them.
#include <GraphicsDefs.h>

namespace BPrivate {

class ColorSpaces {
public:
	// Bytes a pixel; 0 for a space the kit does not keep.
	static int BytesPerPixel(color_space space);
	static bool IsThirtyTwoBit(color_space space) { return space == B_RGB32 || space == B_RGBA32; }
	// A transparent pixel (B_TRANSPARENT_MAGIC_CMAP8, a clear B_RGBA15 or
	// B_RGBA32 alpha, B_TRANSPARENT_MAGIC_RGBA15) reads as
	// B_TRANSPARENT_COLOR, alpha 0.
	static rgb_color Read(color_space space, const uint8* pixel);
	static void Write(color_space space, rgb_color colour, uint8* pixel);
};

}  // namespace BPrivate
