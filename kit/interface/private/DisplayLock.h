#pragma once
// DisplayLock: the mutex that guards a display's windows (its window stack
// and what it keeps of each window), and the messages for windows that
// changes made under it queue. A change runs with the mutex held; what it
// queued is posted once the mutex is released (DeliveryQueue), so that no
// window's queue is touched under the display's lock and a window woken by
// a message does not find the lock taken.
#include "DeliveryQueue.h"

#include <mutex>
#include <type_traits>

namespace BPrivate {

class DisplayLock {
public:
	// Runs change with the mutex held, then posts what it queued with the
	// mutex released. Returns what change returns (as a rule, whether it
	// changed anything the display shows).
	template <typename Function>
	auto Change(Function&& change)
	{
		if constexpr (std::is_void_v<decltype(change())>) {
			{
				std::lock_guard<std::mutex> lock(fMutex);
				change();
			}
			fDeliveries.Send(fMutex);
		} else {
			decltype(change()) result;
			{
				std::lock_guard<std::mutex> lock(fMutex);
				result = change();
			}
			fDeliveries.Send(fMutex);
			return result;
		}
	}

	// For a change: what it has for windows. With the mutex held.
	DeliveryQueue& Deliveries() { return fDeliveries; }
	// For what reads, or changes what no window is told of.
	std::mutex& Mutex() const { return fMutex; }

private:
	mutable std::mutex fMutex;
	DeliveryQueue fDeliveries;
};

}  // namespace BPrivate
