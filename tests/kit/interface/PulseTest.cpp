// Window pulses: Pulse() for the shown views that ask for it, at the
// window's rate, and no timer at all for a window without such a view.
#include <InterfaceDefs.h>
#include <View.h>
#include <Window.h>

#include "ControlTestWindow.h"
#include "HeadlessApp.h"
#include "TimerQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

using BPrivate::TimerQueue;

namespace {

// In microseconds, so a pulse every 2 ms; kBrief would leave room for about 25 of them.
constexpr bigtime_t kRate = 2000;
// Long enough for a few pulses at kRate if there wrongly were any.
constexpr std::chrono::milliseconds kBrief{50};

// Counts its pulses and notes where they came from. Pulse runs on the window's thread while the
// test asks from its own, so the mutex guards all the fields.
class PulseView : public BView {
public:
	explicit PulseView(uint32 flags)
		: BView(BRect(0, 0, 20, 10), "pulse", B_FOLLOW_NONE, flags)
	{
	}

	void Pulse() override
	{
		std::lock_guard<std::mutex> lock(fMutex);
		fPulses++;
		// Each flag is combined with its old value, so a single pulse from a wrong thread or
		// without the lock leaves it false for good.
		fOnWindowThread = fOnWindowThread && Window()->Thread() == find_thread(nullptr);
		fLocked = fLocked && Window()->IsLocked();
		fChanged.notify_all();
	}

	// The count is a total since the view was made, not a number of new pulses. Returns true at
	// once if it has been reached, and false when the limit passes first.
	bool WaitForPulses(int count, std::chrono::milliseconds limit = HeadlessApp::kWait)
	{
		std::unique_lock<std::mutex> lock(fMutex);
		return fChanged.wait_for(lock, limit, [&] { return fPulses >= count; });
	}

	int Pulses()
	{
		std::lock_guard<std::mutex> lock(fMutex);
		return fPulses;
	}

	bool OnWindowThreadAndLocked()
	{
		std::lock_guard<std::mutex> lock(fMutex);
		return fOnWindowThread && fLocked;
	}

private:
	std::mutex fMutex;
	std::condition_variable fChanged;
	int fPulses = 0;
	bool fOnWindowThread = true;
	bool fLocked = true;
};

}  // namespace

TEST(PulseTest, ShownViewsThatNeedPulsesGetThemAtTheWindowsRateAndOthersDoNot)
{
	HeadlessApp app;
	auto* window = new ControlTestWindow;
	// The default rate is half a second, too slow for a test, so it is replaced below.
	EXPECT_EQ(window->PulseRate(), 500000);
	auto* pulsed = new PulseView(B_WILL_DRAW | B_PULSE_NEEDED);
	auto* plain = new PulseView(B_WILL_DRAW);
	auto* hidden = new PulseView(B_WILL_DRAW | B_PULSE_NEEDED);
	window->AddChild(pulsed);
	window->AddChild(plain);
	window->AddChild(hidden);
	// It still has the flag and a parent, so only being hidden keeps pulses from it.
	hidden->Hide();
	window->SetPulseRate(kRate);
	EXPECT_EQ(window->PulseRate(), kRate);
	window->Show();

	ASSERT_TRUE(pulsed->WaitForPulses(3));
	EXPECT_TRUE(pulsed->OnWindowThreadAndLocked());
	EXPECT_EQ(plain->Pulses(), 0);
	EXPECT_EQ(hidden->Pulses(), 0);

	// A rate of 0 stops the pulses; a new rate starts them again.
	HeadlessApp::Locked(window, [&] { window->SetPulseRate(0); });
	// Lets the window finish a pulse that was already on its way, so that the total read next is
	// final.
	ASSERT_TRUE(window->Sync());
	const int stopped = pulsed->Pulses();
	// If 7 pulses had come, this waits for an eighth and has to time out.
	EXPECT_FALSE(pulsed->WaitForPulses(stopped + 1, kBrief));
	HeadlessApp::Locked(window, [&] { window->SetPulseRate(kRate); });
	EXPECT_TRUE(pulsed->WaitForPulses(stopped + 3));
	EXPECT_EQ(plain->Pulses(), 0);
}

TEST(PulseTest, AWindowHasAPulseTimerOnlyWhileAViewNeedsIt)
{
	HeadlessApp app;
	// The queue is shared by the whole process, so the test compares with the number of timers it
	// found.
	const int32 timers = TimerQueue::Default().CountTimers();
	auto* window = new ControlTestWindow;
	window->SetPulseRate(kRate);
	auto* view = new PulseView(B_WILL_DRAW);
	window->AddChild(view);
	window->Show();
	ASSERT_TRUE(window->Sync());
	EXPECT_EQ(TimerQueue::Default().CountTimers(), timers);

	struct Step {
		const char* what;
		std::function<void()> change;
		bool pulses;
	};
	// Belongs to the test while it has no parent: the window takes it when it is added and gives
	// it back when it is removed, so it is deleted after the steps.
	auto* later = new PulseView(B_WILL_DRAW | B_PULSE_NEEDED);
	// A timer needs a view that has the flag, is shown and is attached to a shown window. Each
	// step changes one of these and keeps the rest as the steps before left it.
	const Step steps[] = {
		{"the view asks for pulses", [&] { view->SetFlags(B_WILL_DRAW | B_PULSE_NEEDED); }, true},
		{"it is hidden", [&] { view->Hide(); }, false},
		{"it is shown again", [&] { view->Show(); }, true},
		{"its window is hidden", [&] { window->Hide(); }, false},
		{"and shown again", [&] { window->Show(); }, true},
		{"it no longer asks", [&] { view->SetFlags(B_WILL_DRAW); }, false},
		{"a view that needs them is added", [&] { window->AddChild(later); }, true},
		{"and removed again", [&] { window->RemoveChild(later); }, false},
	};
	for (const Step& step : steps) {
		SCOPED_TRACE(step.what);
		HeadlessApp::Locked(window, step.change);
		// Read without a Sync, so the timer has to start or end within the change itself.
		EXPECT_EQ(TimerQueue::Default().CountTimers(), timers + (step.pulses ? 1 : 0));
	}
	delete later;

	// Quitting the window ends its timer too.
	HeadlessApp::Locked(window, [&] { view->SetFlags(B_WILL_DRAW | B_PULSE_NEEDED); });
	EXPECT_EQ(TimerQueue::Default().CountTimers(), timers + 1);
	// Quit needs the window locked. It destroys the window with its views, so neither pointer may
	// be used afterwards.
	ASSERT_TRUE(window->Lock());
	window->Quit();
	EXPECT_EQ(TimerQueue::Default().CountTimers(), timers);
}
