#include <MessageRunner.h>

#include <Application.h>
#include <OS.h>

#include "TimerQueue.h"

#include <mutex>

using BPrivate::TimerQueue;

namespace BPrivate {

// Shared with the timer, whose function may be running as the runner goes.
struct RunnerState {
	std::mutex mutex;
	BMessenger target;
	BMessage message;
	BMessenger replyTo;
	bigtime_t interval = 0;
	int32 remaining = 0;  // negative: no end
	bool done = false;
	TimerQueue::Id timer = 0;

	// On the timer's thread, when a message is due. Returns whether more
	// are to come.
	bool Send()
	{
		std::lock_guard<std::mutex> lock(mutex);
		if (done)
			return false;
		if (remaining > 0)
			remaining--;
		// Done before the message goes, so that whoever has received the
		// last one finds the runner done.
		done = remaining == 0;
		if (target.SendMessage(&message, replyTo) != B_OK)
			done = true;  // the target has gone
		return !done;
	}
};

}  // namespace BPrivate

BMessageRunner::BMessageRunner(
	BMessenger target, const BMessage* message, bigtime_t interval, int32 count)
	: BMessageRunner(target, message, interval, count, be_app_messenger)
{
}

BMessageRunner::BMessageRunner(
	BMessenger target, const BMessage* message, bigtime_t interval, int32 count, BMessenger replyTo)
	: fState(std::make_shared<BPrivate::RunnerState>()),
	  fInit(B_OK)
{
	if (message == nullptr || !target.IsValid() || interval <= 0 || count == 0) {
		fInit = B_BAD_VALUE;
		fState->done = true;
		return;
	}
	fState->target = target;
	fState->message = *message;
	fState->replyTo = replyTo;
	fState->interval = interval;
	fState->remaining = count < 0 ? -1 : count;
	std::shared_ptr<BPrivate::RunnerState> state = fState;
	std::lock_guard<std::mutex> lock(state->mutex);
	state->timer = TimerQueue::Default().Add(
		system_time() + interval, interval, [state] { return state->Send(); });
	if (state->timer == 0) {
		fInit = B_NO_MORE_THREADS;
		state->done = true;
	}
}

BMessageRunner::~BMessageRunner()
{
	TimerQueue::Id timer;
	{
		std::lock_guard<std::mutex> lock(fState->mutex);
		fState->done = true;
		timer = fState->timer;
	}
	// Not under the state's lock: Remove waits for a Send that may be
	// running, which takes that lock.
	if (timer != 0)
		TimerQueue::Default().Remove(timer);
}

status_t BMessageRunner::InitCheck() const
{
	return fInit;
}

status_t BMessageRunner::SetInterval(bigtime_t interval)
{
	if (interval <= 0)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> lock(fState->mutex);
	if (fState->done)
		return B_BAD_VALUE;
	fState->interval = interval;
	TimerQueue::Default().Reschedule(fState->timer, system_time() + interval, interval);
	return B_OK;
}

status_t BMessageRunner::SetCount(int32 count)
{
	if (count == 0)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> lock(fState->mutex);
	if (fState->done)
		return B_BAD_VALUE;
	fState->remaining = count < 0 ? -1 : count;
	return B_OK;
}

status_t BMessageRunner::GetInfo(bigtime_t* interval, int32* count) const
{
	std::lock_guard<std::mutex> lock(fState->mutex);
	if (fState->done)
		return B_BAD_VALUE;
	if (interval != nullptr)
		*interval = fState->interval;
	if (count != nullptr)
		*count = fState->remaining;
	return B_OK;
}
