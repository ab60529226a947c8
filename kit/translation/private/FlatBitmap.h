#pragma once
// FlatBitmap: a bitmap in the translation kit's flat form, a
// TranslatorBitmap header with every field big-endian, then its rows.
#include <Bitmap.h>

#include <memory>
#include <span>
#include <vector>

namespace BPrivate {

class FlatBitmap {
public:
	static constexpr size_t kHeaderSize = 32;

	static std::vector<uint8> Flatten(const BBitmap& bitmap);
	// nullptr when the bytes are not a whole bitmap of a space the kit
	// keeps.
	static std::unique_ptr<BBitmap> Unflatten(std::span<const uint8> bytes);
	// Whether the bytes start as a flat bitmap does.
	static bool Starts(std::span<const uint8> bytes);
};

}  // namespace BPrivate
