#pragma once
// FolderWatch: waits for what a program writes into a folder (its output,
// its settings) without looking again and again: the test is tried once,
// then again after each change the kernel reports in the folder (inotify),
// until it holds or the deadline passes.
#include <chrono>
#include <functional>
#include <string>

class FolderWatch {
public:
	// The folder must be there.
	explicit FolderWatch(const std::string& folder);
	~FolderWatch();
	FolderWatch(const FolderWatch&) = delete;
	FolderWatch& operator=(const FolderWatch&) = delete;

	// Whether the test held by the deadline.
	bool WaitUntil(
		const std::function<bool()>& test, std::chrono::steady_clock::time_point deadline);

private:
	int fFd = -1;
};
