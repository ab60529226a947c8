/*
 * Counts the screen's changes under a lock and wakes the threads that wait for the count to move.
 */
#include "HeadlessFrame.h"

namespace BPrivate {

bool HeadlessFrame::Open(CellDisplay&, std::string&)
{
	return true;
}

void HeadlessFrame::Close() {}

void HeadlessFrame::ScreenChanged()
{
	{
		std::lock_guard<std::mutex> lock(fLock);
		fChanges++;
	}
	fChanged.notify_all();
}

uint64 HeadlessFrame::Changes() const
{
	std::lock_guard<std::mutex> lock(fLock);
	return fChanges;
}

bool HeadlessFrame::WaitForChange(uint64 seen, std::chrono::steady_clock::time_point deadline) const
{
	std::unique_lock<std::mutex> lock(fLock);
	// Comparing counts catches a change made before the wait began, which a bare notification
	// would lose.
	return fChanged.wait_until(lock, deadline, [&] { return fChanges != seen; });
}

}  // namespace BPrivate
