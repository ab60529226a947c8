/*
 * Converts between a BBitmap and its flat form, eight big-endian words followed by the rows of
 * pixels. Flatten writes the words in the order in which Unflatten picks them up by offset, so the
 * two must change together.
 */
#include "FlatBitmap.h"

#include <TranslatorFormats.h>

#include <bit>
#include <cstring>

namespace BPrivate {

namespace {

void PutWord(std::vector<uint8>& out, uint32 word)
{
	for (int shift = 24; shift >= 0; shift -= 8)
		out.push_back(uint8(word >> shift));
}

// The caller makes sure that four bytes follow the offset.
uint32 WordAt(std::span<const uint8> bytes, size_t offset)
{
	return uint32(bytes[offset]) << 24 | uint32(bytes[offset + 1]) << 16
		| uint32(bytes[offset + 2]) << 8 | bytes[offset + 3];
}

}  // namespace

std::vector<uint8> FlatBitmap::Flatten(const BBitmap& bitmap)
{
	std::vector<uint8> out;
	out.reserve(kHeaderSize + size_t(bitmap.BitsLength()));
	const BRect bounds = bitmap.Bounds();
	PutWord(out, B_TRANSLATOR_BITMAP);
	// An edge is stored as the bits of its float: 1.0 becomes 3f 80 00 00.
	for (float edge : {bounds.left, bounds.top, bounds.right, bounds.bottom})
		PutWord(out, std::bit_cast<uint32>(edge));
	PutWord(out, uint32(bitmap.BytesPerRow()));
	PutWord(out, uint32(bitmap.ColorSpace()));
	PutWord(out, uint32(bitmap.BitsLength()));
	const auto* bits = static_cast<const uint8*>(bitmap.Bits());
	out.insert(out.end(), bits, bits + bitmap.BitsLength());
	return out;
}

bool FlatBitmap::Starts(std::span<const uint8> bytes)
{
	return bytes.size() >= kHeaderSize && WordAt(bytes, 0) == B_TRANSLATOR_BITMAP;
}

std::unique_ptr<BBitmap> FlatBitmap::Unflatten(std::span<const uint8> bytes)
{
	if (!Starts(bytes))
		return nullptr;
	const BRect bounds(std::bit_cast<float>(WordAt(bytes, 4)),
		std::bit_cast<float>(WordAt(bytes, 8)), std::bit_cast<float>(WordAt(bytes, 12)),
		std::bit_cast<float>(WordAt(bytes, 16)));
	const uint32 rowBytes = WordAt(bytes, 20);
	const auto space = color_space(WordAt(bytes, 24));
	const uint32 dataSize = WordAt(bytes, 28);
	// Starts has shown that the header is there, so the subtraction cannot wrap around.
	if (!bounds.IsValid() || bytes.size() - kHeaderSize < dataSize || bounds.Width() > 65535
		|| bounds.Height() > 65535)
		return nullptr;
	auto bitmap = std::make_unique<BBitmap>(bounds, space);
	if (!bitmap->IsValid())
		return nullptr;
	const uint32 rows = uint32(bitmap->Bounds().Height()) + 1;
	// Rows may be longer than the bitmap's own, but not shorter. The product needs 64 bits: 65536
	// bytes times 65536 rows would be 0 in 32.
	if (rowBytes < uint32(bitmap->BytesPerRow()) || uint64(rowBytes) * rows > dataSize)
		return nullptr;
	if (bitmap->ImportBits(bytes.data() + kHeaderSize, int32(dataSize), int32(rowBytes), 0, space)
		!= B_OK)
		return nullptr;
	return bitmap;
}

}  // namespace BPrivate
