// The program itself in a real terminal: trellwick in an 80x24 tmux pane,
// HOME pointing at a folder of the test's own, standard output redirected to
// a file, driven by keys alone.
#include "TemporaryFolder.h"
#include "TerminalSession.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The program in a pane of its own, HOME pointing at a folder of the
// test's own, standard output and error kept in files.
class WizardSession : public TerminalSession {
public:
	explicit WizardSession(const std::filesystem::path& home)
		: TerminalSession(Quote(TRELLWICK_PROGRAM) + " > out.txt 2> err.txt",
			Options{"", {"HOME=" + home.string()}}),
		  fHome(home)
	{
	}

	const std::filesystem::path& Home() const { return fHome; }

	// Keys in tmux's names, one a call, in order.
	void Keys(std::initializer_list<const char*> keys) const
	{
		for (const char* key : keys)
			SendKeys(key);
	}
	// Text, sent as it stands.
	void Type(const std::string& text) const { SendKeys(text, true); }

	// What the program wrote to standard output, as lines.
	std::vector<std::string> OutputLines() const
	{
		std::vector<std::string> lines;
		std::istringstream text(Read("out.txt"));
		for (std::string line; std::getline(text, line);)
			lines.push_back(line);
		return lines;
	}
	std::string Errors() const { return Read("err.txt"); }

private:
	std::filesystem::path fHome;
};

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

class WizardE2ETest : public testing::Test {
protected:
	void SetUp() override
	{
		if (!WizardSession::Available())
			GTEST_SKIP() << "tmux is not installed";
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

	// Tab from no focus to the page's Next, then Enter on it.
	void NextFrom(const char* page, int tabs)
	{
		ASSERT_TRUE(fSession->WaitForText(page));
		fSession->Press("Tab", tabs);
		fSession->Keys({"Enter"});
		ASSERT_TRUE(fSession->WaitForNoText(page));
	}

	TemporaryFolder fHome{"wizard-home"};
	std::unique_ptr<WizardSession> fSession;
};

TEST_F(WizardE2ETest, AllDefaultsWriteTheSevenFiles)
{
	Watchdog dog(60s, "wizard with defaults");
	NextFrom(kWelcome, 1);
	NextFrom(kProject, 7);
	NextFrom(kApplication, 4);
	NextFrom(kWindow, 4);
	ASSERT_TRUE(fSession->WaitForText("[ Finish ]"));
	fSession->Press("Tab", 3);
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

// Space on the Window box clears it and, with it, the View box: the
// application page then finishes.
TEST_F(WizardE2ETest, ClearedBoxesWriteTheApplicationOnly)
{
	Watchdog dog(60s, "wizard with boxes cleared");
	NextFrom(kWelcome, 1);
	ASSERT_TRUE(fSession->WaitForText(kProject));
	fSession->Press("Tab", 5);
	fSession->Keys({"Space"});
	ASSERT_TRUE(fSession->WaitForText("[ ] View"));
	EXPECT_TRUE(fSession->WaitForText("[ ] Window"));
	fSession->Press("Tab", 2);
	fSession->Keys({"Enter"});
	ASSERT_TRUE(fSession->WaitForText(kApplication));
	ASSERT_TRUE(fSession->WaitForText("[ Finish ]"));
	fSession->Press("Tab", 4);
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
	NextFrom(kWelcome, 1);
	ASSERT_TRUE(fSession->WaitForText(kProject));
	// The executable name: its text is selected as it takes the focus.
	fSession->Press("Tab", 2);
	fSession->Keys({"BSpace"});
	ASSERT_TRUE(fSession->WaitForNoText("BeApp"));
	fSession->Press("Tab", 5);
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

// A project folder that cannot be made: the run still echoes its paths,
// says on standard error what it could not write, and the program fails.
TEST_F(WizardE2ETest, RunThatCannotWriteFails)
{
	Watchdog dog(60s, "wizard failing run");
	std::ofstream(fSession->Home() / "blocker") << "a file, not a folder";
	NextFrom(kWelcome, 1);
	ASSERT_TRUE(fSession->WaitForText(kProject));
	// The path field takes the focus first, its text selected: typing
	// replaces it.
	fSession->Keys({"Tab"});
	fSession->Type("/boot/home/blocker/p");
	ASSERT_TRUE(fSession->WaitForText("/boot/home/blocker/p "));
	fSession->Press("Tab", 4);
	fSession->Keys({"Space"});
	ASSERT_TRUE(fSession->WaitForText("[ ] View"));
	fSession->Press("Tab", 2);
	fSession->Keys({"Enter"});
	ASSERT_TRUE(fSession->WaitForText(kApplication));
	fSession->Press("Tab", 4);
	fSession->Keys({"Enter"});
	EXPECT_EQ(fSession->WaitForExit(), 1);

	EXPECT_EQ(
		fSession->OutputLines(), Paths("/boot/home/blocker/p", {"App.cpp", "App.h", "makefile"}));
	EXPECT_NE(fSession->Errors().find("/boot/home/blocker/p/App.cpp"), std::string::npos)
		<< fSession->Errors();
	EXPECT_EQ(FilesIn(fSession->Home()), std::vector<std::string>{"blocker"});
}

TEST_F(WizardE2ETest, CancelWritesNothing)
{
	Watchdog dog(60s, "wizard cancel");
	fSession->Press("Tab", 2);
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
	NextFrom(kWelcome, 1);
	ASSERT_TRUE(fSession->WaitForText(kProject));
	fSession->Press("Tab", 4);
	fSession->Keys({"Enter"});
	ASSERT_TRUE(fSession->WaitForText("Select a folder"));
	ASSERT_TRUE(fSession->WaitForText("alpha/"));

	// Into alpha, into inner, back up to alpha with inner highlighted, and
	// Select.
	fSession->Keys({"Down", "Enter"});
	ASSERT_TRUE(fSession->WaitForText("inner/"));
	fSession->Keys({"Down", "Enter"});
	ASSERT_TRUE(fSession->WaitForText("(no folders)"));
	fSession->Keys({"BSpace"});
	ASSERT_TRUE(fSession->WaitForText("inner/"));
	fSession->Press("Tab", 2);
	fSession->Keys({"Enter"});
	const std::string chosen = (fSession->Home() / "alpha" / "inner").string();
	ASSERT_TRUE(fSession->WaitForNoText("Select a folder"));
	// The field is narrower than the path; its start shows.
	ASSERT_TRUE(fSession->WaitForText("Project path      " + chosen.substr(0, 20)));

	// The focus is still on Browse: on to the end from there.
	fSession->Press("Tab", 3);
	fSession->Keys({"Enter"});
	ASSERT_TRUE(fSession->WaitForNoText(kProject));
	ASSERT_TRUE(fSession->WaitForText(kApplication));
	fSession->Press("Tab", 4);
	fSession->Keys({"Enter"});
	ASSERT_TRUE(fSession->WaitForText(kWindow));
	fSession->Press("Tab", 4);
	fSession->Keys({"Enter"});
	ASSERT_TRUE(fSession->WaitForText(kView));
	fSession->Press("Tab", 3);
	fSession->Keys({"Enter"});
	EXPECT_EQ(fSession->WaitForExit(), 0);

	EXPECT_EQ(fSession->OutputLines(),
		Paths(chosen,
			{"App.cpp", "App.h", "Window.cpp", "Window.h", "View.cpp", "View.h", "makefile"}));
	EXPECT_EQ(FilesIn(fSession->Home() / "alpha" / "inner").size(), 7u);
	EXPECT_FALSE(std::filesystem::exists(fSession->Home() / "develop"));
}

}  // namespace
