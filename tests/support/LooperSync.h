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

class BLooper;

namespace BPrivate {

bool SyncLooper(BLooper* looper, bigtime_t timeoutMicros);

}  // namespace BPrivate
