// Finishing the wizard over files that are already there: files that would
// end with other content are named in a question first, and nothing is
// written unless the user chooses to replace them; files that would not
// change are not asked about.
#include "OpenAlert.h"
#include "WizardFixture.h"

#include "ApplicationText.h"
#include "MakefileText.h"
#include "ViewText.h"
#include "WindowText.h"

#include <map>

namespace wizardtest {
namespace {

using ReplaceTest = WizardTest;

const char* const kFolder = "/boot/home/develop/Project1";
const char* const kReplace = "[ Replace ]";

// What a run with the defaults writes, by file name.
std::map<std::string, std::string> DefaultTexts()
{
	ProjectSettings s;
	return {{"App.cpp", ApplicationSource(s).String()}, {"App.h", ApplicationHeader(s).String()},
		{"Window.cpp", WindowSource(s).String()}, {"Window.h", WindowHeader(s).String()},
		{"View.cpp", ViewSource(s).String()}, {"View.h", ViewHeader(s).String()},
		{"makefile", MakefileText(s).String()}};
}

std::string ReadFile(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}

std::vector<std::string> Paths(const std::vector<std::string>& names)
{
	std::vector<std::string> lines = {kFolder, kFolder};
	for (const std::string& name : names)
		lines.push_back(std::string(kFolder) + "/" + name);
	return lines;
}

const std::vector<std::string> kSevenNames
	= {"App.cpp", "App.h", "Window.cpp", "Window.h", "View.cpp", "View.h", "makefile"};

// Files there before, each with other content or with the run's own.
struct Before {
	std::vector<std::string> changed;
	std::vector<std::string> same;
};

class ReplaceCase : public ReplaceTest {
public:
	void Prepare(const Before& before)
	{
		fProjectFolder = fHome + "/develop/Project1";
		std::filesystem::create_directories(fProjectFolder);
		const auto texts = DefaultTexts();
		for (const std::string& name : before.changed)
			std::ofstream(fProjectFolder + "/" + name) << "old " << name << "\n";
		for (const std::string& name : before.same)
			std::ofstream(fProjectFolder + "/" + name, std::ios::binary) << texts.at(name);
		Walk({'1001', '1003', '1005', '1007'});
		ASSERT_EQ(PageName(VisiblePage()), PageName(fViewPage));
	}

	// The question is up; its text.
	std::string Question()
	{
		if (!Screen().WaitForText(kReplace, HeadlessApp::kWait))
			return "no question came up";
		return OpenAlertText(fApp).value_or("no alert");
	}

	// Leaves no question up, so that the window can quit.
	void TearDown() override
	{
		if (fHeadless && Screen().WaitForText(kReplace, std::chrono::milliseconds(0)))
			Screen().Press(B_ENTER);
		WizardTest::TearDown();
	}

	std::string fProjectFolder;
};

TEST_F(ReplaceCase, ChangedFilesAreNamedAndKeptOnCancel)
{
	Prepare({{"App.cpp", "makefile"}, {"App.h"}});
	Post('1009');
	EXPECT_EQ(Question(),
		"2 files in /boot/home/develop/Project1 already exist with other content: App.cpp, "
		"makefile. Replace them?");

	// Enter presses the default, "Cancel": nothing is written and the last
	// page stays, ready for another try.
	Screen().Press(B_ENTER);
	ASSERT_TRUE(Screen().WaitForNoText(kReplace, HeadlessApp::kWait));
	ASSERT_TRUE(Sync());
	EXPECT_EQ(PageName(VisiblePage()), PageName(fViewPage));
	EXPECT_EQ(FilesIn(fProjectFolder), (std::vector<std::string>{"App.cpp", "App.h", "makefile"}));
	EXPECT_EQ(ReadFile(fProjectFolder + "/App.cpp"), "old App.cpp\n");
	EXPECT_EQ(ReadFile(fProjectFolder + "/makefile"), "old makefile\n");
	EXPECT_EQ(fOutput->Lines(), Paths({}));

	// Asked again, "Replace" goes on as if nothing had been there.
	Post('1009');
	EXPECT_NE(Question().find("2 files"), std::string::npos);
	ASSERT_TRUE(Screen().ClickText(kReplace));
	ASSERT_TRUE(fApp->WaitForQuit());
	EXPECT_EQ(fApp->ExitStatus(), 0);
	EXPECT_EQ(fOutput->Lines(), Paths(kSevenNames));
	for (const auto& [name, text] : DefaultTexts())
		EXPECT_EQ(ReadFile(fProjectFolder + "/" + name), text) << name;
}

// One file, and long names: the question counts them all but names only
// as many as fit.
TEST_F(ReplaceCase, QuestionCountsEveryFileAndNamesWhatFits)
{
	Prepare({{"View.h"}, {}});
	Post('1009');
	EXPECT_EQ(Question(),
		"1 file in /boot/home/develop/Project1 already exists with other content: View.h. "
		"Replace it?");
	Screen().Press(B_ENTER);
	ASSERT_TRUE(Screen().WaitForNoText(kReplace, HeadlessApp::kWait));
	ASSERT_TRUE(Sync());

	// Long file names: the first ones are named, the others counted.
	const std::string longName(50, 'a');
	SetText(fAppPage->mFileNameControl, longName.c_str());
	SetText(fWindowPage->mFileNameControl, (longName + "b").c_str());
	for (const std::string& name : {longName + ".cpp", longName + ".h", longName + "b.cpp"})
		std::ofstream(fProjectFolder + "/" + name) << "old\n";
	Post('1009');
	EXPECT_EQ(Question(),
		"4 files in /boot/home/develop/Project1 already exist with other content: " + longName
			+ ".cpp, " + longName + ".h and 2 more. Replace them?");
	Screen().Press(B_ENTER);
	ASSERT_TRUE(Screen().WaitForNoText(kReplace, HeadlessApp::kWait));
	ASSERT_TRUE(Sync());

	// A first name too long to show: the files are only counted.
	const std::string longerName(200, 'c');
	SetText(fAppPage->mFileNameControl, longerName.c_str());
	std::ofstream(fProjectFolder + "/" + longerName + ".cpp") << "old\n";
	Post('1009');
	EXPECT_EQ(Question(),
		"3 files in /boot/home/develop/Project1 already exist with other content. Replace them?");
}

// While the question is up another program writes one of the files, and
// makes one that was not there: "Replace" replaces only what the question
// named as it was then, and reports the two files it keeps.
TEST_F(ReplaceCase, FilesWrittenWhileTheQuestionIsUpAreKept)
{
	Prepare({{"App.cpp", "makefile"}, {}});
	Post('1009');
	EXPECT_NE(Question().find("2 files"), std::string::npos);
	std::ofstream(fProjectFolder + "/makefile") << "their makefile, written meanwhile\n";
	std::ofstream(fProjectFolder + "/View.h") << "their view\n";

	testing::internal::CaptureStderr();
	ASSERT_TRUE(Screen().ClickText(kReplace));
	ASSERT_TRUE(fApp->WaitForQuit());
	const std::string errors = testing::internal::GetCapturedStderr();
	EXPECT_EQ(fApp->ExitStatus(), 1);
	const std::string kept
		= ": it holds other content, which another program wrote after the check\n";
	// Then the closing line, for the five files written.
	const std::string closing = "trellwick: 5 files in " + fProjectFolder + ";";
	EXPECT_EQ(errors.substr(0, errors.rfind(closing)),
		std::string("trellwick: not replacing ") + kFolder + "/View.h" + kept
			+ "trellwick: not replacing " + kFolder + "/makefile" + kept);
	EXPECT_EQ(ReadFile(fProjectFolder + "/makefile"), "their makefile, written meanwhile\n");
	EXPECT_EQ(ReadFile(fProjectFolder + "/View.h"), "their view\n");
	EXPECT_EQ(ReadFile(fProjectFolder + "/App.cpp"), DefaultTexts().at("App.cpp"));
}

TEST_F(ReplaceCase, UnchangedFilesAreNotAskedAbout)
{
	Prepare({{}, kSevenNames});
	Post('1009');
	ASSERT_TRUE(fApp->WaitForQuit()) << "the run should not have asked";
	EXPECT_EQ(fApp->ExitStatus(), 0);
	EXPECT_EQ(fOutput->Lines(), Paths(kSevenNames));
	for (const auto& [name, text] : DefaultTexts())
		EXPECT_EQ(ReadFile(fProjectFolder + "/" + name), text) << name;
}

}  // namespace
}  // namespace wizardtest
