// Which of a run's files would be replaced with other content: what the
// wizard asks about before it writes anything.
#include "GenerationTest.h"

#include "ApplicationText.h"
#include "WindowText.h"

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

struct ReplaceCase {
	const char* what;
	std::function<void(ProjectSettings&)> adjust;
	// Makes the project folder's content (its host path) before the check.
	std::function<void(const std::string&)> prepare;
	std::vector<std::string> expected;
};

// The texts of the default run's files that a case writes in advance.
std::string DefaultText(const std::string& name)
{
	return GenerationTest::Golden("defaults/" + name);
}

const ReplaceCase kReplaceCases[] = {
	{"nothing there", [](ProjectSettings&) {}, [](const std::string&) {}, {}},
	{"the run's own content", [](ProjectSettings&) {},
		[](const std::string& folder) {
			for (const char* name :
				{"App.cpp", "App.h", "Window.cpp", "Window.h", "View.cpp", "View.h", "makefile"})
				GenerationTest::WriteFile(folder + "/" + name, DefaultText(name));
		},
		{}},
	// Named in the order the run writes them, whatever the folder's order.
	{"other content, longer, shorter and equally long", [](ProjectSettings&) {},
		[](const std::string& folder) {
			GenerationTest::WriteFile(folder + "/makefile", DefaultText("makefile") + "\n");
			GenerationTest::WriteFile(folder + "/View.h", "short\n");
			std::string same = DefaultText("App.cpp");
			same[same.size() / 2] ^= 1;
			GenerationTest::WriteFile(folder + "/App.cpp", same);
			GenerationTest::WriteFile(folder + "/App.h", DefaultText("App.h"));
		},
		{"App.cpp", "View.h", "makefile"}},
	{"files of a generator that does not run",
		[](ProjectSettings& s) {
			s.GenerateWindow = false;
			s.GenerateView = false;
		},
		[](const std::string& folder) {
			GenerationTest::WriteFile(folder + "/Window.cpp", "mine\n");
			GenerationTest::WriteFile(folder + "/View.h", "mine\n");
		},
		{}},
	// A folder in the way fails as the run writes it; a link counts for
	// the file it leads to.
	{"a folder and a link", [](ProjectSettings&) {},
		[](const std::string& folder) {
			fs::create_directory(folder + "/App.cpp");
			GenerationTest::WriteFile(folder + "/../elsewhere.h", "elsewhere\n");
			fs::create_symlink("../elsewhere.h", folder + "/App.h");
			fs::create_symlink("missing.cpp", folder + "/Window.cpp");
		},
		{"App.h"}},
	// The same name twice ends with the later file's text, and is named
	// once.
	{"a name written twice",
		[](ProjectSettings& s) {
			s.AppFileName = "Main";
			s.WindowFileName = "Main";
		},
		[](const std::string& folder) {
			ProjectSettings s;
			s.AppFileName = "Main";
			s.WindowFileName = "Main";
			GenerationTest::WriteFile(folder + "/Main.cpp", WindowSource(s).String());
			GenerationTest::WriteFile(folder + "/Main.h", ApplicationHeader(s).String());
		},
		{"Main.h"}},
};

}  // namespace

TEST_F(GenerationTest, FilesToReplaceAreThoseThatWouldChange)
{
	for (const ReplaceCase& c : kReplaceCases) {
		SCOPED_TRACE(c.what);
		ResetProject();
		fs::remove(fProject + "/../elsewhere.h");
		c.prepare(fProject);
		const std::vector<std::string> before = Entries(fProject);
		ProjectSettings settings;
		c.adjust(settings);

		std::vector<std::string> names;
		for (const BString& name : GenerationRun(settings).FilesToReplace())
			names.push_back(name.String());
		EXPECT_EQ(names, c.expected);
		// Looking writes nothing.
		EXPECT_EQ(Entries(fProject), before);
	}
}
