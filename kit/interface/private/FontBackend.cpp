/*
 * Holds the process's font backend in an atomic pointer, where null means the cells' backend.
 */
#include "FontBackend.h"

#include "CellFontBackend.h"

#include <atomic>

namespace BPrivate {

namespace {

std::atomic<const FontBackend*> sBackend{nullptr};

const FontBackend& Cells()
{
	static const CellFontBackend sCells;
	return sCells;
}

}  // namespace

const FontBackend& CurrentFontBackend()
{
	const FontBackend* backend = sBackend.load(std::memory_order_acquire);
	return backend != nullptr ? *backend : Cells();
}

void SetFontBackend(const FontBackend* backend)
{
	// Pairs with the acquire load, so a reader sees the backend fully built.
	sBackend.store(backend, std::memory_order_release);
}

}  // namespace BPrivate
