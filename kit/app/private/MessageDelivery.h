#pragma once
// MessageDelivery: what a sent message knows about its reply. Its copies
// share it, so that there is one reply for all of them, and a sender that
// waits hears B_NO_REPLY only when the last of them goes without one.
#include <Messenger.h>

#include <atomic>
#include <memory>

class BMessage;

namespace BPrivate {

class ReplySlot;

struct MessageDelivery {
	BMessenger returnAddress;
	std::shared_ptr<ReplySlot> waiting;
	std::atomic<bool> replied{false};
	bool isReply = false;
	bool remote = false;  // it came from another program
	std::shared_ptr<const BMessage> previous;

	~MessageDelivery();
};

}  // namespace BPrivate
