#pragma once
// A window for tests of controls: it keeps a copy of every message that
// reaches its MessageReceived, and can wait until it has handled everything
// posted to it so far, so that a test can tell that something was not
// posted without waiting for a while.
#include <Message.h>
#include <Window.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

class ControlTestWindow : public BWindow {
public:
	static constexpr std::chrono::milliseconds kWait{10000};

	explicit ControlTestWindow(BRect frame = BRect(0, 0, 300, 200), const char* title = "Controls")
		: BWindow(frame, title, B_TITLED_WINDOW, B_NOT_RESIZABLE)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		// The first marker is passed on once more, so that it comes after
		// anything that was posted while the messages before it were handled.
		if (message->what == kSyncFirst) {
			PostMessage(kSyncSecond);
			return;
		}
		std::lock_guard<std::mutex> guard(fLock);
		if (message->what == kSyncSecond)
			fSyncsSeen++;
		else
			fReceived.push_back(*message);
		fChanged.notify_all();
	}

	// Returns once the window has handled everything posted to it before,
	// and what that posted in turn.
	bool Sync()
	{
		std::unique_lock<std::mutex> lock(fLock);
		int target = ++fSyncsAsked;
		lock.unlock();
		if (PostMessage(kSyncFirst) != B_OK)
			return false;
		lock.lock();
		return fChanged.wait_for(lock, kWait, [&] { return fSyncsSeen >= target; });
	}

	int Count(uint32 what)
	{
		std::lock_guard<std::mutex> guard(fLock);
		int count = 0;
		for (const BMessage& message : fReceived)
			count += message.what == what ? 1 : 0;
		return count;
	}

	std::vector<BMessage> Received()
	{
		std::lock_guard<std::mutex> guard(fLock);
		return fReceived;
	}

	bool WaitForCount(uint32 what, int count)
	{
		std::unique_lock<std::mutex> lock(fLock);
		return fChanged.wait_for(lock, kWait, [&] {
			int seen = 0;
			for (const BMessage& message : fReceived)
				seen += message.what == what ? 1 : 0;
			return seen >= count;
		});
	}

private:
	enum { kSyncFirst = 'syn1', kSyncSecond = 'syn2' };

	std::mutex fLock;
	std::condition_variable fChanged;
	std::vector<BMessage> fReceived;
	int fSyncsAsked = 0;
	int fSyncsSeen = 0;
};
