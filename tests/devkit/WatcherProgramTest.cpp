// A small program written the platform's way with the node monitor, a
// query, a view cursor and the translation macros (tests/devkit/programs/
// Watcher), built unchanged with the development kit and used in a
// terminal: files that come, go and are renamed in the watched folder show
// in its list, and a search finds files of the home folder by name.
#include <gtest/gtest.h>

#include "DevkitProject.h"
#include "TemporaryFolder.h"
#include "TerminalSession.h"
#include "Watchdog.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::seconds kScreenLimit(30);

TEST(WatcherProgram, FollowsItsFolderAndFindsFilesByName)
{
	Watchdog dog(std::chrono::seconds(110), "the Watcher program");
	DevkitProject project("Watcher");
	const fs::path source = fs::path(TRELLWICK_SOURCE_DIR) / "tests/devkit/programs/Watcher";
	for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
		std::ifstream file(entry.path(), std::ios::binary);
		std::stringstream text;
		text << file.rdbuf();
		project.Write(entry.path().filename().string(), text.str());
	}
	const CommandResult build = project.Make();
	ASSERT_EQ(build.status, 0) << build.output;
	EXPECT_EQ(DevkitProject::Listed(DevkitProject::Warnings(build.output)), "") << build.output;

	TemporaryFolder home;
	home.MakeFolder("watched");
	home.MakeFile("watched/before.txt");
	home.MakeFolder("notes/old");
	home.MakeFile("notes/old/Shopping list");
	home.MakeFile("notes/shopping.md");
	TerminalSession::Options options;
	options.folder = project.Folder();
	options.environment = {"HOME=" + home.Path()};
	TerminalSession session("./Watcher " + (home / "watched"), options);
	ASSERT_TRUE(session.Started()) << session.Problem();
	ASSERT_TRUE(session.WaitForText("before.txt", kScreenLimit)) << session.Screen();

	home.MakeFile("watched/arrived.txt");
	EXPECT_TRUE(session.WaitForText("arrived.txt", kScreenLimit)) << session.Screen();
	std::rename((home / "watched/before.txt").c_str(), (home / "watched/renamed.txt").c_str());
	EXPECT_TRUE(session.WaitForText("renamed.txt", kScreenLimit)) << session.Screen();
	EXPECT_TRUE(session.WaitForNoText("before.txt", kScreenLimit)) << session.Screen();
	std::remove((home / "watched/arrived.txt").c_str());
	EXPECT_TRUE(session.WaitForNoText("arrived.txt", kScreenLimit)) << session.Screen();
	// Moved out of the folder, into one nobody watches.
	std::rename((home / "watched/renamed.txt").c_str(), (home / "notes/renamed.txt").c_str());
	EXPECT_TRUE(session.WaitForNoText("renamed.txt", kScreenLimit)) << session.Screen();

	// The find field has the focus: a search by name, whatever the case.
	session.SendKeys("SHOPPING", true);
	session.SendKeys("Enter");
	EXPECT_TRUE(session.WaitForText("shopping.md", kScreenLimit)) << session.Screen();
	EXPECT_TRUE(session.WaitForText("Shopping list", kScreenLimit)) << session.Screen();

	session.SendKeys("M-w");
	const std::optional<int> status = session.WaitForExit(kScreenLimit);
	ASSERT_TRUE(status.has_value()) << "still running:\n" << session.Screen();
	EXPECT_EQ(*status, 0) << session.Screen();
}

}  // namespace
