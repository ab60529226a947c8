// What a run says on standard error when it is over: a warning for each
// value that will not build as given, then how many files went where, and
// how to build them.
#include "GenerationTest.h"

#include "GenerationReport.h"

#include <filesystem>
#include <functional>

namespace {

struct ReportCase {
	const char* what;
	std::function<void(ProjectSettings&)> adjust;
	const char* kitFolder;
	// The lines, "<folder>" standing for the project folder on this host.
	std::vector<std::string> lines;
};

const char* const kSummary = "7 files in <folder>; build with: make BUILDHOME=/opt/kit";

const ReportCase kReportCases[] = {
	{"defaults", [](ProjectSettings&) {}, "/opt/kit", {kSummary}},
	{"kit not known", [](ProjectSettings&) {}, "",
		{"7 files in <folder>; build with: make BUILDHOME=<the development kit>"}},
	{"kit folder a shell would split", [](ProjectSettings&) {}, "/opt/my kit's",
		{"7 files in <folder>; build with: make BUILDHOME='/opt/my kit'\\''s'"}},
	{"names that are not identifiers",
		[](ProjectSettings& s) {
			s.AppClassName = "My App";
			s.WindowClassName = "class";
			s.ViewClassName = "";
		},
		"/opt/kit",
		{"warning: the application class name \"My App\" is not a C++ identifier",
			"warning: the window class name \"class\" is not a C++ identifier",
			"warning: the view class name \"\" is not a C++ identifier", kSummary}},
	{"identifiers that look odd",
		[](ProjectSettings& s) {
			s.AppClassName = "_App2";
			s.WindowClassName = "classy";
			s.ViewClassName = "V";
		},
		"/opt/kit", {kSummary}},
	// The application's files cannot be written, as there is no folder
	// "src"; the view's land in the project folder, with a doubled slash.
	{"file names with a slash",
		[](ProjectSettings& s) {
			s.AppFileName = "src/App";
			s.ViewFileName = "/View";
		},
		"/opt/kit",
		{"warning: the application file name \"src/App\" contains \"/\", which makes a path of "
		 "it rather than a name",
			"warning: the view file name \"/View\" contains \"/\", which makes a path of it "
			"rather than a name",
			"5 files in <folder>; build with: make BUILDHOME=/opt/kit"}},
	// The makefile builds "../NAME", which must not be the folder itself.
	{"executable named like the project folder",
		[](ProjectSettings& s) { s.ExecutableName = "Project1"; }, "/opt/kit",
		{"warning: the executable name \"Project1\" is the name of the project folder "
		 "/boot/home/develop/Project1: the makefile would build ../Project1, which is that "
		 "folder",
			kSummary}},
	{"the folder named with a trailing slash and a dot",
		[](ProjectSettings& s) {
			s.ProjectPath = "/boot/home/develop/Project1/./";
			s.ExecutableName = "Project1";
		},
		"/opt/kit",
		{"warning: the executable name \"Project1\" is the name of the project folder "
		 "/boot/home/develop/Project1/./: the makefile would build ../Project1, which is that "
		 "folder",
			kSummary}},
	{"executable named like the folder above",
		[](ProjectSettings& s) { s.ExecutableName = "develop"; }, "/opt/kit", {kSummary}},
	// Values of classes that are not generated reach no file.
	{"values of classes left out",
		[](ProjectSettings& s) {
			s.GenerateWindow = false;
			s.GenerateView = false;
			s.WindowClassName = "9 Lives";
			s.WindowFileName = "a/b";
			s.ViewClassName = "";
		},
		"/opt/kit", {"3 files in <folder>; build with: make BUILDHOME=/opt/kit"}},
};

}  // namespace

TEST_F(GenerationTest, ReportWarnsThenSaysWhereTheFilesWent)
{
	for (const ReportCase& c : kReportCases) {
		SCOPED_TRACE(c.what);
		ResetProject();
		ProjectSettings settings;
		c.adjust(settings);
		GenerationRun run(settings);
		Generate(run);

		std::vector<std::string> lines;
		for (const BString& line : GenerationReport(run).Lines(c.kitFolder))
			lines.push_back(line.String());
		std::vector<std::string> expected;
		for (std::string line : c.lines) {
			if (size_t at = line.find("<folder>"); at != std::string::npos)
				line.replace(at, 8, fProject);
			expected.push_back(line);
		}
		EXPECT_EQ(lines, expected);
	}
}

// A run that wrote nothing says so by saying nothing of files; one that
// wrote some of them counts those.
TEST_F(GenerationTest, ReportCountsOnlyWhatWasWritten)
{
	ProjectSettings settings;
	settings.ProjectPath = (fFolder + "/missing").c_str();
	GenerationRun run(settings);
	Generate(run);
	GenerationReport report(run);
	EXPECT_TRUE(report.Failed());
	EXPECT_EQ(report.Lines("/opt/kit"), std::vector<BString>());

	std::filesystem::create_directory(fProject + "/App.h");
	settings.ProjectPath = fProject.c_str();
	Generate(run);
	report = GenerationReport(run);
	EXPECT_TRUE(report.Failed());
	EXPECT_EQ(report.Lines("/opt/kit"),
		std::vector<BString>{
			("6 files in " + fProject + "; build with: make BUILDHOME=/opt/kit").c_str()});
}
