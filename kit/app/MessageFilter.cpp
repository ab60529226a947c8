/*
 * Holds the conditions a filter was made with, tests messages against them and calls its hook.
 * _Matches decides whether the command, delivery and source fit, and Filter then gives the
 * verdict. Filter does not test the conditions itself, so _Matches has to be asked first.
 */
#include <MessageFilter.h>

#include <Handler.h>
#include <Message.h>

BMessageFilter::BMessageFilter(uint32 what, filter_hook hook)
	: fWhat(what),
	  fAnyCommand(false),
	  fDelivery(B_ANY_DELIVERY),
	  fSource(B_ANY_SOURCE),
	  fHook(hook),
	  fOwner(nullptr)
{
}

// fAnyCommand, not the 0 in fWhat, is what makes the filter take every command, as 0 could be a
// command too.
BMessageFilter::BMessageFilter(message_delivery delivery, message_source source, filter_hook hook)
	: fWhat(0),
	  fAnyCommand(true),
	  fDelivery(delivery),
	  fSource(source),
	  fHook(hook),
	  fOwner(nullptr)
{
}

BMessageFilter::BMessageFilter(
	message_delivery delivery, message_source source, uint32 what, filter_hook hook)
	: fWhat(what),
	  fAnyCommand(false),
	  fDelivery(delivery),
	  fSource(source),
	  fHook(hook),
	  fOwner(nullptr)
{
}

BMessageFilter::BMessageFilter(const BMessageFilter& filter)
	: fWhat(filter.fWhat),
	  fAnyCommand(filter.fAnyCommand),
	  fDelivery(filter.fDelivery),
	  fSource(filter.fSource),
	  fHook(filter.fHook),
	  fOwner(nullptr)
{
}

BMessageFilter::BMessageFilter(const BMessageFilter* filter)
	: BMessageFilter(*filter)
{
}

BMessageFilter::~BMessageFilter() = default;

// fOwner is left out on purpose: the filter stays with the handler it was added to and only its
// conditions and hook change.
BMessageFilter& BMessageFilter::operator=(const BMessageFilter& from)
{
	fWhat = from.fWhat;
	fAnyCommand = from.fAnyCommand;
	fDelivery = from.fDelivery;
	fSource = from.fSource;
	fHook = from.fHook;
	return *this;
}

filter_result BMessageFilter::Filter(BMessage* message, BHandler** target)
{
	return fHook != nullptr ? fHook(message, target, this) : B_DISPATCH_MESSAGE;
}

message_delivery BMessageFilter::MessageDelivery() const
{
	return fDelivery;
}

message_source BMessageFilter::MessageSource() const
{
	return fSource;
}

uint32 BMessageFilter::Command() const
{
	return fWhat;
}

bool BMessageFilter::FiltersAnyCommand() const
{
	return fAnyCommand;
}

BLooper* BMessageFilter::Looper() const
{
	return fOwner != nullptr ? fOwner->Looper() : nullptr;
}

bool BMessageFilter::_Matches(const BMessage* message) const
{
	if (!fAnyCommand && message->what != fWhat)
		return false;
	// A message comes dropped (a drag within a window) or programmed, from
	// this program or another.
	const bool dropped = message->WasDropped();
	// Without B_ANY_DELIVERY the two must agree: a filter for B_DROPPED_DELIVERY rejects a message
	// that was not dropped, since that counts as B_PROGRAMMED_DELIVERY.
	const bool delivered = fDelivery == B_ANY_DELIVERY
		|| fDelivery == (dropped ? B_DROPPED_DELIVERY : B_PROGRAMMED_DELIVERY);
	const bool remote = message->IsSourceRemote();
	const bool source
		= fSource == B_ANY_SOURCE || fSource == (remote ? B_REMOTE_SOURCE : B_LOCAL_SOURCE);
	return delivered && source;
}
