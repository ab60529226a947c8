// What Doxygen is given for the kit's reference (docs/reference/
// kit_reference.py): the headers' plain comments as documentation, and the
// README's differences from the platform on the classes' pages.
#include <gtest/gtest.h>

#include "ExternalPrograms.h"
#include "RunCommand.h"
#include "TemporaryFolder.h"

#include <string>

namespace {

const std::string kScript = TRELLWICK_SOURCE_DIR "/docs/reference/kit_reference.py";

TEST(ReferenceTest, HeaderCommentsBecomeTheDocumentationOfWhatTheyDescribe)
{
	NEED_PROGRAMS("python3");
	TemporaryFolder folder;
	folder.MakeFile("Dial.h",
		"#pragma once\n"
		"// BDial: a knob, turned with <Left> and <Right>.\n"
		"#include <Control.h>\n"
		"\n"
		"// What a dial starts at.\n"
		"enum { B_DIAL_START = 0 };\n"
		"\n"
		"class BDial : public BControl {\n"
		"public:\n"
		"\t// Kept within the limits.\n"
		"\tvoid SetValue(int32 value);\n"
		"\tint32 Turns() const;  // whole turns, not degrees\n"
		"\n"
		"\t// Hooks:\n"
		"\n"
		"\tvirtual void Turned();\n"
		"};\n");
	folder.MakeFile("Tools.h", "#pragma once\n// Helpers for dials.\nint Spin();\n");
	const struct {
		const char* header;
		const char* shows;
	} cases[] = {
		// The opening comment documents the class it names, or the file.
		{"Dial.h",
			"/** \\class BDial\n * BDial: a knob, turned with \\<Left\\> and \\<Right\\>.\n */\n"},
		{"Tools.h", "/** \\file\n * Helpers for dials.\n */\n"},
		// A comment right above a declaration documents it.
		{"Dial.h", "/// What a dial starts at.\nenum { B_DIAL_START = 0 };\n"},
		{"Dial.h", "\t/// Kept within the limits.\n\tvoid SetValue(int32 value);\n"},
		// One after a member documents that member.
		{"Dial.h", "\tint32 Turns() const; ///< whole turns, not degrees\n"},
		// A heading over a blank line stays a comment.
		{"Dial.h", "\t// Hooks:\n\n"},
	};
	for (const auto& c : cases) {
		const CommandResult filtered = RunCommand(
			"python3 " + ShellQuoted(kScript) + " filter " + ShellQuoted(folder / c.header));
		ASSERT_EQ(filtered.status, 0) << filtered.output;
		EXPECT_NE(filtered.output.find(c.shows), std::string::npos) << c.header << " should show:\n"
																	<< c.shows << "\nit reads:\n"
																	<< filtered.output;
	}
}

TEST(ReferenceTest, ClassPagesCarryTheReadmesDifferencesFromThePlatform)
{
	NEED_PROGRAMS("python3");
	TemporaryFolder folder;
	folder.MakeFile("README.md",
		"# Project\n\n## What the kit offers\n\nThe kit.\n\n"
		"| Header | Classes and functions | Differs from the platform's documentation |\n"
		"|---|---|---|\n"
		"| `Dial.h` | `BDial`: `SetValue`; `BKnob` | turns in whole steps |\n"
		"| `Point.h` | `BPoint` | none known |\n"
		"| `Dial.h` | `BDial::Turned` | called after the value changed |\n"
		"| `Gone.h` | `BGone` | not in the headers |\n"
		"\n## Next section\n\nNot the kit's.\n");
	folder.MakeFolder("headers");
	folder.MakeFile("headers/Dial.h", "class BDial {\n};\nclass BKnob : public BDial {};\n");
	folder.MakeFile("headers/Point.h", "class BPoint {\n};\n");
	const CommandResult made = RunCommand("python3 " + ShellQuoted(kScript) + " pages "
		+ ShellQuoted(folder / "README.md") + " " + ShellQuoted(folder / "headers") + " "
		+ ShellQuoted(folder / "pages"));
	ASSERT_EQ(made.status, 0) << made.output;

	// Each class a row names, with every row's differences; none for a
	// row with none known, nor for a class the headers do not declare.
	const char* differs = " * \\par Differs from the platform's documentation\n";
	EXPECT_EQ(folder.Read("pages/differences.dox"),
		std::string("/** \\class BDial\n") + differs + " * turns in whole steps\n" + differs
			+ " * called after the value changed\n */\n" + "/** \\class BKnob\n" + differs
			+ " * turns in whole steps\n */\n");
	const std::string main = folder.Read("pages/mainpage.md");
	EXPECT_EQ(main.rfind("# The kit {#mainpage}\n\nThe kit.\n\n| Header |", 0), 0u) << main;
	EXPECT_EQ(main.find("Next section"), std::string::npos) << main;
}

}  // namespace
