#include <OS.h>

#include "ThreadTable.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

using BPrivate::ThreadTable;

namespace {

constexpr bigtime_t kMicrosPerSecond = 1000 * 1000;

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

void exit_thread(status_t status)
{
	ThreadTable::Exit(status);
}

status_t kill_thread(thread_id thread)
{
	return ThreadTable::Kill(thread);
}

status_t get_thread_info(thread_id thread, thread_info* info)
{
	return ThreadTable::GetInfo(thread, info);
}

status_t set_thread_priority(thread_id thread, int32 priority)
{
	// Accepted and ignored, as spawn_thread's: the old priority is given.
	thread_info info;
	const status_t status = ThreadTable::GetInfo(thread, &info);
	if (status != B_OK)
		return status;
	return priority > 0 ? status_t(B_NORMAL_PRIORITY) : status_t(B_BAD_VALUE);
}

status_t suspend_thread(thread_id thread)
{
	// A running thread cannot be stopped from outside on the host.
	thread_info info;
	const status_t status = ThreadTable::GetInfo(thread, &info);
	if (status != B_OK)
		return status;
	return info.state == B_THREAD_SUSPENDED ? B_OK : B_NOT_ALLOWED;
}

int32 atomic_add(int32* value, int32 addValue)
{
	return __atomic_fetch_add(value, addValue, __ATOMIC_SEQ_CST);
}

int32 atomic_and(int32* value, int32 andValue)
{
	return __atomic_fetch_and(value, andValue, __ATOMIC_SEQ_CST);
}

int32 atomic_or(int32* value, int32 orValue)
{
	return __atomic_fetch_or(value, orValue, __ATOMIC_SEQ_CST);
}

int32 atomic_set(int32* value, int32 newValue)
{
	return __atomic_exchange_n(value, newValue, __ATOMIC_SEQ_CST);
}

int32 atomic_get(int32* value)
{
	return __atomic_load_n(value, __ATOMIC_SEQ_CST);
}

int32 atomic_test_and_set(int32* value, int32 newValue, int32 testAgainst)
{
	__atomic_compare_exchange_n(
		value, &testAgainst, newValue, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
	return testAgainst;
}

int64 atomic_add64(int64* value, int64 addValue)
{
	return __atomic_fetch_add(value, addValue, __ATOMIC_SEQ_CST);
}

int64 atomic_and64(int64* value, int64 andValue)
{
	return __atomic_fetch_and(value, andValue, __ATOMIC_SEQ_CST);
}

int64 atomic_or64(int64* value, int64 orValue)
{
	return __atomic_fetch_or(value, orValue, __ATOMIC_SEQ_CST);
}

int64 atomic_set64(int64* value, int64 newValue)
{
	return __atomic_exchange_n(value, newValue, __ATOMIC_SEQ_CST);
}

int64 atomic_get64(int64* value)
{
	return __atomic_load_n(value, __ATOMIC_SEQ_CST);
}

int64 atomic_test_and_set64(int64* value, int64 newValue, int64 testAgainst)
{
	__atomic_compare_exchange_n(
		value, &testAgainst, newValue, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
	return testAgainst;
}

void debugger(const char* message)
{
	std::fprintf(stderr, "%s: debugger: %s\n", program_invocation_short_name,
		message != nullptr ? message : "");
	std::fflush(stderr);
	std::abort();
}
