// How an existing file is replaced: through a symbolic link at the link's
// final target, and with the permissions of the file it replaces.
#include "GenerationTest.h"

#include <algorithm>
#include <filesystem>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

struct LinkCase {
	const char* what;
	// Links made in the project folder, each name with its link text.
	std::vector<std::pair<std::string, std::string>> links;
	// The file the links lead to, under the folder "elsewhere" beside the
	// project folder, and what it holds before the run (none: missing).
	std::string target;
	const char* oldContent;
};

const LinkCase kLinkCases[] = {
	{"link to an existing file", {{"App.cpp", "../elsewhere/real.cpp"}}, "real.cpp",
		"old content\n"},
	{"chain of links to a missing file", {{"App.cpp", "hop"}, {"hop", "../elsewhere/new.cpp"}},
		"new.cpp", nullptr},
};

mode_t ModeOf(const std::string& path)
{
	struct stat info;
	if (lstat(path.c_str(), &info) != 0) {
		ADD_FAILURE() << "no file " << path;
		return 0;
	}
	return info.st_mode & 07777;
}

}  // namespace

TEST_F(GenerationTest, LinkedTargetIsWrittenThroughTheLink)
{
	const std::string elsewhere = fFolder + "/develop/elsewhere";
	for (const LinkCase& c : kLinkCases) {
		SCOPED_TRACE(c.what);
		ResetProject();
		fs::remove_all(elsewhere);
		fs::create_directories(elsewhere);
		if (c.oldContent != nullptr)
			WriteFile(elsewhere + "/" + c.target, c.oldContent);
		for (const auto& [name, text] : c.links)
			fs::create_symlink(text, fProject + "/" + name);

		Run run = Generate(ProjectSettings());
		EXPECT_EQ(run.err, "");
		EXPECT_FALSE(run.failed);

		// The links stay links, with their own text.
		for (const auto& [name, text] : c.links) {
			ASSERT_TRUE(fs::is_symlink(fProject + "/" + name)) << name;
			EXPECT_EQ(fs::read_symlink(fProject + "/" + name).string(), text);
		}
		EXPECT_EQ(ReadFile(elsewhere + "/" + c.target), Golden("defaults/App.cpp"));
		EXPECT_EQ(Entries(elsewhere), std::vector<std::string>{c.target});

		std::vector<std::string> names
			= {"App.cpp", "App.h", "Window.cpp", "Window.h", "View.cpp", "View.h", "makefile"};
		for (const auto& link : c.links)
			if (std::find(names.begin(), names.end(), link.first) == names.end())
				names.push_back(link.first);
		std::sort(names.begin(), names.end());
		EXPECT_EQ(Entries(fProject), names);
	}
}

TEST_F(GenerationTest, ReplacedFileKeepsItsPermissions)
{
	// New files get what the umask leaves of read and write for all, as a
	// file created the ordinary way would.
	mode_t oldMask = umask(022);
	WriteFile(fProject + "/App.cpp", "old\n");
	fs::permissions(fProject + "/App.cpp", fs::perms(0600));
	WriteFile(fProject + "/makefile", "old\n");
	fs::permissions(fProject + "/makefile", fs::perms(0751));

	Run run = Generate(ProjectSettings());
	umask(oldMask);
	EXPECT_EQ(run.err, "");
	EXPECT_FALSE(run.failed);

	EXPECT_EQ(ModeOf(fProject + "/App.cpp"), mode_t(0600));
	EXPECT_EQ(ModeOf(fProject + "/makefile"), mode_t(0751));
	EXPECT_EQ(ModeOf(fProject + "/App.h"), mode_t(0644));
	EXPECT_EQ(ReadFile(fProject + "/App.cpp"), Golden("defaults/App.cpp"));
	EXPECT_EQ(ReadFile(fProject + "/makefile"), Golden("defaults/makefile"));
}
