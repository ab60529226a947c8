#include <GraphicsDefs.h>

// Patterns are 8 by 8 bit masks: a set bit takes the high colour.
constinit const pattern B_SOLID_HIGH = {{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}};
constinit const pattern B_MIXED_COLORS = {{0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55}};
constinit const pattern B_SOLID_LOW = {{0, 0, 0, 0, 0, 0, 0, 0}};

namespace {

// The kit's palette: a cube of six levels a channel (indices 0 to 215),
// then greys between black and white (216 to 254), and the transparent
// index last.
color_map MakeSystemColors()
{
	color_map map{};
	map.id = 0;
	int index = 0;
	for (int red = 0; red < 6; red++) {
		for (int green = 0; green < 6; green++) {
			for (int blue = 0; blue < 6; blue++) {
				map.color_list[index++]
					= rgb_color{uint8(red * 51), uint8(green * 51), uint8(blue * 51), 255};
			}
		}
	}
	for (int grey = 1; index < B_TRANSPARENT_MAGIC_CMAP8; grey++) {
		const uint8 level = uint8(grey * 255 / 40);
		map.color_list[index++] = rgb_color{level, level, level, 255};
	}
	map.color_list[B_TRANSPARENT_MAGIC_CMAP8] = B_TRANSPARENT_COLOR;
	auto nearest = [&](int red, int green, int blue) {
		int best = 0;
		int bestDistance = 1 << 30;
		for (int i = 0; i < B_TRANSPARENT_MAGIC_CMAP8; i++) {
			const rgb_color& c = map.color_list[i];
			const int distance = (c.red - red) * (c.red - red)
				+ (c.green - green) * (c.green - green) + (c.blue - blue) * (c.blue - blue);
			if (distance < bestDistance) {
				best = i;
				bestDistance = distance;
			}
		}
		return uint8(best);
	};
	for (int i = 0; i < 32768; i++) {
		auto level = [](int five) { return five << 3 | five >> 2; };
		map.index_map[i] = nearest(level(i >> 10 & 31), level(i >> 5 & 31), level(i & 31));
	}
	for (int i = 0; i < 256; i++) {
		const rgb_color& c = map.color_list[i];
		map.inversion_map[i] = i == B_TRANSPARENT_MAGIC_CMAP8
			? uint8(B_TRANSPARENT_MAGIC_CMAP8)
			: nearest(255 - c.red, 255 - c.green, 255 - c.blue);
	}
	return map;
}

}  // namespace

const color_map* system_colors()
{
	static const color_map map = MakeSystemColors();
	return &map;
}
