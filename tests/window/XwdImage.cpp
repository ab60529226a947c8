/*
 * Turns the bytes of a window dump into 0xRRGGBB pixels. FromDump reads the header and checks its
 * sizes against the dump's length before it allocates or touches a row, so the pixel loop needs no
 * bounds checks of its own. Channel then takes each colour out by its mask.
 */
#include "XwdImage.h"

#include <bit>
#include <cstdint>

namespace {

// The header's fields, in the order they stand.
enum Field {
	// Each value is the field's index in the header, so its byte offset is four times that:
	// kRedMask is 14, at byte 56. The count of 25 includes fields at the end that have no name
	// here.
	kHeaderSize,
	kFileVersion,
	kPixmapFormat,
	kPixmapDepth,
	kPixmapWidth,
	kPixmapHeight,
	kXOffset,
	kByteOrder,
	kBitmapUnit,
	kBitmapBitOrder,
	kBitmapPad,
	kBitsPerPixel,
	kBytesPerLine,
	kVisualClass,
	kRedMask,
	kGreenMask,
	kBlueMask,
	kBitsPerRgb,
	kColormapEntries,
	kColourCount,
	kFieldCount = 25
};

constexpr uint32 kVersion = 7;
constexpr uint32 kZPixmap = 2;
constexpr uint32 kMsbFirst = 1;
constexpr size_t kColourEntrySize = 12;

uint32 BigEndian(const unsigned char* bytes)
{
	return uint32(bytes[0]) << 24 | uint32(bytes[1]) << 16 | uint32(bytes[2]) << 8
		| uint32(bytes[3]);
}

uint32 LittleEndian(const unsigned char* bytes)
{
	return uint32(bytes[3]) << 24 | uint32(bytes[2]) << 16 | uint32(bytes[1]) << 8
		| uint32(bytes[0]);
}

// The mask's channel of the pixel, scaled to 8 bits.
uint32 Channel(uint32 pixel, uint32 mask)
{
	// The mask must not be 0, which would shift by 32 and divide by 0; FromDump refuses such
	// masks. With mask 0xF800 the shift is 11 and top is 31, so a channel value of 16 becomes 16 *
	// 255 / 31 = 131.
	const int shift = std::countr_zero(mask);
	const uint32 top = mask >> shift;
	return ((pixel & mask) >> shift) * 255 / top;
}

}  // namespace

XwdImage XwdImage::Failed(std::string problem)
{
	XwdImage image;
	image.fProblem = std::move(problem);
	return image;
}

XwdImage XwdImage::FromDump(std::string_view dump)
{
	const auto* bytes = reinterpret_cast<const unsigned char*>(dump.data());
	if (dump.size() < kFieldCount * 4)
		return Failed("the dump is shorter than its header");
	uint32 field[kFieldCount];
	// The header is big-endian whatever kByteOrder says; that field governs the pixels alone.
	for (int i = 0; i < kFieldCount; i++)
		field[i] = BigEndian(bytes + 4 * i);
	if (field[kFileVersion] != kVersion)
		return Failed("not an XWD dump of version 7");
	// xwd writes 24 bits a pixel for a picture of windows of different
	// depths (the root window's, say, over SDL's windows).
	if (field[kPixmapFormat] != kZPixmap
		|| (field[kBitsPerPixel] != 32 && field[kBitsPerPixel] != 24))
		return Failed("not a ZPixmap of 24 or 32 bits a pixel");
	const uint64_t pixelSize = field[kBitsPerPixel] / 8;
	for (Field mask : {kRedMask, kGreenMask, kBlueMask}) {
		if (field[mask] == 0)
			return Failed("a colour mask is empty");
	}
	const uint64_t width = field[kPixmapWidth];
	const uint64_t height = field[kPixmapHeight];
	const uint64_t perLine = field[kBytesPerLine];
	// The limit of 32768 a side also keeps perLine * height well within 64 bits.
	if (width == 0 || height == 0 || width > 1 << 15 || height > 1 << 15
		|| perLine < width * pixelSize)
		return Failed("the image's size does not add up");
	// The header's size includes the window's name. With a header of 110 bytes and 256 colours,
	// the rows start at 110 + 256 * 12 = 3182.
	const uint64_t start = uint64_t(field[kHeaderSize]) + field[kColourCount] * kColourEntrySize;
	if (field[kHeaderSize] < kFieldCount * 4 || start + perLine * height > dump.size())
		return Failed("the dump is shorter than its image");

	XwdImage image;
	image.fWidth = int(width);
	image.fHeight = int(height);
	image.fPixels.resize(size_t(width * height));
	const bool msbFirst = field[kByteOrder] == kMsbFirst;
	for (uint64_t y = 0; y < height; y++) {
		// Rows are perLine apart, which may be more than width * pixelSize; the padding is
		// skipped.
		const unsigned char* row = bytes + start + y * perLine;
		for (uint64_t x = 0; x < width; x++) {
			const unsigned char* at = row + pixelSize * x;
			uint32 pixel = 0;
			// A 24-bit pixel is put together from its three bytes, as a four-byte read would run
			// past the end on the last one.
			if (pixelSize == 4)
				pixel = msbFirst ? BigEndian(at) : LittleEndian(at);
			else
				pixel = msbFirst ? uint32(at[0]) << 16 | uint32(at[1]) << 8 | at[2]
								 : uint32(at[2]) << 16 | uint32(at[1]) << 8 | at[0];
			image.fPixels[y * width + x] = Channel(pixel, field[kRedMask]) << 16
				| Channel(pixel, field[kGreenMask]) << 8 | Channel(pixel, field[kBlueMask]);
		}
	}
	return image;
}
