// How the program finds its development kit: beside it in the build tree,
// where installing puts it, through a link to the program, and not at all
// when the folder there is not a whole kit.
#include <gtest/gtest.h>

#include "DevelopmentKit.h"
#include "DevkitProject.h"
#include "TemporaryFolder.h"
#include "TestName.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct KitCase {
	const char* name;
	// Files to make below the scratch folder; the program is one of them.
	std::vector<std::string> files;
	// A link to make, to the program, or "" for none.
	const char* link;
	// The program's path, the link's or the program's own.
	const char* program;
	// The folder the kit is found in, or "" for none.
	const char* kit;
};

void PrintTo(const KitCase& c, std::ostream* out)
{
	*out << c.name;
}

class DevelopmentKitFolderTest : public testing::TestWithParam<KitCase> {};

TEST_P(DevelopmentKitFolderTest, FindsTheKitThatBelongsToTheProgram)
{
	const KitCase& c = GetParam();
	TemporaryFolder scratch;
	for (const std::string& file : c.files) {
		scratch.MakeFolder(fs::path(file).parent_path().string());
		scratch.MakeFile(file);
	}
	if (*c.link != '\0') {
		scratch.MakeFolder(fs::path(c.link).parent_path().string());
		scratch.MakeLink(c.link, scratch / c.files.front());
	}
	const std::string expected = *c.kit == '\0' ? "" : scratch / c.kit;
	EXPECT_EQ(DevelopmentKitFolder(scratch / c.program), expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, DevelopmentKitFolderTest,
	testing::Values(
		KitCase{"build tree", {"build/app/trellwick", "build/devkit/etc/makefile-engine"}, "",
			"build/app/trellwick", "build/devkit"},
		KitCase{"installed", {"usr/bin/trellwick", "usr/lib/trellwick/devkit/etc/makefile-engine"},
			"", "usr/bin/trellwick", "usr/lib/trellwick/devkit"},
		KitCase{"a link to the installed program",
			{"opt/bin/trellwick", "opt/lib/trellwick/devkit/etc/makefile-engine"},
			"home/bin/trellwick", "home/bin/trellwick", "opt/lib/trellwick/devkit"},
		// The build made the kit's settings but not yet the kit itself.
		KitCase{"build tree without the kit built",
			{"build/app/trellwick", "build/devkit/etc/kit-settings"}, "", "build/app/trellwick",
			""},
		KitCase{"a kit folder without its engine",
			{"usr/bin/trellwick", "usr/lib/trellwick/devkit/lib/libbe.a"}, "", "usr/bin/trellwick",
			""},
		KitCase{"no kit", {"trellwick"}, "", "trellwick", ""}),
	[](const testing::TestParamInfo<KitCase>& info) { return TestName(info.param.name); });

TEST(RunningProgramTest, FindsItsKitFromItsOwnPath)
{
	// This test program is built in <build>/tests, a folder beside
	// <build>/devkit as the trellwick program's <build>/app is.
	EXPECT_EQ(DevelopmentKitFolder(), fs::canonical(DevkitProject::DevkitHome()).string());
	EXPECT_EQ(DevelopmentKitFolder(TRELLWICK_PROGRAM),
		fs::canonical(DevkitProject::DevkitHome()).string());
}

}  // namespace
