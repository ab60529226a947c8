/*
 * Destruction answers the waiting slot with B_NO_REPLY unless replied is already set.
 */
#include "MessageDelivery.h"

#include <Message.h>

#include "ReplySlot.h"

namespace BPrivate {

MessageDelivery::~MessageDelivery()
{
	if (waiting != nullptr && !replied)
		waiting->Answer(std::make_unique<BMessage>(B_NO_REPLY));
}

}  // namespace BPrivate
