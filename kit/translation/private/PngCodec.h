#pragma once
// PngCodec: PNG images read and written with libpng's simplified API.
#include <Bitmap.h>

#include <memory>
#include <span>
#include <vector>

namespace BPrivate {

class PngCodec {
public:
	static bool Starts(std::span<const uint8> bytes);
	// B_RGBA32 when the image has transparency, else B_RGB32; nullptr when
	// it does not read.
	static std::unique_ptr<BBitmap> Read(std::span<const uint8> bytes);
	// Empty when the bitmap cannot be written.
	static std::vector<uint8> Write(const BBitmap& bitmap);
};

}  // namespace BPrivate
