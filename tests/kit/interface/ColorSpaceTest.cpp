// Bitmaps of the other colour spaces: their rows, pixels converted into
// them and back, the system palette and its transparent index.
#include <Bitmap.h>
#include <Screen.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct SpaceCase {
	const char* what;
	color_space space;
	int bytesPerPixel;
	int tolerance;  // per channel, after a round trip
	bool keepsColour;
};

const SpaceCase kSpaces[] = {
	{"B_RGB16", B_RGB16, 2, 8, true},
	{"B_RGB15", B_RGB15, 2, 8, true},
	{"B_RGBA15", B_RGBA15, 2, 8, true},
	// Half a step of the palette's cube, and the five bits a channel it is
	// looked up by.
	{"B_CMAP8", B_CMAP8, 1, 34, true},
	{"B_GRAY8", B_GRAY8, 1, 0, false},
};

constexpr rgb_color kColours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
	{255, 255, 255, 255}, {0, 0, 0, 255}, {120, 60, 200, 255}, {30, 200, 90, 255}};

TEST(ColorSpace, PixelsGoIntoEachSpaceAndComeBackNearlyTheSame)
{
	const int count = int(std::size(kColours));
	std::vector<uint8> words;
	for (const rgb_color& c : kColours)
		words.insert(words.end(), {c.blue, c.green, c.red, 255});
	for (const SpaceCase& c : kSpaces) {
		SCOPED_TRACE(c.what);
		BBitmap bitmap(BRect(0, 0, count - 1, 1), c.space);
		ASSERT_TRUE(bitmap.IsValid());
		// Rows are whole words.
		EXPECT_EQ(bitmap.BytesPerRow(), (count * c.bytesPerPixel + 3) / 4 * 4);
		EXPECT_EQ(bitmap.BitsLength(), bitmap.BytesPerRow() * 2);
		ASSERT_EQ(bitmap.ImportBits(words.data(), int32(words.size()), B_ANY_BYTES_PER_ROW,
					  bitmap.BytesPerRow(), B_RGB32),
			B_OK);
		BBitmap back(bitmap.Bounds(), B_RGBA32);
		ASSERT_EQ(back.ImportBits(&bitmap), B_OK);
		const auto* bits = static_cast<const uint8*>(back.Bits());
		for (int i = 0; i < count; i++) {
			const uint8* pixel = bits + back.BytesPerRow() + i * 4;
			const rgb_color& wanted = kColours[i];
			if (c.keepsColour) {
				EXPECT_NEAR(pixel[2], wanted.red, c.tolerance) << i;
				EXPECT_NEAR(pixel[1], wanted.green, c.tolerance) << i;
				EXPECT_NEAR(pixel[0], wanted.blue, c.tolerance) << i;
			} else {
				const int grey = (wanted.red * 30 + wanted.green * 59 + wanted.blue * 11) / 100;
				EXPECT_EQ(pixel[0], grey);
				EXPECT_EQ(pixel[2], grey);
			}
			EXPECT_EQ(pixel[3], 255) << i;
		}
		// The first row, before the offset, was left alone.
		const auto* raw = static_cast<const uint8*>(bitmap.Bits());
		EXPECT_EQ(std::count(raw, raw + bitmap.BytesPerRow(), 0), bitmap.BytesPerRow());
	}
}

TEST(ColorSpace, TheTransparentIndexAndWordStayTransparent)
{
	BBitmap cmap(BRect(0, 0, 1, 0), B_CMAP8);
	const uint8 indices[] = {B_TRANSPARENT_MAGIC_CMAP8, 0};
	cmap.SetBits(indices, 2, 0, B_CMAP8);
	BBitmap rgba(cmap.Bounds(), B_RGBA32);
	rgba.ImportBits(&cmap);
	const auto* bits = static_cast<const uint8*>(rgba.Bits());
	EXPECT_EQ(bits[3], 0);
	EXPECT_EQ(bits[2], B_TRANSPARENT_COLOR.red);
	EXPECT_EQ(bits[7], 255);

	// A clear pixel goes into B_RGBA15 as the transparent word.
	BBitmap fifteen(BRect(0, 0, 0, 0), B_RGBA15);
	const uint8 clear[] = {0, 0, 0, 0};
	fifteen.ImportBits(clear, 4, B_ANY_BYTES_PER_ROW, 0, B_RGBA32);
	const auto* word = static_cast<const uint8*>(fifteen.Bits());
	EXPECT_EQ(word[0] | word[1] << 8, B_TRANSPARENT_MAGIC_RGBA15);
}

TEST(ColorSpace, TheScreenFindsThePalettesIndicesAndColours)
{
	BScreen screen;
	const color_map* map = system_colors();
	EXPECT_EQ(screen.ColorMap(), map);
	for (int index = 0; index < B_TRANSPARENT_MAGIC_CMAP8; index++)
		EXPECT_EQ(screen.ColorForIndex(uint8(index)), map->color_list[index]);
	// The colours of six levels a channel are the palette's own; the
	// greys between them are nearer together than the five bits a
	// channel that IndexForColor looks at.
	for (int level : {0, 51, 102, 153, 204, 255}) {
		const rgb_color colour = {uint8(level), uint8(255 - level), uint8(level), 255};
		EXPECT_EQ(screen.ColorForIndex(screen.IndexForColor(colour)), colour) << level;
	}
	EXPECT_EQ(screen.IndexForColor(B_TRANSPARENT_COLOR), B_TRANSPARENT_MAGIC_CMAP8);
	const uint8 black = screen.IndexForColor(0, 0, 0);
	EXPECT_EQ(screen.ColorForIndex(screen.InvertIndex(black)), (rgb_color{255, 255, 255, 255}));
}

}  // namespace
