// At the end of a run the window tells the application what became of it:
// how many files were written, where, and whether one could not be.
#include "CommandCodes.h"
#include "GenerationReport.h"
#include "HeadlessApp.h"
#include "TemporaryFolder.h"
#include "mWindow.h"

#include <Message.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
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
		fMessages.push_back(*message);
		fArrived.notify_all();
	}

	// The messages that arrived before the next marker, which ends the
	// wait; without a marker in time, what arrived so far.
	std::vector<BMessage> UntilMarker()
	{
		std::unique_lock<std::mutex> lock(fMutex);
		auto marker = [this] {
			return std::find_if(fMessages.begin(), fMessages.end(),
				[](const BMessage& message) { return message.what == kMarker; });
		};
		fArrived.wait_for(lock, HeadlessApp::kWait, [&] { return marker() != fMessages.end(); });
		auto end = marker();
		std::vector<BMessage> messages(fMessages.begin(), end);
		if (end != fMessages.end())
			++end;
		fMessages.erase(fMessages.begin(), end);
		return messages;
	}

private:
	std::mutex fMutex;
	std::condition_variable fArrived;
	std::vector<BMessage> fMessages;
};

TEST(GenerationMessageTest, RunTellsTheApplicationWhatBecameOfIt)
{
	TemporaryFolder scratch{"generation-message"};
	const std::string& folder = scratch.Path();
	ASSERT_FALSE(folder.empty());

	RecordingApp* recorder = nullptr;
	HeadlessApp app(80, 24, [&recorder] { return recorder = new RecordingApp(); });

	struct Case {
		const char* what;
		std::string projectPath;
		bool failed;
		int32 written;
	};
	const Case cases[] = {
		{"missing project folder", folder + "/missing", true, 0},
		{"complete run", folder, false, 7},
		// Each path has a doubled slash; the folder is the same.
		{"trailing slash", folder + "/", false, 7},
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

		std::vector<BMessage> messages = recorder->UntilMarker();
		ASSERT_EQ(messages.size(), 1u);
		EXPECT_EQ(messages[0].what, kGenerationDone);
		GenerationReport report = GenerationReport::From(&messages[0]);
		EXPECT_EQ(report.Failed(), c.failed);
		EXPECT_EQ(report.FilesWritten(), c.written);
		EXPECT_EQ(report.Folder(),
			c.projectPath == folder + "/" ? folder.c_str() : c.projectPath.c_str());
	}
}

}  // namespace
