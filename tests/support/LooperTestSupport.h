#pragma once
// Loopers and handlers that write down what happens to them, for the tests
// of loopers, messengers and the application. What they write lives in a
// Journal owned by the test, so it can be read after the looper is gone.
#include <Handler.h>
#include <Looper.h>
#include <Message.h>

#include "LooperSync.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace looper_test {

// How long a test waits for another thread before it gives up.
constexpr std::chrono::milliseconds kWait{10000};
constexpr bigtime_t kSyncMicros = 10 * 1000 * 1000;
// Long enough for a looper to act if it wrongly could; used only where the
// right outcome is that nothing happens.
constexpr bigtime_t kBriefMicros = 20 * 1000;

// A one-shot event between threads.
class Signal {
public:
	void Set()
	{
		std::lock_guard<std::mutex> lock(fMutex);
		fSet = true;
		fChanged.notify_all();
	}

	bool Wait(std::chrono::milliseconds limit = kWait)
	{
		std::unique_lock<std::mutex> lock(fMutex);
		return fChanged.wait_for(lock, limit, [this] { return fSet; });
	}

	bool IsSet()
	{
		std::lock_guard<std::mutex> lock(fMutex);
		return fSet;
	}

private:
	std::mutex fMutex;
	std::condition_variable fChanged;
	bool fSet = false;
};

struct Record {
	std::string handler;  // the name of the handler that received it
	uint32 what;
	thread_id thread;  // where it was handled
	bool locked;       // whether the handler's looper was locked by that thread
	bool current;      // whether it was the looper's CurrentMessage
	int32 sender;
	int32 sequence;
};

struct Journal {
	std::mutex mutex;
	std::vector<Record> records;
	// Set by the looper's destructor.
	thread_id destroyedOn = B_ERROR;
	bool lockedWhenDestroyed = false;
	Signal destroyed;
	std::atomic<bool> allowQuit{true};
	// Runs on the looper's thread for every message a RecordingLooper gets,
	// after the record is written.
	std::function<void(BLooper*, BMessage*)> onMessage;

	std::vector<Record> Records()
	{
		std::lock_guard<std::mutex> lock(mutex);
		return records;
	}

	std::vector<uint32> Whats()
	{
		std::vector<uint32> whats;
		for (const Record& record : Records())
			whats.push_back(record.what);
		return whats;
	}

	void Write(BHandler* handler, BMessage* message)
	{
		BLooper* looper = handler->Looper();
		Record record;
		record.handler = handler->Name() != nullptr ? handler->Name() : "";
		record.what = message->what;
		record.thread = find_thread(nullptr);
		record.locked = looper != nullptr && looper->IsLocked();
		record.current = looper != nullptr && looper->CurrentMessage() == message;
		record.sender = -1;
		record.sequence = -1;
		message->FindInt32("sender", &record.sender);
		message->FindInt32("sequence", &record.sequence);
		std::lock_guard<std::mutex> lock(mutex);
		records.push_back(record);
	}
};

class RecordingHandler : public BHandler {
public:
	RecordingHandler(const char* name, Journal& journal)
		: BHandler(name),
		  fJournal(journal)
	{
	}

	void MessageReceived(BMessage* message) override { fJournal.Write(this, message); }

private:
	Journal& fJournal;
};

class RecordingLooper : public BLooper {
public:
	RecordingLooper(Journal& journal, const char* name = "looper")
		: BLooper(name),
		  fJournal(journal)
	{
	}

	~RecordingLooper() override
	{
		{
			std::lock_guard<std::mutex> lock(fJournal.mutex);
			fJournal.destroyedOn = find_thread(nullptr);
			fJournal.lockedWhenDestroyed = IsLocked();
		}
		fJournal.destroyed.Set();
	}

	void MessageReceived(BMessage* message) override
	{
		fJournal.Write(this, message);
		if (fJournal.onMessage)
			fJournal.onMessage(this, message);
	}

	bool QuitRequested() override { return fJournal.allowQuit.load(); }

private:
	Journal& fJournal;
};

}  // namespace looper_test
