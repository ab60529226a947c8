#include "FontBackend.h"

#include <atomic>

namespace BPrivate {

namespace {

std::atomic<const FontBackend*> sBackend{nullptr};

}  // namespace

const FontBackend& CurrentFontBackend()
{
	const FontBackend* backend = sBackend.load(std::memory_order_acquire);
	return backend != nullptr ? *backend : DefaultFontBackend();
}

void SetFontBackend(const FontBackend* backend)
{
	sBackend.store(backend, std::memory_order_release);
}

}  // namespace BPrivate
