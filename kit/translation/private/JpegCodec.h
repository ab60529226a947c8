#pragma once
// JpegCodec: JPEG images read and written with libjpeg.
#include <Bitmap.h>

#include <memory>
#include <span>
#include <vector>

namespace BPrivate {

class JpegCodec {
public:
	static bool Starts(std::span<const uint8> bytes);
	// B_RGB32; nullptr when it does not read.
	static std::unique_ptr<BBitmap> Read(std::span<const uint8> bytes);
	// At quality 90; empty when the bitmap cannot be written.
	static std::vector<uint8> Write(const BBitmap& bitmap);
};

}  // namespace BPrivate
