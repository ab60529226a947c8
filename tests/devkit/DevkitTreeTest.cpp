// The development kit's tree as the build lays it out and as installing
// writes it: every public header of the kit in one folder, the library, and
// the engine; and a generated project that builds against the installed copy.
#include <gtest/gtest.h>

#include "DevkitProject.h"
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

namespace
{

constexpr std::chrono::seconds kTestLimit(110);

std::string ReadWhole(const fs::path& path)
{
	std::ifstream file(path, std::ios::binary);
	std::ostringstream text;
	text << file.rdbuf();
	return text.str();
}

// Where each file of the kit's tree comes from in the source tree; the
// library and the build settings are made by the build.
std::map<std::string, fs::path> SourcesOfTheTree()
{
	std::map<std::string, fs::path> sources;
	const fs::path source(TRELLWICK_SOURCE_DIR);
	for (const fs::directory_entry& layer : fs::directory_iterator(source / "kit")) {
		if (!layer.is_directory())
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

TEST(DevkitTreeTest, InstalledTreeBuildsAGeneratedProject)
{
	Watchdog dog(kTestLimit, "installed development kit");
	DevkitProject project;
	const std::string prefix = project.Root() + "/installed";
	CommandResult install = RunCommand("cmake --install " + ShellQuoted(TRELLWICK_BINARY_DIR) +
	                                   " --component devkit --prefix " + ShellQuoted(prefix));
	ASSERT_EQ(install.status, 0) << install.output;
	ExpectKitTree(prefix);
	EXPECT_EQ(ReadWhole(prefix + "/lib/libbe.a"),
	          ReadWhole(DevkitProject::DevkitHome() + "/lib/libbe.a"));
	EXPECT_EQ(ReadWhole(prefix + "/etc/kit-settings"),
	          ReadWhole(DevkitProject::DevkitHome() + "/etc/kit-settings"));

	project.Generate(ProjectSettings());

	CommandResult build = project.Make("", prefix);
	ASSERT_EQ(build.status, 0) << build.output;
	EXPECT_EQ(build.output.find(DevkitProject::DevkitHome()), std::string::npos)
	    << "the installed kit refers to the build tree:\n"
	    << build.output;
	EXPECT_TRUE(fs::exists(project.Root() + "/BeApp"));
}

} // namespace
