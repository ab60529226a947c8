// The "when" of input messages and of what controls post: one clock,
// system_time(), for all of them.
#include <AppDefs.h>
#include <Button.h>
#include <OS.h>

#include "ControlTestWindow.h"
#include "HeadlessApp.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace {

enum { kPress = 'prss' };

// Notes the "when" of every key and mouse message before the window
// handles it.
class StampWindow : public ControlTestWindow {
public:
	// Runs in the window's thread, while the test reads the stamps from its own; fStampLock guards
	// the vector between them.
	void DispatchMessage(BMessage* message, BHandler* handler) override
	{
		if (message->what == B_KEY_DOWN || message->what == B_MOUSE_DOWN) {
			// Starts at a value that the range check at the end of the test would reject.
			int64 when = -1;
			message->FindInt64("when", &when);
			std::lock_guard<std::mutex> guard(fStampLock);
			fStamps.push_back({message->what, when});
		}
		// The guard's scope has ended here, so the lock is not held while the window handles the
		// message.
		ControlTestWindow::DispatchMessage(message, handler);
	}

	std::vector<std::pair<uint32, int64>> Stamps()
	{
		// The copy is made under the lock, so the caller can walk it while the window goes on
		// adding.
		std::lock_guard<std::mutex> guard(fStampLock);
		return fStamps;
	}

private:
	std::mutex fStampLock;
	std::vector<std::pair<uint32, int64>> fStamps;
};

}  // namespace

TEST(InputTime, KeysClicksAndControlsStampTheirMessagesWithSystemTime)
{
	HeadlessApp app;
	auto* window = new StampWindow;
	window->AddChild(new BButton(BRect(10, 20, 70, 40), "press", "Press", new BMessage(kPress)));
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("[ Press ]", HeadlessApp::kWait));

	// Taken before any input is sent, so it bounds the stamps from below.
	const bigtime_t before = system_time();
	app.Screen().Press('x');
	ASSERT_TRUE(app.Screen().ClickText("Press"));
	ASSERT_TRUE(window->WaitForCount(kPress, 1));
	// The second time may be taken only after the window has handled its input; otherwise a stamp
	// could be later than the upper bound.
	ASSERT_TRUE(window->Sync());
	const bigtime_t after = system_time();

	std::vector<std::pair<uint32, int64>> stamps = window->Stamps();
	for (const BMessage& message : window->Received()) {
		if (message.what == kPress) {
			int64 when = -1;
			message.FindInt64("when", &when);
			stamps.push_back({kPress, when});
		}
	}
	// One key down, one mouse down and one message from the button. An exact count keeps the loop
	// below from passing on missing messages.
	ASSERT_EQ(stamps.size(), 3u);
	for (const auto& [what, when] : stamps) {
		SCOPED_TRACE(what);
		EXPECT_GE(when, before);
		EXPECT_LE(when, after);
	}
}
