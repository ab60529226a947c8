#include <OS.h>

#include "ThreadTable.h"

#include <Errors.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// strerror for the kit's codes as well as the host's errno values. A program
// links libbe.a before the C library, so this definition is the one its
// calls reach; the C library's texts come through strerror_r.
//
// It lives here, with system_time, which every program on the kit
// links: a sanitizer's runtime defines strerror too, and the linker takes
// a member of an archive only for a name that nothing has defined yet.
namespace {

struct ErrorText {
	int code;
	const char* text;
};

constexpr ErrorText kTexts[] = {
	{B_ERROR, "General system error"},
	{B_BAD_INDEX, "Bad index"},
	{B_BAD_TYPE, "Bad type"},
	{B_MISMATCHED_VALUES, "Mismatched values"},
	{B_NAME_NOT_FOUND, "Name not found"},
	{B_NAME_IN_USE, "Name in use"},
	{B_CANCELED, "Operation canceled"},
	{B_NO_INIT, "Not initialized"},
	{B_BAD_DATA, "Bad data"},
	{B_NOT_SUPPORTED, "Not supported"},
	{B_BAD_SEM_ID, "Bad semaphore ID"},
	{B_NO_MORE_SEMS, "No more semaphores"},
	{B_BAD_THREAD_ID, "Bad thread ID"},
	{B_NO_MORE_THREADS, "No more threads"},
	{B_BAD_THREAD_STATE, "Thread is inappropriate state"},
	{B_BAD_TEAM_ID, "Operation on invalid team"},
	{B_NO_MORE_TEAMS, "No more teams"},
	{B_BAD_PORT_ID, "Bad port ID"},
	{B_NO_MORE_PORTS, "No more ports available"},
	{B_BAD_IMAGE_ID, "Bad image ID"},
	{B_BAD_ADDRESS, "Bad address"},
	{B_NOT_AN_EXECUTABLE, "Not an executable"},
	{B_MISSING_LIBRARY, "Missing library"},
	{B_MISSING_SYMBOL, "Symbol not found"},
	{B_DEBUGGER_ALREADY_INSTALLED, "Debugger already installed for this team"},
	{B_BAD_HANDLER, "Invalid or missing handler"},
	{B_BAD_REPLY, "Bad reply"},
	{B_MESSAGE_TO_SELF, "Cannot send message to self"},
	{B_DUPLICATE_REPLY, "Duplicate reply"},
	{B_BAD_SCRIPT_SYNTAX, "Bad script syntax"},
	{B_ALREADY_RUNNING, "Already running"},
	{B_LAUNCH_FAILED, "Launch failed"},
	{B_LAUNCH_FAILED_EXECUTABLE, "Launch failed: not an executable"},
	{B_LAUNCH_FAILED_APP_NOT_FOUND, "Application not found"},
	{B_LAUNCH_FAILED_NO_PREFERRED_APP, "No preferred application"},
};

// The platform's strerror keeps no state between calls; each thread gets a
// buffer of its own for the texts that are made.
thread_local char tText[128];

}  // namespace

extern "C" char* strerror(int code) noexcept
{
	for (const ErrorText& entry : kTexts) {
		if (entry.code == code)
			return const_cast<char*>(entry.text);
	}
	if (code == B_OK)
		return const_cast<char*>("No error");
	// The kit's codes for the host's errors are errno values negated.
	const int error = code < 0 && code > B_GENERAL_ERROR_BASE + 0x10000 ? -code : code;
	return strerror_r(error, tText, sizeof tText);
}
