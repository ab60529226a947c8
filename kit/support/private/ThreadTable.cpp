#include "ThreadTable.h"

#include "SignalStack.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>

using namespace BPrivate;

namespace {

enum class ThreadState { kSuspended, kRunning, kEnded };

struct ThreadRecord {
	thread_id id = 0;
	std::string name;
	thread_func function = nullptr;
	void* data = nullptr;
	ThreadState state = ThreadState::kRunning;
	bool killed = false;  // while suspended: its function is never run
	bool keepExitValue = false;
	status_t exitValue = B_OK;
	bool spawned = false;
	pthread_t handle{};
	// Waited on, under the table's mutex, by the thread itself while it is
	// suspended and by the threads waiting for its end.
	std::condition_variable changed;
};

struct Table {
	std::mutex mutex;
	std::map<thread_id, std::shared_ptr<ThreadRecord>> threads;
};

// Leaked on purpose: threads may still run while static objects are
// destroyed at exit.
Table& sTable = *new Table;
std::atomic<thread_id> sNextId{1};
thread_local thread_id tThreadId = 0;

std::string Truncated(const char* name)
{
	std::string text = name != nullptr ? name : "";
	if (text.size() > B_OS_NAME_LENGTH - 1)
		text.resize(B_OS_NAME_LENGTH - 1);
	return text;
}

// The host's own name of the thread, for debuggers and top; it holds 15
// bytes.
void NameHostThread(pthread_t handle, const std::string& name)
{
	pthread_setname_np(handle, name.substr(0, 15).c_str());
}

std::shared_ptr<ThreadRecord> Lookup(thread_id thread)
{
	auto it = sTable.threads.find(thread);
	return it != sTable.threads.end() ? it->second : nullptr;
}

// Under the table's mutex.
void Forget(const std::shared_ptr<ThreadRecord>& record)
{
	auto it = sTable.threads.find(record->id);
	if (it != sTable.threads.end() && it->second == record)
		sTable.threads.erase(it);
}

void Finish(const std::shared_ptr<ThreadRecord>& record, status_t exitValue)
{
	std::lock_guard<std::mutex> lock(sTable.mutex);
	record->state = ThreadState::kEnded;
	record->exitValue = exitValue;
	if (!record->keepExitValue)
		Forget(record);
	record->changed.notify_all();
}

// A thread the kit did not spawn (the main thread, or one of std::thread)
// is in the table from the first time it asks for its id until it ends.
struct AdoptedThread {
	std::shared_ptr<ThreadRecord> record;

	~AdoptedThread()
	{
		if (record != nullptr)
			Finish(record, B_OK);
	}
};

void Adopt()
{
	auto record = std::make_shared<ThreadRecord>();
	record->id = sNextId.fetch_add(1, std::memory_order_relaxed);
	{
		std::lock_guard<std::mutex> lock(sTable.mutex);
		sTable.threads[record->id] = record;
	}
	static thread_local AdoptedThread adopted;
	adopted.record = record;
	tThreadId = record->id;
}

// What exit_thread throws to leave a spawned thread's function.
struct ThreadExit {
	status_t status;
};

thread_local bool tSpawned = false;

void RunSpawned(std::shared_ptr<ThreadRecord> record)
{
	tThreadId = record->id;
	tSpawned = true;
	{
		std::unique_lock<std::mutex> lock(sTable.mutex);
		record->changed.wait(lock, [&] { return record->state != ThreadState::kSuspended; });
		if (record->killed) {
			lock.unlock();
			Finish(record, B_INTERRUPTED);
			return;
		}
	}
	SignalStack::ProvideForThisThread();
	status_t status;
	try {
		status = record->function(record->data);
	} catch (const ThreadExit& exit) {
		status = exit.status;
	}
	Finish(record, status);
}

}  // namespace

thread_id ThreadTable::Spawn(thread_func function, const char* name, void* data, bool keepExitValue)
{
	if (function == nullptr)
		return B_BAD_VALUE;
	auto record = std::make_shared<ThreadRecord>();
	record->id = sNextId.fetch_add(1, std::memory_order_relaxed);
	record->name = Truncated(name);
	record->function = function;
	record->data = data;
	record->state = ThreadState::kSuspended;
	record->keepExitValue = keepExitValue;
	record->spawned = true;

	std::lock_guard<std::mutex> lock(sTable.mutex);
	try {
		std::thread thread(RunSpawned, record);
		record->handle = thread.native_handle();
		thread.detach();
	} catch (const std::system_error&) {
		return B_NO_MORE_THREADS;
	}
	NameHostThread(record->handle, record->name);
	sTable.threads[record->id] = record;
	return record->id;
}

status_t ThreadTable::Resume(thread_id thread)
{
	std::lock_guard<std::mutex> lock(sTable.mutex);
	std::shared_ptr<ThreadRecord> record = Lookup(thread);
	if (record == nullptr || record->state == ThreadState::kEnded)
		return B_BAD_THREAD_ID;
	if (record->state != ThreadState::kSuspended)
		return B_BAD_THREAD_STATE;
	record->state = ThreadState::kRunning;
	record->changed.notify_all();
	return B_OK;
}

status_t ThreadTable::Wait(thread_id thread, status_t* exitValue)
{
	if (thread == Current())
		return B_NOT_ALLOWED;
	std::unique_lock<std::mutex> lock(sTable.mutex);
	std::shared_ptr<ThreadRecord> record = Lookup(thread);
	if (record == nullptr)
		return B_BAD_THREAD_ID;
	if (record->state == ThreadState::kSuspended) {
		record->state = ThreadState::kRunning;
		record->changed.notify_all();
	}
	// The record is ours: the thread may be forgotten while this one waits.
	record->changed.wait(lock, [&] { return record->state == ThreadState::kEnded; });
	Forget(record);
	if (exitValue != nullptr)
		*exitValue = record->exitValue;
	return B_OK;
}

thread_id ThreadTable::Current()
{
	if (tThreadId == 0)
		Adopt();
	return tThreadId;
}

thread_id ThreadTable::Find(const char* name)
{
	if (name == nullptr)
		return Current();
	std::lock_guard<std::mutex> lock(sTable.mutex);
	for (const auto& [id, record] : sTable.threads) {
		if (record->state != ThreadState::kEnded && record->name == name)
			return id;
	}
	return B_NAME_NOT_FOUND;
}

status_t ThreadTable::Rename(thread_id thread, const char* name)
{
	if (name == nullptr)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> lock(sTable.mutex);
	std::shared_ptr<ThreadRecord> record = Lookup(thread);
	if (record == nullptr || record->state == ThreadState::kEnded)
		return B_BAD_THREAD_ID;
	record->name = Truncated(name);
	// Only spawned threads: renaming the main thread on the host would
	// rename the whole process in ps. The thread has not ended, so its
	// handle is good while the mutex is held.
	if (record->spawned)
		NameHostThread(record->handle, record->name);
	return B_OK;
}

void ThreadTable::Exit(status_t status)
{
	if (tSpawned)
		throw ThreadExit{status};
	pthread_exit(nullptr);
}

status_t ThreadTable::Kill(thread_id thread)
{
	if (thread == Current())
		Exit(B_INTERRUPTED);
	std::lock_guard<std::mutex> lock(sTable.mutex);
	std::shared_ptr<ThreadRecord> record = Lookup(thread);
	if (record == nullptr || record->state == ThreadState::kEnded)
		return B_BAD_THREAD_ID;
	if (record->state != ThreadState::kSuspended)
		return B_NOT_ALLOWED;
	record->killed = true;
	record->state = ThreadState::kRunning;
	record->changed.notify_all();
	return B_OK;
}

status_t ThreadTable::GetInfo(thread_id thread, thread_info* info)
{
	if (info == nullptr)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> lock(sTable.mutex);
	std::shared_ptr<ThreadRecord> record = Lookup(thread);
	if (record == nullptr || record->state == ThreadState::kEnded)
		return B_BAD_THREAD_ID;
	*info = thread_info{};
	info->thread = record->id;
	info->team = getpid();
	snprintf(info->name, sizeof info->name, "%s", record->name.c_str());
	info->state = record->state == ThreadState::kSuspended ? B_THREAD_SUSPENDED : B_THREAD_RUNNING;
	info->priority = B_NORMAL_PRIORITY;
	info->sem = -1;
	return B_OK;
}
