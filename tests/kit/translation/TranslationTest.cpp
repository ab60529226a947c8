// The translation kit: PNG and JPEG files and resources read into bitmaps
// through BTranslationUtils, bitmaps written as PNG and JPEG and read back
// through the default roster, the flat bitmap of BBitmapStream, and what a
// bitmap read from a file shows when drawn on the cell displays.
#include <HeadlessApp.h>
#include <TemporaryFolder.h>

#include <Bitmap.h>
#include <BitmapStream.h>
#include <DataIO.h>
#include <File.h>
#include <LooperSync.h>
#include <ResourceBitmap.h>
#include <Resources.h>
#include <TranslationUtils.h>
#include <TranslatorRoster.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace {

struct Rgba {
	uint8 red, green, blue, alpha;
};

// A PNG of the pixels, width by their count's share, made with libpng.
std::vector<uint8> MakePng(int width, const std::vector<Rgba>& pixels)
{
	png_image image;
	std::memset(&image, 0, sizeof image);
	image.version = PNG_IMAGE_VERSION;
	image.width = png_uint_32(width);
	image.height = png_uint_32(pixels.size() / size_t(width));
	image.format = PNG_FORMAT_RGBA;
	png_alloc_size_t size = 0;
	EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
	std::vector<uint8> out(size);
	EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr));
	out.resize(size);
	return out;
}

// A JPEG of width by height pixels, red on the left half and blue on the
// right, made with libjpeg at its best quality.
std::vector<uint8> MakeJpeg(int width, int height)
{
	jpeg_compress_struct info;
	jpeg_error_mgr errors;
	info.err = jpeg_std_error(&errors);
	jpeg_create_compress(&info);
	unsigned char* buffer = nullptr;
	unsigned long size = 0;
	jpeg_mem_dest(&info, &buffer, &size);
	info.image_width = JDIMENSION(width);
	info.image_height = JDIMENSION(height);
	info.input_components = 3;
	info.in_color_space = JCS_RGB;
	jpeg_set_defaults(&info);
	jpeg_set_quality(&info, 100, TRUE);
	jpeg_start_compress(&info, TRUE);
	std::vector<uint8> row(size_t(width) * 3);
	for (int x = 0; x < width; x++) {
		const bool left = x < width / 2;
		row[size_t(x) * 3] = left ? 255 : 0;
		row[size_t(x) * 3 + 2] = left ? 0 : 255;
	}
	while (info.next_scanline < info.image_height) {
		JSAMPROW line = row.data();
		jpeg_write_scanlines(&info, &line, 1);
	}
	jpeg_finish_compress(&info);
	jpeg_destroy_compress(&info);
	std::vector<uint8> out(buffer, buffer + size);
	std::free(buffer);
	return out;
}

std::string WriteFile(
	const TemporaryFolder& folder, const char* name, const std::vector<uint8>& bytes)
{
	const std::string path = folder.Path() + "/" + name;
	std::ofstream(path, std::ios::binary)
		.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
	return path;
}

Rgba PixelOf(const BBitmap& bitmap, int x, int y)
{
	const auto* pixel = static_cast<const uint8*>(bitmap.Bits()) + y * bitmap.BytesPerRow() + x * 4;
	return Rgba{pixel[2], pixel[1], pixel[0], pixel[3]};
}

void ExpectNear(Rgba got, Rgba wanted, int tolerance)
{
	EXPECT_NEAR(got.red, wanted.red, tolerance);
	EXPECT_NEAR(got.green, wanted.green, tolerance);
	EXPECT_NEAR(got.blue, wanted.blue, tolerance);
}

const std::vector<Rgba> kPngPixels = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
	{0, 0, 0, 0}, {10, 20, 30, 255}, {200, 150, 100, 255}, {255, 255, 255, 255}, {1, 2, 3, 128}};

TEST(Translation, APngFileIsReadPixelForPixelWithItsAlpha)
{
	TemporaryFolder folder;
	const std::string path = WriteFile(folder, "image.png", MakePng(4, kPngPixels));
	std::unique_ptr<BBitmap> bitmap(BTranslationUtils::GetBitmapFile(path.c_str()));
	ASSERT_NE(bitmap, nullptr);
	EXPECT_EQ(bitmap->Bounds(), BRect(0, 0, 3, 1));
	EXPECT_EQ(bitmap->ColorSpace(), B_RGBA32);
	for (int i = 0; i < 8; i++) {
		const Rgba got = PixelOf(*bitmap, i % 4, i / 4);
		const Rgba& wanted = kPngPixels[size_t(i)];
		EXPECT_EQ(got.alpha, wanted.alpha) << i;
		if (wanted.alpha == 255)
			ExpectNear(got, wanted, 0);
	}
	// GetBitmap by name finds the file too.
	std::unique_ptr<BBitmap> again(BTranslationUtils::GetBitmap(path.c_str()));
	ASSERT_NE(again, nullptr);
	EXPECT_EQ(std::memcmp(again->Bits(), bitmap->Bits(), size_t(bitmap->BitsLength())), 0);
}

TEST(Translation, AJpegFileIsReadOpaqueAndNearlyAsItWasWritten)
{
	TemporaryFolder folder;
	const std::string path = WriteFile(folder, "photo.jpg", MakeJpeg(32, 16));
	std::unique_ptr<BBitmap> bitmap(BTranslationUtils::GetBitmapFile(path.c_str()));
	ASSERT_NE(bitmap, nullptr);
	EXPECT_EQ(bitmap->Bounds(), BRect(0, 0, 31, 15));
	EXPECT_EQ(bitmap->ColorSpace(), B_RGB32);
	ExpectNear(PixelOf(*bitmap, 4, 8), Rgba{255, 0, 0, 255}, 8);
	ExpectNear(PixelOf(*bitmap, 28, 8), Rgba{0, 0, 255, 255}, 8);
	EXPECT_EQ(PixelOf(*bitmap, 28, 8).alpha, 255);
}

TEST(Translation, WhatIsNoImageOrABrokenOneReadsAsNothing)
{
	TemporaryFolder folder;
	EXPECT_EQ(BTranslationUtils::GetBitmapFile((folder.Path() + "/missing.png").c_str()), nullptr);
	const std::vector<uint8> text = {'h', 'e', 'l', 'l', 'o', '\n'};
	EXPECT_EQ(
		BTranslationUtils::GetBitmapFile(WriteFile(folder, "text.png", text).c_str()), nullptr);
	std::vector<uint8> cut = MakePng(4, kPngPixels);
	cut.resize(cut.size() / 2);
	EXPECT_EQ(BTranslationUtils::GetBitmapFile(WriteFile(folder, "cut.png", cut).c_str()), nullptr);
	std::vector<uint8> cutJpeg = MakeJpeg(32, 16);
	cutJpeg.resize(40);
	EXPECT_EQ(
		BTranslationUtils::GetBitmapFile(WriteFile(folder, "cut.jpg", cutJpeg).c_str()), nullptr);

	BMemoryIO garbage(text.data(), text.size());
	BMallocIO out;
	EXPECT_EQ(BTranslatorRoster::Default()->Translate(&garbage, nullptr, nullptr, &out, 0),
		B_NO_TRANSLATOR);
	translator_info info;
	EXPECT_EQ(BTranslatorRoster::Default()->Identify(&garbage, nullptr, &info), B_NO_TRANSLATOR);
}

// Resources hold images by type and id or name; what is missing or no image
// reads as nothing.
TEST(Translation, APngResourceIsReadByIdAndByName)
{
	TemporaryFolder folder;
	const std::vector<uint8> png = MakePng(4, kPngPixels);
	const std::vector<uint8> text = {'h', 'e', 'l', 'l', 'o'};
	BFile file((folder.Path() + "/images.rsrc").c_str(), B_READ_WRITE | B_CREATE_FILE);
	BResources resources(&file);
	ASSERT_EQ(resources.InitCheck(), B_OK);
	ASSERT_EQ(resources.AddResource(B_PNG_FORMAT, 5, png.data(), png.size(), "sprite"), B_OK);
	ASSERT_EQ(resources.AddResource(B_PNG_FORMAT, 6, text.data(), text.size(), "text"), B_OK);
	using BPrivate::ResourceBitmap;
	std::unique_ptr<BBitmap> byId(ResourceBitmap::Read(&resources, B_PNG_FORMAT, 5));
	std::unique_ptr<BBitmap> byName(ResourceBitmap::Read(&resources, B_PNG_FORMAT, "sprite"));
	for (const BBitmap* bitmap : {byId.get(), byName.get()}) {
		ASSERT_NE(bitmap, nullptr);
		EXPECT_EQ(bitmap->Bounds(), BRect(0, 0, 3, 1));
		ExpectNear(PixelOf(*bitmap, 0, 0), kPngPixels[0], 0);
		ExpectNear(PixelOf(*bitmap, 1, 1), kPngPixels[5], 0);
		EXPECT_EQ(PixelOf(*bitmap, 3, 0).alpha, 0);
	}
	EXPECT_EQ(ResourceBitmap::Read(&resources, B_PNG_FORMAT, 7), nullptr);
	EXPECT_EQ(ResourceBitmap::Read(&resources, B_JPEG_FORMAT, 5), nullptr);
	EXPECT_EQ(ResourceBitmap::Read(&resources, B_PNG_FORMAT, "other"), nullptr);
	EXPECT_EQ(ResourceBitmap::Read(&resources, B_PNG_FORMAT, 6), nullptr);
	EXPECT_EQ(ResourceBitmap::Read(nullptr, B_PNG_FORMAT, 5), nullptr);
	// The tests carry no images of their own: a name that is neither a file
	// nor one of their resources.
	EXPECT_EQ(BTranslationUtils::GetBitmap(B_PNG_FORMAT, 5), nullptr);
	EXPECT_EQ(BTranslationUtils::GetBitmap((folder.Path() + "/sprite").c_str()), nullptr);
}

// A bitmap written as PNG and JPEG by the default roster and read back.
TEST(Translation, TheRosterWritesBitmapsAsPngAndJpegAndReadsThemBack)
{
	auto* original = new BBitmap(BRect(0, 0, 15, 15), B_RGB32);
	auto* bits = static_cast<uint8*>(original->Bits());
	for (int y = 0; y < 16; y++) {
		for (int x = 0; x < 16; x++) {
			uint8* pixel = bits + y * original->BytesPerRow() + x * 4;
			pixel[0] = uint8(y < 8 ? 0 : 255);  // blue below
			pixel[1] = 0;
			pixel[2] = uint8(y < 8 ? 255 : 0);  // red above
			pixel[3] = 255;
		}
	}
	BBitmapStream source(original);
	BTranslatorRoster* roster = BTranslatorRoster::Default();
	struct Format {
		uint32 code;
		int tolerance;
	};
	for (const Format format : {Format{B_PNG_FORMAT, 0}, Format{B_JPEG_FORMAT, 8}}) {
		SCOPED_TRACE(format.code);
		BMallocIO encoded;
		ASSERT_EQ(roster->Translate(&source, nullptr, nullptr, &encoded, format.code), B_OK);
		translator_info info;
		ASSERT_EQ(roster->Identify(&encoded, nullptr, &info), B_OK);
		EXPECT_EQ(info.type, format.code);
		EXPECT_EQ(info.group, uint32(B_TRANSLATOR_BITMAP));
		std::unique_ptr<BBitmap> back(BTranslationUtils::GetBitmap(&encoded));
		ASSERT_NE(back, nullptr);
		EXPECT_EQ(back->Bounds(), original->Bounds());
		ExpectNear(PixelOf(*back, 3, 2), Rgba{255, 0, 0, 255}, format.tolerance);
		ExpectNear(PixelOf(*back, 12, 13), Rgba{0, 0, 255, 255}, format.tolerance);
	}
	// The stream hands over the bitmap it was made with, once.
	BBitmap* detached = nullptr;
	ASSERT_EQ(source.DetachBitmap(&detached), B_OK);
	EXPECT_EQ(detached, original);
	EXPECT_EQ(source.DetachBitmap(&detached), B_ERROR);
	delete detached;

	// A stream with half a bitmap written into it has none to give.
	BBitmapStream partial;
	const std::vector<uint8> half(20, 0);
	partial.Write(half.data(), half.size());
	EXPECT_EQ(partial.DetachBitmap(&detached), B_ERROR);
}

// Drawn on a cell display, a bitmap read from a PNG gives each cell the
// average of the pixels it covers.
TEST(Translation, APngReadFromAFileIsDrawnInCells)
{
	TemporaryFolder folder;
	std::vector<Rgba> pixels(10 * 20, Rgba{255, 0, 0, 255});
	for (int y = 0; y < 20; y++) {
		for (int x = 5; x < 10; x++)
			pixels[size_t(y * 10 + x)] = Rgba{0, 0, 255, 255};
	}
	const std::string path = WriteFile(folder, "cells.png", MakePng(10, pixels));
	HeadlessApp app;
	std::unique_ptr<BBitmap> bitmap(BTranslationUtils::GetBitmap(path.c_str()));
	ASSERT_NE(bitmap, nullptr);
	class ImageView : public BView {
	public:
		explicit ImageView(const BBitmap* image)
			: BView(BRect(0, 0, 79, 79), "image", B_FOLLOW_NONE, B_WILL_DRAW),
			  fImage(image)
		{
		}
		void Draw(BRect) override { DrawBitmap(fImage, BPoint(0, 0)); }

	private:
		const BBitmap* fImage;
	};
	auto* window = new BWindow(BRect(0, 0, 79, 79), "Image", B_TITLED_WINDOW, 0);
	window->AddChild(new ImageView(bitmap.get()));
	window->Show();
	constexpr rgb_color kRed = {255, 0, 0, 255};
	constexpr rgb_color kBlue = {0, 0, 255, 255};
	int column = -1;
	int row = -1;
	ASSERT_TRUE(app.Screen().WaitForText("[x] Image", HeadlessApp::kWait));
	ASSERT_TRUE(BPrivate::SyncLooper(window, 10000000));
	ASSERT_TRUE(app.Screen().Find("[x] Image", &column, &row));
	const BPrivate::ScreenFrame frame = app.Screen().Frame();
	// The content's first cells, under the title row.
	EXPECT_EQ(frame.screen.At(column - 1, row + 1).style.back, kRed);
	EXPECT_EQ(frame.screen.At(column, row + 1).style.back, kBlue);
	ASSERT_TRUE(window->Lock());
	window->Quit();
}

}  // namespace
