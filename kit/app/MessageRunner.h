#pragma once
// BMessageRunner: sends a copy of a message to a target every interval
// microseconds, the first one interval after it is made, count times (a
// negative count: until the runner is deleted). Replies to those messages
// go to the reply target, by default the application.
//
// Once the runner has sent its last message, or its target has gone, it is
// done: GetInfo, SetInterval and SetCount return B_BAD_VALUE. Deleting the
// runner stops it; once the destructor returns, nothing more is sent.
#include <Message.h>
#include <Messenger.h>
#include <SupportDefs.h>

#include <memory>

namespace BPrivate {
struct RunnerState;
}

class BMessageRunner {
public:
	BMessageRunner(
		BMessenger target, const BMessage* message, bigtime_t interval, int32 count = -1);
	BMessageRunner(BMessenger target, const BMessage* message, bigtime_t interval, int32 count,
		BMessenger replyTo);
	virtual ~BMessageRunner();

	// B_OK, or B_BAD_VALUE for no message, an invalid target, an interval
	// that is not positive or a count of 0.
	status_t InitCheck() const;
	// The next message comes one new interval after the call.
	status_t SetInterval(bigtime_t interval);
	// How many messages are still to come, from now on (not 0; negative:
	// no end).
	status_t SetCount(int32 count);
	// The interval and how many messages are still to come (-1: no end).
	status_t GetInfo(bigtime_t* interval, int32* count) const;

private:
	BMessageRunner(const BMessageRunner&) = delete;
	BMessageRunner& operator=(const BMessageRunner&) = delete;

	std::shared_ptr<BPrivate::RunnerState> fState;
	status_t fInit;
};
