#pragma once
// DeliveryQueue: the messages a display has for its windows. They are queued
// while the display's lock is held and posted once it is released, so that
// no window's queue is touched under the display's lock; one thread at a
// time posts, in the order queued, so that a window learns of its
// activations in the order they happened, whichever threads made them.
#include <memory>
#include <mutex>
#include <vector>

class BMessage;

namespace BPrivate {

class LooperState;
class WindowStack;

// A message for a window, to be posted once the display's lock is
// released.
struct Delivery {
	std::weak_ptr<LooperState> looper;
	std::unique_ptr<BMessage> message;
};

class DeliveryQueue {
public:
	// With the display's lock held. A delivery without a message is none.
	void Queue(Delivery delivery);
	// A B_WINDOW_ACTIVATED with "active" for each window whose activation
	// the stack changed; with the display's lock held.
	void QueueActivations(WindowStack& stack);
	// With the display's lock released: posts what is queued. The queue
	// takes each message as it is: input is not copied on its way.
	void Send(std::mutex& displayLock);

private:
	std::mutex fSendLock;             // never taken with the display's lock held
	std::vector<Delivery> fOutgoing;  // guarded by the display's lock
};

}  // namespace BPrivate
