/*
 * Keeps one process-wide pointer to the backend that measures text, falling back to the default
 * while it is null, and supplies stock family and style lists.
 */
#include "FontBackend.h"

#include <algorithm>
#include <atomic>

namespace BPrivate {

namespace {

std::atomic<const FontBackend*> sBackend{nullptr};

}  // namespace

const FontBackend& CurrentFontBackend()
{
	// Pairs with the release store in SetFontBackend, so a thread that sees the new pointer also
	// sees the backend fully constructed.
	const FontBackend* backend = sBackend.load(std::memory_order_acquire);
	return backend != nullptr ? *backend : DefaultFontBackend();
}

void SetFontBackend(const FontBackend* backend)
{
	sBackend.store(backend, std::memory_order_release);
}

std::vector<std::string> FontBackend::Families() const
{
	return {"Liberation Sans", "Liberation Mono", "Liberation Serif"};
}

std::vector<std::string> FontBackend::Styles(std::string_view family) const
{
	// Virtual call: a backend overriding only Families gets these four styles for its own names,
	// and an empty list for others.
	const std::vector<std::string> families = Families();
	if (std::find(families.begin(), families.end(), family) == families.end())
		return {};
	return {"Regular", "Bold", "Italic", "Bold Italic"};
}

}  // namespace BPrivate
