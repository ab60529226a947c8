// `cmake --install` with every component: the program, its manual page
// where man finds it, and the development kit where the program finds it,
// and nothing else.
#include <gtest/gtest.h>

#include "DevelopmentKit.h"
#include "DevkitProject.h"
#include "Installation.h"
#include "RunCommand.h"
#include "TemporaryFolder.h"
#include "Watchdog.h"

#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::seconds kTestLimit(60);

class InstallTest : public testing::Test {
protected:
	void SetUp() override
	{
		CommandResult install = Install(fPrefix);
		ASSERT_EQ(install.status, 0) << install.output;
	}

	TemporaryFolder fScratch;
	const std::string fPrefix = fScratch / "installed";
};

TEST_F(InstallTest, LaysOutTheProgramItsManualPageAndTheKit)
{
	EXPECT_EQ(DevkitProject::Listed(FilesBelow(fPrefix)), DevkitProject::Listed(InstalledFiles()));
}

TEST_F(InstallTest, InstalledProgramFindsTheInstalledKit)
{
	EXPECT_EQ(DevelopmentKitFolder(fPrefix + "/bin/trellwick"), fPrefix + "/" + kInstalledKit);
}

TEST_F(InstallTest, InstalledProgramRuns)
{
	Watchdog dog(kTestLimit, "installed program");
	const fs::path program = fPrefix + "/bin/trellwick";
	EXPECT_NE(fs::status(program).permissions() & fs::perms::others_exec, fs::perms::none);
	// In a session of its own it has no terminal to draw on, and says so.
	CommandResult run = RunCommand("setsid -w " + ShellQuoted(program.string()) + " < /dev/null");
	EXPECT_EQ(run.status, 1) << run.output;
	EXPECT_NE(run.output.find("trellwick: cannot draw: no terminal"), std::string::npos)
		<< run.output;
}

TEST_F(InstallTest, ManFindsTheInstalledPage)
{
	if (RunCommand("command -v man").status != 0)
		GTEST_SKIP() << "man is not installed";
	Watchdog dog(kTestLimit, "man");
	CommandResult where
		= RunCommand("MANPATH=" + ShellQuoted(fPrefix + "/share/man") + " man -w trellwick");
	EXPECT_EQ(where.status, 0) << where.output;
	EXPECT_EQ(where.output, fPrefix + "/share/man/man1/trellwick.1\n");
}

}  // namespace
