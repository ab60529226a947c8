/*
 * Posts a callback to the looper and blocks the caller until it has run or the timeout has passed.
 * The callback and the caller share the marker and meet under its mutex.
 */
#include "LooperSync.h"

#include "LooperState.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

struct Marker {
	std::mutex mutex;
	std::condition_variable changed;
	bool done = false;
	bool reached = false;
};

}  // namespace

bool BPrivate::SyncLooper(BLooper* looper, bigtime_t timeoutMicros)
{
	// Shared, not on the stack: after a timeout this function returns while the callback may still
	// be queued, and it then writes to the marker.
	auto marker = std::make_shared<Marker>();
	{
		// Only a weak hold on the looper matters: the state is dropped as
		// soon as the marker is queued.
		std::shared_ptr<LooperState> state = LooperState::Of(looper);
		if (state == nullptr)
			return false;
		status_t status = state->PostCallback([marker](bool reached) {
			std::lock_guard<std::mutex> lock(marker->mutex);
			marker->done = true;
			marker->reached = reached;
			marker->changed.notify_all();
		});
		if (status != B_OK)
			return false;
	}

	std::unique_lock<std::mutex> lock(marker->mutex);
	auto done = [&] { return marker->done; };
	constexpr bigtime_t kForever = bigtime_t(1) << 62;
	if (timeoutMicros >= kForever)
		marker->changed.wait(lock, done);
	else if (!marker->changed.wait_for(lock, std::chrono::microseconds(timeoutMicros), done))
		return false;
	// Being called back is not enough: the callback may report false.
	return marker->reached;
}
