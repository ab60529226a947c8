#pragma once
// SharedFont: one copy of a font for the many that keep it, such as the
// items of a list that measure their text in the list's font when asked.
#include <Font.h>

#include <memory>

namespace BPrivate {

// The same copy for the same font in a row, on each thread.
std::shared_ptr<const BFont> SharedFont(const BFont& font);

}  // namespace BPrivate
