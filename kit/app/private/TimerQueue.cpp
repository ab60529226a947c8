#include "TimerQueue.h"

#include "ThreadTable.h"

#include <OS.h>

#include <chrono>

using namespace BPrivate;

TimerQueue& TimerQueue::Default()
{
	// Leaked on purpose: timers may still run while static objects are
	// destroyed at exit.
	static TimerQueue& queue = *new TimerQueue;
	return queue;
}

TimerQueue::Id TimerQueue::Add(bigtime_t due, bigtime_t interval, Function function)
{
	std::lock_guard<std::mutex> lock(fMutex);
	if (fThread <= 0) {
		thread_id thread = ThreadTable::Spawn(_ThreadEntry, "timers", this, false);
		if (thread < 0)
			return 0;
		fThread = thread;
		ThreadTable::Resume(thread);
	}
	const Id id = fNextId++;
	fTimers.emplace(id, Timer{due, interval, std::move(function)});
	fSchedule.emplace(due, id);
	fChanged.notify_one();
	return id;
}

bool TimerQueue::Reschedule(Id id, bigtime_t due, bigtime_t interval)
{
	std::lock_guard<std::mutex> lock(fMutex);
	auto it = fTimers.find(id);
	if (it == fTimers.end())
		return false;
	Timer& timer = it->second;
	// A timer whose function runs is out of the schedule; the thread puts
	// it back when the function returns.
	if (fRunning == id) {
		timer.rescheduled = true;
	} else {
		fSchedule.erase({timer.due, id});
		fSchedule.emplace(due, id);
	}
	timer.due = due;
	timer.interval = interval;
	fChanged.notify_one();
	return true;
}

void TimerQueue::Remove(Id id)
{
	std::unique_lock<std::mutex> lock(fMutex);
	auto it = fTimers.find(id);
	if (it != fTimers.end()) {
		fSchedule.erase({it->second.due, id});
		fTimers.erase(it);
	}
	if (find_thread(nullptr) != fThread)
		fFired.wait(lock, [&] { return fRunning != id; });
}

int32 TimerQueue::CountTimers() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return int32(fTimers.size());
}

int32 TimerQueue::_ThreadEntry(void* queue)
{
	static_cast<TimerQueue*>(queue)->_Run();
	return B_OK;
}

void TimerQueue::_Run()
{
	std::unique_lock<std::mutex> lock(fMutex);
	for (;;) {
		if (fSchedule.empty()) {
			fChanged.wait(lock);
			continue;
		}
		const auto [due, id] = *fSchedule.begin();
		bigtime_t now = system_time();
		if (due > now) {
			fChanged.wait_for(lock, std::chrono::microseconds(due - now));
			continue;
		}
		fSchedule.erase(fSchedule.begin());
		// The function leaves the timer while it runs, so that the lock
		// need not be held.
		Function function = std::move(fTimers.at(id).function);
		fRunning = id;
		lock.unlock();
		const bool again = function();
		lock.lock();
		fRunning = 0;
		fFired.notify_all();

		auto it = fTimers.find(id);
		const bool goesOn
			= it != fTimers.end() && (it->second.rescheduled || (again && it->second.interval > 0));
		if (!goesOn) {
			if (it != fTimers.end())
				fTimers.erase(it);
			// What the function holds goes outside the lock.
			lock.unlock();
			function = nullptr;
			lock.lock();
			continue;
		}
		Timer& timer = it->second;
		timer.function = std::move(function);
		if (timer.rescheduled) {
			timer.rescheduled = false;
		} else {
			now = system_time();
			timer.due = due + timer.interval;
			if (timer.due <= now)
				timer.due = now + timer.interval;
		}
		fSchedule.emplace(timer.due, id);
	}
}
