// The development kit's tree as the build lays it out and as installing
// writes it: every public header of the kit in one folder, the library, and
// the engine; and a generated project that builds against the installed copy.
#include <gtest/gtest.h>

#include "DevkitProject.h"
#include "Installation.h"
#include "ProjectSettings.h"
#include "RunCommand.h"
#include "Watchdog.h"

#include <algorithm>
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
	// The folder forms too (<app/Looper.h>, <be/AppKit.h>).
	const fs::path headers = DevkitProject::DevkitHome() + "/headers";
	for (const fs::directory_entry& header : fs::recursive_directory_iterator(headers)) {
		if (!header.is_regular_file())
			continue;
		const std::string included = fs::relative(header.path(), headers).string();
		std::string name = included.substr(0, included.size() - 2);
		std::replace(name.begin(), name.end(), '/', '-');
		project.Write("include-" + name + ".cpp", "#include <" + included + ">\n");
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

// A program that includes one header gets what the platform's header
// brought with it, and finds it by the platform's folders as well.
TEST(DevkitTreeTest, HeadersBringWhatThePlatformsDid)
{
	Watchdog dog(kTestLimit, "what each header brings");
	struct Case {
		const char* name;
		const char* include;
		const char* body;
	};
	const Case cases[] = {
		{"window", "<Window.h>",
			"BLooper* l = nullptr; BMessage m('abcd'); rgb_color c = {1, 2, 3, 255}; "
			"char t[8]; strcpy(t, \"x\"); return int(strlen(t)) + c.red + int(m.what != 0) + "
			"(l == nullptr);"},
		{"application", "<be/app/Application.h>",
			"BMessenger to; BMessage m(B_QUIT_REQUESTED); BList list; "
			"return int(list.CountItems()) + int(to.IsValid()) + int(be_app == nullptr);"},
		{"view", "<interface/View.h>",
			"BRect r(0, 0, 9, 9); BPoint p = -r.LeftTop(); BFont f(be_plain_font); "
			"return r.IntegerWidth() + int(p.x) + int(f.Size() > 0);"},
		{"support", "<support/SupportDefs.h>",
			"uchar u = 1; int32 i = min_c(3, 4); uint64 w = max_c(1, 2); "
			"return int(u + i + w + strlen(B_EMPTY_STRING) + strlen(B_UTF8_ELLIPSIS)) "
			"+ (B_NO_ERROR == B_OK) + int(PRId32[0]);"},
		{"kernel", "<kernel/OS.h>",
			"sem_id s = create_sem(1, \"s\"); return int(acquire_sem(s) + delete_sem(s));"},
		{"storage", "<storage/Entry.h>",
			"entry_ref ref; BEntry e; return int(e.InitCheck() != B_OK);"},
		{"resources", "<storage/Resources.h>", "BResources r; return int(r.InitCheck() != B_OK);"},
		{"filetypes", "<storage/AppFileInfo.h>",
			"version_info v = {}; BAppFileInfo i; BMimeType t(\"text/plain\"); "
			"return int(v.major) + int(i.InitCheck() != B_OK) + B_MINI_ICON + int(t.IsValid());"},
		{"debug", "<support/Debug.h>", "PRINT((\"%d\\n\", 1)); ASSERT(true); return 0;"},
		{"kits", "<be/SupportKit.h>",
			"BString s(\"a,b\"); BStringList l; s.Split(\",\", true, l); "
			"return l.CountStrings();"},
	};
	DevkitProject project;
	std::string sources;
	std::set<std::string> expected;
	for (const Case& c : cases) {
		const std::string file = std::string("brings-") + c.name + ".cpp";
		project.Write(file,
			std::string("#include ") + c.include + "\n\nint Use_" + c.name + "()\n{\n\t" + c.body
				+ "\n}\n");
		sources += " \\\n\t" + file;
		expected.insert(file);
	}
	project.Write("main.cpp", "int main() { return 0; }\n");
	expected.insert("main.cpp");
	project.Write("makefile",
		"NAME= ../Brings\nTYPE= APP\nSRCS= main.cpp" + sources
			+ "\nLIBS= root be\nWARNINGS= ALL\n\ninclude $(BUILDHOME)/etc/makefile-engine\n");
	CommandResult build = project.Make("-j4");
	ASSERT_EQ(build.status, 0) << build.output;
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
