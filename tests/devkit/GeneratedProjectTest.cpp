// Projects as the wizard writes them, built unchanged with
// `make BUILDHOME=<kit>` in the project folder and run in a real terminal:
// every combination of classes the wizard allows, and names that are unusual
// but still valid C++.
#include <gtest/gtest.h>

#include "DevkitProject.h"
#include "ProjectSettings.h"
#include "RunCommand.h"
#include "TerminalSession.h"
#include "Watchdog.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::seconds kTestLimit(110);
constexpr std::chrono::seconds kScreenLimit(30);

struct GeneratedCase {
	const char* name;
	void (*change)(ProjectSettings&);
	// What the compiler says about the generated code with the engine's
	// usual warnings, as "<file>: <message>".
	std::vector<std::string> warnings;
};

void PrintTo(const GeneratedCase& c, std::ostream* out)
{
	*out << c.name;
}

void Defaults(ProjectSettings&) {}

void WindowOnly(ProjectSettings& settings)
{
	settings.GenerateView = false;
}

void Neither(ProjectSettings& settings)
{
	settings.GenerateWindow = false;
	settings.GenerateView = false;
}

void UnusualNames(ProjectSettings& settings)
{
	settings.ExecutableName = "run-me_2";
	settings.AppClassName = "App_2nd";
	settings.AppFileName = "my-app";
	settings.AppSignature = "application/x-vnd.My_App-2";
	settings.WindowClassName = "Window3_main";
	settings.WindowTitle = "Tom's 100% window";
	settings.WindowFileName = "main_window_3";
	settings.ViewClassName = "_View4u";
	settings.ViewFileName = "view4";
}

// The window and view headers build their include guards from the file
// names, so a dash there leaves the guard macro cut short at the dash.
void DashedHeaderNames(ProjectSettings& settings)
{
	settings.WindowFileName = "main-window";
	settings.ViewFileName = "the-view";
}

const GeneratedCase kCases[] = {
	{"Defaults", Defaults, {}},
	{"WindowOnly", WindowOnly, {}},
	{"NeitherWindowNorView", Neither, {}},
	{"UnusualNames", UnusualNames, {}},
	{"DashedHeaderNames", DashedHeaderNames,
		{
			// main-window.h is compiled with App.cpp and main-window.cpp,
			// the-view.h with those two and the-view.cpp.
			"main-window.h: extra tokens at end of #ifndef directive",
			"main-window.h: extra tokens at end of #ifndef directive",
			"main-window.h: ISO C++11 requires whitespace after the macro name",
			"main-window.h: ISO C++11 requires whitespace after the macro name",
			"the-view.h: extra tokens at end of #ifndef directive",
			"the-view.h: extra tokens at end of #ifndef directive",
			"the-view.h: extra tokens at end of #ifndef directive",
			"the-view.h: ISO C++11 requires whitespace after the macro name",
			"the-view.h: ISO C++11 requires whitespace after the macro name",
			"the-view.h: ISO C++11 requires whitespace after the macro name",
		}},
};

class GeneratedProjectTest : public testing::TestWithParam<GeneratedCase> {
protected:
	// The program in a terminal of its own, run from the project's folder.
	std::unique_ptr<TerminalSession> Run(const std::string& program)
	{
		TerminalSession::Options options;
		options.folder = fProject.Folder();
		return std::make_unique<TerminalSession>(ShellQuoted("../" + program), options);
	}

	// The terminal is given back as the program found it: the same modes,
	// and the screen the shell had before.
	static void ExpectTerminalGivenBack(const TerminalSession& terminal)
	{
		const std::string before = terminal.Read("before");
		EXPECT_FALSE(before.empty());
		EXPECT_EQ(terminal.Read("after"), before);
		EXPECT_EQ(terminal.Format("#{alternate_on}"), "0") << terminal.Screen();
	}

	DevkitProject fProject;
};

TEST_P(GeneratedProjectTest, BuildsAndRunsInATerminal)
{
	const GeneratedCase& c = GetParam();
	Watchdog dog(kTestLimit, std::string("generated project ") + c.name);
	ProjectSettings settings;
	c.change(settings);
	fProject.Generate(settings);
	ASSERT_TRUE(fProject.Exists("makefile"));

	CommandResult build = fProject.Make();
	ASSERT_EQ(build.status, 0) << build.output;
	EXPECT_EQ(DevkitProject::Listed(DevkitProject::Warnings(build.output)),
		DevkitProject::Listed(c.warnings))
		<< build.output;
	const std::string program = settings.ExecutableName.String();
	ASSERT_TRUE(fs::exists(fProject.Root() + "/" + program)) << build.output;

	if (settings.GenerateWindow) {
		auto session = Run(program);
		TerminalSession& terminal = *session;
		ASSERT_TRUE(terminal.Started()) << terminal.Problem();
		const std::string title = settings.WindowTitle.String();
		ASSERT_TRUE(terminal.WaitForText(title, kScreenLimit))
			<< "no window titled \"" << title << "\" on the screen:\n"
			<< terminal.Screen();
		// The close box: the window's QuitRequested asks the application to
		// quit too, and main returns 0.
		terminal.SendKeys("M-w");
		std::optional<int> status = terminal.WaitForExit(kScreenLimit);
		ASSERT_TRUE(status.has_value()) << "still running after the close box:\n"
										<< terminal.Screen();
		EXPECT_EQ(*status, 0) << terminal.Screen();
		ExpectTerminalGivenBack(terminal);
		return;
	}

	// Without a window nothing asks the application to quit, and nothing
	// opens the display: it runs, leaving the terminal as it is, until it is
	// told to end.
	struct Ending {
		const char* name;
		std::function<void(TerminalSession&)> end;
	} endings[] = {
		{"SIGTERM",
			[](TerminalSession& terminal) {
				int id = terminal.ProgramPid();
				ASSERT_GT(id, 0);
				ASSERT_EQ(kill(id, SIGTERM), 0);
			}},
		{"Ctrl-C", [](TerminalSession& terminal) { terminal.SendKeys("C-c"); }},
	};
	for (const Ending& ending : endings) {
		SCOPED_TRACE(ending.name);
		auto session = Run(program);
		TerminalSession& terminal = *session;
		ASSERT_TRUE(terminal.Started()) << terminal.Problem();
		// The pid is written before the program starts; a program with no
		// window draws nothing, so the screen gives no sign to wait on.
		ASSERT_TRUE(terminal.WaitForFileText("pid", "\n", kScreenLimit))
			<< "the program did not start:\n"
			<< terminal.Screen();
		EXPECT_FALSE(terminal.WaitForExit(std::chrono::seconds(1)).has_value())
			<< "a program with no window ended by itself:\n"
			<< terminal.Screen();
		EXPECT_EQ(terminal.Format("#{alternate_on}"), "0")
			<< "a program with no window took the terminal:\n"
			<< terminal.Screen();
		ending.end(terminal);
		std::optional<int> status = terminal.WaitForExit(kScreenLimit);
		ASSERT_TRUE(status.has_value()) << "still running:\n" << terminal.Screen();
		ExpectTerminalGivenBack(terminal);
	}
}

INSTANTIATE_TEST_SUITE_P(WizardRuns, GeneratedProjectTest, testing::ValuesIn(kCases),
	[](const testing::TestParamInfo<GeneratedCase>& info) { return std::string(info.param.name); });

class GeneratedBuildTest : public testing::Test {
protected:
	void SetUp() override { fProject.Generate(ProjectSettings()); }

	DevkitProject fProject;
};

TEST_F(GeneratedBuildTest, RebuildsOnlyWhatChanged)
{
	Watchdog dog(kTestLimit, "incremental build of a generated project");
	const std::set<std::string> all = {"App.cpp", "Window.cpp", "View.cpp"};

	CommandResult first = fProject.Make();
	ASSERT_EQ(first.status, 0) << first.output;
	EXPECT_EQ(
		DevkitProject::Listed(DevkitProject::Compiled(first.output)), DevkitProject::Listed(all));
	EXPECT_TRUE(DevkitProject::Linked(first.output)) << first.output;

	CommandResult second = fProject.Make();
	ASSERT_EQ(second.status, 0) << second.output;
	EXPECT_NE(second.output.find("Nothing to be done"), std::string::npos) << second.output;
	EXPECT_EQ(DevkitProject::Listed(DevkitProject::Compiled(second.output)), "");
	EXPECT_FALSE(DevkitProject::Linked(second.output)) << second.output;

	// Each header reaches the sources that include it, directly or through
	// another header: App.h includes Window.h, which includes View.h.
	struct Case {
		const char* touched;
		std::set<std::string> compiled;
	} cases[] = {
		{"App.cpp", {"App.cpp"}},
		{"View.cpp", {"View.cpp"}},
		{"App.h", {"App.cpp"}},
		{"Window.h", {"App.cpp", "Window.cpp"}},
		{"View.h", all},
		{"makefile", all},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string("touched ") + c.touched);
		fProject.Touch(c.touched);
		CommandResult build = fProject.Make();
		ASSERT_EQ(build.status, 0) << build.output;
		EXPECT_EQ(DevkitProject::Listed(DevkitProject::Compiled(build.output)),
			DevkitProject::Listed(c.compiled))
			<< build.output;
		EXPECT_TRUE(DevkitProject::Linked(build.output)) << build.output;
		CommandResult again = fProject.Make();
		EXPECT_EQ(DevkitProject::Listed(DevkitProject::Compiled(again.output)), "") << again.output;
	}

	CommandResult clean = fProject.Make("clean");
	ASSERT_EQ(clean.status, 0) << clean.output;
	EXPECT_FALSE(fProject.Exists(DevkitProject::ObjectFolder()));
	EXPECT_FALSE(fs::exists(fProject.Root() + "/BeApp"));
	std::set<std::string> left;
	for (const fs::directory_entry& entry : fs::directory_iterator(fProject.Folder()))
		left.insert(entry.path().filename().string());
	EXPECT_EQ(DevkitProject::Listed(left),
		DevkitProject::Listed(std::set<std::string>{
			"App.cpp", "App.h", "View.cpp", "View.h", "Window.cpp", "Window.h", "makefile"}));

	CommandResult rebuilt = fProject.Make();
	ASSERT_EQ(rebuilt.status, 0) << rebuilt.output;
	EXPECT_EQ(
		DevkitProject::Listed(DevkitProject::Compiled(rebuilt.output)), DevkitProject::Listed(all));
	EXPECT_TRUE(fs::exists(fProject.Root() + "/BeApp"));
}

TEST_F(GeneratedBuildTest, WarningsOfTheGeneratedCodeWithAllWarnings)
{
	Watchdog dog(kTestLimit, "generated project with all warnings");
	// The generated functions take parameters that their empty bodies do
	// not use; nothing else is worth a warning.
	CommandResult build = fProject.Make("WARNINGS=ALL");
	ASSERT_EQ(build.status, 0) << build.output;
	EXPECT_EQ(DevkitProject::Listed(DevkitProject::Warnings(build.output)),
		DevkitProject::Listed(std::vector<std::string>{
			"App.cpp: unused parameter 'argc' [-Wunused-parameter]",
			"App.cpp: unused parameter 'argv' [-Wunused-parameter]",
			"View.cpp: unused parameter 'frame' [-Wunused-parameter]",
			"View.cpp: unused parameter 'name' [-Wunused-parameter]",
			"View.cpp: unused parameter 'resizeMask' [-Wunused-parameter]",
			"View.cpp: unused parameter 'flags' [-Wunused-parameter]",
			"View.cpp: unused parameter 'update' [-Wunused-parameter]",
		}))
		<< build.output;
}

TEST_F(GeneratedBuildTest, BuildHomeAsTheUserGivesIt)
{
	Watchdog dog(kTestLimit, "BUILDHOME as given");
	// Without BUILDHOME the makefile's include line names /etc/makefile-engine,
	// which make reports before any engine can run.
	CommandResult missing = fProject.Make("", "");
	EXPECT_NE(missing.status, 0) << missing.output;
	EXPECT_NE(
		missing.output.find("/etc/makefile-engine: No such file or directory"), std::string::npos)
		<< missing.output;
	EXPECT_FALSE(fProject.Exists(DevkitProject::ObjectFolder()));

	// A path relative to the project folder serves as well as a full one.
	std::string relative = fs::relative(DevkitProject::DevkitHome(), fProject.Folder()).string();
	CommandResult build = fProject.Make("", relative);
	ASSERT_EQ(build.status, 0) << build.output;
	EXPECT_TRUE(fs::exists(fProject.Root() + "/BeApp"));
}

}  // namespace
