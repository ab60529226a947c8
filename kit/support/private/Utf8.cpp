#include "Utf8.h"

#include "Utf8Widths.h"

#include <algorithm>
#include <iterator>

namespace BPrivate {

Utf8Character DecodeUtf8(std::string_view text, size_t offset)
{
	const uint8 lead = static_cast<uint8>(text[offset]);
	if (lead < 0x80)
		return Utf8Character{Utf8Character::kValid, lead, 1};

	// The range of the second byte rules out overlong forms (after E0 and
	// F0), surrogates (after ED) and values past U+10FFFF (after F4); the
	// bytes after it are any continuation byte.
	size_t length;
	uint8 low = 0x80;
	uint8 high = 0xbf;
	char32_t code;
	if (lead >= 0xc2 && lead <= 0xdf) {
		length = 2;
		code = lead & 0x1f;
	} else if (lead >= 0xe0 && lead <= 0xef) {
		length = 3;
		code = lead & 0x0f;
		if (lead == 0xe0)
			low = 0xa0;
		else if (lead == 0xed)
			high = 0x9f;
	} else if (lead >= 0xf0 && lead <= 0xf4) {
		length = 4;
		code = lead & 0x07;
		if (lead == 0xf0)
			low = 0x90;
		else if (lead == 0xf4)
			high = 0x8f;
	} else {
		return Utf8Character{Utf8Character::kMalformed, kReplacementCharacter, 1};
	}
	for (size_t i = 1; i < length; i++) {
		if (offset + i >= text.size())
			return Utf8Character{
				Utf8Character::kIncomplete, kReplacementCharacter, text.size() - offset};
		const uint8 byte = static_cast<uint8>(text[offset + i]);
		if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xbf))
			return Utf8Character{Utf8Character::kMalformed, kReplacementCharacter, 1};
		code = (code << 6) | (byte & 0x3f);
	}
	return Utf8Character{Utf8Character::kValid, code, length};
}

bool IsControlCharacter(char32_t code)
{
	return code < 0x20 || (code >= 0x7f && code < 0xa0);
}

int CharacterColumns(char32_t code)
{
	if (IsControlCharacter(code))
		return 0;
	if (code < kUtf8WidthRanges[0].first)
		return 1;
	// The last range that starts at or before the character.
	const Utf8WidthRange* after
		= std::upper_bound(std::begin(kUtf8WidthRanges), std::end(kUtf8WidthRanges), code,
			[](char32_t value, const Utf8WidthRange& range) { return value < range.first; });
	const Utf8WidthRange& range = *std::prev(after);
	return code <= range.last ? range.columns : 1;
}

}  // namespace BPrivate
