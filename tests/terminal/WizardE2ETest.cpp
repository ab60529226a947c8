// The program itself in a real terminal: trellwick in an 80x24 tmux pane,
// HOME pointing at a folder of the test's own, standard output redirected to
// a file, driven by keys alone.
#include "ExternalPrograms.h"
#include "TemporaryFolder.h"
#include "Watchdog.h"
#include "WizardSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::vector<std::string> FilesIn(const std::filesystem::path& folder)
{
	std::vector<std::string> names;
	std::error_code error;
	for (const auto& entry : std::filesystem::directory_iterator(folder, error))
		names.push_back(entry.path().filename().string());
	std::sort(names.begin(), names.end());
	return names;
}

std::vector<std::string> Paths(const std::string& folder, std::vector<std::string> names)
{
	std::vector<std::string> lines = {folder, folder};
	for (const std::string& name : names)
		lines.push_back(folder + "/" + name);
	return lines;
}

// Distinct texts of each page, to know it is up before keys go to it.
const char* const kWelcome = "Welcome to Trellwick";
const char* const kProject = "What do you want to generate code to?";
const char* const kApplication = "Application Class-name";
const char* const kWindow = "Window Class-name";
const char* const kView = "View Class-name";

// The controls of each page, by label, in the order Tab visits them. The
// Next button reads "Finish" on the last page of a way.
using TabOrder = std::vector<std::string>;
const TabOrder kWelcomeOrder = {"Next", "Cancel"};
const TabOrder kProjectOrder = {"Project path", "Executable name", "Project name", "Browse",
	"Window", "View", "Next", "Back", "Cancel"};
const TabOrder kApplicationOrder
	= {"Application Class-name", "App class filename", "App signature", "Next", "Back", "Cancel"};
const TabOrder kWindowOrder
	= {"Window Class-name", "Window title", "Window class filename", "Next", "Back", "Cancel"};
const TabOrder kViewOrder = {"View Class-name", "View class filename", "Next", "Back", "Cancel"};
// The folder chooser's list comes first and has the focus when it opens.
const TabOrder kChooserOrder = {"(folder list)", "Cancel", "Open"};
// Where the focus is as a page comes up.
const std::string kNoFocus;

// The Tabs that take the focus from one control of a page to another,
// round the end if need be.
int TabsBetween(const TabOrder& order, const std::string& from, const std::string& to)
{
	const auto target = std::find(order.begin(), order.end(), to);
	if (target == order.end()) {
		ADD_FAILURE() << "no control labelled \"" << to << "\" in the tab order";
		return 0;
	}
	const int size = int(order.size());
	const int end = int(target - order.begin());
	if (from == kNoFocus)
		return end + 1;
	const auto start = std::find(order.begin(), order.end(), from);
	if (start == order.end()) {
		ADD_FAILURE() << "no control labelled \"" << from << "\" in the tab order";
		return 0;
	}
	return (end - int(start - order.begin()) + size) % size;
}

class WizardE2ETest : public testing::Test {
protected:
	void SetUp() override
	{
		NEED_PROGRAMS("tmux");
		ASSERT_FALSE(fHome.Path().empty());
		fSession = std::make_unique<WizardSession>(fHome.Path());
		ASSERT_TRUE(fSession->Started()) << fSession->Problem();
		ASSERT_TRUE(fSession->WaitForText(kWelcome));
	}

	void TearDown() override
	{
		if (HasFailure() && fSession)
			std::fprintf(stderr, "standard error of the program:\n%s", fSession->Errors().c_str());
		fSession.reset();
	}

	// Tabs on the page from one control to another.
	void TabTo(const TabOrder& order, const std::string& from, const std::string& to)
	{
		fSession->Press("Tab", TabsBetween(order, from, to));
	}

	// Tab from no focus to the page's Next, then Enter on it.
	void NextFrom(const char* page, const TabOrder& order)
	{
		ASSERT_TRUE(fSession->WaitForText(page));
		TabTo(order, kNoFocus, "Next");
		fSession->Keys({"Enter"});
		ASSERT_TRUE(fSession->WaitForNoText(page));
	}

	// Starts the program again, with these arguments (shell words) and its
	// standard output redirected so.
	void Restart(const std::string& output, const std::string& arguments = "")
	{
		fSession = std::make_unique<WizardSession>(fHome.Path(), output, arguments);
		ASSERT_TRUE(fSession->Started()) << fSession->Problem();
		ASSERT_TRUE(fSession->WaitForText(kWelcome));
	}

	TemporaryFolder fHome{"wizard-home"};
	std::unique_ptr<WizardSession> fSession;
};

TEST_F(WizardE2ETest, AllDefaultsWriteTheSevenFiles)
{
	Watchdog dog(60s, "wizard with defaults");
	NextFrom(kWelcome, kWelcomeOrder);
	NextFrom(kProject, kProjectOrder);
	NextFrom(kApplication, kApplicationOrder);
	NextFrom(kWindow, kWindowOrder);
	ASSERT_TRUE(fSession->WaitForText("[ Finish ]"));
	TabTo(kViewOrder, kNoFocus, "Next");
	fSession->Keys({"Enter"});
	EXPECT_EQ(fSession->WaitForExit(), 0);

	const std::vector<std::string> files
		= {"App.cpp", "App.h", "Window.cpp", "Window.h", "View.cpp", "View.h", "makefile"};
	EXPECT_EQ(fSession->OutputLines(), Paths("/boot/home/develop/Project1", files));
	std::vector<std::string> sorted = files;
	std::sort(sorted.begin(), sorted.end());
	EXPECT_EQ(FilesIn(fSession->Home() / "develop" / "Project1"), sorted);
	// The terminal is the shell's again.
	EXPECT_TRUE(fSession->WaitForNoText(kWelcome));
}

// Standard output that nobody reads: a pipe whose reader has gone
// (trellwick | head -1), or no standard output at all. The lines are lost,
// but the wizard goes on to the end, writes its files and nothing else into
// them, gives the terminal back and says by its status that every file was
// written.
TEST_F(WizardE2ETest, OutputThatNobodyReadsIsDropped)
{
	Watchdog dog(60s, "wizard with output nobody reads");
	const std::filesystem::path pipe = fHome / "pipe";
	ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
	struct Case {
		const char* what;
		std::string redirection;
		bool pipeReader;
	};
	const Case cases[] = {
		{"pipe without a reader", "> " + TerminalSession::Quote(pipe.string()), true},
		{"closed", ">&-", false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		const std::filesystem::path project = fHome / "develop/Project1";
		std::filesystem::remove_all(project);
		// The reader is there while the program opens the pipe, then goes;
		// no program that the session starts may hold it open.
		const int reader
			= c.pipeReader ? open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
		ASSERT_EQ(reader >= 0, c.pipeReader);
		Restart(c.redirection);
		if (reader >= 0)
			close(reader);

		NextFrom(kWelcome, kWelcomeOrder);
		NextFrom(kProject, kProjectOrder);
		NextFrom(kApplication, kApplicationOrder);
		NextFrom(kWindow, kWindowOrder);
		ASSERT_TRUE(fSession->WaitForText("[ Finish ]"));
		TabTo(kViewOrder, kNoFocus, "Next");
		fSession->Keys({"Enter"});
		EXPECT_EQ(fSession->WaitForExit(), 0);
		const std::vector<std::string> files
			= {"App.cpp", "App.h", "View.cpp", "View.h", "Window.cpp", "Window.h", "makefile"};
		EXPECT_EQ(FilesIn(project), files);
		for (const std::string& name : files) {
			std::ifstream in(project / name);
			std::stringstream text;
			text << in.rdbuf();
			EXPECT_EQ(text.str().find("/boot/home"), std::string::npos) << name;
		}
		EXPECT_EQ(fSession->Read("after"), fSession->Read("before"));
	}
}

// Options fill the pages in: here the project name and the boxes, and the
// run then writes what they say.
TEST_F(WizardE2ETest, OptionsFillThePagesIn)
{
	Watchdog dog(60s, "wizard with options");
	Restart("> out.txt", "--project-name Demo --app-file=Main --no-view");
	NextFrom(kWelcome, kWelcomeOrder);
	ASSERT_TRUE(fSession->WaitForText("Project name      Demo"));
	EXPECT_TRUE(fSession->WaitForText("[ ] View"));
	EXPECT_TRUE(fSession->WaitForText("[x] Window"));
	NextFrom(kProject, kProjectOrder);
	NextFrom(kApplication, kApplicationOrder);
	ASSERT_TRUE(fSession->WaitForText("[ Finish ]"));
	TabTo(kWindowOrder, kNoFocus, "Next");
	fSession->Keys({"Enter"});
	EXPECT_EQ(fSession->WaitForExit(), 0);
	EXPECT_EQ(fSession->OutputLines(),
		Paths("/boot/home/develop/Project1",
			{"Main.cpp", "Main.h", "Window.cpp", "Window.h", "makefile"}));
}

// Space on the Window box clears it and, with it, the View box: the
// application page then finishes.
TEST_F(WizardE2ETest, ClearedBoxesWriteTheApplicationOnly)
{
	Watchdog dog(60s, "wizard with boxes cleared");
	NextFrom(kWelcome, kWelcomeOrder);
	ASSERT_TRUE(fSession->WaitForText(kProject));
	TabTo(kProjectOrder, kNoFocus, "Window");
	fSession->Keys({"Space"});
	ASSERT_TRUE(fSession->WaitForText("[ ] View"));
	EXPECT_TRUE(fSession->WaitForText("[ ] Window"));
	TabTo(kProjectOrder, "Window", "Next");
	fSession->Keys({"Enter"});
	ASSERT_TRUE(fSession->WaitForText(kApplication));
	ASSERT_TRUE(fSession->WaitForText("[ Finish ]"));
	TabTo(kApplicationOrder, kNoFocus, "Next");
	fSession->Keys({"Enter"});
	EXPECT_EQ(fSession->WaitForExit(), 0);

	EXPECT_EQ(fSession->OutputLines(),
		Paths("/boot/home/develop/Project1", {"App.cpp", "App.h", "makefile"}));
	EXPECT_EQ(FilesIn(fSession->Home() / "develop" / "Project1"),
		(std::vector<std::string>{"App.cpp", "App.h", "makefile"}));
}

// An emptied field: the folder is made, then the alert keeps the page;
// closing the window afterwards writes nothing more.
TEST_F(WizardE2ETest, EmptyFieldRaisesTheAlert)
{
	Watchdog dog(60s, "wizard alert");
	NextFrom(kWelcome, kWelcomeOrder);
	ASSERT_TRUE(fSession->WaitForText(kProject));
	// The executable name: its text is selected as it takes the focus.
	TabTo(kProjectOrder, kNoFocus, "Executable name");
	fSession->Keys({"BSpace"});
	ASSERT_TRUE(fSession->WaitForNoText("BeApp"));
	TabTo(kProjectOrder, "Executable name", "Next");
	fSession->Keys({"Enter"});
	ASSERT_TRUE(fSession->WaitForText("Please fill in al the fields"));
	EXPECT_TRUE(fSession->WaitForText("BALert"));
	fSession->Keys({"Enter"});
	ASSERT_TRUE(fSession->WaitForNoText("Please fill in al the fields"));
	EXPECT_TRUE(fSession->WaitForText(kProject));

	fSession->Keys({"M-w"});
	EXPECT_EQ(fSession->WaitForExit(), 0);
	EXPECT_EQ(fSession->OutputLines(), Paths("/boot/home/develop/Project1", {}));
	EXPECT_TRUE(std::filesystem::is_directory(fSession->Home() / "develop" / "Project1"));
	EXPECT_TRUE(FilesIn(fSession->Home() / "develop" / "Project1").empty());
}

// A file that cannot be written: the run still echoes its path, says on
// standard error what it could not write, and the program fails.
TEST_F(WizardE2ETest, RunThatCannotWriteFails)
{
	Watchdog dog(60s, "wizard failing run");
	std::filesystem::create_directories(fSession->Home() / "p" / "App.cpp");
	NextFrom(kWelcome, kWelcomeOrder);
	ASSERT_TRUE(fSession->WaitForText(kProject));
	// The path field takes the focus first, its text selected: typing
	// replaces it.
	TabTo(kProjectOrder, kNoFocus, "Project path");
	fSession->Type("/boot/home/p");
	ASSERT_TRUE(fSession->WaitForText("/boot/home/p "));
	TabTo(kProjectOrder, "Project path", "Window");
	fSession->Keys({"Space"});
	ASSERT_TRUE(fSession->WaitForText("[ ] View"));
	TabTo(kProjectOrder, "Window", "Next");
	fSession->Keys({"Enter"});
	ASSERT_TRUE(fSession->WaitForText(kApplication));
	TabTo(kApplicationOrder, kNoFocus, "Next");
	fSession->Keys({"Enter"});
	EXPECT_EQ(fSession->WaitForExit(), 1);

	EXPECT_EQ(fSession->OutputLines(), Paths("/boot/home/p", {"App.cpp", "App.h", "makefile"}));
	EXPECT_NE(fSession->Errors().find("cannot write /boot/home/p/App.cpp: Is a directory"),
		std::string::npos)
		<< fSession->Errors();
	EXPECT_EQ(FilesIn(fSession->Home() / "p"),
		(std::vector<std::string>{"App.cpp", "App.h", "makefile"}));
}

// A project folder that cannot be created: the reason on standard error
// and in an alert, and the project page stays.
TEST_F(WizardE2ETest, FolderThatCannotBeCreatedKeepsTheProjectPage)
{
	Watchdog dog(60s, "wizard folder failure");
	std::ofstream(fSession->Home() / "blocker") << "a file, not a folder";
	NextFrom(kWelcome, kWelcomeOrder);
	ASSERT_TRUE(fSession->WaitForText(kProject));
	TabTo(kProjectOrder, kNoFocus, "Project path");
	fSession->Type("/boot/home/blocker/p");
	ASSERT_TRUE(fSession->WaitForText("/boot/home/blocker/p "));
	TabTo(kProjectOrder, "Project path", "Next");
	fSession->Keys({"Enter"});
	ASSERT_TRUE(fSession->WaitForText("cannot create folder"));
	fSession->Keys({"Enter"});
	ASSERT_TRUE(fSession->WaitForNoText("cannot create folder"));
	EXPECT_TRUE(fSession->WaitForText(kProject));

	fSession->Keys({"M-w"});
	EXPECT_EQ(fSession->WaitForExit(), 0);
	EXPECT_EQ(fSession->OutputLines(), Paths("/boot/home/blocker/p", {}));
	EXPECT_NE(fSession->Errors().find(
				  "trellwick: cannot create folder /boot/home/blocker/p: Not a directory\n"),
		std::string::npos)
		<< fSession->Errors();
	EXPECT_EQ(FilesIn(fSession->Home()), std::vector<std::string>{"blocker"});
}

TEST_F(WizardE2ETest, CancelWritesNothing)
{
	Watchdog dog(60s, "wizard cancel");
	TabTo(kWelcomeOrder, kNoFocus, "Cancel");
	fSession->Keys({"Enter"});
	EXPECT_EQ(fSession->WaitForExit(), 0);
	EXPECT_TRUE(fSession->OutputLines().empty());
	EXPECT_TRUE(FilesIn(fSession->Home()).empty());
}

// Browse opens the chooser in the home folder; a folder chosen there with
// the keys becomes the project folder, and the files go into it.
TEST_F(WizardE2ETest, BrowseChoosesTheProjectFolder)
{
	Watchdog dog(60s, "wizard browse");
	std::filesystem::create_directories(fSession->Home() / "alpha" / "inner");
	std::filesystem::create_directories(fSession->Home() / "beta");
	NextFrom(kWelcome, kWelcomeOrder);
	ASSERT_TRUE(fSession->WaitForText(kProject));
	TabTo(kProjectOrder, kNoFocus, "Browse");
	fSession->Keys({"Enter"});
	ASSERT_TRUE(fSession->WaitForText("Select a folder"));
	ASSERT_TRUE(fSession->WaitForText("alpha/"));

	// Into alpha, into inner, back up to alpha with inner highlighted, and
	// Open.
	fSession->Keys({"Down", "Enter"});
	ASSERT_TRUE(fSession->WaitForText("inner/"));
	fSession->Keys({"Down", "Enter"});
	ASSERT_TRUE(fSession->WaitForText("(no folders)"));
	fSession->Keys({"BSpace"});
	ASSERT_TRUE(fSession->WaitForText("inner/"));
	TabTo(kChooserOrder, "(folder list)", "Open");
	fSession->Keys({"Enter"});
	const std::string chosen = (fSession->Home() / "alpha" / "inner").string();
	ASSERT_TRUE(fSession->WaitForNoText("Select a folder"));
	// The field is narrower than the path; its start shows.
	ASSERT_TRUE(fSession->WaitForText("Project path      " + chosen.substr(0, 20)));

	// The focus is still on Browse: on to the end from there.
	TabTo(kProjectOrder, "Browse", "Next");
	fSession->Keys({"Enter"});
	ASSERT_TRUE(fSession->WaitForNoText(kProject));
	ASSERT_TRUE(fSession->WaitForText(kApplication));
	TabTo(kApplicationOrder, kNoFocus, "Next");
	fSession->Keys({"Enter"});
	ASSERT_TRUE(fSession->WaitForText(kWindow));
	TabTo(kWindowOrder, kNoFocus, "Next");
	fSession->Keys({"Enter"});
	ASSERT_TRUE(fSession->WaitForText(kView));
	TabTo(kViewOrder, kNoFocus, "Next");
	fSession->Keys({"Enter"});
	EXPECT_EQ(fSession->WaitForExit(), 0);

	EXPECT_EQ(fSession->OutputLines(),
		Paths(chosen,
			{"App.cpp", "App.h", "Window.cpp", "Window.h", "View.cpp", "View.h", "makefile"}));
	EXPECT_EQ(FilesIn(fSession->Home() / "alpha" / "inner").size(), 7u);
	EXPECT_FALSE(std::filesystem::exists(fSession->Home() / "develop"));
}

}  // namespace
