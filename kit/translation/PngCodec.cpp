/*
 * Reads and writes PNG data through libpng's simplified interface, which works on a png_image and
 * reports failure by its return value. Read yields a 32-bit bitmap, and Write accepts the two
 * 32-bit colour spaces.
 */
#include "PngCodec.h"

#include <png.h>

#include <cstring>

namespace BPrivate {

bool PngCodec::Starts(std::span<const uint8> bytes)
{
	return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

std::unique_ptr<BBitmap> PngCodec::Read(std::span<const uint8> bytes)
{
	png_image image;
	// libpng expects a zeroed structure with its version set before the first call.
	std::memset(&image, 0, sizeof image);
	image.version = PNG_IMAGE_VERSION;
	if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
		return nullptr;
	// Blue, green, red and alpha in memory: the kit's 32-bit layout.
	const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
	// Set between the two read calls, this makes libpng convert whatever the file holds, such as
	// grey or palette pixels. The file's own format must be looked at before.
	image.format = PNG_FORMAT_BGRA;
	if (image.width == 0 || image.height == 0 || image.width > 65536 || image.height > 65536) {
		png_image_free(&image);
		return nullptr;
	}
	auto bitmap = std::make_unique<BBitmap>(
		BRect(0, 0, float(image.width - 1), float(image.height - 1)), alpha ? B_RGBA32 : B_RGB32);
	if (!bitmap->IsValid()
		|| !png_image_finish_read(
			&image, nullptr, bitmap->Bits(), bitmap->BytesPerRow(), nullptr)) {
		// An invalid bitmap means the finishing call never ran, so libpng's state has to be
		// released here.
		png_image_free(&image);
		return nullptr;
	}
	return bitmap;
}

std::vector<uint8> PngCodec::Write(const BBitmap& bitmap)
{
	if (!bitmap.IsValid() || (bitmap.ColorSpace() != B_RGB32 && bitmap.ColorSpace() != B_RGBA32))
		return {};
	png_image image;
	std::memset(&image, 0, sizeof image);
	image.version = PNG_IMAGE_VERSION;
	image.width = png_uint_32(bitmap.Bounds().Width() + 1);
	image.height = png_uint_32(bitmap.Bounds().Height() + 1);
	// B_RGB32's fourth byte means nothing: it is left out.
	std::vector<uint8> rows;
	const void* pixels = bitmap.Bits();
	png_int_32 stride = bitmap.BytesPerRow();
	if (bitmap.ColorSpace() == B_RGBA32) {
		image.format = PNG_FORMAT_BGRA;
	} else {
		image.format = PNG_FORMAT_BGR;
		const auto* from = static_cast<const uint8*>(bitmap.Bits());
		rows.reserve(size_t(image.width) * image.height * 3);
		// Steps 4 bytes a pixel straight across row ends, so it relies on rows without padding. A
		// 3 by 2 image shrinks from 24 bytes to 18, with a stride of 9.
		for (size_t i = 0; i < size_t(image.width) * image.height; i++, from += 4)
			rows.insert(rows.end(), from, from + 3);
		pixels = rows.data();
		stride = png_int_32(image.width * 3);
	}
	// With no buffer the first call just works out the size; the second fills the buffer.
	png_alloc_size_t size = 0;
	if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, stride, nullptr))
		return {};
	std::vector<uint8> out(size);
	if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, stride, nullptr))
		return {};
	out.resize(size);
	return out;
}

}  // namespace BPrivate
