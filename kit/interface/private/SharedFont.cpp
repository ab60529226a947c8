#include "SharedFont.h"

namespace BPrivate {

std::shared_ptr<const BFont> SharedFont(const BFont& font)
{
	// A list's items come one after another in the list's font: keeping
	// the last one is enough.
	thread_local std::shared_ptr<const BFont> last;
	if (last == nullptr || *last != font)
		last = std::make_shared<const BFont>(font);
	return last;
}

}  // namespace BPrivate
