// The development kit's tree as the build lays it out and as installing
// writes it: every public header of the kit in one folder, the library, and
// the engine; and a generated project that builds against the installed copy.
#include <gtest/gtest.h>

#include "DevkitProject.h"
#include "Installation.h"
#include "ProjectSettings.h"
#include "RunCommand.h"
#include "Watchdog.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::seconds kTestLimit(110);

std::string ReadWhole(const fs::path& path)
{
	std::ifstream file(path, std::ios::binary);
	std::ostringstream text;
	text << file.rdbuf();
	return text.str();
}

// Where each file of the kit's tree comes from in the source tree: the public
// headers of the kit's layers and umbrellas, the compatibility header and the
// engine. The library and the build settings are made by the build.
std::map<std::string, fs::path> SourcesOfTheTree()
{
	std::map<std::string, fs::path> sources;
	const fs::path source(TRELLWICK_SOURCE_DIR);
	for (const fs::directory_entry& layer : fs::directory_iterator(source / "kit")) {
		// The display backends are the kit's plumbing, not its API.
		const std::string folder = layer.path().filename().string();
		if (!layer.is_directory() || folder == "headless" || folder == "terminal")
			continue;
		for (const fs::directory_entry& file : fs::directory_iterator(layer.path())) {
			if (file.path().extension() == ".h") {
				std::string name = "headers/" + file.path().filename().string();
				EXPECT_EQ(sources.count(name), 0u) << "two public headers named " << name;
				sources[name] = file.path();
			}
		}
	}
	sources["headers/iostream.h"] = source / "devkit/iostream.h";
	sources["etc/makefile-engine"] = source / "devkit/makefile-engine";
	return sources;
}

// Checks a kit's tree against the sources: the same text for every copied
// file, an archive for the library, and the build settings.
void ExpectKitTree(const fs::path& kit)
{
	for (auto& [name, source] : SourcesOfTheTree()) {
		SCOPED_TRACE(name);
		ASSERT_TRUE(fs::exists(kit / name)) << (kit / name) << " is missing";
		EXPECT_EQ(ReadWhole(kit / name), ReadWhole(source))
			<< (kit / name) << " differs from " << source;
	}
	EXPECT_EQ(ReadWhole(kit / "lib/libbe.a").substr(0, 8), "!<arch>\n")
		<< "lib/libbe.a is no archive";
	EXPECT_NE(ReadWhole(kit / "etc/kit-settings").find("KIT_LIBS :="), std::string::npos);
}

TEST(DevkitTreeTest, BuildLaysOutEveryPublicHeaderTheLibraryAndTheEngine)
{
	ExpectKitTree(DevkitProject::DevkitHome());
	for (const char* umbrella : {"AppKit.h", "SupportKit.h", "InterfaceKit.h", "StorageKit.h"})
		EXPECT_TRUE(fs::exists(DevkitProject::DevkitHome() + "/headers/" + umbrella)) << umbrella;
	// The library is the one the build made, not an older copy.
	EXPECT_EQ(ReadWhole(DevkitProject::DevkitHome() + "/lib/libbe.a"),
		ReadWhole(std::string(TRELLWICK_BINARY_DIR) + "/kit/libbe.a"));
}

TEST(DevkitTreeTest, EveryHeaderCompilesOnItsOwn)
{
	Watchdog dog(kTestLimit, "every header on its own");
	// One source for each header, which includes nothing else: a header that
	// needs one the tree lacks, or that another must precede, fails here.
	DevkitProject project;
	std::string sources = "main.cpp";
	std::set<std::string> expected = {"main.cpp"};
	for (const fs::directory_entry& header :
		fs::directory_iterator(DevkitProject::DevkitHome() + "/headers")) {
		std::string name = header.path().stem().string();
		project.Write("include-" + name + ".cpp", "#include <" + name + ".h>\n");
		sources += " \\\n\tinclude-" + name + ".cpp";
		expected.insert("include-" + name + ".cpp");
	}
	project.Write("main.cpp", "int main() { return 0; }\n");
	project.Write("makefile",
		"NAME= ../Headers\nTYPE= APP\nSRCS= " + sources
			+ "\nLIBS= root be\nWARNINGS= ALL\n\n"
			  "include $(BUILDHOME)/etc/makefile-engine\n");

	CommandResult build = project.Make("-j4");
	ASSERT_EQ(build.status, 0) << build.output;
	EXPECT_EQ(DevkitProject::Listed(DevkitProject::Warnings(build.output)), "") << build.output;
	EXPECT_EQ(DevkitProject::Listed(DevkitProject::Compiled(build.output)),
		DevkitProject::Listed(expected));
}

TEST(DevkitTreeTest, InstalledTreeBuildsAGeneratedProject)
{
	Watchdog dog(kTestLimit, "installed development kit");
	DevkitProject project;
	const std::string prefix = project.Root() + "/installed";
	CommandResult install = Install(prefix, "devkit");
	ASSERT_EQ(install.status, 0) << install.output;
	const std::string kit = prefix + "/" + kInstalledKit;
	ExpectKitTree(kit);
	EXPECT_EQ(DevkitProject::Listed(FilesBelow(kit)), DevkitProject::Listed(BuiltKitFiles()));
	// The build's library without its debugging information (compared as
	// a whole: a diff of two archives would be no help).
	EXPECT_TRUE(
		ReadWhole(kit + "/lib/libbe.a") == ReadWhole(TRELLWICK_BINARY_DIR "/stripped/libbe.a"));
	EXPECT_EQ(ReadWhole(kit + "/etc/kit-settings"),
		ReadWhole(DevkitProject::DevkitHome() + "/etc/kit-settings"));

	project.Generate(ProjectSettings());

	CommandResult build = project.Make("", kit);
	ASSERT_EQ(build.status, 0) << build.output;
	EXPECT_EQ(build.output.find(DevkitProject::DevkitHome()), std::string::npos)
		<< "the installed kit refers to the build tree:\n"
		<< build.output;
	EXPECT_TRUE(fs::exists(project.Root() + "/BeApp"));
}

}  // namespace
