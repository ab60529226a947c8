#include "ThreadId.h"

#include <Looper.h>

#include <atomic>

namespace {

std::atomic<thread_id> sNextId{1};
thread_local thread_id sThreadId = 0;

}  // namespace

thread_id BPrivate::NewThreadId()
{
	return sNextId.fetch_add(1, std::memory_order_relaxed);
}

void BPrivate::AdoptThreadId(thread_id id)
{
	sThreadId = id;
}

thread_id find_thread(const char* name)
{
	// Threads have no names here; only the caller's own id can be asked for.
	if (name != nullptr)
		return B_NAME_NOT_FOUND;
	if (sThreadId == 0)
		sThreadId = BPrivate::NewThreadId();
	return sThreadId;
}
