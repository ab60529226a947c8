#pragma once
// SyncLooper: waits until a looper has handled every message queued before
// the call. Tests use it instead of sleeping: post, sync, then look.
//
// It queues a marker behind the messages already there, addressed to a
// handler of no looper: the loop drops it, unseen by any handler or
// DispatchMessage, when it gets to it. Returns false on timeout, or when the
// looper quits before it gets there (or as it gets there). The looper must
// exist when the call starts; it may quit or be deleted meanwhile. Never
// call it from the looper's own thread: the marker could only be reached
// after the call returned.
#include <SupportDefs.h>

#include <functional>

class BLooper;

namespace BPrivate {

bool SyncLooper(BLooper* looper, bigtime_t timeoutMicros);

// SyncLooper in two steps: queues the marker now, from a thread that may
// hold the looper's lock (so that the looper cannot go before it is
// queued), and returns the wait for it, to call once the lock is released.
std::function<bool(bigtime_t timeoutMicros)> QueueSyncMarker(BLooper* looper);

}  // namespace BPrivate
