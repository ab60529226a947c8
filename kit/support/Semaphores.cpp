// The kernel's semaphores, for the threads of one process: a table of
// counts, each with the condition its waiters wait on.
#include <OS.h>

#include "KernelObjects.h"
#include "KernelWait.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>

namespace {

// Guarded by the table's mutex. A waiting thread holds a shared_ptr, which keeps the semaphore and
// its condition alive after delete_sem has taken it out of the table.
struct Semaphore {
	sem_id id;
	std::string name;
	int32 count;
	// Counts waiting threads, not the units they ask for.
	int32 waiting = 0;
	bool deleted = false;
	// The last thread to acquire; releasing doesn't reset it, and it is -1 until the first
	// acquire.
	thread_id latestHolder = -1;
	std::condition_variable changed;
};

// Leaked on purpose: threads may still use it while statics are destroyed.
BPrivate::KernelObjects<Semaphore>& sTable = *new BPrivate::KernelObjects<Semaphore>;

}  // namespace

sem_id create_sem(int32 count, const char* name)
{
	if (count < 0)
		return B_BAD_VALUE;
	auto semaphore = std::make_shared<Semaphore>();
	semaphore->name = std::string(name != nullptr ? name : "").substr(0, B_OS_NAME_LENGTH - 1);
	semaphore->count = count;
	std::lock_guard<std::mutex> lock(sTable.mutex);
	semaphore->id = sTable.Add(semaphore);
	return semaphore->id;
}

status_t delete_sem(sem_id sem)
{
	std::lock_guard<std::mutex> lock(sTable.mutex);
	std::shared_ptr<Semaphore> semaphore = sTable.Lookup(sem);
	if (semaphore == nullptr)
		return B_BAD_SEM_ID;
	// Erased first so that new calls fail, then flagged and notified so that threads already
	// waiting return B_BAD_SEM_ID.
	sTable.objects.erase(sem);
	semaphore->deleted = true;
	semaphore->changed.notify_all();
	return B_OK;
}

status_t acquire_sem(sem_id sem)
{
	return acquire_sem_etc(sem, 1, 0, 0);
}

// Takes all the units in one step or none: a request for 3 against a count of 2 leaves the 2 for
// others and waits.
status_t acquire_sem_etc(sem_id sem, int32 count, uint32 flags, bigtime_t timeout)
{
	if (count < 1)
		return B_BAD_VALUE;
	std::unique_lock<std::mutex> lock(sTable.mutex);
	std::shared_ptr<Semaphore> semaphore = sTable.Lookup(sem);
	if (semaphore == nullptr)
		return B_BAD_SEM_ID;
	if (semaphore->count < count) {
		const bigtime_t deadline = BPrivate::WaitDeadline(flags, timeout);
		if (deadline != B_INFINITE_TIMEOUT && deadline <= system_time())
			return (flags & B_RELATIVE_TIMEOUT) != 0 && timeout <= 0 ? B_WOULD_BLOCK : B_TIMED_OUT;
		// Raised under the lock before sleeping, so release_sem_etc and the info calls see this
		// thread as a waiter.
		semaphore->waiting++;
		const bool got = BPrivate::WaitUntil(semaphore->changed, lock, deadline,
			[&] { return semaphore->deleted || semaphore->count >= count; });
		semaphore->waiting--;
		// Tested before the result of the wait, because deletion also satisfies the wait's
		// condition and would otherwise pass for a successful acquire.
		if (semaphore->deleted)
			return B_BAD_SEM_ID;
		if (!got)
			return B_TIMED_OUT;
	}
	semaphore->count -= count;
	semaphore->latestHolder = find_thread(nullptr);
	return B_OK;
}

status_t release_sem(sem_id sem)
{
	return release_sem_etc(sem, 1, 0);
}

status_t release_sem_etc(sem_id sem, int32 count, uint32 flags)
{
	std::lock_guard<std::mutex> lock(sTable.mutex);
	std::shared_ptr<Semaphore> semaphore = sTable.Lookup(sem);
	if (semaphore == nullptr)
		return B_BAD_SEM_ID;
	// Replaces the caller's count with one unit per waiting thread; with no one waiting that is 0,
	// which the check below lets through for this flag alone.
	if ((flags & B_RELEASE_ALL) != 0)
		count = semaphore->waiting;
	if ((flags & B_RELEASE_IF_WAITING_ONLY) != 0 && semaphore->waiting == 0)
		return B_OK;
	if (count < 0 || (count == 0 && (flags & B_RELEASE_ALL) == 0))
		return B_BAD_VALUE;
	semaphore->count += count;
	// Wakes everyone, as waiters may want different amounts: after a release to 2, one asking for
	// 3 sleeps on while one asking for 1 can go ahead.
	semaphore->changed.notify_all();
	return B_OK;
}

namespace {

// The count as the platform gives it: below 0, minus the waiters.
int32 VisibleCount(const Semaphore& semaphore)
{
	// Units left over hide the waiters: a count of 2 with a thread waiting for 3 shows 2, while a
	// count of 0 with two waiters shows -2.
	return semaphore.count > 0 ? semaphore.count : -semaphore.waiting;
}

}  // namespace

status_t get_sem_count(sem_id sem, int32* count)
{
	if (count == nullptr)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> lock(sTable.mutex);
	std::shared_ptr<Semaphore> semaphore = sTable.Lookup(sem);
	if (semaphore == nullptr)
		return B_BAD_SEM_ID;
	*count = VisibleCount(*semaphore);
	return B_OK;
}

status_t get_sem_info(sem_id sem, sem_info* info)
{
	if (info == nullptr)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> lock(sTable.mutex);
	std::shared_ptr<Semaphore> semaphore = sTable.Lookup(sem);
	if (semaphore == nullptr)
		return B_BAD_SEM_ID;
	*info = sem_info{};
	info->sem = sem;
	info->team = getpid();
	snprintf(info->name, sizeof info->name, "%s", semaphore->name.c_str());
	info->count = VisibleCount(*semaphore);
	info->latest_holder = semaphore->latestHolder;
	return B_OK;
}
