// BMessage's replies: where the reply to a sent message goes, and sending it.
#include <Message.h>

#include <Application.h>
#include <Handler.h>

#include "MessageDelivery.h"
#include "ReplySlot.h"

// A handler that is in no looper cannot receive a reply, so the application gets it instead.
BMessenger BMessage::_ReplyTarget(const BHandler* replyTo)
{
	if (replyTo != nullptr && replyTo->Looper() != nullptr)
		return BMessenger(replyTo);
	return be_app_messenger;
}

// Makes a new delivery record rather than changing the old one, so whoever still holds the old
// record sees no change. A non-null waiting slot means that the sender is blocked until a reply
// arrives in it.
void BMessage::_PrepareToSend(
	const BMessenger& returnAddress, std::shared_ptr<BPrivate::ReplySlot> waiting)
{
	auto delivery = std::make_shared<BPrivate::MessageDelivery>();
	delivery->returnAddress = returnAddress;
	delivery->waiting = std::move(waiting);
	if (fDelivery != nullptr) {
		// A reply keeps saying what it replies to, wherever it is sent.
		delivery->isReply = fDelivery->isReply;
		delivery->previous = fDelivery->previous;
	}
	fDelivery = std::move(delivery);
	fDelivered = false;
}

status_t BMessage::SendReply(uint32 command, BHandler* replyTo)
{
	BMessage reply(command);
	return SendReply(&reply, replyTo);
}

status_t BMessage::SendReply(BMessage* reply, BHandler* replyTo, bigtime_t timeout)
{
	return SendReply(reply, _ReplyTarget(replyTo), timeout);
}

status_t BMessage::SendReply(BMessage* reply, BMessenger replyTo, bigtime_t /*timeout*/)
{
	if (reply == nullptr)
		return B_BAD_VALUE;
	// Only a messenger that was never set is swapped for the application's; one whose target has
	// since gone is kept.
	return _SendReply(*reply, replyTo._WasEverSet() ? replyTo : be_app_messenger, nullptr, 0);
}

status_t BMessage::SendReply(uint32 command, BMessage* replyToReply)
{
	BMessage reply(command);
	return SendReply(&reply, replyToReply);
}

status_t BMessage::SendReply(
	BMessage* reply, BMessage* replyToReply, bigtime_t /*sendTimeout*/, bigtime_t replyTimeout)
{
	if (reply == nullptr || replyToReply == nullptr)
		return B_BAD_VALUE;
	return _SendReply(*reply, BMessenger(), replyToReply, replyTimeout);
}

// Sends a copy of the reply, either into the slot of a waiting sender or to the return address.
// With replyToReply it also blocks for the answer to the reply.
status_t BMessage::_SendReply(const BMessage& reply, const BMessenger& replyTo,
	BMessage* replyToReply, bigtime_t replyTimeout)
{
	BPrivate::MessageDelivery* delivery = fDelivery.get();
	if (delivery == nullptr)
		return B_BAD_REPLY;
	if (delivery->waiting == nullptr && !delivery->returnAddress._WasEverSet())
		return B_BAD_REPLY;
	// The exchange is atomic: of two threads replying at once, one reads false and goes on, the
	// other reads true and gets B_DUPLICATE_REPLY. It follows the B_BAD_REPLY tests so that those
	// do not use up the one reply. A send that fails later does use it up.
	if (delivery->replied.exchange(true))
		return B_DUPLICATE_REPLY;

	auto answer = std::make_unique<BMessage>(reply);
	answer->_PrepareToSend(replyTo, nullptr);
	answer->fDelivery->isReply = true;
	auto previous = std::make_shared<BMessage>(*this);
	previous->fDelivery = nullptr;  // a record of the message, not a way to reply to it
	answer->fDelivery->previous = std::move(previous);

	if (delivery->waiting == nullptr) {
		const BMessenger& target = delivery->returnAddress;
		if (replyToReply == nullptr)
			return target._Send(std::move(answer));
		return target._SendAndWait(std::move(answer), replyToReply, replyTimeout);
	}
	// The sender waits for the reply, in another thread than this one.
	std::shared_ptr<BPrivate::ReplySlot> slot;
	if (replyToReply != nullptr) {
		// The slot must be in the answer before Answer takes it away, and this function keeps its
		// own reference to wait on.
		slot = std::make_shared<BPrivate::ReplySlot>();
		answer->fDelivery->waiting = slot;
	}
	status_t status = delivery->waiting->Answer(std::move(answer));
	if (status != B_OK || slot == nullptr)
		return status;
	std::unique_ptr<BMessage> replyOfReply;
	status = slot->Wait(replyTimeout, &replyOfReply);
	// On a timeout or another error *replyToReply is left as it was.
	if (status == B_OK)
		*replyToReply = *replyOfReply;
	return status;
}

BMessenger BMessage::ReturnAddress() const
{
	return fDelivery != nullptr ? fDelivery->returnAddress : BMessenger();
}

// Turns false as soon as a reply has been started, even if the sender has not woken yet.
bool BMessage::IsSourceWaiting() const
{
	return fDelivery != nullptr && fDelivery->waiting != nullptr && !fDelivery->replied
		&& fDelivery->waiting->IsWaiting();
}

// A message with no delivery record counts as local, which is also how BMessageFilter::_Matches
// sees it.
bool BMessage::IsSourceRemote() const
{
	return fDelivery != nullptr && fDelivery->remote;
}

bool BMessage::WasDelivered() const
{
	return fDelivered;
}

bool BMessage::IsReply() const
{
	return fDelivery != nullptr && fDelivery->isReply;
}

const BMessage* BMessage::Previous() const
{
	return fDelivery != nullptr ? fDelivery->previous.get() : nullptr;
}
