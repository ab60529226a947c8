// A project path with "..", "." or doubled slashes: the folder is made where
// the files are then written, by the wizard and without pages alike, with
// "/boot/home" read as the file system reads a path and ".." resolved by the
// file system. The paths printed stay as typed.
#include "ProgramRun.h"
#include "WizardFixture.h"

namespace wizardtest {
namespace {

struct PathCase {
	const char* name;
	// "<outside>" stands for the folder around the home folder.
	const char* typed;
	// Where the files land, relative to the folder around the home folder.
	const char* lands;
};

const PathCase kPathCases[] = {
	// "x" does not exist: it is made on the way, as the file system walks
	// the path, and ".." leads from it back out.
	{"DotDotThroughNewFolder", "<outside>/x/../y", "y"},
	{"DoubledSlashes", "//boot//home//P", "home/P"},
	{"DotsAndTrailingSlash", "/boot/./home/develop/./P/", "home/develop/P"},
	// ".." from the home folder is the home folder's parent on this host.
	{"DotDotOutOfHome", "/boot/home/../escape", "escape"},
};

void PrintTo(const PathCase& c, std::ostream* out)
{
	*out << c.name;
}

class ProjectPathTest : public WizardTest, public testing::WithParamInterface<PathCase> {
public:
	std::string Typed() const
	{
		std::string typed = GetParam().typed;
		if (size_t at = typed.find("<outside>"); at != std::string::npos)
			typed.replace(at, 9, fScratch);
		return typed;
	}

	std::string Lands() const { return fScratch + "/" + GetParam().lands; }

	// The seven files' paths as printed: the text as typed, "/" and a name.
	std::vector<std::string> PrintedPaths() const
	{
		std::vector<std::string> paths;
		for (const char* name :
			{"App.cpp", "App.h", "Window.cpp", "Window.h", "View.cpp", "View.h", "makefile"})
			paths.push_back(Typed() + "/" + name);
		return paths;
	}

	static std::vector<std::string> Tail(const std::vector<std::string>& lines, size_t count)
	{
		return std::vector<std::string>(lines.end() - std::min(count, lines.size()), lines.end());
	}
};

TEST_P(ProjectPathTest, FolderIsMadeWhereTheFilesGo)
{
	const std::vector<std::string> seven
		= {"App.cpp", "App.h", "View.cpp", "View.h", "Window.cpp", "Window.h", "makefile"};

	ProgramRun alone = RunProgram({"--no-input", "--project-path", Typed()}, fHome, fScratch);
	EXPECT_EQ(alone.status, 0) << alone.err;
	EXPECT_EQ(FilesIn(Lands()), seven);
	EXPECT_EQ(Tail(LinesOf(alone.out), 7), PrintedPaths());
	std::filesystem::remove_all(Lands());

	SetText(fProject->mPathControl, Typed().c_str());
	testing::internal::CaptureStderr();
	Walk({'1001', '1003', '1005', '1007'});
	Post('1009');
	EXPECT_TRUE(fApp->WaitForQuit());
	const std::string errors = testing::internal::GetCapturedStderr();
	EXPECT_EQ(fApp->ExitStatus(), 0) << errors;
	EXPECT_EQ(FilesIn(Lands()), seven);
	EXPECT_EQ(Tail(fOutput->Lines(), 7), PrintedPaths());
}

INSTANTIATE_TEST_SUITE_P(Paths, ProjectPathTest, testing::ValuesIn(kPathCases),
	[](const testing::TestParamInfo<PathCase>& info) { return info.param.name; });

}  // namespace
}  // namespace wizardtest
