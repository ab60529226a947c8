#pragma once
// How the kernel kit's calls that wait (semaphores, ports) read their flags
// and timeouts, and wait on a condition until a time of system_time()'s
// clock.
#include <OS.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace BPrivate {

// When a wait with these flags and timeout ends, on system_time()'s clock;
// B_INFINITE_TIMEOUT for never.
inline bigtime_t WaitDeadline(uint32 flags, bigtime_t timeout)
{
	if ((flags & B_ABSOLUTE_TIMEOUT) != 0)
		return timeout;
	if ((flags & B_RELATIVE_TIMEOUT) != 0 && timeout != B_INFINITE_TIMEOUT) {
		const bigtime_t now = system_time();
		return timeout > B_INFINITE_TIMEOUT - now ? B_INFINITE_TIMEOUT : now + timeout;
	}
	return B_INFINITE_TIMEOUT;
}

// Waits on the condition until the predicate holds or the deadline passes;
// whether it holds.
template <class Predicate>
bool WaitUntil(std::condition_variable& condition, std::unique_lock<std::mutex>& lock,
	bigtime_t deadline, Predicate predicate)
{
	if (deadline == B_INFINITE_TIMEOUT) {
		condition.wait(lock, predicate);
		return true;
	}
	// system_time() is the steady clock's, in microseconds.
	const std::chrono::steady_clock::time_point until{std::chrono::microseconds(deadline)};
	return condition.wait_until(lock, until, predicate);
}

}  // namespace BPrivate
