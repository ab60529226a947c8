/*
 * Holds the process-wide choice of display factory in one atomic pointer, so setting and reading
 * it need no lock.
 */
#include "DisplayHost.h"

#include <atomic>

namespace {

std::atomic<BPrivate::DisplayFactory> sFactory{nullptr};

}  // namespace

void BPrivate::SetDisplayFactory(DisplayFactory factory)
{
	// nullptr brings back the kit's choice.
	sFactory.store(factory);
}

BPrivate::DisplayFactory BPrivate::CurrentDisplayFactory()
{
	DisplayFactory factory = sFactory.load();
	return factory != nullptr ? factory : &MakeChosenDisplay;
}
