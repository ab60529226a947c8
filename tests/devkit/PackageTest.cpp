// The Debian package that cpack makes from the build: its name and fields,
// the files it installs (what `cmake --install` writes, below /usr), and the
// program it holds, run from a scratch root.
#include <gtest/gtest.h>

#include "DevelopmentKit.h"
#include "DevkitProject.h"
#include "ExternalPrograms.h"
#include "Installation.h"
#include "RunCommand.h"
#include "TemporaryFolder.h"
#include "Watchdog.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::seconds kTestLimit(110);

// The output of a command that must succeed, without its last newline.
std::string Output(const std::string& command)
{
	CommandResult result = RunCommand(command);
	EXPECT_EQ(result.status, 0) << command << ":\n" << result.output;
	if (!result.output.empty() && result.output.back() == '\n')
		result.output.pop_back();
	return result.output;
}

// The regular files that `dpkg-deb -c` lists, without the leading "./".
std::set<std::string> PackagedFiles(const std::string& listing)
{
	std::set<std::string> files;
	std::istringstream lines(listing);
	std::string line;
	while (std::getline(lines, line)) {
		if (line.empty() || line[0] != '-')
			continue;
		std::string name = line.substr(line.rfind(' ') + 1);
		files.insert(name.substr(name.rfind("./", 0) == 0 ? 2 : 0));
	}
	return files;
}

// Runs of white space as one space: the control file wraps its fields.
std::string OneLine(const std::string& text)
{
	std::string line;
	for (char c : text) {
		const bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
		if (!space)
			line += c;
		else if (!line.empty() && line.back() != ' ')
			line += ' ';
	}
	return line;
}

// Debian's machine-readable copyright file, its licence paragraph the text
// of LICENSE: each line one space in, an empty one a lone dot.
void ExpectCopyrightCarriesTheLicence(const std::string& path)
{
	std::ifstream in(path);
	const std::string copyright{std::istreambuf_iterator<char>(in), {}};
	ASSERT_FALSE(copyright.empty()) << path;
	EXPECT_EQ(
		copyright.rfind(
			"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0),
		0u)
		<< copyright;
	const size_t licence = copyright.find("\nLicense: Expat\n");
	ASSERT_NE(licence, std::string::npos) << copyright;
	std::ifstream text(TRELLWICK_SOURCE_DIR "/LICENSE");
	std::string expected;
	std::string blank;
	for (std::string line; std::getline(text, line);) {
		if (line.empty()) {
			blank += " .\n";
		} else {
			if (!expected.empty())
				expected += blank;
			blank.clear();
			expected += " " + line + "\n";
		}
	}
	EXPECT_EQ(copyright.substr(licence + std::string("\nLicense: Expat\n").size()), expected);
	EXPECT_NE(copyright.find("\nCopyright: "), std::string::npos) << copyright;
}

TEST(PackageTest, DebianPackageInstallsTheProgramAndTheKitBelowUsr)
{
	NEED_PROGRAMS("cpack", "dpkg", "dpkg-deb", "setsid", "file");
	Watchdog dog(kTestLimit, "Debian package");
	TemporaryFolder scratch;
	const std::string output = scratch / "package";
	CommandResult pack = RunCommand("cpack -G DEB --config "
		+ ShellQuoted(std::string(TRELLWICK_BINARY_DIR) + "/CPackConfig.cmake") + " -B "
		+ ShellQuoted(output));
	ASSERT_EQ(pack.status, 0) << pack.output;

	std::vector<std::string> packages;
	for (const fs::directory_entry& entry : fs::directory_iterator(output)) {
		if (entry.path().extension() == ".deb")
			packages.push_back(entry.path().string());
	}
	ASSERT_EQ(packages.size(), 1u) << pack.output;
	const std::string& package = packages.front();
	const std::string quoted = ShellQuoted(package);

	EXPECT_EQ(Output("dpkg-deb -f " + quoted + " Package"), "trellwick");
	const std::string version = Output("dpkg-deb -f " + quoted + " Version");
	const std::string architecture = Output("dpkg --print-architecture");
	EXPECT_EQ(fs::path(package).filename().string(),
		"trellwick_" + version + "_" + architecture + ".deb");
	EXPECT_NE(Output("dpkg-deb -f " + quoted + " Maintainer"), "");
	const std::string depends = Output("dpkg-deb -f " + quoted + " Depends");
	for (const char* library : {"libc6", "libtinfo6"})
		EXPECT_NE(depends.find(library), std::string::npos) << "Depends: " << depends;

	std::set<std::string> expected;
	for (const std::string& file : InstalledFiles())
		expected.insert("usr/" + file);
	EXPECT_EQ(DevkitProject::Listed(PackagedFiles(Output("dpkg-deb -c " + quoted))),
		DevkitProject::Listed(expected));

	// What a user reads before installing: the program opens a desktop
	// window when there is a desktop, and draws in the terminal otherwise.
	const std::string description = OneLine(Output("dpkg-deb -f " + quoted + " Description"));
#ifdef TRELLWICK_WINDOW_MODULE
	EXPECT_NE(
		description.find(
			"opens a desktop window when there is a desktop and draws in the terminal otherwise"),
		std::string::npos)
		<< description;
#else
	EXPECT_NE(description.find("draws in the terminal."), std::string::npos) << description;
#endif

	// Unpacked into a scratch root, the program has its kit; it starts, and
	// in a session of its own it has no terminal to draw on, and says so.
	const std::string root = scratch / "root";
	Output("dpkg -x " + quoted + " " + ShellQuoted(root));
	EXPECT_EQ(DevelopmentKitFolder(root + "/usr/bin/trellwick"), root + "/usr/" + kInstalledKit);
	EXPECT_FALSE(HasDebugInformation(root + "/usr/" + kInstalledKit + "/lib/libbe.a"));
	ExpectCopyrightCarriesTheLicence(root + "/usr/share/doc/trellwick/copyright");
	CommandResult run
		= RunCommand("setsid -w " + ShellQuoted(root + "/usr/bin/trellwick") + " < /dev/null");
	EXPECT_EQ(run.status, 1) << run.output;
	EXPECT_NE(run.output.find("trellwick: cannot draw: no terminal"), std::string::npos)
		<< run.output;
}

}  // namespace
