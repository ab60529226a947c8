#pragma once
// HeadlessApp: a running application on the headless display, for tests
// of windows and what they show.
//
// The constructor installs the headless display, constructs the
// application (a plain BApplication, or the one the factory makes), gives
// up the lock its creator holds and runs the application's loop on a
// thread of its own; the destructor asks the application to quit (which
// quits its windows) and joins that thread. All of it runs under a
// watchdog, so a hang fails the test program instead of stalling it.
//
//     HeadlessApp app;                       // 80 x 24 cells
//     BWindow* window = new BWindow(...);    // created locked by this thread
//     window->AddChild(...);
//     window->Show();                        // runs it, unlocks it
//     ASSERT_TRUE(app.Screen().WaitForText("Next", HeadlessApp::kWait));
//     app.Screen().Press(B_TAB);
#include <AppDefs.h>
#include <Application.h>
#include <DisplayHost.h>
#include <HeadlessDisplay.h>
#include <Looper.h>
#include <OS.h>

#include "LooperSync.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

class HeadlessApp {
public:
	// How long a test waits for the screen before it gives up.
	static constexpr std::chrono::milliseconds kWait{10000};

	using Factory = std::function<BApplication*()>;

	explicit HeadlessApp(int columns = 80, int rows = 24, Factory make = {},
		std::chrono::seconds limit = std::chrono::seconds(60))
		: fDog(limit, "headless application")
	{
		BPrivate::SetDisplayFactory(BPrivate::MakeHeadlessDisplay);
		fApp = make ? make() : new BApplication("application/x-vnd.Trellwick-test");
		fDisplay = BPrivate::HeadlessDisplay::Current();
		fDisplay->SetSize(columns, rows);
		fApp->Unlock();
		fThread = std::thread([this] { fApp->Run(); });
	}

	~HeadlessApp() { Quit(); }

	// Asks the application to quit and waits until its loop has returned.
	void Quit()
	{
		if (!fThread.joinable())
			return;
		fApp->PostMessage(B_QUIT_REQUESTED);
		fThread.join();
		delete fApp;
		fApp = nullptr;
		fDisplay = nullptr;
	}

	BApplication* App() const { return fApp; }
	// The display the application opened; valid until Quit.
	BPrivate::HeadlessDisplay& Screen() const { return *fDisplay; }

	// Runs the function with the looper locked, as another thread must when
	// it touches a running window's views, and returns once the looper has
	// handled what the function queued: a window has then drawn what it
	// changed, and the screen can be read. A looper that is gone fails the
	// test, since the function's checks would not run.
	template <typename Function>
	static void Locked(BLooper* looper, Function function)
	{
		if (!looper->Lock()) {
			ADD_FAILURE() << "the looper is gone";
			return;
		}
		function();
		// Not a looper that is yet to run, or whose lock this thread holds
		// besides: it could not get to the marker until this call returned.
		const bool running = looper->Thread() >= 0 && looper->Thread() != find_thread(nullptr)
			&& looper->CountLocks() == 1;
		std::function<bool(bigtime_t)> handled;
		if (running)
			handled = BPrivate::QueueSyncMarker(looper);
		looper->Unlock();
		// A looper that quits meanwhile drops the marker; what the function
		// did is then for the test's own checks.
		if (handled)
			handled(std::chrono::microseconds(kWait).count());
	}

private:
	HeadlessApp(const HeadlessApp&) = delete;
	HeadlessApp& operator=(const HeadlessApp&) = delete;

	Watchdog fDog;
	BApplication* fApp = nullptr;
	BPrivate::HeadlessDisplay* fDisplay = nullptr;
	std::thread fThread;
};
