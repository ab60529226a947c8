// A project folder that cannot be created stops the wizard on the project
// page, with the reason on standard error and in an alert.
#include "OpenAlert.h"
#include "WizardFixture.h"

#include <functional>

namespace wizardtest {
namespace {

using FolderTest = WizardTest;

TEST_F(FolderTest, FolderThatCannotBeCreatedIsReported)
{
	struct Case {
		const char* path;
		// Makes the situation in the home folder.
		std::function<void(const std::string& home)> prepare;
		const char* reason;
		// Root may write anywhere, so it cannot be kept out of a folder.
		bool needsOrdinaryUser = false;
	};
	const std::vector<Case> cases = {
		{"/boot/home/blocker/project",
			[](const std::string& home) { std::ofstream(home + "/blocker") << "a file\n"; },
			"Not a directory"},
		{"/boot/home/plain",
			[](const std::string& home) { std::ofstream(home + "/plain") << "a file\n"; },
			"File exists"},
		{"/boot/home/locked/project",
			[](const std::string& home) {
				std::filesystem::create_directory(home + "/locked");
				std::filesystem::permissions(home + "/locked", std::filesystem::perms(0500));
			},
			"Permission denied", true},
	};
	Walk({'1001'});
	for (const Case& test : cases) {
		SCOPED_TRACE(test.path);
		if (test.needsOrdinaryUser && geteuid() == 0)
			continue;
		test.prepare(fHome);
		const std::vector<std::string> before = AllFilesBelow(fHome);
		const size_t lines = fOutput->Lines().size();
		SetText(fProject->mPathControl, test.path);

		testing::internal::CaptureStderr();
		Post('1003');
		const bool alerted = Screen().WaitForText("cannot create folder", HeadlessApp::kWait);
		const std::string alert = OpenAlertText(fApp).value_or("no alert");
		if (alerted)
			Screen().Press(B_ENTER);
		ASSERT_TRUE(Sync());
		const std::string errors = testing::internal::GetCapturedStderr();

		const std::string message
			= "cannot create folder " + std::string(test.path) + ": " + test.reason;
		EXPECT_EQ(errors, "trellwick: " + message + "\n");
		EXPECT_EQ(alert, message);
		EXPECT_EQ(PageName(VisiblePage()), PageName(fProject));
		// The two lines of the folder step come first, as always.
		std::vector<std::string> output = fOutput->Lines();
		output.erase(output.begin(), output.begin() + lines);
		EXPECT_EQ(output, (std::vector<std::string>{test.path, test.path}));
		EXPECT_EQ(AllFilesBelow(fHome), before);
	}
}

}  // namespace
}  // namespace wizardtest
