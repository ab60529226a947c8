#pragma once
// HeadlessFrame: the headless twin's output. Nothing is drawn: a test reads
// the composed screen from the display when it wants it, and this keeps
// count of the screen's changes, so that a test can wait for the next one.
#include <SupportDefs.h>

#include "CellOutput.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace BPrivate {

class HeadlessFrame : public CellOutput {
public:
	bool Open(CellDisplay& display, std::string& why) override;
	void Close() override;
	void ScreenChanged() override;

	// How often the screen has changed.
	uint64 Changes() const;
	// Waits until the screen has changed since it had changed seen times,
	// or the deadline passes; false for the deadline.
	bool WaitForChange(uint64 seen, std::chrono::steady_clock::time_point deadline) const;

private:
	mutable std::mutex fLock;
	mutable std::condition_variable fChanged;
	uint64 fChanges = 0;
};

}  // namespace BPrivate
