// `cmake --install` with every component: the program, and the development
// kit where the program looks for it, and nothing else.
#include <gtest/gtest.h>

#include "DevkitProject.h"
#include "Installation.h"
#include "RunCommand.h"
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

	DevkitProject fScratch;
	const std::string fPrefix = fScratch.Root() + "/installed";
};

TEST_F(InstallTest, LaysOutTheProgramAndTheKit)
{
	std::set<std::string> expected = {"bin/trellwick"};
	for (const std::string& file : BuiltKitFiles())
		expected.insert(std::string(kInstalledKit) + "/" + file);
	EXPECT_EQ(DevkitProject::Listed(FilesBelow(fPrefix)), DevkitProject::Listed(expected));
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

}  // namespace
