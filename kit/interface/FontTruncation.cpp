// BFont's truncation and per-character measurements.
#include <Font.h>

#include <String.h>

#include "Graphemes.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One character, but three bytes in UTF-8, which is the room callers with plain char buffers have
// to allow for.
constexpr const char* kEllipsis = "\u2026";

// The text's characters, each with its combining marks.
std::vector<std::string_view> Characters(std::string_view text)
{
	// The views point into the text passed in, so that text has to outlive them.
	std::vector<std::string_view> characters;
	for (size_t offset = 0; offset < text.size();) {
		const size_t length = BPrivate::NextGraphemeLength(text, offset);
		characters.push_back(text.substr(offset, length));
		offset += length;
	}
	return characters;
}

std::string Joined(const std::vector<std::string_view>& characters, size_t from, size_t to)
{
	std::string text;
	for (size_t i = from; i < to; i++)
		text += characters[i];
	return text;
}

// The most characters that fit with the ellipsis, kept at the end, the
// beginning or both ends (the front taking the odd one).
std::string Truncated(const BFont& font, std::string_view text, uint32 mode, float width)
{
	auto fits = [&](const std::string& candidate) {
		return font.StringWidth(candidate.c_str()) <= width;
	};
	// The whole text is tried first, so one that fits comes back without an ellipsis.
	if (fits(std::string(text)))
		return std::string(text);
	const std::vector<std::string_view> characters = Characters(text);
	const size_t count = characters.size();
	// Runs from count - 1 down to 0, where the candidate is the ellipsis alone. Each candidate is
	// measured as a whole string, not summed from character widths.
	for (size_t kept = count; kept-- > 0;) {
		std::string candidate;
		switch (mode) {
			case B_TRUNCATE_BEGINNING:
				candidate = kEllipsis + Joined(characters, count - kept, count);
				break;
			case B_TRUNCATE_MIDDLE:
			case B_TRUNCATE_SMART: {
				// With five characters kept, front is 3 and the last 2 come from the end.
				const size_t front = (kept + 1) / 2;
				candidate = Joined(characters, 0, front) + kEllipsis
					+ Joined(characters, count - (kept - front), count);
				break;
			}
			default:
				candidate = Joined(characters, 0, kept) + kEllipsis;
				break;
		}
		if (fits(candidate))
			return candidate;
	}
	// Not even the ellipsis fits.
	return std::string();
}

}  // namespace

void BFont::GetTruncatedStrings(const char* stringArray[], int32 numStrings, uint32 mode,
	float width, BString resultArray[]) const
{
	if (stringArray == nullptr || resultArray == nullptr)
		return;
	for (int32 i = 0; i < numStrings; i++) {
		const char* text = stringArray[i] != nullptr ? stringArray[i] : "";
		resultArray[i] = Truncated(*this, text, mode, width).c_str();
	}
}

void BFont::GetTruncatedStrings(const char* stringArray[], int32 numStrings, uint32 mode,
	float width, char* resultArray[]) const
{
	// Each result fits where its string was, with three bytes for the
	// ellipsis.
	if (stringArray == nullptr || resultArray == nullptr)
		return;
	for (int32 i = 0; i < numStrings; i++) {
		const char* text = stringArray[i] != nullptr ? stringArray[i] : "";
		// The result is a complete copy before anything is written, so a result buffer may be the
		// string's own. The ellipsis replaces at least one byte, so the text grows by two at most:
		// "abc" can become "ab" and the ellipsis, five bytes and the closing zero.
		const std::string result = Truncated(*this, text, mode, width);
		if (resultArray[i] != nullptr)
			std::memcpy(resultArray[i], result.c_str(), result.size() + 1);
	}
}

void BFont::TruncateString(BString* string, uint32 mode, float width) const
{
	if (string != nullptr)
		*string = Truncated(*this, string->String(), mode, width).c_str();
}

// numChars counts characters with their combining marks, not bytes. Entries past the end of the
// text are set to 0.
void BFont::GetEscapements(const char charArray[], int32 numChars, float escapementArray[]) const
{
	if (charArray == nullptr || escapementArray == nullptr)
		return;
	const std::vector<std::string_view> characters = Characters(charArray);
	for (int32 i = 0; i < numChars; i++) {
		// Escapements are fractions of the font size: a character 6 wide at size 12 gives 0.5. A
		// size of 0 divides by 1 instead.
		const float size = Size() > 0 ? Size() : 1;
		escapementArray[i] = size_t(i) < characters.size()
			? StringWidth(characters[size_t(i)].data(), int32(characters[size_t(i)].size())) / size
			: 0;
	}
}

// The boxes lie around a baseline at y 0 and share the font's ascent and descent; only their
// widths differ. The metric mode makes no difference.
void BFont::GetBoundingBoxesAsGlyphs(
	const char charArray[], int32 numChars, font_metric_mode, BRect boundingBoxArray[]) const
{
	if (charArray == nullptr || boundingBoxArray == nullptr)
		return;
	// A negative count would turn into a huge size_t without the max.
	std::vector<float> escapements(size_t(std::max<int32>(numChars, 0)));
	GetEscapements(charArray, numChars, escapements.data());
	font_height height;
	GetHeight(&height);
	for (int32 i = 0; i < numChars; i++) {
		// Undoes GetEscapements' division. A width of 6 gives a right edge of 5, since both edges
		// of a BRect count.
		const float width = escapements[size_t(i)] * Size();
		boundingBoxArray[i]
			= width > 0 ? BRect(0, -height.ascent, width - 1, height.descent - 1) : BRect();
	}
}
