#include "LooperSync.h"

#include <Handler.h>
#include <Message.h>

#include "LooperState.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

using BPrivate::LooperState;

namespace {

struct Marker {
	std::mutex mutex;
	std::condition_variable changed;
	bool done = false;
	bool reached = false;
};

// The queue deletes the message when the loop has got to it, and also when
// it drops it because the looper quits or goes. Which one it was shows in
// the looper's state as the message is deleted: still taking messages, or
// not. The queue deletes messages with its mutex released, so asking is
// safe.
class MarkerMessage : public BMessage {
public:
	MarkerMessage(std::shared_ptr<Marker> marker, std::weak_ptr<LooperState> looper)
		: fMarker(std::move(marker)),
		  fLooper(std::move(looper))
	{
	}

	~MarkerMessage() override
	{
		const std::shared_ptr<LooperState> state = fLooper.lock();
		const bool reached = state != nullptr && state->IsAccepting();
		std::lock_guard<std::mutex> lock(fMarker->mutex);
		fMarker->done = true;
		fMarker->reached = reached;
		fMarker->changed.notify_all();
	}

private:
	std::shared_ptr<Marker> fMarker;
	std::weak_ptr<LooperState> fLooper;
};

// Belongs to no looper, so the loop dispatches nothing addressed to it.
BHandler& Nobody()
{
	static BHandler nobody("nobody");
	return nobody;
}

}  // namespace

std::function<bool(bigtime_t)> BPrivate::QueueSyncMarker(BLooper* looper)
{
	auto marker = std::make_shared<Marker>();
	{
		// Only a weak hold on the looper matters: the state is dropped as
		// soon as the marker is queued.
		std::shared_ptr<LooperState> state = LooperState::Of(looper);
		if (state == nullptr
			|| state->Post(std::make_unique<MarkerMessage>(marker, state), &Nobody(), false)
				!= B_OK)
			return [](bigtime_t) { return false; };
	}

	return [marker](bigtime_t timeoutMicros) {
		std::unique_lock<std::mutex> lock(marker->mutex);
		auto done = [&] { return marker->done; };
		constexpr bigtime_t kForever = bigtime_t(1) << 62;
		if (timeoutMicros >= kForever)
			marker->changed.wait(lock, done);
		else if (!marker->changed.wait_for(lock, std::chrono::microseconds(timeoutMicros), done))
			return false;
		return marker->reached;
	};
}

bool BPrivate::SyncLooper(BLooper* looper, bigtime_t timeoutMicros)
{
	return QueueSyncMarker(looper)(timeoutMicros);
}
