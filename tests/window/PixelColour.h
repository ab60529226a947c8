#pragma once
// The colours the window display's pixels are told apart by, whether the
// window was rendered offscreen or read back from an X server: a pixel is
// 0xRRGGBB in a uint32, as the display's images hold it.
#include <Rect.h>
#include <SupportDefs.h>

#include <ostream>

namespace pixeltest {

struct Colour {
	uint8 red;
	uint8 green;
	uint8 blue;

	bool operator==(const Colour&) const = default;
};

inline Colour ColourOf(uint32 pixel)
{
	return Colour{uint8(pixel >> 16), uint8(pixel >> 8), uint8(pixel)};
}

inline std::ostream& operator<<(std::ostream& out, const Colour& c)
{
	return out << "(" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ")";
}

inline constexpr Colour kPanel{216, 216, 216};
// A text field's ground.
inline constexpr Colour kFieldGround{255, 255, 255};

// Dark enough to be text rather than ground or frame.
inline bool IsInk(Colour c)
{
	return c.red + c.green + c.blue < 3 * 110;
}

// The keyboard-navigation blue, or nearly (antialiased).
inline bool IsFocusBlue(Colour c)
{
	return c.blue > 150 && c.red < 90 && c.green < 90;
}

// How many pixels of the rectangle, edges included, satisfy the test; the
// image is any with At(x, y).
template <typename Image, typename Test>
int CountPixels(const Image& image, BRect rect, Test test)
{
	int count = 0;
	for (int y = int(rect.top); y <= int(rect.bottom); y++) {
		for (int x = int(rect.left); x <= int(rect.right); x++) {
			if (test(ColourOf(image.At(x, y))))
				count++;
		}
	}
	return count;
}

}  // namespace pixeltest
