/*
 * Passes one reply between threads under fMutex: Wait sleeps on fChanged until Answer or Fail sets
 * fAnswered, or times out and sets fAbandoned. Neither flag is cleared again, so a slot serves a
 * single exchange.
 */
#include "ReplySlot.h"

#include <Message.h>

#include <chrono>

using namespace BPrivate;

ReplySlot::ReplySlot() = default;

ReplySlot::ReplySlot(Forward forward)
	: fForward(std::move(forward))
{
}

ReplySlot::~ReplySlot() = default;

status_t ReplySlot::Wait(bigtime_t timeout, std::unique_ptr<BMessage>* reply)
{
	std::unique_lock<std::mutex> lock(fMutex);
	auto answered = [this] { return fAnswered; };
	// Timeouts beyond a few centuries would overflow the clock: they are
	// infinite for every purpose.
	constexpr bigtime_t kForever = bigtime_t(1) << 62;
	if (timeout >= kForever)
		fChanged.wait(lock, answered);
	else if (!fChanged.wait_for(
				 lock, std::chrono::microseconds(timeout > 0 ? timeout : 0), answered)) {
		fAbandoned = true;
		return B_TIMED_OUT;
	}
	*reply = std::move(fReply);
	return fStatus;
}

status_t ReplySlot::Answer(std::unique_ptr<BMessage> reply)
{
	std::unique_lock<std::mutex> lock(fMutex);
	if (fAnswered)
		return B_DUPLICATE_REPLY;
	if (fAbandoned)
		return B_TIMED_OUT;
	if (fForward) {
		// Set before the lock goes, so a second Answer gets B_DUPLICATE_REPLY while the function
		// runs without holding fMutex.
		fAnswered = true;
		lock.unlock();
		return fForward(std::move(reply));
	}
	fReply = std::move(reply);
	fAnswered = true;
	fChanged.notify_all();
	return B_OK;
}

void ReplySlot::Fail(status_t status)
{
	std::lock_guard<std::mutex> lock(fMutex);
	if (fAnswered)
		return;
	// fReply stays null here, so Wait hands its caller a null reply along with this status.
	fStatus = status;
	fAnswered = true;
	fChanged.notify_all();
}

bool ReplySlot::IsWaiting() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return !fAnswered && !fAbandoned;
}
