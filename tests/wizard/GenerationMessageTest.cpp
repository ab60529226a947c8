// A run that could not write a file tells the application, so that the
// program can end with a failure status; a complete run does not.
#include "CommandCodes.h"
#include "HeadlessApp.h"
#include "mWindow.h"

#include <Message.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace {

// Marks the end of what a run posted: the queue is first in, first out.
const uint32 kMarker = 'mark';

class RecordingApp : public BApplication {
public:
	RecordingApp()
		: BApplication("application/x-vnd.Trellwick-generation-test")
	{
	}

	void MessageReceived(BMessage* message) override
	{
		std::lock_guard<std::mutex> lock(fMutex);
		fCodes.push_back(message->what);
		fArrived.notify_all();
	}

	// The codes that arrived up to and with the next marker, which ends the
	// wait; without a marker in time, what arrived so far.
	std::vector<uint32> UntilMarker()
	{
		std::unique_lock<std::mutex> lock(fMutex);
		auto marker = [this] { return std::find(fCodes.begin(), fCodes.end(), kMarker); };
		fArrived.wait_for(lock, HeadlessApp::kWait, [&] { return marker() != fCodes.end(); });
		auto end = marker();
		if (end != fCodes.end())
			++end;
		std::vector<uint32> codes(fCodes.begin(), end);
		fCodes.erase(fCodes.begin(), end);
		return codes;
	}

private:
	std::mutex fMutex;
	std::condition_variable fArrived;
	std::vector<uint32> fCodes;
};

TEST(GenerationMessageTest, FailedRunTellsTheApplication)
{
	char scratch[] = "/tmp/generation-message-XXXXXX";
	ASSERT_NE(mkdtemp(scratch), nullptr);
	const std::string folder = scratch;

	RecordingApp* recorder = nullptr;
	HeadlessApp app(80, 24, [&recorder] { return recorder = new RecordingApp(); });

	struct Case {
		const char* what;
		std::string projectPath;
		std::vector<uint32> expected;
	};
	const Case cases[] = {
		{"missing project folder", folder + "/missing", {kGenerationFailed, kMarker}},
		{"complete run", folder, {kMarker}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// A window whose loop never ran is deleted by Quit; its queue, with
		// the quit request the run posted, goes with it.
		mWindow* window = new mWindow("Trellwick");
		window->mSettings.ProjectPath = c.projectPath.c_str();
		testing::internal::CaptureStdout();
		testing::internal::CaptureStderr();
		window->GenerateCode();
		testing::internal::GetCapturedStderr();
		testing::internal::GetCapturedStdout();
		window->Quit();
		app.App()->PostMessage(kMarker);
		EXPECT_EQ(recorder->UntilMarker(), c.expected);
	}
	std::filesystem::remove_all(folder);
}

}  // namespace
