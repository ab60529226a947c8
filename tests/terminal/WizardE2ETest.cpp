// The program itself in a real terminal: trellwick in an 80x24 tmux pane,
// HOME pointing at a folder of the test's own, standard output redirected to
// a file, driven by keys alone.
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr auto kWait = 10s;

// One run of the program in a tmux pane, on a tmux server of its own.
//
// Waiting does not poll: the pane's output is copied into a FIFO and the
// exit status arrives on another, so a wait sleeps in poll() until the
// program draws something or ends, and only then looks at the screen.
class WizardSession {
public:
	WizardSession()
	{
		static std::atomic<int> sessions{0};
		fSocket = "wizard-" + std::to_string(getpid()) + "-" + std::to_string(sessions++);
		fFolder = std::filesystem::temp_directory_path() / fSocket;
		fHome = fFolder / "home";
		std::filesystem::create_directories(fHome);
		const std::string pane = (fFolder / "pane").string();
		const std::string exit = (fFolder / "exit").string();
		if (mkfifo(pane.c_str(), 0600) != 0 || mkfifo(exit.c_str(), 0600) != 0) {
			fProblem = "no FIFOs";
			return;
		}
		// Read ends first, open for writing too, so that neither open blocks
		// and neither end sees end-of-file while tmux or the shell reopen.
		fPane = open(pane.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
		fExit = open(exit.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);

		std::ofstream script(fFolder / "run.sh");
		script << "cd " << Quote(fFolder.string()) << "\n"
			   << "export HOME=" << Quote(fHome.string()) << "\n"
			   << "tmux -L " << fSocket << " pipe-pane -t main " << Quote("cat >> " + Quote(pane))
			   << "\n"
			   << Quote(TRELLWICK_PROGRAM) << " > out.txt 2> err.txt\n"
			   << "echo $? > " << Quote(exit) << "\n"
			   << "exec sleep 100000\n";
		script.close();
		// The program starts only once the pane's output is being copied.
		fStarted = Tmux("-f /dev/null new-session -d -s main -x 80 -y 24 "
			+ Quote("exec bash --norc --noprofile " + Quote((fFolder / "run.sh").string())));
		if (!fStarted)
			fProblem = "tmux did not start";
	}

	~WizardSession()
	{
		Tmux("kill-server");
		if (fPane >= 0)
			close(fPane);
		if (fExit >= 0)
			close(fExit);
		std::error_code ignored;
		std::filesystem::remove_all(fFolder, ignored);
	}

	static bool Available() { return std::system("tmux -V > /dev/null 2>&1") == 0; }

	bool Started() const { return fStarted && fPane >= 0 && fExit >= 0; }
	const std::string& Problem() const { return fProblem; }
	const std::filesystem::path& Home() const { return fHome; }

	std::string Screen() const { return Output("capture-pane -p -t main"); }

	// Keys in tmux's names ("Tab", "Enter", "BSpace", "M-w"), one a call,
	// in order.
	void Keys(std::initializer_list<const char*> keys) const
	{
		for (const char* key : keys)
			Tmux(std::string("send-keys -t main ") + key);
	}
	// Text, sent as it stands.
	void Type(const std::string& text) const { Tmux("send-keys -t main -l " + Quote(text)); }
	void Press(const char* key, int times) const
	{
		for (int i = 0; i < times; i++)
			Keys({key});
	}

	// Waits until the screen satisfies the predicate; on a time-out the
	// last screen goes into the failure message.
	bool WaitFor(const std::function<bool(const std::string&)>& predicate, const std::string& what)
	{
		const auto deadline = std::chrono::steady_clock::now() + kWait;
		for (;;) {
			const std::string screen = Screen();
			if (predicate(screen))
				return true;
			if (!WaitForEvent(deadline)) {
				ADD_FAILURE() << "the terminal never showed " << what << "; last screen:\n"
							  << Screen();
				return false;
			}
		}
	}
	bool WaitForText(const std::string& text)
	{
		return WaitFor([&](const std::string& s) { return s.find(text) != std::string::npos; },
			"\"" + text + "\"");
	}
	bool WaitForNoText(const std::string& text)
	{
		return WaitFor([&](const std::string& s) { return s.find(text) == std::string::npos; },
			"no \"" + text + "\"");
	}

	// The program's exit status, or nothing if it is still running.
	std::optional<int> WaitForExit()
	{
		const auto deadline = std::chrono::steady_clock::now() + kWait;
		while (!fStatus) {
			if (!WaitForEvent(deadline))
				break;
		}
		return fStatus;
	}

	// What the program wrote to standard output, as lines.
	std::vector<std::string> OutputLines() const
	{
		std::vector<std::string> lines;
		std::ifstream file(fFolder / "out.txt");
		for (std::string line; std::getline(file, line);)
			lines.push_back(line);
		return lines;
	}
	std::string Errors() const
	{
		std::ifstream file(fFolder / "err.txt");
		std::stringstream text;
		text << file.rdbuf();
		return text.str();
	}

private:
	// Sleeps until the pane shows more output or the program ends; false
	// at the deadline.
	bool WaitForEvent(std::chrono::steady_clock::time_point deadline)
	{
		const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
			deadline - std::chrono::steady_clock::now());
		if (left.count() <= 0)
			return false;
		pollfd fds[2] = {{fPane, POLLIN, 0}, {fExit, POLLIN, 0}};
		const int ready = poll(fds, 2, static_cast<int>(left.count()));
		if (ready <= 0)
			return ready < 0 && errno == EINTR;
		char buffer[4096];
		if (fds[0].revents & POLLIN) {
			while (read(fPane, buffer, sizeof buffer) > 0) {
			}
		}
		if (fds[1].revents & POLLIN) {
			std::string text;
			ssize_t length;
			while ((length = read(fExit, buffer, sizeof buffer)) > 0)
				text.append(buffer, static_cast<size_t>(length));
			if (!text.empty())
				fStatus = std::atoi(text.c_str());
		}
		return true;
	}

	static std::string Quote(const std::string& text)
	{
		std::string quoted = "'";
		for (char c : text)
			quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
		return quoted + "'";
	}

	bool Tmux(const std::string& arguments) const
	{
		return std::system(("tmux -L " + fSocket + " " + arguments + " > /dev/null 2>&1").c_str())
			== 0;
	}

	std::string Output(const std::string& arguments) const
	{
		std::string text;
		if (FILE* pipe = popen(("tmux -L " + fSocket + " " + arguments + " 2>/dev/null").c_str(),
				"r")) {
			char buffer[4096];
			size_t length;
			while ((length = fread(buffer, 1, sizeof buffer, pipe)) > 0)
				text.append(buffer, length);
			pclose(pipe);
		}
		return text;
	}

	std::string fSocket;
	std::filesystem::path fFolder;
	std::filesystem::path fHome;
	int fPane = -1;
	int fExit = -1;
	std::optional<int> fStatus;
	bool fStarted = false;
	std::string fProblem;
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
		fSession = std::make_unique<WizardSession>();
		ASSERT_TRUE(fSession->Started()) << fSession->Problem();
		ASSERT_TRUE(fSession->WaitForText(kWelcome));
	}

	void TearDown() override
	{
		if (HasFailure() && fSession)
			std::fprintf(stderr, "standard error of the program:\n%s",
				fSession->Errors().c_str());
	}

	// Tab from no focus to the page's Next, then Enter on it.
	void NextFrom(const char* page, int tabs)
	{
		ASSERT_TRUE(fSession->WaitForText(page));
		fSession->Press("Tab", tabs);
		fSession->Keys({"Enter"});
		ASSERT_TRUE(fSession->WaitForNoText(page));
	}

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

	const std::vector<std::string> files = {
		"App.cpp", "App.h", "Window.cpp", "Window.h", "View.cpp", "View.h", "makefile"};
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

	EXPECT_EQ(fSession->OutputLines(),
		Paths("/boot/home/blocker/p", {"App.cpp", "App.h", "makefile"}));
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
