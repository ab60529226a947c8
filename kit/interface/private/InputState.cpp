/*
 * Keeps two independent process-wide values in relaxed atomics, so that threads read and set them
 * without a lock; neither access orders any other memory between threads.
 */
#include "InputState.h"

#include <atomic>

namespace BPrivate {

namespace {

std::atomic<uint32> sModifiers{0};
std::atomic<bigtime_t> sClickSpeed{500 * 1000};

}  // namespace

void InputState::NoteModifiers(uint32 modifiers)
{
	sModifiers.store(modifiers, std::memory_order_relaxed);
}

uint32 InputState::Modifiers()
{
	return sModifiers.load(std::memory_order_relaxed);
}

void InputState::SetClickSpeed(bigtime_t interval)
{
	sClickSpeed.store(interval, std::memory_order_relaxed);
}

bigtime_t InputState::ClickSpeed()
{
	return sClickSpeed.load(std::memory_order_relaxed);
}

}  // namespace BPrivate
