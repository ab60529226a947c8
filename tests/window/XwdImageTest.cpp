// Window dumps as xwd writes them, read back: every pixel in its place and
// colour whatever the byte order, the masks, the name and colour map
// before the rows and the padding after each; a dump that is damaged or of
// a kind not read gives an empty image with the reason.
#include "XwdImage.h"
#include "PixelColour.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

namespace {

using pixeltest::Colour;
using pixeltest::ColourOf;

constexpr int kWidth = 3;
constexpr int kHeight = 2;
// Each channel of each pixel its own value, so that a swapped channel,
// byte or pixel shows.
const Colour kPixels[kHeight][kWidth] = {
	{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
	{{1, 2, 3}, {200, 100, 50}, {17, 34, 51}},
};

struct DumpCase {
	const char* what;
	uint32 byteOrder;  // 0 least significant byte first, 1 most
	uint32 masks[3];   // red, green, blue
	std::string name;
	uint32 colours;
	uint32 padding;  // bytes after each row
	uint32 bitsPerPixel = 32;
};

void PutBig(std::string& out, uint32 value)
{
	for (int shift = 24; shift >= 0; shift -= 8)
		out += char(value >> shift);
}

// The dump xwd would write of kPixels, as the case lays it out; junk
// wherever the reader must not look.
std::string Dump(const DumpCase& c)
{
	const uint32 headerSize = 100 + uint32(c.name.size()) + 1;
	const uint32 pixelSize = c.bitsPerPixel / 8;
	const uint32 perLine = kWidth * pixelSize + c.padding;
	const uint32 fields[25] = {headerSize, 7, 2, 24, kWidth, kHeight, 0, c.byteOrder, 32,
		c.byteOrder, 32, c.bitsPerPixel, perLine, 4, c.masks[0], c.masks[1], c.masks[2], 8,
		c.colours, c.colours, kWidth, kHeight, 100, 100, 0};
	std::string dump;
	for (uint32 field : fields)
		PutBig(dump, field);
	dump += c.name + '\0';
	dump.append(size_t(c.colours) * 12, char(0xEE));
	for (const auto& row : kPixels) {
		for (const Colour& colour : row) {
			uint32 pixel = 0xAA000000u & ~(c.masks[0] | c.masks[1] | c.masks[2]);
			const uint8 channels[3] = {colour.red, colour.green, colour.blue};
			for (int i = 0; i < 3; i++)
				pixel |= uint32(channels[i]) << std::countr_zero(c.masks[i]);
			for (int b = 0; b < int(pixelSize); b++) {
				const int shift = c.byteOrder == 0 ? 8 * b : 8 * (int(pixelSize) - 1 - b);
				dump += char(pixel >> shift);
			}
		}
		dump.append(c.padding, char(0xEE));
	}
	return dump;
}

const DumpCase kDumps[] = {
	{"Xvfb's own: least significant byte first, a name, 256 colours", 0, {0xFF0000, 0xFF00, 0xFF},
		"Trellwick", 256, 0},
	{"most significant byte first, no name, no colours, padded rows", 1, {0xFF0000, 0xFF00, 0xFF},
		"", 0, 8},
	{"blue in the low byte's place of red, least significant first", 0, {0xFF, 0xFF00, 0xFF0000},
		"x", 2, 4},
	{"channels high in the pixel, most significant first", 1, {0xFF000000, 0xFF0000, 0xFF00},
		"Main Window", 16, 0},
	{"24 bits a pixel, as of windows of several depths, least significant first", 0,
		{0xFF0000, 0xFF00, 0xFF}, "", 256, 1, 24},
	{"24 bits a pixel, most significant first", 1, {0xFF, 0xFF00, 0xFF0000}, "root", 0, 0, 24},
};

TEST(XwdImageTest, EveryPixelIsReadInItsPlaceAndColour)
{
	for (const DumpCase& c : kDumps) {
		SCOPED_TRACE(c.what);
		const XwdImage image = XwdImage::FromDump(Dump(c));
		ASSERT_FALSE(image.Empty()) << image.Problem();
		ASSERT_EQ(image.Width(), kWidth);
		ASSERT_EQ(image.Height(), kHeight);
		for (int y = 0; y < kHeight; y++) {
			for (int x = 0; x < kWidth; x++)
				EXPECT_EQ(ColourOf(image.At(x, y)), kPixels[y][x]) << "at " << x << "," << y;
		}
	}
}

struct DamageCase {
	const char* what;
	size_t field;  // the header field changed, or 25 for none
	uint32 value;
	size_t keep;  // bytes of the dump kept, 0 for all
};

const DamageCase kDamages[] = {
	{"cut inside the header", 25, 0, 60},
	{"cut in the last row", 25, 0, 0},
	{"another version", 1, 6, 0},
	{"an XY pixmap", 2, 1, 0},
	{"16 bits a pixel", 11, 16, 0},
	{"a header smaller than its fields", 0, 40, 0},
	{"no width", 4, 0, 0},
	{"rows shorter than their pixels", 12, 8, 0},
	{"more colours than the dump holds", 19, 1u << 28, 0},
	{"no green", 15, 0, 0},
};

TEST(XwdImageTest, ADamagedOrUnreadDumpGivesNoImage)
{
	const std::string whole = Dump(kDumps[0]);
	ASSERT_FALSE(XwdImage::FromDump(whole).Empty());
	for (const DamageCase& c : kDamages) {
		SCOPED_TRACE(c.what);
		std::string dump = whole;
		if (c.field < 25) {
			std::string value;
			PutBig(value, c.value);
			dump.replace(c.field * 4, 4, value);
		}
		dump.resize(c.keep > 0 ? c.keep : c.field < 25 ? dump.size() : dump.size() - 1);
		const XwdImage image = XwdImage::FromDump(dump);
		EXPECT_TRUE(image.Empty());
		EXPECT_FALSE(image.Problem().empty());
	}
}

}  // namespace
