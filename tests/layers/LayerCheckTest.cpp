/*
 * Runs LayerCheck::Check on the project's own sources, which must give no violations, and on small
 * temporary trees, each of which breaks one rule or comes close to breaking one. Every temporary
 * tree starts from the same headers, which keep the layers, and gets one more file, so whatever is
 * reported comes from that file. Reports are compared as whole text, so the wording, line numbers
 * and order of the violations are all fixed here and must change together with the check's
 * messages.
 */
#include "LayerCheck.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each violation ends with a newline, the last one too, and an empty list gives an empty string.
// The comparison with an expected text relies on both.
std::string Lines(const std::vector<LayerViolation>& violations)
{
	std::string text;
	for (const LayerViolation& violation : violations)
		text += violation.ToString() + "\n";
	return text;
}

// A small source tree of the project's shape, with one header in each
// place the cases below reach, all keeping the layers.
class SourceTree {
public:
	// The folders decide what the cases can show: a header under private, or in kit/headless, is
	// one that program code is reported for including. File names are unique across the tree,
	// because an include is looked up by its bare name and a second header of the same name is
	// itself reported.
	SourceTree()
		: fFolder("layers")
	{
		Write("kit/support/SupportDefs.h", "#pragma once\n");
		Write("kit/storage/File.h", "#pragma once\n#include <SupportDefs.h>\n");
		Write("kit/app/Looper.h", "#pragma once\n#include <SupportDefs.h>\n");
		Write("kit/app/private/LooperState.h", "#pragma once\n");
		Write("kit/interface/View.h", "#pragma once\n#include <Looper.h>\n");
		Write("kit/cells/private/CellGrid.h", "#pragma once\n");
		Write("kit/headless/HeadlessDisplay.h", "#pragma once\n#include <View.h>\n");
		Write("kit/terminal/private/TerminalScreen.h", "#pragma once\n");
		Write("generation/ProjectSettings.h", "#pragma once\n");
		Write("wizard/mWindow.h",
			"#pragma once\n#include <View.h>\n#include \"ProjectSettings.h\"\n");
		Write("app/mApp.h", "#pragma once\n#include <Looper.h>\n");
	}

	// The file's path is relative to the root. Its folder is made first, so a case can name a
	// folder the starting tree lacks, such as kit/media or bench/floors.
	void Write(const std::string& file, const std::string& text) const
	{
		fFolder.MakeFolder(fs::path(file).parent_path().string());
		fFolder.MakeFile(file, text);
	}

	fs::path Root() const { return fFolder.Path(); }

private:
	TemporaryFolder fFolder;
};

}  // namespace

TEST(LayerCheck, TheSourcesKeepTheirLayers)
{
	// TRELLWICK_SOURCE_DIR is not defined here; the build has to supply it as the root of the real
	// source tree.
	const LayerReport report = LayerCheck::Check(TRELLWICK_SOURCE_DIR);
	// The scan reached the bottom and the top of the kit and the program.
	for (const char* file : {"kit/support/String.h", "kit/terminal/TerminalScreen.cpp",
			 "kit/kits/AppKit.h", "generation/GenerationRun.cpp", "app/main.cpp"}) {
		// Without this, a scan that read no files would also find no violations, and the test
		// would pass having checked nothing. The names are matched exactly, as paths from the root
		// with forward slashes.
		EXPECT_NE(std::find(report.files.begin(), report.files.end(), file), report.files.end())
			<< file << " was not read";
	}
	EXPECT_TRUE(report.violations.empty()) << Lines(report.violations);
}

TEST(LayerCheck, ReportsWhatBreaksTheLayers)
{
	struct Case {
		const char* what;
		// Chooses the layer the text is judged in: the same include of term.h is reported in
		// kit/interface and accepted in kit/terminal.
		const char* file;
		const char* text;
		const char* expected;  // the one line reported, or "" for none
	};
	// The cases that expect a report come first, then, after the blank line, those that expect
	// none. A bare declaration of setupterm is enough to be reported as a call. Where two
	// violations are expected, they are joined by a newline with none at the end, in the order the
	// check gives them.
	const Case cases[] = {
		{"terminfo outside the terminal", "kit/interface/View.cpp", "#include <term.h>\n",
			"kit/interface/View.cpp:1: includes <term.h> (terminfo), which only kit/terminal may "
			"use"},
		{"a curses header in a folder of its own", "wizard/mWindow.cpp",
			"#include \"mWindow.h\"\n#include <ncursesw/curses.h>\n",
			"wizard/mWindow.cpp:2: includes <ncursesw/curses.h> (terminfo), which only "
			"kit/terminal may use"},
		{"terminfo declared by hand", "kit/interface/View.cpp",
			"extern \"C\" int setupterm(char*, int, int*);\n",
			"kit/interface/View.cpp:1: calls setupterm (terminfo), which only kit/terminal may "
			"use"},
		{"a display library in the terminal", "kit/terminal/TerminalScreen.cpp",
			"#include <cairo/cairo.h>\n",
			"kit/terminal/TerminalScreen.cpp:1: includes <cairo/cairo.h> (cairo), which only "
			"kit/window and bench/floors may use"},
		{"a display library in a test", "tests/kit/ViewTest.cpp",
			"void f()\n{\n\tSDL_Init(0);\n}\n",
			"tests/kit/ViewTest.cpp:3: calls SDL_Init (SDL), which only kit/window and "
			"kit/sound and bench/floors may use"},
		{"a sound file library in the game kit", "kit/game/SimpleGameSound.cpp",
			"#include <sndfile.h>\n",
			"kit/game/SimpleGameSound.cpp:1: includes <sndfile.h> (libsndfile), which only "
			"kit/sound and tests/kit/game may use"},
		{"storage includes interface", "kit/storage/File.cpp",
			"#include <File.h>\n#include <View.h>\n",
			"kit/storage/File.cpp:2: includes <View.h> (kit/interface/View.h) from kit/interface, "
			"a layer above kit/storage"},
		{"the kit includes the program", "kit/app/Looper.cpp", "#include \"ProjectSettings.h\"\n",
			"kit/app/Looper.cpp:1: includes \"ProjectSettings.h\" (generation/ProjectSettings.h) "
			"from generation, a layer above kit/app"},
		{"interface includes the cell engine", "kit/interface/View.cpp",
			"#include <View.h>\n#include \"CellGrid.h\"\n",
			"kit/interface/View.cpp:2: includes \"CellGrid.h\" (kit/cells/private/CellGrid.h) from "
			"kit/cells, a layer above kit/interface"},
		{"the window display includes the cell engine", "kit/window/PixelDisplay.cpp",
			"#include <CellGrid.h>\n",
			"kit/window/PixelDisplay.cpp:1: includes <CellGrid.h> (kit/cells/private/CellGrid.h) "
			"from kit/cells, a layer beside kit/window"},
		{"one backend includes another", "kit/headless/HeadlessDisplay.cpp",
			"#include \"HeadlessDisplay.h\"\n#include \"TerminalScreen.h\"\n",
			"kit/headless/HeadlessDisplay.cpp:2: includes \"TerminalScreen.h\" "
			"(kit/terminal/private/TerminalScreen.h) from kit/terminal, a layer beside "
			"kit/headless"},
		{"the generation includes the wizard window", "generation/GenApp.cpp",
			"#include \"mWindow.h\"\n",
			"generation/GenApp.cpp:1: includes \"mWindow.h\" (wizard/mWindow.h) from wizard, a "
			"layer above generation"},
		{"the generation includes the application", "generation/GenApp.cpp",
			"#include \"mApp.h\"\n",
			"generation/GenApp.cpp:1: includes \"mApp.h\" (app/mApp.h) from app, a layer above "
			"generation"},
		{"the program includes a private header", "app/mApp.cpp", "#include <LooperState.h>\n",
			"app/mApp.cpp:1: includes <LooperState.h> (kit/app/private/LooperState.h), which is "
			"the kit's own: program code uses only the kit's public headers"},
		{"the program includes a display backend", "wizard/mWindow.cpp",
			"#include <HeadlessDisplay.h>\n",
			"wizard/mWindow.cpp:1: includes <HeadlessDisplay.h> (kit/headless/HeadlessDisplay.h), "
			"which is the kit's own: program code uses only the kit's public headers"},
		{"a kit folder the table does not place", "kit/media/Sound.cpp", "\n",
			"kit/media/Sound.cpp:1: belongs to no layer: the layer check's table places every kit "
			"folder"},
		{"two headers of one name", "kit/headless/private/View.h", "#pragma once\n",
			"kit/headless/HeadlessDisplay.h:2: includes <View.h>, which names more than one of the "
			"project's headers: kit/headless/private/View.h, kit/interface/View.h\n"
			"wizard/mWindow.h:2: includes <View.h>, which names more than one of the project's "
			"headers: kit/headless/private/View.h, kit/interface/View.h"},
		{"lines are counted through a raw string", "kit/interface/View.cpp",
			"const char* k = R\"x(\n\"\n)x\";\n#include <term.h>\n",
			"kit/interface/View.cpp:4: includes <term.h> (terminfo), which only kit/terminal may "
			"use"},

		{"the terminal uses terminfo", "kit/terminal/TerminalScreen.cpp",
			"#include <term.h>\nint f()\n{\n\treturn setupterm(nullptr, 1, nullptr);\n}\n", ""},
		{"the window backend uses cairo", "kit/window/WindowDisplay.cpp",
			"#include <cairo.h>\nvoid f()\n{\n\tcairo_create(nullptr);\n}\n", ""},
		{"a backend includes the cell engine and what is below it",
			"kit/terminal/TerminalScreen.cpp",
			"#include \"CellGrid.h\"\n#include <LooperState.h>\n#include <File.h>\n", ""},
		{"a floor program of the window benchmark uses SDL", "bench/floors/SdlFloor.cpp",
			"#include <SDL.h>\nvoid f()\n{\n\tSDL_Init(0);\n}\n", ""},
		{"interface includes the layers below", "kit/interface/View.cpp",
			"#include <File.h>\n#include <LooperState.h>\n#include <View.h>\n", ""},
		{"text that only speaks of a library", "kit/interface/View.cpp",
			"// setupterm and <term.h> are the terminal's.\n/* SDL_Init */\n"
			"const char* k = \"\\n#include <term.h>\\n\";\nconst char* r = R\"(\n#include "
			"<SDL.h>\n)\";\n"
			"const int n = 1'000;\nconst char c = '\\'';\n",
			""},
		{"the program uses public headers", "app/mApp.cpp",
			"#include \"mApp.h\"\n#include <View.h>\n#include \"mWindow.h\"\n", ""},
	};
	for (const Case& c : cases) {
		// The expectations below do not stop the loop, so this is what tells which case a failure
		// belongs to.
		SCOPED_TRACE(c.what);
		// A new tree for each case keeps one case's file out of the next. The second View.h, for
		// one, would make the include of View.h ambiguous in every later case.
		SourceTree tree;
		tree.Write(c.file, c.text);
		const LayerReport report = LayerCheck::Check(tree.Root());
		// An empty expectation needs its own branch: with the newline added below it would become
		// a one-character text, which never equals the empty text of a report without violations.
		if (*c.expected == '\0') {
			EXPECT_TRUE(report.violations.empty()) << Lines(report.violations);
		} else {
			// Comparing the whole text also fails the case when the check reports something beyond
			// the expected lines.
			EXPECT_EQ(Lines(report.violations), std::string(c.expected) + "\n");
		}
	}
}
