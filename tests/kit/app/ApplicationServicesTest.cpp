// BApplication's pulse, IsLaunching, AppActivated and the cursor's state.
#include <AppDefs.h>
#include <Application.h>
#include <Message.h>

#include "HeadlessApp.h"
#include "LooperSync.h"
#include "LooperTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

using namespace looper_test;

namespace {

// Checks an application's pulse, launch state, activation hook and cursor flag while its loop
// runs. The hooks run on the application's thread and leave what they saw in members the test
// reads: atomics for single values, and a count under fMutex with a condition to wait on for the
// pulses. The test calls SyncLooper before it reads hook results, so that the messages queued
// earlier have been handled.
class ServicesApp : public BApplication {
public:
	ServicesApp()
		: BApplication("application/x-vnd.Trellwick-services-test")
	{
		launchingAtStart = IsLaunching();
	}
	void ReadyToRun() override { launchingInReadyToRun = IsLaunching(); }
	void Pulse() override
	{
		std::lock_guard<std::mutex> lock(fMutex);
		pulses++;
		fChanged.notify_all();
	}
	// One sum tells both counts apart: an activation adds 1 and a deactivation 100, so 101 means
	// one of each.
	void AppActivated(bool active) override { activations += active ? 1 : 100; }
	// Waits until the count of pulses reaches the number.
	bool WaitForPulses(int count)
	{
		std::unique_lock<std::mutex> lock(fMutex);
		// False when the time runs out with too few pulses.
		return fChanged.wait_for(lock, HeadlessApp::kWait, [&] { return pulses >= count; });
	}

	bool launchingAtStart = false;
	std::atomic<bool> launchingInReadyToRun{false};
	std::atomic<int> activations{0};
	int pulses = 0;  // under fMutex

private:
	std::mutex fMutex;
	std::condition_variable fChanged;
};

}  // namespace

TEST(ApplicationServicesTest, PulsesComeOnlyOnceARateIsSet)
{
	ServicesApp* app = nullptr;
	HeadlessApp running(80, 24, [&] { return app = new ServicesApp; });
	ASSERT_TRUE(BPrivate::SyncLooper(app, kSyncMicros));
	EXPECT_TRUE(app->launchingAtStart);
	EXPECT_TRUE(app->launchingInReadyToRun.load());
	EXPECT_FALSE(app->IsLaunching());
	EXPECT_EQ(app->PulseRate(), 0);

	app->SetPulseRate(2000);
	EXPECT_EQ(app->PulseRate(), 2000);
	EXPECT_TRUE(app->WaitForPulses(3));
	app->SetPulseRate(0);
	EXPECT_EQ(app->PulseRate(), 0);

	BMessage active(B_APP_ACTIVATED);
	active.AddBool("active", true);
	BMessage inactive(B_APP_ACTIVATED);
	inactive.AddBool("active", false);
	app->PostMessage(&active);
	app->PostMessage(&inactive);
	app->PostMessage(B_APP_ACTIVATED);  // no "active": not a change
	ASSERT_TRUE(BPrivate::SyncLooper(app, kSyncMicros));
	EXPECT_EQ(app->activations.load(), 101);

	EXPECT_FALSE(app->IsCursorHidden());
	app->HideCursor();
	EXPECT_TRUE(app->IsCursorHidden());
	// Obscuring comes between hiding and showing, and a single ShowCursor must still leave the
	// cursor not hidden.
	app->ObscureCursor();
	app->ShowCursor();
	EXPECT_FALSE(app->IsCursorHidden());
}
