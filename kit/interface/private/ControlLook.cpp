#include "ControlLook.h"

#include "CellLook.h"

#include <atomic>

namespace BPrivate {

namespace {

std::atomic<const ControlLook*> sLook{nullptr};

const ControlLook& Cells()
{
	static const CellLook sCells;
	return sCells;
}

}  // namespace

const ControlLook& CurrentLook()
{
	const ControlLook* look = sLook.load(std::memory_order_acquire);
	return look != nullptr ? *look : Cells();
}

void SetLook(const ControlLook* look)
{
	sLook.store(look, std::memory_order_release);
}

}  // namespace BPrivate
