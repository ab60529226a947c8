// Another program at work in the project folder between the check that
// looks at the files (FilesToReplace) and the run that writes them: what it
// made or changed there is kept and reported, never silently replaced; what
// it left as it was is replaced as agreed.
#include "GenerationTest.h"

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

struct MeanwhileCase {
	const char* what;
	// The application source before the check: nullptr for none.
	const char* before;
	// What the other program does to it after the check.
	std::function<void(const std::string& path)> meanwhile;
	// What it holds after the run: nullptr for the run's own text.
	const char* after;
	bool refused;
};

void Nothing(const std::string&) {}

const MeanwhileCase kMeanwhileCases[] = {
	{"made with other content", nullptr,
		[](const std::string& path) { GenerationTest::WriteFile(path, "theirs\n"); }, "theirs\n",
		true},
	{"made with the run's own text", nullptr,
		[](const std::string& path) {
			GenerationTest::WriteFile(path, GenerationTest::Golden("defaults/App.cpp"));
		},
		nullptr, false},
	{"rewritten in place", "old\n",
		[](const std::string& path) { GenerationTest::WriteFile(path, "theirs, longer\n"); },
		"theirs, longer\n", true},
	// As long as the file it replaces: only the file itself is another.
	{"replaced by another file", "old\n",
		[](const std::string& path) {
			GenerationTest::WriteFile(path + ".new", "new\n");
			fs::rename(path + ".new", path);
		},
		"new\n", true},
	{"removed", "old\n", [](const std::string& path) { fs::remove(path); }, nullptr, false},
	{"left as it was", "old\n", Nothing, nullptr, false},
	{"nothing there, nothing made", nullptr, Nothing, nullptr, false},
};

}  // namespace

TEST_F(GenerationTest, WhatAnotherProgramWroteAfterTheCheckIsKept)
{
	const std::string path = fProject + "/App.cpp";
	for (const MeanwhileCase& c : kMeanwhileCases) {
		SCOPED_TRACE(c.what);
		ResetProject();
		if (c.before != nullptr)
			WriteFile(path, c.before);
		ProjectSettings settings;
		GenerationRun generation(settings);
		generation.FilesToReplace();
		c.meanwhile(path);

		Run run = Generate(generation);
		EXPECT_EQ(run.failed, c.refused);
		EXPECT_EQ(run.err,
			c.refused ? "trellwick: not replacing /boot/home/develop/Project1/App.cpp: it holds "
						"other content, which another program wrote after the check\n"
					  : "");
		EXPECT_EQ(ReadFile(path), c.after != nullptr ? c.after : Golden("defaults/App.cpp"));
		// The other files go on as usual, and no temporary file is left.
		EXPECT_EQ(ReadFile(fProject + "/App.h"), Golden("defaults/App.h"));
		EXPECT_EQ(Entries(fProject),
			(std::vector<std::string>{
				"App.cpp", "App.h", "View.cpp", "View.h", "Window.cpp", "Window.h", "makefile"}));
		EXPECT_EQ(generation.FilesWritten(), c.refused ? 6 : 7);
	}
}
