// The makefile-engine on hand-written projects: each variable a project's
// makefile sets, checked by what the built program does or what the build
// reports, and the errors for settings the engine cannot build.
#include <gtest/gtest.h>

#include "DevkitProject.h"
#include "RunCommand.h"
#include "Watchdog.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A test that loops over cases starts one watchdog before the loop, so this limit covers all its
// builds together, not each one.
constexpr std::chrono::seconds kBuildLimit(100);

// A makefile in the shape the wizard writes, with these variables changed.
std::string EngineMakefile(const std::map<std::string, std::string>& changes = {},
	const std::string& include = "$(BUILDHOME)/etc/makefile-engine")
{
	// A change takes effect only if its name is in this list, because the loop below walks the
	// list and looks each name up in `changes`. A test for a further variable has to add it here
	// first. The vector also keeps the lines in this order.
	std::vector<std::pair<std::string, std::string>> variables = {
		{"NAME", "../Program"},
		{"TYPE", "APP"},
		{"SRCS", "main.cpp"},
		{"RSRCS", ""},
		{"LIBS", "root \\\n\tstdc++.r4"},
		{"DEFINES", ""},
		{"LIBPATHS", ""},
		{"SYSTEM_INCLUDE_PATHS", ""},
		{"LOCAL_INCLUDE_PATHS", ""},
		{"DRIVER_PATH", ""},
		{"APP_VERSION", ""},
		{"DEBUGGER", ""},
		{"LINKER_FLAGS", ""},
		{"COMPILER_FLAGS", ""},
		{"SYMBOLS", ""},
		{"WARNINGS", ""},
		{"OPTIMIZE", ""},
	};
	std::string text;
	for (auto& [name, value] : variables) {
		// An empty value in `changes` still counts as a change: {"SRCS", ""} writes "SRCS= "
		// instead of falling back to main.cpp. That is how the tests unset a variable that has a
		// default.
		auto changed = changes.find(name);
		text += name + "= " + (changed != changes.end() ? changed->second : value) + "\n";
	}
	// The include comes after the variables, so they are already set when make reads the engine.
	return text + "\n## include the makefile-engine\ninclude " + include + "\n\n";
}

// GoogleTest makes a new fixture for each test, so no test sees another's project. The cases
// inside one test do share the folder, with whatever earlier cases built in it.
class MakefileEngineTest : public testing::Test {
protected:
	// Runs the program the build left beside the project folder.
	CommandResult RunProgram(const std::string& name = "Program")
	{
		// NAME is "../Program" by default, which puts the program in fProject.Root(), one level
		// above the sources. `name` goes into the command unquoted, so it must be a plain shell
		// word.
		return RunCommand("cd " + ShellQuoted(fProject.Folder()) + " && ../" + name);
	}

	DevkitProject fProject;
};

TEST_F(MakefileEngineTest, OldStyleStreamsProgramBuildsAndRuns)
{
	Watchdog dog(kBuildLimit, "old-style streams program");
	fProject.Write("makefile", EngineMakefile());
	// The source has neither `std::` nor a using directive, so <iostream.h> itself must make cout,
	// hex and endl reachable by their bare names.
	fProject.Write("main.cpp",
		"#include <iostream.h>\n"
		"\n"
		"int main(int argc, char** argv)\n"
		"{\n"
		"\tostream& out = cout;\n"
		"\tout << \"code \" << hex << 'ab' << dec << \" in \" << argc << flush;\n"
		"\tcout << endl;\n"
		"\treturn 0;\n"
		"}\n");

	CommandResult build = fProject.Make();
	ASSERT_EQ(build.status, 0) << build.output;
	EXPECT_EQ(DevkitProject::Listed(DevkitProject::Warnings(build.output)), "") << build.output;

	CommandResult run = RunProgram();
	EXPECT_EQ(run.status, 0);
	// 'ab' is an int made of the two character codes, 0x61 and 0x62, so hex prints 6162. Then dec
	// restores the base for argc, which is 1 because the program gets no arguments.
	EXPECT_EQ(run.output, "code 6162 in 1\n");
}

TEST_F(MakefileEngineTest, WarningLevels)
{
	Watchdog dog(kBuildLimit, "warning levels");
	// Multi-character constants are the platform's message codes: never a
	// warning, whatever the level.
	fProject.Write("main.cpp",
		"static int Code(int parameter)\n"
		"{\n"
		"\tint local = 0;\n"
		"\treturn '1001';\n"
		"}\n"
		"\n"
		"int main()\n"
		"{\n"
		"\treturn Code(0) == '1001' ? 0 : 1;\n"
		"}\n");

	const std::string unusedVariable = "main.cpp: unused variable 'local' [-Wunused-variable]";
	const std::string unusedParameter
		= "main.cpp: unused parameter 'parameter' [-Wunused-parameter]";
	// The source has one unused variable and one unused parameter, so the levels differ in which
	// of them is reported: the empty setting the variable alone, ALL both, NONE neither.
	struct Case {
		const char* warnings;
		std::vector<std::string> expected;
	} cases[] = {
		{"", {unusedVariable}},
		{"ALL", {unusedParameter, unusedVariable}},
		{"NONE", {}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string("WARNINGS= ") + c.warnings);
		// There is no clean between the cases and main.cpp stays the same, so the ALL case can
		// find its warnings only if the changed makefile leads to a new compilation.
		fProject.Write("makefile", EngineMakefile({{"WARNINGS", c.warnings}}));
		CommandResult build = fProject.Make();
		ASSERT_EQ(build.status, 0) << build.output;
		EXPECT_EQ(DevkitProject::Listed(DevkitProject::Warnings(build.output)),
			DevkitProject::Listed(c.expected))
			<< build.output;
		EXPECT_EQ(RunProgram().status, 0);
	}
}

TEST_F(MakefileEngineTest, OptimisationAndSymbols)
{
	Watchdog dog(kBuildLimit, "optimisation and symbols");
	// GCC and Clang define __OPTIMIZE__ when they optimise, so the program itself reports how it
	// was compiled and the test need not read the compiler's command line.
	fProject.Write("main.cpp",
		"#include <stdio.h>\n"
		"\n"
		"int main()\n"
		"{\n"
		"#ifdef __OPTIMIZE__\n"
		"\tputs(\"optimised\");\n"
		"#else\n"
		"\tputs(\"not optimised\");\n"
		"#endif\n"
		"\treturn 0;\n"
		"}\n");

	// DEBUGGER brings symbols and turns optimisation off, and the last case pins down that it wins
	// even over OPTIMIZE= FULL. SYMBOLS alone leaves optimisation on.
	struct Case {
		std::map<std::string, std::string> settings;
		const char* output;
		bool symbols;
	} cases[] = {
		{{}, "optimised\n", false},
		{{{"OPTIMIZE", "FULL"}}, "optimised\n", false},
		{{{"OPTIMIZE", "SOME"}}, "optimised\n", false},
		{{{"OPTIMIZE", "NONE"}}, "not optimised\n", false},
		{{{"SYMBOLS", "TRUE"}}, "optimised\n", true},
		{{{"DEBUGGER", "TRUE"}}, "not optimised\n", true},
		{{{"DEBUGGER", "TRUE"}, {"OPTIMIZE", "FULL"}}, "not optimised\n", true},
	};
	const std::string object = DevkitProject::ObjectFolder() + "/main.o";
	for (const Case& c : cases) {
		std::string name;
		for (auto& [variable, value] : c.settings)
			name += variable + "= " + value + " ";
		SCOPED_TRACE(name.empty() ? "defaults" : name);
		// The cases build on top of each other without a clean. An object left over from OPTIMIZE=
		// NONE would still print "not optimised" in the SYMBOLS case after it, which expects
		// "optimised".
		fProject.Write("makefile", EngineMakefile(c.settings));
		CommandResult build = fProject.Make();
		ASSERT_EQ(build.status, 0) << build.output;

		CommandResult run = RunProgram();
		EXPECT_EQ(run.output, c.output);
		// The section names of the object list the debugging information
		// when there is any.
		bool hasSymbols = fProject.Read(object).find(".debug_info") != std::string::npos;
		EXPECT_EQ(hasSymbols, c.symbols);
	}
}

TEST_F(MakefileEngineTest, MacrosIncludePathsLibrariesAndExtraFlags)
{
	Watchdog dog(kBuildLimit, "macros, include paths, libraries, flags");
	// A library of the project's own, built the ordinary way.
	fProject.Write("greet/greet.cpp", "const char* Greeting() { return \"greetings\"; }\n");
	// This library is compiled outside the engine. The folder must exist before ar writes into it,
	// and the file must be called libgreet.a for the name "greet" in LIBS to find it.
	CommandResult library = RunCommand("cd " + ShellQuoted(fProject.Folder())
		+ " && mkdir -p libs && c++ -c greet/greet.cpp -o greet/greet.o"
		  " && ar rcs libs/libgreet.a greet/greet.o");
	ASSERT_EQ(library.status, 0) << library.output;

	// Neither header lies beside main.cpp, so each include depends on its own path setting: the
	// quoted one on LOCAL_INCLUDE_PATHS, the one in angle brackets on SYSTEM_INCLUDE_PATHS.
	fProject.Write("local/Words.h", "#define LOCAL_WORD \"local\"\n");
	fProject.Write("system/SystemWords.h", "#define SYSTEM_WORD \"system\"\n");
	fProject.Write("part/Part.cpp", "int Part() { return PARTS; }\n");
	// Without SHOUT the program prints nothing, so a lost DEFINES shows up in the output. PARTS is
	// used in the other source, which checks that the macros reach every file in SRCS.
	fProject.Write("main.cpp",
		"#include \"Words.h\"\n"
		"#include <SystemWords.h>\n"
		"#include <stdio.h>\n"
		"\n"
		"const char* Greeting();\n"
		"int Part();\n"
		"\n"
		"int main()\n"
		"{\n"
		"#ifdef SHOUT\n"
		"\tprintf(\"%s %s %s %d %d\\n\", LOCAL_WORD, SYSTEM_WORD, Greeting(), Part(), "
		"FROM_FLAGS);\n"
		"#endif\n"
		"\treturn 0;\n"
		"}\n");
	// DEFINES takes bare names and values, while COMPILER_FLAGS is written as the compiler expects
	// it, with its own -D. Both lists with a backslash and a tab check that continued lines are
	// read as one value.
	fProject.Write("makefile",
		EngineMakefile({
			{"SRCS", "main.cpp \\\n\tpart/Part.cpp"},
			{"DEFINES", "SHOUT PARTS=2"},
			{"LOCAL_INCLUDE_PATHS", "local"},
			{"SYSTEM_INCLUDE_PATHS", "system"},
			{"LIBPATHS", "libs"},
			{"LIBS", "root \\\n\tgreet \\\n\tstdc++.r4"},
			{"COMPILER_FLAGS", "-DFROM_FLAGS=7"},
			{"LINKER_FLAGS", "-Wl,-Map,program.map"},
		}));

	CommandResult build = fProject.Make();
	ASSERT_EQ(build.status, 0) << build.output;
	EXPECT_EQ(DevkitProject::Listed(DevkitProject::Warnings(build.output)), "") << build.output;
	// The source's subfolder is kept below the object folder: part/Part.cpp becomes part/Part.o.
	EXPECT_TRUE(fProject.Exists(DevkitProject::ObjectFolder() + "/part/Part.o"));
	EXPECT_TRUE(fProject.Exists("program.map")) << "LINKER_FLAGS did not reach the linker";

	CommandResult run = RunProgram();
	EXPECT_EQ(run.status, 0);
	// Each word comes from a different setting: "local" and "system" from the include paths,
	// "greetings" from the library, 2 from PARTS in DEFINES and 7 from COMPILER_FLAGS.
	EXPECT_EQ(run.output, "local system greetings 2 7\n");
}

TEST_F(MakefileEngineTest, LibraryNames)
{
	Watchdog dog(kBuildLimit, "library names");
	fProject.Write("greet.cpp", "const char* Greeting() { return \"hello\"; }\n");
	CommandResult library = RunCommand("cd " + ShellQuoted(fProject.Folder())
		+ " && mkdir -p libs && c++ -c greet.cpp -o greet.o && ar rcs libs/libgreet.a greet.o");
	ASSERT_EQ(library.status, 0) << library.output;
	fProject.Write("main.cpp",
		"#include <stdio.h>\n"
		"const char* Greeting();\n"
		"int main() { puts(Greeting()); return 0; }\n");

	// A bare name needs LIBPATHS, while a path to the archive works without it. In the last case
	// greet is found in libs, so the linker's complaint is about the other name.
	struct Case {
		const char* libs;
		const char* libPaths;
		const char* failure;  // in the output of a build that must fail
	} cases[] = {
		{"root stdc++.r4 greet", "libs", nullptr},
		{"greet", "libs", nullptr},
		{"root libs/libgreet.a", "", nullptr},
		{"root greet", "", "cannot find -lgreet"},
		{"root greet nosuchlibrary", "libs", "cannot find -lnosuchlibrary"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string("LIBS= ") + c.libs + " LIBPATHS= " + c.libPaths);
		fProject.Write("makefile", EngineMakefile({{"LIBS", c.libs}, {"LIBPATHS", c.libPaths}}));
		// The first three cases leave a working program behind. Without this clean it would still
		// be there when a failing case checks that no program exists.
		ASSERT_EQ(fProject.Make("clean").status, 0);
		CommandResult build = fProject.Make();
		if (c.failure != nullptr) {
			EXPECT_NE(build.status, 0) << build.output;
			EXPECT_NE(build.output.find(c.failure), std::string::npos) << build.output;
			EXPECT_FALSE(fs::exists(fProject.Root() + "/Program"));
			continue;
		}
		ASSERT_EQ(build.status, 0) << build.output;
		EXPECT_EQ(RunProgram().output, "hello\n");
	}
}

TEST_F(MakefileEngineTest, SettingsItCannotBuildAreErrors)
{
	Watchdog dog(kBuildLimit, "settings it cannot build");
	fProject.Write("main.cpp", "int main() { return 0; }\n");
	// main.c really exists, so the case that lists it is refused for its extension and not for a
	// missing file.
	fProject.Write("main.c", "int main(void) { return 0; }\n");

	struct Case {
		std::map<std::string, std::string> settings;
		const char* message;
	} cases[] = {
		{{{"NAME", ""}}, "NAME is not set"},
		{{{"TYPE", "SHARED"}}, "TYPE= SHARED cannot be built: this kit builds applications only"},
		{{{"SRCS", ""}}, "SRCS is empty"},
		{{{"SRCS", "main.c"}}, "SRCS: main.c: only C++ sources (.cpp, .cc, .cxx) can be built"},
		{{{"WARNINGS", "SOME"}},
			"WARNINGS= SOME: leave it empty for the usual warnings, or set ALL or NONE"},
		{{{"OPTIMIZE", "MAX"}}, "OPTIMIZE= MAX: set NONE, SOME or FULL"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.message);
		fProject.Write("makefile", EngineMakefile(c.settings));
		CommandResult build = fProject.Make();
		EXPECT_NE(build.status, 0) << build.output;
		EXPECT_NE(build.output.find(c.message), std::string::npos) << build.output;
		// No object folder means that the engine stopped before compiling anything. Since every
		// case here must fail, none leaves files that could disturb the next, and no clean is
		// needed.
		EXPECT_FALSE(fProject.Exists(DevkitProject::ObjectFolder()));
		EXPECT_FALSE(fs::exists(fProject.Root() + "/Program"));
	}
}

TEST_F(MakefileEngineTest, SettingsItDoesNotUseAreReported)
{
	Watchdog dog(kBuildLimit, "ignored settings");
	fProject.Write("main.cpp", "int main() { return 0; }\n");
	// Program.rsrc is never written to the project: the build has to succeed without looking for
	// it.
	fProject.Write("makefile",
		EngineMakefile({
			{"RSRCS", "Program.rsrc"},
			{"APP_VERSION", "-app 1 0 0 d 0"},
			{"DRIVER_PATH", "misc"},
		}));
	CommandResult build = fProject.Make();
	ASSERT_EQ(build.status, 0) << build.output;
	EXPECT_NE(build.output.find(
				  "RSRCS: this kit has no resources; Program.rsrc is not added to ../Program"),
		std::string::npos)
		<< build.output;
	EXPECT_NE(build.output.find("APP_VERSION: this kit has no version resource"), std::string::npos)
		<< build.output;
	// DRIVER_PATH is passed over in silence. The whole output is searched, so not even an echoed
	// command may mention it.
	EXPECT_EQ(build.output.find("DRIVER_PATH"), std::string::npos) << build.output;
	EXPECT_EQ(RunProgram().status, 0);
}

TEST_F(MakefileEngineTest, BuildHomeThatIsNoKit)
{
	Watchdog dog(kBuildLimit, "BUILDHOME that is no kit");
	fProject.Write("main.cpp", "int main() { return 0; }\n");

	// A folder with the engine alone, as a half-copied kit would be.
	const std::string engineOnly = fProject.Root() + "/engine-only";
	fs::create_directories(engineOnly + "/etc");
	fs::copy_file(
		DevkitProject::DevkitHome() + "/etc/makefile-engine", engineOnly + "/etc/makefile-engine");
	// A kit without its library.
	const std::string noLibrary = fProject.Root() + "/no-library";
	// The parent folder must exist first, because fs::copy creates only the last folder of its
	// target. Without options it copies the files directly in a folder and does not descend into
	// subfolders.
	fs::create_directories(noLibrary);
	fs::copy(DevkitProject::DevkitHome() + "/etc", noLibrary + "/etc");
	fs::copy(DevkitProject::DevkitHome() + "/headers", noLibrary + "/headers");
	// With BUILDHOME unset, the usual include line would expand to /etc/makefile-engine and make
	// would fail there. Naming the engine by its full path lets it be read and report the problem
	// itself.
	const std::string engine = DevkitProject::DevkitHome() + "/etc/makefile-engine";

	struct Case {
		const char* what;
		std::string buildHome;
		std::string makefile;
		std::string message;
	} cases[] = {
		{"the engine included by its path, BUILDHOME unset", "", EngineMakefile({}, engine),
			"BUILDHOME is not set: run make BUILDHOME=<folder of the Trellwick development kit, "
			"e.g. .../build/devkit>"},
		{"a folder holding only the engine", engineOnly, EngineMakefile(),
			engineOnly
				+ " is not a complete Trellwick development kit (etc/kit-settings is missing)"},
		{"a kit without its library", noLibrary, EngineMakefile({{"LIBS", "root be"}}),
			noLibrary + "/lib/libbe.a is missing: build Trellwick first"},
	};
	// The library case asks for "be" in LIBS, as the message it expects names lib/libbe.a.
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		fProject.Write("makefile", c.makefile);
		CommandResult build = fProject.Make("", c.buildHome);
		EXPECT_NE(build.status, 0) << build.output;
		EXPECT_NE(build.output.find(c.message), std::string::npos) << build.output;
		EXPECT_FALSE(fProject.Exists(DevkitProject::ObjectFolder()));
	}
}

}  // namespace
