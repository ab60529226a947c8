/*
 * Reads the monotonic clock and sleeps on it, and hands the thread calls to ThreadTable. A
 * relative snooze is first turned into a deadline, so both sleeps end in the same clock_nanosleep
 * call on the clock that system_time() reads.
 */
#include <OS.h>

#include "ThreadTable.h"

#include <cerrno>
#include <ctime>

using BPrivate::ThreadTable;

namespace {

constexpr bigtime_t kMicrosPerSecond = 1000 * 1000;

// Splits microseconds into whole seconds and the rest in nanoseconds: 2500000 gives 2 s and
// 500000000 ns. The count must not be negative, as the remainder would then be negative too and
// make an invalid timespec; snooze_until clamps it to 0.
timespec TimespecOf(bigtime_t micros)
{
	timespec time;
	time.tv_sec = time_t(micros / kMicrosPerSecond);
	time.tv_nsec = long(micros % kMicrosPerSecond) * 1000;
	return time;
}

}  // namespace

bigtime_t system_time()
{
	timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return bigtime_t(now.tv_sec) * kMicrosPerSecond + now.tv_nsec / 1000;
}

status_t snooze(bigtime_t microseconds)
{
	if (microseconds <= 0)
		return B_OK;
	const bigtime_t now = system_time();
	// A sleep past the end of the clock is a sleep until its end.
	const bigtime_t until
		= microseconds > B_INFINITE_TIMEOUT - now ? B_INFINITE_TIMEOUT : now + microseconds;
	return snooze_until(until, B_SYSTEM_TIMEBASE);
}

status_t snooze_until(bigtime_t time, int timeBase)
{
	if (timeBase != B_SYSTEM_TIMEBASE)
		return B_BAD_VALUE;
	const timespec until = TimespecOf(time < 0 ? 0 : time);
	// clock_nanosleep returns the error number itself and leaves errno alone.
	const int error = clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
	if (error == EINTR)
		return B_INTERRUPTED;
	return error == 0 ? B_OK : B_FROM_POSIX_ERROR(error);
}

thread_id spawn_thread(thread_func function, const char* name, int32 /*priority*/, void* data)
{
	return ThreadTable::Spawn(function, name, data, true);
}

status_t resume_thread(thread_id thread)
{
	return ThreadTable::Resume(thread);
}

status_t wait_for_thread(thread_id thread, status_t* exitValue)
{
	return ThreadTable::Wait(thread, exitValue);
}

thread_id find_thread(const char* name)
{
	return ThreadTable::Find(name);
}

status_t rename_thread(thread_id thread, const char* newName)
{
	return ThreadTable::Rename(thread, newName);
}
