#pragma once
#include <SupportDefs.h>

struct rgb_color {
	uint8 red;
	uint8 green;
	uint8 blue;
	uint8 alpha;

	constexpr bool operator==(const rgb_color& o) const
	{
		return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
	}
	constexpr bool operator!=(const rgb_color& o) const { return !(*this == o); }
};

// A view colour that leaves the parent's pixels showing.
inline constexpr rgb_color B_TRANSPARENT_COLOR = {0x77, 0x74, 0x77, 0x00};
#define B_TRANSPARENT_32_BIT B_TRANSPARENT_COLOR

enum drawing_mode {
	B_OP_COPY,
	B_OP_OVER,
	B_OP_ERASE,
	B_OP_INVERT,
	B_OP_ADD,
	B_OP_SUBTRACT,
	B_OP_BLEND,
	B_OP_MIN,
	B_OP_MAX,
	B_OP_SELECT,
	B_OP_ALPHA,
};

struct pattern {
	uint8 data[8];
};

extern const pattern B_SOLID_HIGH;
extern const pattern B_MIXED_COLORS;
extern const pattern B_SOLID_LOW;

// How a bitmap keeps its pixels. The 32-bit spaces take four bytes a
// pixel, blue, green, red and alpha in memory order; B_RGB32 ignores the
// alpha byte. The 16-bit ones are little-endian words: B_RGB16 five bits of
// red, six of green, five of blue from the top; B_RGB15 and B_RGBA15 five
// bits each under an unused (or alpha) bit. B_CMAP8 is an index into the
// system palette (system_colors()), B_GRAY8 a level of grey.
enum color_space {
	B_NO_COLOR_SPACE = 0x0000,
	B_GRAY1 = 0x0001,
	B_GRAY8 = 0x0002,
	B_CMAP8 = 0x0004,
	B_RGB16 = 0x0005,
	B_RGB32 = 0x0008,
	B_RGB15 = 0x0010,
	B_RGBA15 = 0x2010,
	B_RGBA32 = 0x2008,
};

// The index of a B_CMAP8 pixel, and the B_RGBA15 word, that is
// transparent: B_OP_OVER leaves it out.
enum {
	B_TRANSPARENT_MAGIC_CMAP8 = 0xff,
	B_TRANSPARENT_MAGIC_RGBA15 = 0x39ce,
};
#define B_TRANSPARENT_8_BIT B_TRANSPARENT_MAGIC_CMAP8

// The system palette: its 256 colours, the index of each one's inverse,
// and the nearest index for each colour of five bits a channel (red, green,
// blue from the top of a 15-bit number).
struct color_map {
	int32 id;
	rgb_color color_list[256];
	uint8 inversion_map[256];
	uint8 index_map[32768];
};

const color_map* system_colors();

// A rectangle of whole pixels, both edges included (BRegion's).
struct clipping_rect {
	int32 left;
	int32 top;
	int32 right;
	int32 bottom;
};
