#pragma once
// Text cut at its end to fit a width in a view's font, with "…" where the
// rest was: the same on every display (on the cells, one column).
#include <string>
#include <string_view>

class BView;

namespace BPrivate {

inline constexpr const char* kEllipsis = "\u2026";

// The whole text when it fits; otherwise the longest run of whole
// characters from its start that fits with the ellipsis after it, or
// nothing when not even the ellipsis fits.
std::string TruncatedText(const BView& view, std::string_view text, float width);

}  // namespace BPrivate
