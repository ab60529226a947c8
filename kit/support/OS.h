#pragma once
// Threads and time.
//
// Time is in microseconds (bigtime_t) on one clock, system_time(), which
// counts from an arbitrary point (here the host's boot) and never goes back.
// Every "when" the kit stamps on a message is read from it.
//
// Threads: spawn_thread makes a thread that waits, suspended, until
// resume_thread (or wait_for_thread) starts it; when its function returns,
// the value it returns is kept for wait_for_thread, which hands it out and
// forgets the thread. Thread ids are positive and never reused; every
// thread, spawned or not, gets one the first time it asks (find_thread).
// Priorities are accepted and ignored: the host schedules every thread
// alike.
#include <SupportDefs.h>

#define B_OS_NAME_LENGTH 32
#define B_SYSTEM_TIMEBASE 0

typedef int32 (*thread_func)(void* data);

enum {
	B_LOW_PRIORITY = 5,
	B_NORMAL_PRIORITY = 10,
	B_DISPLAY_PRIORITY = 15,
	B_URGENT_DISPLAY_PRIORITY = 20,
	B_REAL_TIME_DISPLAY_PRIORITY = 100,
	B_URGENT_PRIORITY = 110,
	B_REAL_TIME_PRIORITY = 120,
};

bigtime_t system_time();

// Both sleep in the kernel until the time has come and return B_OK, or
// B_INTERRUPTED when a signal cut the sleep short. snooze_until takes a time
// of system_time()'s clock (B_SYSTEM_TIMEBASE, the only time base).
status_t snooze(bigtime_t microseconds);
status_t snooze_until(bigtime_t time, int timeBase);

// A new thread, suspended, named (up to B_OS_NAME_LENGTH - 1 bytes) as
// given; B_BAD_VALUE without a function, B_NO_MORE_THREADS when the host
// has no thread to give.
thread_id spawn_thread(thread_func function, const char* name, int32 priority, void* data);
// Starts a suspended thread; B_BAD_THREAD_STATE when it is not suspended.
status_t resume_thread(thread_id thread);
// Waits until the thread has ended (starting it first when it is still
// suspended) and gives the value its function returned. B_BAD_THREAD_ID
// for a thread that does not exist or has already been waited for;
// B_NOT_ALLOWED for the calling thread itself, which would wait forever.
status_t wait_for_thread(thread_id thread, status_t* exitValue);
// With no name, the calling thread's id; otherwise the oldest thread of
// that name that has not ended, or B_NAME_NOT_FOUND.
thread_id find_thread(const char* name);
status_t rename_thread(thread_id thread, const char* newName);
