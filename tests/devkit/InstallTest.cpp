// `cmake --install` with every component: the program, its manual page
// where man finds it, and the development kit where the program finds it,
// and nothing else.
#include <gtest/gtest.h>

#include "DevelopmentKit.h"
#include "DevkitProject.h"
#include "ExternalPrograms.h"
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

// The kit's library without its debugging information (the build's tree
// keeps it); a project still links with it (DevkitTreeTest).
TEST_F(InstallTest, InstalledLibraryIsStripped)
{
	EXPECT_FALSE(HasDebugInformation(fPrefix + "/" + kInstalledKit + "/lib/libbe.a"));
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

// The program that cmake installed, run without pages: it knows its version
// and names the kit installed beside it where its files can be built.
TEST_F(InstallTest, InstalledProgramNamesItsVersionAndItsKit)
{
	Watchdog dog(kTestLimit, "installed program without pages");
	const std::string program = ShellQuoted(fPrefix + "/bin/trellwick");
	CommandResult version = RunCommand(program + " --version");
	EXPECT_EQ(version.status, 0) << version.output;
	EXPECT_EQ(version.output.rfind("trellwick ", 0), 0u) << version.output;

	const std::string project = fScratch / "Hello";
	CommandResult run = RunCommand(
		program + " --no-input --project-path " + ShellQuoted(project) + " 2>&1 >/dev/null");
	EXPECT_EQ(run.status, 0) << run.output;
	EXPECT_NE(run.output.find("; build with: make BUILDHOME=" + fPrefix + "/" + kInstalledKit),
		std::string::npos)
		<< run.output;
	EXPECT_TRUE(fs::is_regular_file(fs::path(project) / "makefile"));
}

#ifdef TRELLWICK_WINDOW_MODULE
// The installed program loads the window module from the installed kit, and
// without it says why: a forced window ends the program, a desktop leaves it
// the terminal.
TEST_F(InstallTest, InstalledProgramLoadsTheWindowModuleFromItsKit)
{
	Watchdog dog(kTestLimit, "installed program and the window module");
	const std::string program = ShellQuoted(fPrefix + "/bin/trellwick");
	const std::string noDesktop = "env -u DISPLAY -u WAYLAND_DISPLAY TRELLWICK_DISPLAY=window ";
	CommandResult loaded = RunCommand(noDesktop + program + " < /dev/null");
	EXPECT_EQ(loaded.status, 1) << loaded.output;
	EXPECT_NE(loaded.output.find("window display: there is no display server"), std::string::npos)
		<< loaded.output;

	ASSERT_TRUE(fs::remove(fPrefix + "/" + kInstalledKit + "/lib/" TRELLWICK_WINDOW_MODULE));
	const std::string missing = "window display: " TRELLWICK_WINDOW_MODULE ": cannot open";
	CommandResult forced = RunCommand(noDesktop + program + " < /dev/null");
	EXPECT_EQ(forced.status, 1) << forced.output;
	EXPECT_NE(forced.output.find(missing), std::string::npos) << forced.output;

	CommandResult desktop
		= RunCommand("env -u TRELLWICK_DISPLAY DISPLAY=:0 setsid -w " + program + " < /dev/null");
	EXPECT_EQ(desktop.status, 1) << desktop.output;
	EXPECT_NE(desktop.output.find("trellwick: " + missing), std::string::npos) << desktop.output;
	EXPECT_NE(desktop.output.find("; drawing in the terminal\ntrellwick: cannot draw: no terminal"),
		std::string::npos)
		<< desktop.output;
}
#endif

#ifdef TRELLWICK_SOUND_MODULE
// A program built against the installed kit plays its sounds through the
// installed sound module; without the module its sounds say so, nothing is
// printed, and it goes on.
TEST_F(InstallTest, InstalledKitPlaysSoundsAndGoesOnWithoutItsModule)
{
	Watchdog dog(kTestLimit, "the installed sound module");
	DevkitProject project("Sounds");
	project.Write("main.cpp",
		"#include <SimpleGameSound.h>\n"
		"#include <stdio.h>\n"
		"\n"
		"int main()\n"
		"{\n"
		"\tconst uint8 frames[100] = {200};\n"
		"\tgs_audio_format format = {8000, 1, gs_audio_format::B_GS_U8, 0, 0};\n"
		"\tBSimpleGameSound sound(frames, 100, &format);\n"
		"\tprintf(\"%s\\n\", sound.StartPlaying() == B_OK ? \"played\" : \"silent\");\n"
		"\treturn 0;\n"
		"}\n");
	project.Write("makefile",
		"NAME= Sounds\nTYPE= APP\nSRCS= main.cpp\nLIBS= be game\n"
		"include $(BUILDHOME)/etc/makefile-engine\n");
	const CommandResult build = project.Make("", fPrefix + "/" + kInstalledKit);
	ASSERT_EQ(build.status, 0) << build.output;
	const std::string run
		= "cd " + ShellQuoted(project.Folder()) + " && SDL_AUDIODRIVER=dummy ./Sounds 2>&1";
	CommandResult played = RunCommand(run);
	EXPECT_EQ(played.status, 0);
	EXPECT_EQ(played.output, "played\n");

	ASSERT_TRUE(fs::remove(fPrefix + "/" + kInstalledKit + "/lib/" TRELLWICK_SOUND_MODULE));
	CommandResult silent = RunCommand(run);
	EXPECT_EQ(silent.status, 0);
	EXPECT_EQ(silent.output, "silent\n");
}
#endif

TEST_F(InstallTest, ManFindsTheInstalledPage)
{
	NEED_PROGRAMS("man");
	Watchdog dog(kTestLimit, "man");
	CommandResult where
		= RunCommand("MANPATH=" + ShellQuoted(fPrefix + "/share/man") + " man -w trellwick");
	EXPECT_EQ(where.status, 0) << where.output;
	EXPECT_EQ(where.output, fPrefix + "/share/man/man1/trellwick.1\n");
}

}  // namespace
