/*
 * Blocks a caller until its condition holds or a deadline passes, by way of an inotify descriptor
 * that the constructor opens, WaitUntil polls and drains, and the destructor closes.
 */
#include "FolderWatch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

FolderWatch::FolderWatch(const std::string& folder)
	: fFd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
	if (fFd >= 0
		&& inotify_add_watch(
			   fFd, folder.c_str(), IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE)
			< 0) {
		close(fFd);
		fFd = -1;
	}
}

FolderWatch::~FolderWatch()
{
	if (fFd >= 0)
		close(fFd);
}

bool FolderWatch::WaitUntil(
	const std::function<bool()>& test, std::chrono::steady_clock::time_point deadline)
{
	// Changes made between the watch's start and the first try are
	// reported too, so none is missed.
	while (!test()) {
		const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
			deadline - std::chrono::steady_clock::now());
		if (fFd < 0 || left.count() <= 0)
			return false;
		pollfd ready{fFd, POLLIN, 0};
		// The cast drops part milliseconds, so one is added to keep a timeout from falling before
		// the deadline.
		if (poll(&ready, 1, int(left.count()) + 1) <= 0)
			return test();
		char events[4096];
		while (read(fFd, events, sizeof events) > 0) {
		}
	}
	return true;
}
