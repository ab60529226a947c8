#pragma once
// ThreadTable: every thread that has an id, what OS.h's thread functions
// work on. A thread is in it from spawn_thread (or from the first time a
// thread not spawned by the kit asks for its id) until its end has been
// collected: by wait_for_thread, or at once for threads whose end nobody
// collects (the kit's own, and threads the kit did not spawn).
#include <OS.h>

namespace BPrivate {

class ThreadTable {
public:
	// A suspended thread. Unless keepExitValue, the table forgets it as soon
	// as it ends, so that threads nobody waits for leave nothing behind.
	static thread_id Spawn(thread_func function, const char* name, void* data, bool keepExitValue);
	static status_t Resume(thread_id thread);
	static status_t Wait(thread_id thread, status_t* exitValue);
	static thread_id Current();
	static thread_id Find(const char* name);
	static status_t Rename(thread_id thread, const char* name);
	// The calling thread ends with that value: a spawned one unwinds to the
	// kit's frame around its function, any other leaves by pthread_exit.
	[[noreturn]] static void Exit(status_t status);
	// Ends a suspended thread (its function never runs; its value is
	// B_INTERRUPTED) or the calling thread; B_NOT_ALLOWED for another that
	// runs.
	static status_t Kill(thread_id thread);
	static status_t GetInfo(thread_id thread, thread_info* info);
};

}  // namespace BPrivate
