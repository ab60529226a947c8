/*
 * Cuts text to a width by measuring prefixes that grow one grapheme at a time.
 */
#include "TruncatedText.h"

#include <View.h>

#include "Graphemes.h"

namespace BPrivate {

std::string TruncatedText(const BView& view, std::string_view text, float width)
{
	// A string_view need not be null-terminated; this copy is.
	const std::string whole(text);
	if (view.StringWidth(whole.c_str()) <= width)
		return whole;
	const float room = width - view.StringWidth(kEllipsis);
	if (room < 0)
		return std::string();
	size_t end = 0;
	while (end < text.size()) {
		const size_t next = end + NextGraphemeLength(text, end);
		if (view.StringWidth(whole.c_str(), static_cast<int32>(next)) > room)
			break;
		end = next;
	}
	// With end still 0, the ellipsis stands alone.
	return whole.substr(0, end) + kEllipsis;
}

}  // namespace BPrivate
