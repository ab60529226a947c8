/*
 * Collects messages under the display's lock and posts them through weak references, so one for a
 * looper that has gone is dropped.
 */
#include "DeliveryQueue.h"

#include <AppDefs.h>
#include <Message.h>

#include "LooperState.h"
#include "WindowStack.h"

namespace BPrivate {

void DeliveryQueue::Queue(Delivery delivery)
{
	if (delivery.message != nullptr)
		fOutgoing.push_back(std::move(delivery));
}

void DeliveryQueue::QueueActivations(WindowStack& stack)
{
	for (WindowStack::Activation& activation : stack.TakeActivations()) {
		auto message = std::make_unique<BMessage>(B_WINDOW_ACTIVATED);
		message->AddBool("active", activation.active);
		Queue(Delivery{std::move(activation.looper), std::move(message)});
	}
}

void DeliveryQueue::Send(std::mutex& displayLock)
{
	// Held from before the swap until the last post, so that a second thread cannot post a later
	// batch ahead of this one.
	std::lock_guard<std::mutex> sending(fSendLock);
	std::vector<Delivery> outgoing;
	{
		std::lock_guard<std::mutex> lock(displayLock);
		outgoing.swap(fOutgoing);
	}
	for (Delivery& next : outgoing) {
		if (const std::shared_ptr<LooperState> state = next.looper.lock())
			state->Post(std::move(next.message), nullptr, true);
	}
}

}  // namespace BPrivate
