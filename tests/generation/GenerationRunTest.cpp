// Complete runs: which files are written, in which order, under which
// paths, and their exact bytes against the hand-written golden files.
#include "GenerationTest.h"

#include <algorithm>
#include <functional>

namespace {

const char* const kEchoPrefix = "/boot/home/develop/Project1";

struct ExpectedFile {
	std::string name;
	std::string golden;
	std::vector<std::pair<std::string, std::string>> replacements = {};
};

struct RunCase {
	const char* what;
	std::function<void(ProjectSettings&)> adjust;
	// Paths echoed, after "/boot/home/develop/Project1", in order.
	std::vector<std::string> echoed;
	// Every file the project folder holds afterwards.
	std::vector<ExpectedFile> files;
	// Prepares the project folder (its host path) before the first run.
	std::function<void(const std::string&)> prepare = nullptr;
};

const std::vector<std::string> kSevenPaths
	= {"/App.cpp", "/App.h", "/Window.cpp", "/Window.h", "/View.cpp", "/View.h", "/makefile"};

const std::vector<ExpectedFile> kDefaultFiles = {{"App.cpp", "defaults/App.cpp"},
	{"App.h", "defaults/App.h"}, {"Window.cpp", "defaults/Window.cpp"},
	{"Window.h", "defaults/Window.h"}, {"View.cpp", "defaults/View.cpp"},
	{"View.h", "defaults/View.h"}, {"makefile", "defaults/makefile"}};

// Values that a code generator might be tempted to escape, format or trim.
const char* const kTitle = R"( 50% "quoted" \n\\ %s )";
const char* const kSignature = R"(application/x-"odd"\%d)";
const char* const kExecutable = R"(Be App %n\)";

const RunCase kRunCases[] = {
	{"all defaults", [](ProjectSettings&) {}, kSevenPaths, kDefaultFiles},
	{"both flags cleared",
		[](ProjectSettings& s) {
			s.GenerateWindow = false;
			s.GenerateView = false;
		},
		{"/App.cpp", "/App.h", "/makefile"},
		{{"App.cpp", "app-only/App.cpp"}, {"App.h", "app-only/App.h"},
			{"makefile", "app-only/makefile"}}},
	{"window without view", [](ProjectSettings& s) { s.GenerateView = false; },
		{"/App.cpp", "/App.h", "/Window.cpp", "/Window.h", "/makefile"},
		{{"App.cpp", "defaults/App.cpp"}, {"App.h", "defaults/App.h"},
			{"Window.cpp", "window-only/Window.cpp"}, {"Window.h", "window-only/Window.h"},
			{"makefile", "window-only/makefile"}}},
	// The application files get no window parts, and the makefile lists the
	// view right after the application.
	{"view without window", [](ProjectSettings& s) { s.GenerateWindow = false; },
		{"/App.cpp", "/App.h", "/View.cpp", "/View.h", "/makefile"},
		{{"App.cpp", "app-only/App.cpp"}, {"App.h", "app-only/App.h"},
			{"View.cpp", "defaults/View.cpp"}, {"View.h", "defaults/View.h"},
			{"makefile", "view-only/makefile"}}},
	{"project path with a trailing slash", [](ProjectSettings& s) { s.ProjectPath += "/"; },
		{"//App.cpp", "//App.h", "//Window.cpp", "//Window.h", "//View.cpp", "//View.h",
			"//makefile"},
		kDefaultFiles},
	{"empty view file name", [](ProjectSettings& s) { s.ViewFileName = ""; },
		{"/App.cpp", "/App.h", "/Window.cpp", "/Window.h", "/.cpp", "/.h", "/makefile"},
		{{"App.cpp", "defaults/App.cpp"}, {"App.h", "defaults/App.h"},
			{"Window.cpp", "defaults/Window.cpp"},
			{"Window.h", "defaults/Window.h", {{"\"View.h\"", "\".h\""}}},
			{".cpp", "defaults/View.cpp", {{"\"View.h\"", "\".h\""}}},
			{".h", "defaults/View.h", {{"_View_h_", "__h_"}}},
			{"makefile", "defaults/makefile", {{"\tView.cpp", "\t.cpp"}}}}},
	// The window files replace the application files of the same names.
	{"application and window share a file name",
		[](ProjectSettings& s) {
			s.AppFileName = "Main";
			s.WindowFileName = "Main";
		},
		{"/Main.cpp", "/Main.h", "/Main.cpp", "/Main.h", "/View.cpp", "/View.h", "/makefile"},
		{{"Main.cpp", "defaults/Window.cpp", {{"\"Window.h\"", "\"Main.h\""}}},
			{"Main.h", "defaults/Window.h", {{"_Window_h_", "_Main_h_"}}},
			{"View.cpp", "defaults/View.cpp"}, {"View.h", "defaults/View.h"},
			{"makefile", "defaults/makefile",
				{{"App.cpp", "Main.cpp"}, {"Window.cpp", "Main.cpp"}}}}},
	{"values written byte for byte",
		[](ProjectSettings& s) {
			s.WindowTitle = kTitle;
			s.AppSignature = kSignature;
			s.ExecutableName = kExecutable;
			s.AppClassName = "My App";
			// Read by no generator: it must not appear anywhere.
			s.ProjectName = "Unused \"name\"";
		},
		kSevenPaths,
		{{"App.cpp", "defaults/App.cpp", {{"MyApp", "My App"}}},
			{"App.h", "defaults/App.h",
				{{"MyApp", "My App"}, {"application/x-vnd.WizardApp", kSignature}}},
			{"Window.cpp", "defaults/Window.cpp", {{"Main Window", kTitle}}},
			{"Window.h", "defaults/Window.h"}, {"View.cpp", "defaults/View.cpp"},
			{"View.h", "defaults/View.h"},
			{"makefile", "defaults/makefile", {{"BeApp", kExecutable}}}}},
	{"existing longer files replaced whole", [](ProjectSettings&) {}, kSevenPaths, kDefaultFiles,
		[](const std::string& folder) {
			GenerationTest::WriteFile(folder + "/App.cpp", std::string(5000, 'x'));
			GenerationTest::WriteFile(folder + "/makefile", std::string(5000, '\n'));
		}},
};

}  // namespace

// Every case runs twice into the same folder: the second run replaces the
// files of the first and must write the same bytes.
TEST_F(GenerationTest, RunWritesItsFilesInOrder)
{
	for (const RunCase& c : kRunCases) {
		SCOPED_TRACE(c.what);
		ResetProject();
		if (c.prepare)
			c.prepare(fProject);
		ProjectSettings settings;
		c.adjust(settings);

		std::vector<std::string> names;
		for (const ExpectedFile& file : c.files)
			names.push_back(file.name);
		std::sort(names.begin(), names.end());

		for (const char* round : {"first run", "second run"}) {
			SCOPED_TRACE(round);
			Run run = Generate(settings);
			EXPECT_EQ(run.out, Echoed(kEchoPrefix, c.echoed));
			EXPECT_EQ(run.err, "");
			EXPECT_FALSE(run.failed);
			EXPECT_EQ(Entries(fProject), names);
			for (const ExpectedFile& file : c.files)
				EXPECT_EQ(
					ReadFile(fProject + "/" + file.name), Golden(file.golden, file.replacements))
					<< "file " << file.name;
		}
	}
}

// A failed run does not make the next one fail: each run starts clean, and
// reads the record as it is when it starts.
TEST_F(GenerationTest, FailureIsForgottenByTheNextRun)
{
	ProjectSettings settings;
	settings.ProjectPath = (fFolder + "/missing").c_str();
	GenerationRun generation(settings);
	EXPECT_TRUE(Generate(generation).failed);

	settings = ProjectSettings();
	Run run = Generate(generation);
	EXPECT_EQ(run.err, "");
	EXPECT_FALSE(run.failed);
	EXPECT_EQ(ReadFile(fProject + "/makefile"), Golden("defaults/makefile"));
}
