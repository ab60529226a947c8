#pragma once
// TimerQueue: the kit's timers (message runners, window pulses). One thread
// runs them all: it sleeps in the kernel until the next timer is due (a
// timed wait on a condition variable, on the monotonic clock of
// system_time()), and without a timer it sleeps until one is added, so that
// a program with no timer has no wake-ups at all. The thread starts with
// the first timer.
//
// A timer's function runs on that thread and must be quick and must not
// wait for anything a caller of Remove may hold: it posts a message and
// returns.
#include <SupportDefs.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace BPrivate {

class TimerQueue {
public:
	using Id = uint64;
	// Called when the timer is due; returns whether it is to go on.
	using Function = std::function<bool()>;

	// The one queue of the program, never destroyed.
	static TimerQueue& Default();

	// A timer due at `due` (system_time()), then every `interval`
	// microseconds while its function returns true; with an interval of 0 it
	// runs once. A timer that falls behind skips what it missed rather than
	// running in a burst.
	Id Add(bigtime_t due, bigtime_t interval, Function function);
	// Makes the timer due at `due`, and every `interval` from then on.
	// False when the timer has ended.
	bool Reschedule(Id id, bigtime_t due, bigtime_t interval);
	// Ends the timer. Once Remove returns, its function is not running and
	// never runs again, unless Remove was called from that very function.
	void Remove(Id id);

	int32 CountTimers() const;

private:
	struct Timer {
		bigtime_t due;
		bigtime_t interval;
		Function function;
		bool rescheduled = false;  // while its function runs
	};

	TimerQueue() = default;
	void _Run();
	static int32 _ThreadEntry(void* queue);

	mutable std::mutex fMutex;
	std::condition_variable fChanged;  // a timer was added or moved
	std::condition_variable fFired;    // a timer's function returned
	std::map<Id, Timer> fTimers;
	std::set<std::pair<bigtime_t, Id>> fSchedule;  // what is due when
	Id fNextId = 1;
	Id fRunning = 0;  // the timer whose function runs now
	thread_id fThread = 0;
};

}  // namespace BPrivate
