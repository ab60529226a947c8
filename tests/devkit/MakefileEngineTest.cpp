// The makefile-engine on hand-written projects: each variable a project's
// makefile sets, checked by what the built program does or what the build
// reports, and the errors for settings the engine cannot build.
#include <gtest/gtest.h>

#include "DevkitProject.h"
#include "RunCommand.h"
#include "Watchdog.h"

#include <Bitmap.h>
#include <BitmapStream.h>
#include <DataIO.h>
#include <TranslatorRoster.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each test makes one Watchdog with this limit at its start, so all the builds and runs of a table
// of cases share it.
constexpr std::chrono::seconds kBuildLimit(100);

// A makefile in the shape the wizard writes, with these variables changed.
std::string EngineMakefile(const std::map<std::string, std::string>& changes = {},
	const std::string& include = "$(BUILDHOME)/etc/makefile-engine")
{
	// A vector keeps the variables in this order in the text. A change takes effect only for a
	// name listed here; any other key is dropped without a word. RDEFS is not listed, which is why
	// the resource tests put its line in front of the returned text.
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
		// A name that is present with an empty value still replaces the default: {"SRCS", ""}
		// writes "SRCS= ", while leaving SRCS out writes "SRCS= main.cpp".
		auto changed = changes.find(name);
		text += name + "= " + (changed != changes.end() ? changed->second : value) + "\n";
	}
	// The include comes after the variables so that the engine finds them set when make reads it.
	// A variable added behind this text would come too late for checks the engine makes while it
	// is being read.
	return text + "\n## include the makefile-engine\ninclude " + include + "\n\n";
}

// GoogleTest makes a new fixture for each test, so no test sees another's project. Within one test
// the cases of a table share the project folder, and what one case builds is still there for the
// next unless it is cleaned.
class MakefileEngineTest : public testing::Test {
protected:
	// Runs the program the build left beside the project folder.
	CommandResult RunProgram(const std::string& name = "Program")
	{
		// NAME= ../Program puts the program one level above the project folder, so the path holds
		// only from inside that folder.
		return RunCommand("cd " + ShellQuoted(fProject.Folder()) + " && ../" + name);
	}

	DevkitProject fProject;
};

// The default LIBS names root and stdc++.r4, so this build also shows that the engine accepts
// those platform names.
TEST_F(MakefileEngineTest, OldStyleStreamsProgramBuildsAndRuns)
{
	Watchdog dog(kBuildLimit, "old-style streams program");
	fProject.Write("makefile", EngineMakefile());
	// 'ab' is an int holding both characters, 0x61 and 0x62, so hex prints 6162. dec puts the
	// stream back before argc, which is 1 because the program is run without arguments.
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
	// Any warning fails the test, including one about the old header or the two-character
	// constant.
	EXPECT_EQ(DevkitProject::Listed(DevkitProject::Warnings(build.output)), "") << build.output;

	CommandResult run = RunProgram();
	EXPECT_EQ(run.status, 0);
	EXPECT_EQ(run.output, "code 6162 in 1\n");
}

// One source has an unused variable and an unused parameter. The usual level reports the variable,
// ALL adds the parameter, and NONE silences both.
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
		// The source stays the same from case to case, so the warnings of the second case can
		// appear only if main.cpp is compiled again after the makefile alone has changed.
		fProject.Write("makefile", EngineMakefile({{"WARNINGS", c.warnings}}));
		CommandResult build = fProject.Make();
		ASSERT_EQ(build.status, 0) << build.output;
		EXPECT_EQ(DevkitProject::Listed(DevkitProject::Warnings(build.output)),
			DevkitProject::Listed(c.expected))
			<< build.output;
		EXPECT_EQ(RunProgram().status, 0);
	}
}

// The program tells by its output whether it was optimised: GCC and Clang define __OPTIMIZE__ when
// optimisation is on. Debugging information is looked for separately, as the two settings vary
// independently.
TEST_F(MakefileEngineTest, OptimisationAndSymbols)
{
	Watchdog dog(kBuildLimit, "optimisation and symbols");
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

	// The empty settings stand for the defaults: optimised, without symbols. SYMBOLS adds
	// debugging information and keeps the optimisation, while DEBUGGER adds it and turns
	// optimisation off. The last row fixes which setting wins when both are given: DEBUGGER
	// overrides OPTIMIZE= FULL.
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
	// The object is examined and not the program, so the answer is about the compiler's flags and
	// does not depend on what linking keeps.
	const std::string object = DevkitProject::ObjectFolder() + "/main.o";
	for (const Case& c : cases) {
		std::string name;
		// The map is walked in order of its keys, so the last case is traced as "DEBUGGER= TRUE
		// OPTIMIZE= FULL ".
		for (auto& [variable, value] : c.settings)
			name += variable + "= " + value + " ";
		SCOPED_TRACE(name.empty() ? "defaults" : name);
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

// Each word of the program's one line of output comes through a different variable, so a wrong or
// missing word points at the setting that failed.
TEST_F(MakefileEngineTest, MacrosIncludePathsLibrariesAndExtraFlags)
{
	Watchdog dog(kBuildLimit, "macros, include paths, libraries, flags");
	// A library of the project's own, built the ordinary way.
	fProject.Write("greet/greet.cpp", "const char* Greeting() { return \"greetings\"; }\n");
	// The compiler and ar are called directly, so that a fault in the engine cannot spoil the
	// library it is to be tested with. The archive goes into libs, a folder the linker searches
	// only when LIBPATHS names it.
	CommandResult library = RunCommand("cd " + ShellQuoted(fProject.Folder())
		+ " && mkdir -p libs && c++ -c greet/greet.cpp -o greet/greet.o"
		  " && ar rcs libs/libgreet.a greet/greet.o");
	ASSERT_EQ(library.status, 0) << library.output;

	fProject.Write("local/Words.h", "#define LOCAL_WORD \"local\"\n");
	fProject.Write("system/SystemWords.h", "#define SYSTEM_WORD \"system\"\n");
	fProject.Write("part/Part.cpp", "int Part() { return PARTS; }\n");
	// Everything is printed inside #ifdef SHOUT: if the plain macro from DEFINES is lost, the
	// program still builds but prints nothing. PARTS, the macro with a value, is used in
	// part/Part.cpp, which shows that DEFINES reaches the second source too.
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
	// The values cover both ways of listing several items: continued lines in SRCS and LIBS, and
	// spaces in DEFINES. PARTS=2 becomes the 2 in the output, and -DFROM_FLAGS=7 the 7.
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
	// The object keeps its source's subfolder below the object folder.
	EXPECT_TRUE(fProject.Exists(DevkitProject::ObjectFolder() + "/part/Part.o"));
	// The map file is named without a folder, so finding it here also means that the linker ran in
	// the project folder.
	EXPECT_TRUE(fProject.Exists("program.map")) << "LINKER_FLAGS did not reach the linker";

	CommandResult run = RunProgram();
	EXPECT_EQ(run.status, 0);
	EXPECT_EQ(run.output, "local system greetings 2 7\n");
}

// A name in LIBS can be a bare library name, looked for in LIBPATHS, or the path of an archive,
// which needs no LIBPATHS.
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

	// A null failure means that the build must succeed. The fourth case repeats a library that
	// worked before but leaves LIBPATHS empty; the linker's own message shows that greet was
	// passed on as -lgreet. The fifth has the right folder and one name that exists nowhere, so
	// the message must name that one.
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
		// The failing cases follow ones that built the program, and they check that no program is
		// there. Without cleaning, the one left by an earlier case would still be found.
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

// Each case changes one variable of a makefile that otherwise builds, so the error can come only
// from that setting.
TEST_F(MakefileEngineTest, SettingsItCannotBuildAreErrors)
{
	Watchdog dog(kBuildLimit, "settings it cannot build");
	fProject.Write("main.cpp", "int main() { return 0; }\n");
	// main.c exists and is valid, so its case is refused for its language and not because a file
	// is missing.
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
		// With no object folder made, the engine must have refused the setting before it started
		// to compile. No case here succeeds, so nothing needs cleaning between them.
		EXPECT_FALSE(fProject.Exists(DevkitProject::ObjectFolder()));
		EXPECT_FALSE(fs::exists(fProject.Root() + "/Program"));
	}
}

// A setting the engine does not use must not stop the build. APP_VERSION is reported together with
// its value, so the user learns that it had no effect; DRIVER_PATH is passed over in silence.
TEST_F(MakefileEngineTest, SettingsItDoesNotUseAreReported)
{
	Watchdog dog(kBuildLimit, "ignored settings");
	fProject.Write("main.cpp", "int main() { return 0; }\n");
	fProject.Write("makefile",
		EngineMakefile({
			{"APP_VERSION", "-app 1 0 0 d 0"},
			{"DRIVER_PATH", "misc"},
		}));
	CommandResult build = fProject.Make();
	ASSERT_EQ(build.status, 0) << build.output;
	EXPECT_NE(build.output.find("APP_VERSION: not supported; -app 1 0 0 d 0 is not used (give the "
								"version as an .rdef's app_version)"),
		std::string::npos)
		<< build.output;
	EXPECT_EQ(build.output.find("DRIVER_PATH"), std::string::npos) << build.output;
	EXPECT_EQ(RunProgram().status, 0);
}

// RDEFS are compiled and attached to the program with RSRCS; the program
// reads them back, and an edited .rdef attaches them again.
TEST_F(MakefileEngineTest, ResourcesAreBuiltIntoTheProgram)
{
	Watchdog dog(kBuildLimit, "resources");
	// The greeting has an id and a name and is loaded by name; the resource in more.rdef has an id
	// alone and is loaded by that.
	fProject.Write("app.rdef",
		"resource app_signature \"application/x-vnd.Test-Resources\";\n"
		"resource app_version { major = 1, middle = 2, minor = 3, short_info = \"1.2.3\" };\n"
		"resource(1, \"greeting\") \"hello\";\n");
	fProject.Write("more.rdef", "resource(2) \"more\";\n");
	// RSRCS takes resource files that are already compiled, so the kit's rc makes one beforehand.
	// The program then has resources from both routes: app.rdef through RDEFS and extra.rsrc
	// through RSRCS.
	ASSERT_EQ(RunCommand(DevkitProject::DevkitHome() + "/bin/rc -o "
				  + ShellQuoted(fProject.Path("extra.rsrc")) + " "
				  + ShellQuoted(fProject.Path("more.rdef")))
				  .status,
		0);
	// A resource that is not found prints as "-", so a failure shows in the output instead of
	// passing a null pointer to printf.
	fProject.Write("main.cpp",
		"#include <AppFileInfo.h>\n"
		"#include <Application.h>\n"
		"#include <File.h>\n"
		"#include <Resources.h>\n"
		"#include <stdio.h>\n"
		"\n"
		"int main()\n"
		"{\n"
		"\tBApplication app(\"application/x-vnd.Test-Resources\");\n"
		"\tBResources* resources = BApplication::AppResources();\n"
		"\tsize_t size = 0;\n"
		"\tconst char* greeting = (const char*)resources->LoadResource(B_STRING_TYPE, "
		"\"greeting\", &size);\n"
		"\tconst char* more = (const char*)resources->LoadResource(B_STRING_TYPE, 2, &size);\n"
		"\tapp_info info;\n"
		"\tif (be_app->GetAppInfo(&info) != B_OK)\n"
		"\t\treturn 1;\n"
		"\tBFile file(&info.ref, B_READ_ONLY);\n"
		"\tBAppFileInfo appFileInfo(&file);\n"
		"\tchar signature[B_MIME_TYPE_LENGTH] = \"\";\n"
		"\tversion_info version = {};\n"
		"\tappFileInfo.GetSignature(signature);\n"
		"\tappFileInfo.GetVersionInfo(&version, B_APP_VERSION_KIND);\n"
		"\tprintf(\"%s %s %s %u.%u.%u %s\\n\", greeting ? greeting : \"-\", more ? more : \"-\",\n"
		"\t\tsignature, (unsigned)version.major, (unsigned)version.middle,\n"
		"\t\t(unsigned)version.minor, version.short_info);\n"
		"\treturn 0;\n"
		"}\n");
	// RDEFS goes in front because EngineMakefile's text ends with the include.
	fProject.Write("makefile",
		"RDEFS= app.rdef\n" + EngineMakefile({{"RSRCS", "extra.rsrc"}, {"LIBS", "be"}}));
	CommandResult build = fProject.Make();
	ASSERT_EQ(build.status, 0) << build.output;
	// 1.2.3 appears twice: first put together from major, middle and minor, then as the text of
	// short_info.
	EXPECT_EQ(RunProgram().output, "hello more application/x-vnd.Test-Resources 1.2.3 1.2.3\n");

	// The edit also drops app_version. The version then reads 0.0.0 with an empty short_info,
	// which leaves the space before the line's end; values from the first build would show that
	// old resources had stayed in the program.
	fProject.Write("app.rdef",
		"resource app_signature \"application/x-vnd.Test-Resources\";\n"
		"resource(1, \"greeting\") \"edited\";\n");
	build = fProject.Make();
	ASSERT_EQ(build.status, 0) << build.output;
	// main.cpp has not changed, so the .rdef alone must have caused the new link.
	EXPECT_TRUE(DevkitProject::Linked(build.output)) << build.output;
	EXPECT_EQ(RunProgram().output, "edited more application/x-vnd.Test-Resources 0.0.0 \n");
}

// An image in an .rdef, read back by the program through the translation
// kit: by type and id, by type and name, and by a name that is no file.
TEST_F(MakefileEngineTest, ImagesAreReadFromTheProgramsResources)
{
	Watchdog dog(kBuildLimit, "image resources");
	// A PNG of two pixels, red and blue, written by the kit's own roster.
	auto* bitmap = new BBitmap(BRect(0, 0, 1, 0), B_RGB32);
	// A BRect includes its right and bottom edges, so 0 to 1 by 0 to 0 is two pixels wide and one
	// high. Each value holds alpha, red, green and blue from the top byte down.
	const uint32 pixels[] = {0xffff0000, 0xff0000ff};
	std::memcpy(bitmap->Bits(), pixels, sizeof pixels);
	// As in the Be API, the stream owns the bitmap from here on, so the test does not delete it.
	BBitmapStream source(bitmap);
	BMallocIO png;
	ASSERT_EQ(
		BTranslatorRoster::Default()->Translate(&source, nullptr, nullptr, &png, B_PNG_FORMAT),
		B_OK);
	std::string hex;
	for (size_t i = 0; i < png.BufferLength(); i++) {
		// Room for two digits and the closing null. The width of two in %02x matters: byte 0x0a
		// must give "0a", as a single "a" would shift all the digits after it.
		char digits[3];
		std::snprintf(digits, sizeof digits, "%02x", static_cast<const uint8*>(png.Buffer())[i]);
		hex += digits;
	}
	// The resource has the type 'bits' although its data is a PNG, so the program must recognise
	// the format from the data itself.
	fProject.Write("app.rdef", "resource(1, \"sprite\") #'bits' $\"" + hex + "\";\n");
	fProject.Write("main.cpp",
		"#include <Application.h>\n"
		"#include <Bitmap.h>\n"
		"#include <TranslationUtils.h>\n"
		"#include <stdio.h>\n"
		"\n"
		"static void Show(BBitmap* bitmap)\n"
		"{\n"
		"\tif (bitmap == NULL) {\n"
		"\t\tprintf(\"none\\n\");\n"
		"\t\treturn;\n"
		"\t}\n"
		"\tconst uint32* bits = (const uint32*)bitmap->Bits();\n"
		"\tprintf(\"%g %06x %06x\\n\", bitmap->Bounds().Width(), (unsigned)(bits[0] & 0xffffff),\n"
		"\t\t(unsigned)(bits[1] & 0xffffff));\n"
		"\tdelete bitmap;\n"
		"}\n"
		"\n"
		"int main()\n"
		"{\n"
		"\tBApplication app(\"application/x-vnd.Test-Images\");\n"
		"\tShow(BTranslationUtils::GetBitmap(B_TRANSLATOR_BITMAP, 1));\n"
		"\tShow(BTranslationUtils::GetBitmap(B_TRANSLATOR_BITMAP, \"sprite\"));\n"
		"\tShow(BTranslationUtils::GetBitmap(\"sprite\"));\n"
		"\tShow(BTranslationUtils::GetBitmap(B_TRANSLATOR_BITMAP, 2));\n"
		"\tShow(BTranslationUtils::GetBitmap('PNG ', 1));\n"
		"\treturn 0;\n"
		"}\n");
	fProject.Write("makefile", "RDEFS= app.rdef\n" + EngineMakefile({{"LIBS", "be translation"}}));
	CommandResult build = fProject.Make();
	ASSERT_EQ(build.status, 0) << build.output;
	// The three lookups that find the image agree: a width of 1, which means two pixels, then red
	// and blue with the alpha masked off. Id 2 does not exist, and 'PNG ' is not the type the
	// resource was given, so both of those give none.
	EXPECT_EQ(RunProgram().output,
		"1 ff0000 0000ff\n"
		"1 ff0000 0000ff\n"
		"1 ff0000 0000ff\n"
		"none\n"
		"none\n");
}

// A program that plays sounds links the game kit by its platform name. The
// sound module and what it brings are mapped on its first sound, not
// before; without a device the sound says so and the program goes on.
TEST_F(MakefileEngineTest, GameSoundsLinkAndLoadTheirModuleWhenMade)
{
	Watchdog dog(kBuildLimit, "game sounds");
	// The program looks for libSDL2 in its own memory map twice, before it makes the sound and
	// after it has tried to play it.
	fProject.Write("main.cpp",
		"#include <GameKit.h>\n"
		"#include <stdio.h>\n"
		"#include <string.h>\n"
		"\n"
		"static const char* Mapped()\n"
		"{\n"
		"\tFILE* maps = fopen(\"/proc/self/maps\", \"r\");\n"
		"\tchar line[1024];\n"
		"\tbool found = false;\n"
		"\twhile (maps != NULL && fgets(line, sizeof line, maps) != NULL)\n"
		"\t\tfound = found || strstr(line, \"libSDL2\") != NULL;\n"
		"\tif (maps != NULL)\n"
		"\t\tfclose(maps);\n"
		"\treturn found ? \"SDL\" : \"lean\";\n"
		"}\n"
		"\n"
		"int main()\n"
		"{\n"
		"\tprintf(\"%s\", Mapped());\n"
		"\tconst int16 frames[441] = {1000};\n"
		"\tgs_audio_format format = {44100, 1, gs_audio_format::B_GS_S16, 0, 0};\n"
		"\tBSimpleGameSound sound(frames, 441, &format);\n"
		"\tstatus_t status = sound.StartPlaying();\n"
		"\tprintf(\" %s %s\\n\", Mapped(), status == B_OK ? \"played\" : \"silent\");\n"
		"\treturn 0;\n"
		"}\n");
	fProject.Write("makefile", EngineMakefile({{"LIBS", "be game"}}));
	CommandResult build = fProject.Make();
	ASSERT_EQ(build.status, 0) << build.output;
	const std::string program = "cd " + ShellQuoted(fProject.Folder()) + " && ";
#ifdef TRELLWICK_SOUND_MODULE
	// SDL's dummy driver needs no sound device, so this holds on a machine without one. "lean"
	// first means that starting the program did not bring SDL in.
	EXPECT_EQ(RunCommand(program + "SDL_AUDIODRIVER=dummy ../Program").output, "lean SDL played\n");
#endif
	// SDL has no driver called none, so playing fails wherever the test runs. The check looks for
	// the last word alone, because the word before it depends on whether a module could be loaded
	// and error output is mixed in.
	const CommandResult silent = RunCommand(program + "SDL_AUDIODRIVER=none ../Program 2>&1");
	EXPECT_EQ(silent.status, 0);
	EXPECT_NE(silent.output.find(" silent\n"), std::string::npos) << silent.output;
}

// Three mistakes in resources, found at different points: inside a definition, in the kind of file
// given to RSRCS, and in the kind given to RDEFS.
TEST_F(MakefileEngineTest, ResourceErrorsStopTheBuild)
{
	Watchdog dog(kBuildLimit, "resource errors");
	fProject.Write("main.cpp", "int main() { return 0; }\n");
	fProject.Write("app.rdef", "resource(1) \"one\";\nresource(1) \"two\";\n");
	fProject.Write("makefile", "RDEFS= app.rdef\n" + EngineMakefile());
	CommandResult build = fProject.Make();
	EXPECT_NE(build.status, 0);
	EXPECT_NE(build.output.find("app.rdef:2: a resource of this type with id 1 is defined already"),
		std::string::npos)
		<< build.output;
	EXPECT_FALSE(fs::exists(fProject.Root() + "/Program"));

	fProject.Write("notes.txt", "not resources\n");
	fProject.Write("makefile", EngineMakefile({{"RSRCS", "notes.txt"}}));
	build = fProject.Make();
	EXPECT_NE(build.status, 0);
	EXPECT_NE(
		build.output.find("rc: notes.txt: not a resource file, an executable or a .rdef file"),
		std::string::npos)
		<< build.output;
	// A program left here without its resources could look finished to the next make.
	EXPECT_FALSE(fs::exists(fProject.Root() + "/Program"));

	// The test never writes app.rsrc, so the complaint about its ending shows that the name is
	// judged before the file is needed.
	fProject.Write("makefile", "RDEFS= app.rsrc\n" + EngineMakefile());
	build = fProject.Make();
	EXPECT_NE(build.status, 0);
	EXPECT_NE(build.output.find("RDEFS: app.rsrc: only resource definitions (.rdef) can be "
								"compiled; resource files go in RSRCS"),
		std::string::npos)
		<< build.output;
}

// Each case gets one step further than the one before: no kit named, a folder without the kit's
// settings, then a kit that lacks its library.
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
	// The folder is made first because fs::copy does not create missing parents. Without the
	// recursive option it copies the files directly in a folder and leaves out subfolders, which
	// is enough for a build that must stop before it compiles.
	fs::create_directories(noLibrary);
	fs::copy(DevkitProject::DevkitHome() + "/etc", noLibrary + "/etc");
	fs::copy(DevkitProject::DevkitHome() + "/headers", noLibrary + "/headers");
	// With BUILDHOME unset the usual include would become /etc/makefile-engine, and make would
	// stop there before the engine could explain. The full path lets the engine be read and give
	// its own message.
	const std::string engine = DevkitProject::DevkitHome() + "/etc/makefile-engine";

	// An empty buildHome is the case of BUILDHOME being unset. The last case names be in LIBS, so
	// that the build asks for the libbe.a that its kit lacks.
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
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		fProject.Write("makefile", c.makefile);
		CommandResult build = fProject.Make("", c.buildHome);
		EXPECT_NE(build.status, 0) << build.output;
		EXPECT_NE(build.output.find(c.message), std::string::npos) << build.output;
		// None of these kits may get as far as compiling, so the object folder must not appear.
		EXPECT_FALSE(fProject.Exists(DevkitProject::ObjectFolder()));
	}
}

}  // namespace
