// Bitmaps: their pixels in memory, filling them in, and how the cell
// canvas and views show them.
#include <HeadlessApp.h>

#include <Bitmap.h>
#include <CellCanvas.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using BPrivate::CellCanvas;
using BPrivate::CellGrid;
using BPrivate::Paint;

namespace {

// A pixel's four bytes in memory: blue, green, red, alpha.
std::vector<uint8> Pixel(rgb_color colour)
{
	return {colour.blue, colour.green, colour.red, colour.alpha};
}

// Undoes the byte order of Pixel. With 12 bytes per row, pixel (2, 1) starts at 1 * 12 + 2 * 4 =
// 20. Nothing checks the range, so x and y must lie inside the bitmap.
rgb_color PixelAt(const BBitmap& bitmap, int x, int y)
{
	const uint8* bits = static_cast<const uint8*>(bitmap.Bits()) + y * bitmap.BytesPerRow() + x * 4;
	return rgb_color{bits[2], bits[1], bits[0], bits[3]};
}

// A bitmap whose pixel (x, y) is colour(x, y).
template <typename Colour>
BBitmap* Painted(int width, int height, color_space space, Colour colour)
{
	// A BRect includes its right and bottom edges, hence the - 1: a width of 10 runs from 0 to 9.
	// The caller owns the bitmap and has to delete it.
	BBitmap* bitmap = new BBitmap(BRect(0, 0, width - 1, height - 1), space);
	std::vector<uint8> bytes;
	for (int y = 0; y < height; y++) {
		for (int x = 0; x < width; x++) {
			const std::vector<uint8> pixel = Pixel(colour(x, y));
			bytes.insert(bytes.end(), pixel.begin(), pixel.end());
		}
	}
	// The rows were packed without padding, so the row length is left to ImportBits. EXPECT is
	// used because gtest's ASSERT macros need a function that returns void.
	EXPECT_EQ(
		bitmap->ImportBits(bytes.data(), int32(bytes.size()), B_ANY_BYTES_PER_ROW, 0, space), B_OK);
	return bitmap;
}

constexpr rgb_color kRed = {255, 0, 0, 255};
constexpr rgb_color kBlue = {0, 0, 255, 255};
constexpr rgb_color kWhite = {255, 255, 255, 255};
constexpr rgb_color kBlack = {0, 0, 0, 255};

}  // namespace

TEST(Bitmap, KeepsThirtyTwoBitPixelsInRows)
{
	// Ten by five pixels placed away from the origin: the bounds move to (0, 0), a row takes 10 *
	// 4 = 40 bytes and five rows take 200.
	BBitmap bitmap(BRect(10, 20, 19, 24), B_RGBA32);
	ASSERT_EQ(bitmap.InitCheck(), B_OK);
	EXPECT_TRUE(bitmap.IsValid());
	EXPECT_EQ(bitmap.Bounds(), BRect(0, 0, 9, 4));
	EXPECT_EQ(bitmap.BytesPerRow(), 40);
	EXPECT_EQ(bitmap.BitsLength(), 200);
	EXPECT_EQ(bitmap.ColorSpace(), B_RGBA32);
	const std::vector<uint8> zeros(200, 0);
	EXPECT_EQ(std::memcmp(bitmap.Bits(), zeros.data(), zeros.size()), 0);

	// A colour space that cannot be used still gives an object that can be asked: InitCheck
	// carries the error, and there are no bits.
	BBitmap unknown(BRect(0, 0, 9, 9), B_NO_COLOR_SPACE);
	EXPECT_EQ(unknown.InitCheck(), B_BAD_VALUE);
	EXPECT_EQ(unknown.Bits(), nullptr);
	EXPECT_EQ(unknown.BitsLength(), 0);
}

TEST(Bitmap, ImportBitsAndSetBitsFillItIn)
{
	// Two rows of three pixels each, with a pixel's worth of padding in
	// the source's rows.
	const rgb_color half = {10, 20, 30, 128};
	// Each source row is 4 * 4 = 16 bytes, of which the bitmap wants the first 12. The white
	// fourth pixel is the padding and would show up in the results if the row length were ignored.
	std::vector<uint8> padded;
	for (int y = 0; y < 2; y++) {
		for (int x = 0; x < 4; x++) {
			const std::vector<uint8> pixel = Pixel(x == 3 ? kWhite : y == 0 ? kRed : half);
			padded.insert(padded.end(), pixel.begin(), pixel.end());
		}
	}
	struct Case {
		const char* what;
		color_space space;
		// Counted in bytes of the destination. A row of the three-pixel bitmap is 12 bytes, so 12
		// puts the source's first row into the bitmap's second; the source's second row then has
		// no place left, and the top row stays zero.
		int32 offset;
		rgb_color first;  // pixel (0, 0)
		rgb_color below;  // pixel (0, 1)
		rgb_color last;   // pixel (2, 1)
	};
	const Case cases[] = {
		{"as they are", B_RGBA32, 0, kRed, half, half},
		{"from B_RGB32, opaque", B_RGB32, 0, kRed, {10, 20, 30, 255}, {10, 20, 30, 255}},
		{"a row further down", B_RGBA32, 12, {0, 0, 0, 0}, kRed, kRed},
	};
	for (const Case& c : cases) {
		BBitmap bitmap(BRect(0, 0, 2, 1), B_RGBA32);
		EXPECT_EQ(
			bitmap.ImportBits(padded.data(), int32(padded.size()), 16, c.offset, c.space), B_OK)
			<< c.what;
		EXPECT_EQ(PixelAt(bitmap, 0, 0), c.first) << c.what;
		EXPECT_EQ(PixelAt(bitmap, 0, 1), c.below) << c.what;
		EXPECT_EQ(PixelAt(bitmap, 2, 1), c.last) << c.what;
	}

	BBitmap bitmap(BRect(0, 0, 2, 1), B_RGB32);
	EXPECT_EQ(bitmap.ImportBits(padded.data(), 32, 16, 0, B_NO_COLOR_SPACE), B_BAD_VALUE);
	// SetBits copies bytes in the bitmap's own layout, no further than its
	// end.
	const std::vector<uint8> blue = Pixel(kBlue);
	std::vector<uint8> two(blue);
	two.insert(two.end(), blue.begin(), blue.end());
	// The bitmap is 24 bytes long, so from offset 20 only the first of the two pixels fits, as
	// pixel (2, 1). Pixel (1, 1), just before the offset, must stay untouched.
	bitmap.SetBits(two.data(), int32(two.size()), 20, B_RGB32);
	EXPECT_EQ(PixelAt(bitmap, 2, 1), kBlue);
	EXPECT_EQ(PixelAt(bitmap, 1, 1), (rgb_color{0, 0, 0, 0}));

	// From a bitmap of the same size only.
	BBitmap copy(BRect(0, 0, 2, 1), B_RGB32);
	EXPECT_EQ(copy.ImportBits(&bitmap), B_OK);
	EXPECT_EQ(PixelAt(copy, 2, 1), kBlue);
	// One pixel wider than the source, which is enough to be refused.
	BBitmap other(BRect(0, 0, 3, 1), B_RGB32);
	EXPECT_EQ(other.ImportBits(&bitmap), B_BAD_VALUE);
}

TEST(Bitmap, CellsTakeTheAverageColourOfThePixelsTheyCover)
{
	// Cells are 5 by 20 pixels; the surface has a title row, then content.
	struct Case {
		const char* what;
		// Allocated while the table is built and deleted at the end of the loop's pass for its
		// case.
		BBitmap* bitmap;
		BRect source;
		BRect destination;
		drawing_mode mode;
		std::vector<rgb_color> grounds;  // content row 0, columns 0 to 3
	};
	// The average of 0 and 255 is 127.5, which is rounded down.
	const rgb_color grey = {127, 127, 127, 255};
	const rgb_color ground = kWhite;
	// Destinations are in pixels, results in cells. In the stretched case 20 pixels of width make
	// four cells, so each of the two source pixels colours two of them; a destination 10 pixels
	// wide colours two cells and leaves the others as ground.
	const Case cases[] = {
		{"at its size: red then blue columns",
			Painted(10, 20, B_RGB32, [](int x, int) { return x < 5 ? kRed : kBlue; }),
			BRect(0, 0, 9, 19), BRect(0, 0, 9, 19), B_OP_COPY, {kRed, kBlue, ground, ground}},
		{"stripes of black and white average to grey",
			Painted(10, 20, B_RGB32, [](int, int y) { return y % 2 ? kWhite : kBlack; }),
			BRect(0, 0, 9, 19), BRect(0, 0, 9, 19), B_OP_COPY, {grey, grey, ground, ground}},
		{"two pixels stretched over four cells",
			Painted(2, 1, B_RGB32, [](int x, int) { return x == 0 ? kRed : kBlue; }),
			BRect(0, 0, 1, 0), BRect(0, 0, 19, 19), B_OP_COPY, {kRed, kRed, kBlue, kBlue}},
		{"a part of the bitmap only",
			Painted(20, 20, B_RGB32, [](int x, int) { return x < 10 ? kRed : kBlue; }),
			BRect(10, 0, 19, 19), BRect(0, 0, 9, 19), B_OP_COPY, {kBlue, kBlue, ground, ground}},
		{"half transparent red over white, in B_OP_ALPHA",
			Painted(5, 20, B_RGBA32,
				[](int, int) {
					// Over white, green and blue become 255 * (255 - 128) / 255 = 127, while red
					// stays 255.
					return rgb_color{255, 0, 0, 128};
				}),
			BRect(0, 0, 4, 19), BRect(0, 0, 4, 19), B_OP_ALPHA,
			{{255, 127, 127, 255}, ground, ground, ground}},
		{"B_OP_OVER leaves out transparent pixels",
			Painted(
				10, 20, B_RGB32, [](int x, int) { return x < 5 ? B_TRANSPARENT_32_BIT : kBlue; }),
			BRect(0, 0, 9, 19), BRect(0, 0, 9, 19), B_OP_OVER, {ground, kBlue, ground, ground}},
	};
	for (const Case& c : cases) {
		CellGrid surface(16, 3, BPrivate::StyleOf(kBlack, ground));
		// Text placed under the bitmap beforehand shows whether a drawing mode replaces the cell
		// or only its background.
		surface.Print(0, 1, "abcd", BPrivate::StyleOf(kBlack, ground), {0, 0, 16, 3});
		CellCanvas canvas(surface);
		canvas.DrawBitmap(
			*c.bitmap, c.source, c.destination, Paint{kBlack, kWhite, B_SOLID_HIGH, c.mode});
		for (int column = 0; column < 4; column++) {
			// Surface row 1 is content row 0, because the title takes row 0.
			EXPECT_EQ(surface.At(column, 1).style.back, c.grounds[column])
				<< c.what << ", column " << column;
		}
		// Copied, the cells are blank; drawn over, they keep their text.
		const bool copied = c.mode == B_OP_COPY;
		EXPECT_EQ(surface.At(0, 1).Glyph(), copied ? " " : "a") << c.what;
		EXPECT_EQ(surface.At(0, 2).style.back, ground) << c.what;  // the row below is left alone
		delete c.bitmap;
	}
}

TEST(Bitmap, AViewDrawsItInItsCoordinatesAndClippedToIt)
{
	// Borrows its bitmap, which lives on the test's stack, so the window must be gone before the
	// test returns.
	class PictureView : public BView {
	public:
		explicit PictureView(BBitmap* bitmap)
			: BView(BRect(50, 20, 69, 59), "picture", B_FOLLOW_NONE, B_WILL_DRAW),
			  fBitmap(bitmap)
		{
		}
		void Draw(BRect) override
		{
			DrawBitmap(fBitmap, BPoint(5, 0));
			// Past the view's right edge: clipped away.
			DrawBitmapAsync(fBitmap, BRect(20, 0, 29, 19));
		}

	private:
		BBitmap* fBitmap;
	};
	HeadlessApp app;
	BBitmap bitmap(BRect(0, 0, 9, 39), B_RGB32);
	std::vector<uint8> red;
	for (int i = 0; i < 10 * 40; i++) {
		const std::vector<uint8> pixel = Pixel(kRed);
		red.insert(red.end(), pixel.begin(), pixel.end());
	}
	ASSERT_EQ(
		bitmap.ImportBits(red.data(), int32(red.size()), B_ANY_BYTES_PER_ROW, 0, B_RGB32), B_OK);
	BWindow* window = new BWindow(BRect(100, 100, 500, 500), "Picture", B_TITLED_WINDOW, 0);
	window->AddChild(new PictureView(&bitmap));
	window->Show();
	// The window is centred: its content starts at row 2. The view is at
	// column 10, content row 1; the bitmap from its x 5, two by two cells.
	ASSERT_TRUE(app.Screen().WaitFor(
		[](const BPrivate::ScreenFrame& frame) {
			// Waits for the first cell the bitmap should cover: view column 10 plus 5 / 5 = 1, and
			// screen row 2 plus content row 1.
			return frame.screen.At(11, 3).style.back == kRed;
		},
		HeadlessApp::kWait));
	// A single frame serves all the checks, so they describe the same moment.
	const BPrivate::ScreenFrame frame = app.Screen().Frame();
	for (int row : {3, 4}) {
		// The view is 20 pixels wide, columns 10 to 13, and the bitmap covers 11 and 12. The
		// columns on either side keep the view's white.
		EXPECT_EQ(frame.screen.At(10, row).style.back, kWhite) << row;
		EXPECT_EQ(frame.screen.At(11, row).style.back, kRed) << row;
		EXPECT_EQ(frame.screen.At(12, row).style.back, kRed) << row;
		EXPECT_EQ(frame.screen.At(13, row).style.back, kWhite) << row;
		// The second drawing starts at x 20, which would be column 14, the first one outside the
		// view. The window's panel colour there shows that it was clipped.
		EXPECT_EQ(frame.screen.At(14, row).style.back, ui_color(B_PANEL_BACKGROUND_COLOR)) << row;
	}
	// Quit has to be called with the window locked.
	window->Lock();
	window->Quit();
}
