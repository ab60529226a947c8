#include "JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace BPrivate {

namespace {

// libjpeg reports errors by calling error_exit, which must not return:
// it jumps back to the call that started the work. What the work makes is
// kept here, on the heap, so that it is still there after the jump.
struct Errors {
	jpeg_error_mgr manager;
	std::jmp_buf back;
	std::unique_ptr<BBitmap> bitmap;
	unsigned char* buffer = nullptr;
	unsigned long size = 0;

	~Errors() { std::free(buffer); }
};

[[noreturn]] void Fail(j_common_ptr info)
{
	std::longjmp(reinterpret_cast<Errors*>(info->err)->back, 1);
}

void Quiet(j_common_ptr, int) {}

}  // namespace

bool JpegCodec::Starts(std::span<const uint8> bytes)
{
	return bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

std::unique_ptr<BBitmap> JpegCodec::Read(std::span<const uint8> bytes)
{
	jpeg_decompress_struct info;
	const auto errors = std::make_unique<Errors>();
	info.err = jpeg_std_error(&errors->manager);
	errors->manager.error_exit = Fail;
	errors->manager.emit_message = Quiet;
	if (setjmp(errors->back) != 0) {
		jpeg_destroy_decompress(&info);
		return nullptr;
	}
	jpeg_create_decompress(&info);
	jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
	jpeg_read_header(&info, TRUE);
	// Blue, green, red and a fourth byte in memory: B_RGB32.
	info.out_color_space = JCS_EXT_BGRX;
	jpeg_start_decompress(&info);
	if (info.output_width == 0 || info.output_height == 0 || info.output_width > 65536
		|| info.output_height > 65536) {
		jpeg_destroy_decompress(&info);
		return nullptr;
	}
	errors->bitmap = std::make_unique<BBitmap>(
		BRect(0, 0, float(info.output_width - 1), float(info.output_height - 1)), B_RGB32);
	BBitmap& bitmap = *errors->bitmap;
	auto* bits = static_cast<uint8*>(bitmap.Bits());
	while (info.output_scanline < info.output_height) {
		JSAMPROW row = bits + size_t(info.output_scanline) * size_t(bitmap.BytesPerRow());
		jpeg_read_scanlines(&info, &row, 1);
	}
	jpeg_finish_decompress(&info);
	jpeg_destroy_decompress(&info);
	// The fourth bytes, which the reader leaves as it likes: opaque.
	for (int32 i = 3; i < bitmap.BitsLength(); i += 4)
		bits[i] = 255;
	return std::move(errors->bitmap);
}

std::vector<uint8> JpegCodec::Write(const BBitmap& bitmap)
{
	if (!bitmap.IsValid() || (bitmap.ColorSpace() != B_RGB32 && bitmap.ColorSpace() != B_RGBA32))
		return {};
	jpeg_compress_struct info;
	const auto errors = std::make_unique<Errors>();
	info.err = jpeg_std_error(&errors->manager);
	errors->manager.error_exit = Fail;
	errors->manager.emit_message = Quiet;
	if (setjmp(errors->back) != 0) {
		jpeg_destroy_compress(&info);
		return {};
	}
	jpeg_create_compress(&info);
	jpeg_mem_dest(&info, &errors->buffer, &errors->size);
	info.image_width = JDIMENSION(bitmap.Bounds().Width() + 1);
	info.image_height = JDIMENSION(bitmap.Bounds().Height() + 1);
	info.input_components = 4;
	info.in_color_space = JCS_EXT_BGRX;
	jpeg_set_defaults(&info);
	jpeg_set_quality(&info, 90, TRUE);
	jpeg_start_compress(&info, TRUE);
	const auto* bits = static_cast<const uint8*>(bitmap.Bits());
	while (info.next_scanline < info.image_height) {
		JSAMPROW row
			= const_cast<uint8*>(bits) + size_t(info.next_scanline) * size_t(bitmap.BytesPerRow());
		jpeg_write_scanlines(&info, &row, 1);
	}
	jpeg_finish_compress(&info);
	jpeg_destroy_compress(&info);
	return std::vector<uint8>(errors->buffer, errors->buffer + errors->size);
}

}  // namespace BPrivate
