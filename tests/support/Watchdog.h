#pragma once
// A test that runs a loop arms a watchdog, so that a hang fails the test
// program with a message instead of stalling the suite.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class Watchdog {
public:
	explicit Watchdog(std::chrono::seconds limit = std::chrono::seconds(20), std::string what = {})
		: fWhat(std::move(what)),
		  fThread([this, limit] {
			  std::unique_lock<std::mutex> lock(fMutex);
			  if (!fDone.wait_for(lock, limit, [this] { return fStopped; })) {
				  std::fprintf(stderr, "watchdog: %s still running after %llds\n",
					  fWhat.empty() ? "test" : fWhat.c_str(), (long long)limit.count());
				  std::_Exit(124);
			  }
		  })
	{
	}

	~Watchdog()
	{
		{
			std::lock_guard<std::mutex> lock(fMutex);
			fStopped = true;
		}
		fDone.notify_all();
		fThread.join();
	}

private:
	std::string fWhat;
	std::mutex fMutex;
	std::condition_variable fDone;
	bool fStopped = false;
	std::thread fThread;
};
