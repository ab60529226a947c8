// Files that cannot be written: each is reported with its path and the
// system's reason, the run goes on with the others, an old file survives
// intact and no temporary file is left behind. The tests run as root too, so
// they use situations that hold for every user.
#include "GenerationTest.h"

#include "Watchdog.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kSevenNames
	= {"App.cpp", "App.h", "Window.cpp", "Window.h", "View.cpp", "View.h", "makefile"};

std::string DefaultGolden(const std::string& name)
{
	return GenerationTest::Golden("defaults/" + name);
}

struct FailureCase {
	const char* what;
	// Makes the situation under the test folder; returns the project path.
	std::function<std::string(const std::string&)> prepare;
	// The files that fail, each with the system's reason.
	std::vector<std::pair<std::string, std::string>> failing;
	// What the project folder holds afterwards, if it is a folder at all.
	std::vector<std::string> entries;
	// Files under the test folder that stood in the way, with their content.
	std::vector<std::pair<std::string, std::string>> untouched;
};

const FailureCase kFailureCases[] = {
	{"missing project folder", [](const std::string& folder) { return folder + "/missing"; },
		{{"App.cpp", "No such file or directory"}, {"App.h", "No such file or directory"},
			{"Window.cpp", "No such file or directory"}, {"Window.h", "No such file or directory"},
			{"View.cpp", "No such file or directory"}, {"View.h", "No such file or directory"},
			{"makefile", "No such file or directory"}},
		{}, {}},
	{"project folder is a regular file",
		[](const std::string& folder) {
			GenerationTest::WriteFile(folder + "/plain", "plain\n");
			return folder + "/plain";
		},
		{{"App.cpp", "Not a directory"}, {"App.h", "Not a directory"},
			{"Window.cpp", "Not a directory"}, {"Window.h", "Not a directory"},
			{"View.cpp", "Not a directory"}, {"View.h", "Not a directory"},
			{"makefile", "Not a directory"}},
		{}, {{"plain", "plain\n"}}},
	{"target is a folder",
		[](const std::string& folder) {
			fs::create_directories(folder + "/project/App.h");
			GenerationTest::WriteFile(folder + "/project/App.h/inside", "inside\n");
			return folder + "/project";
		},
		{{"App.h", "Is a directory"}}, kSevenNames, {{"project/App.h/inside", "inside\n"}}},
};

}  // namespace

TEST_F(GenerationTest, UnwritableFilesAreReportedAndSkipped)
{
	for (const FailureCase& c : kFailureCases) {
		SCOPED_TRACE(c.what);
		fs::path caseFolder = fs::path(fFolder) / "case";
		fs::remove_all(caseFolder);
		fs::create_directories(caseFolder);
		std::string project = c.prepare(caseFolder.string());

		ProjectSettings settings;
		settings.ProjectPath = project.c_str();
		Run run = Generate(settings);

		std::vector<std::string> echoed;
		for (const std::string& name : kSevenNames)
			echoed.push_back("/" + name);
		EXPECT_EQ(run.out, Echoed(project, echoed));
		std::string errors;
		for (const auto& [name, reason] : c.failing)
			errors += "trellwick: cannot write " + project + "/" + name + ": " + reason + "\n";
		EXPECT_EQ(run.err, errors);
		EXPECT_TRUE(run.failed);

		std::vector<std::string> entries = c.entries;
		std::sort(entries.begin(), entries.end());
		EXPECT_EQ(Entries(project), entries);
		for (const std::string& name : c.entries) {
			bool failed = false;
			for (const auto& failing : c.failing)
				failed = failed || failing.first == name;
			if (!failed) {
				EXPECT_EQ(ReadFile(project + "/" + name), DefaultGolden(name)) << "file " << name;
			}
		}
		for (const auto& [name, content] : c.untouched)
			EXPECT_EQ(ReadFile((caseFolder / name).string()), content) << "file " << name;
	}
}

// A file-size limit stops the larger files part-way. Without the limit the
// system would kill the program on the first write past it; the run must
// instead report each of them, keep the old content of a file it could not
// replace, and still write the smaller files. The limit applies to a whole
// process, so the run happens in a child.
TEST_F(GenerationTest, WriteStoppedPartWayKeepsTheOldFile)
{
	const std::string project = fFolder + "/limited";
	const std::string logs = fFolder + "/logs";
	fs::create_directories(project);
	fs::create_directories(logs);
	WriteFile(project + "/App.cpp", "old application source\n");

	// Smaller than the three source files, larger than every other file.
	const rlim_t kLimit = 600;
	for (const std::string& name : kSevenNames) {
		bool source = name.ends_with(".cpp");
		ASSERT_EQ(DefaultGolden(name).size() > kLimit, source) << "file " << name;
	}

	const int kFailedStatus = 10;
	const int kCompleteStatus = 11;
	std::fflush(stdout);
	std::fflush(stderr);
	pid_t child = fork();
	ASSERT_NE(child, -1);
	if (child == 0) {
		int out = open((logs + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		int err = open((logs + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
			_exit(2);
		struct rlimit limit = {kLimit, kLimit};
		if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
			_exit(3);
		ProjectSettings settings;
		settings.ProjectPath = project.c_str();
		GenerationRun generation(settings);
		generation.Run();
		_exit(generation.Failed() ? kFailedStatus : kCompleteStatus);
	}

	int status = 0;
	{
		Watchdog dog(std::chrono::seconds(20), "generation under a file-size limit");
		ASSERT_EQ(waitpid(child, &status, 0), child);
	}
	ASSERT_TRUE(WIFEXITED(status)) << "the child was killed by signal " << WTERMSIG(status);
	EXPECT_EQ(WEXITSTATUS(status), kFailedStatus);

	std::vector<std::string> echoed;
	for (const std::string& name : kSevenNames)
		echoed.push_back("/" + name);
	EXPECT_EQ(ReadFile(logs + "/out"), Echoed(project, echoed));
	EXPECT_EQ(ReadFile(logs + "/err"),
		"trellwick: cannot write " + project + "/App.cpp: File too large\n"
			+ "trellwick: cannot write " + project + "/Window.cpp: File too large\n"
			+ "trellwick: cannot write " + project + "/View.cpp: File too large\n");

	EXPECT_EQ(Entries(project),
		(std::vector<std::string>{"App.cpp", "App.h", "View.h", "Window.h", "makefile"}));
	EXPECT_EQ(ReadFile(project + "/App.cpp"), "old application source\n");
	for (const char* name : {"App.h", "Window.h", "View.h", "makefile"})
		EXPECT_EQ(ReadFile(project + "/" + name), DefaultGolden(name)) << "file " << name;
}

// A file the user may not write is refused as an ordinary write would
// refuse it, and left as it was, even though its folder would let a new
// file take its place. Root writes it, as an ordinary write would. The run
// happens in a child, which gives up root where the test has it, so that
// the refusal shows as root too.
TEST_F(GenerationTest, ReadOnlyFileIsRefusedUnlessTheUserMayWriteIt)
{
	const uid_t kNobody = 65534;
	struct Case {
		const char* what;
		bool asRoot;
		// The read-only file, reached through a link when it is elsewhere.
		bool throughLink;
		bool refused;
		// It holds the run's own text already, so nothing needs writing.
		bool sameText = false;
	};
	const Case cases[] = {
		{"ordinary user", false, false, true},
		{"ordinary user, through a link", false, true, true},
		{"root", true, false, false},
		{"ordinary user, the run's own text", false, false, false, true},
	};
	std::vector<std::string> sortedNames = kSevenNames;
	std::sort(sortedNames.begin(), sortedNames.end());
	const bool root = geteuid() == 0;
	// The child must reach the folders as the user it becomes.
	fs::permissions(fHome.Outside().Path(), fs::perms(0711));
	fs::permissions(fFolder, fs::perms(0711));
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		if (c.asRoot && !root)
			continue;
		const std::string caseFolder = fFolder + "/read-only";
		fs::remove_all(caseFolder);
		const std::string project = caseFolder + "/project";
		const std::string logs = caseFolder + "/logs";
		fs::create_directories(project);
		fs::create_directories(logs);
		const std::string target = c.throughLink ? caseFolder + "/kept.cpp" : project + "/App.cpp";
		WriteFile(target, c.sameText ? DefaultGolden("App.cpp") : "old application source\n");
		fs::permissions(target, fs::perms(0444));
		if (c.throughLink)
			fs::create_symlink(target, project + "/App.cpp");
		const bool dropRoot = root && !c.asRoot;
		if (dropRoot) {
			for (const std::string& path : {caseFolder, project, target})
				ASSERT_EQ(lchown(path.c_str(), kNobody, kNobody), 0) << path;
		}

		std::fflush(stdout);
		std::fflush(stderr);
		pid_t child = fork();
		ASSERT_NE(child, -1);
		if (child == 0) {
			int out = open((logs + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
			int err = open((logs + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
			if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
				_exit(2);
			if (dropRoot
				&& (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
				_exit(3);
			ProjectSettings settings;
			settings.ProjectPath = project.c_str();
			GenerationRun generation(settings);
			generation.Run();
			_exit(generation.Failed() ? 10 : 11);
		}
		int status = 0;
		{
			Watchdog dog(std::chrono::seconds(20), "generation over a read-only file");
			ASSERT_EQ(waitpid(child, &status, 0), child);
		}
		ASSERT_TRUE(WIFEXITED(status)) << "the child was killed by signal " << WTERMSIG(status);
		EXPECT_EQ(WEXITSTATUS(status), c.refused ? 10 : 11);

		EXPECT_EQ(ReadFile(logs + "/err"),
			c.refused ? "trellwick: cannot write " + project + "/App.cpp: Permission denied\n"
					  : "");
		EXPECT_EQ(
			ReadFile(target), c.refused ? "old application source\n" : DefaultGolden("App.cpp"));
		if (c.throughLink) {
			EXPECT_TRUE(fs::is_symlink(project + "/App.cpp"));
		}
		EXPECT_EQ(Entries(project), sortedNames);
		for (const std::string& name : kSevenNames) {
			if (name != "App.cpp") {
				EXPECT_EQ(ReadFile(project + "/" + name), DefaultGolden(name)) << "file " << name;
			}
		}
	}
}
