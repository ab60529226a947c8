// The command line: which action, which record, or which refusal, for a
// table of argument lists.
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A row fills the members in the order they stand here and may stop after the last one it changes.
// To reach a later member it must spell out those before it: the '--bogus' row writes an empty
// function and false only to get to its problem text.
struct LineCase {
	std::vector<const char*> arguments;
	CommandLine::Action action;
	// The record, from the defaults.
	std::function<void(ProjectSettings&)> expected = [](ProjectSettings&) {};
	// Compared only on rows that are not refusals, so the row with '--force' alone can leave it
	// false.
	bool force = false;
	// Compared on every row, so the default also demands that an accepted line reports no problem.
	std::string problem = "";
	// Null means that no required field is empty. The comparison tells null from an empty string,
	// and two nulls are equal.
	const char* emptyRequired = nullptr;
};

// The brackets show where an argument begins and ends: "--project-path" and "/tmp/p q" give
// "[--project-path] [/tmp/p q]", so the space inside the second cannot pass for a separator. An
// empty list gives an empty text.
std::string Joined(const std::vector<const char*>& arguments)
{
	std::string text;
	// The text is empty only before the first argument: even an empty argument adds "[]", so the
	// separator never goes missing.
	for (const char* argument : arguments)
		text += std::string(text.empty() ? "" : " ") + "[" + argument + "]";
	return text;
}

// Expectations, not assertions, so one run reports every field that differs. A field added to
// ProjectSettings goes unchecked by the table until it gets a line here.
void ExpectSameSettings(const ProjectSettings& actual, const ProjectSettings& expected)
{
	EXPECT_EQ(actual.ProjectPath, expected.ProjectPath);
	EXPECT_EQ(actual.ExecutableName, expected.ExecutableName);
	EXPECT_EQ(actual.ProjectName, expected.ProjectName);
	EXPECT_EQ(actual.GenerateWindow, expected.GenerateWindow);
	EXPECT_EQ(actual.GenerateView, expected.GenerateView);
	EXPECT_EQ(actual.AppClassName, expected.AppClassName);
	EXPECT_EQ(actual.AppFileName, expected.AppFileName);
	EXPECT_EQ(actual.AppSignature, expected.AppSignature);
	EXPECT_EQ(actual.WindowClassName, expected.WindowClassName);
	EXPECT_EQ(actual.WindowTitle, expected.WindowTitle);
	EXPECT_EQ(actual.WindowFileName, expected.WindowFileName);
	EXPECT_EQ(actual.ViewClassName, expected.ViewClassName);
	EXPECT_EQ(actual.ViewFileName, expected.ViewFileName);
}

const LineCase kLineCases[] = {
	{{}, CommandLine::kRunWizard},
	// Every field, its value after a space.
	{{"--project-path", "/tmp/p q", "--executable-name", "Be App", "--project-name", "P",
		 "--app-class", "A", "--app-file", "a", "--app-signature", "application/x-a",
		 "--window-class", "W", "--window-title", "T", "--window-file", "w", "--view-class", "V",
		 "--view-file", "v"},
		CommandLine::kRunWizard,
		[](ProjectSettings& s) {
			s.ProjectPath = "/tmp/p q";
			s.ExecutableName = "Be App";
			s.ProjectName = "P";
			s.AppClassName = "A";
			s.AppFileName = "a";
			s.AppSignature = "application/x-a";
			s.WindowClassName = "W";
			s.WindowTitle = "T";
			s.WindowFileName = "w";
			s.ViewClassName = "V";
			s.ViewFileName = "v";
		}},
	// Values byte for byte: after "=" everything is the value, "=" too;
	// after a space, the next argument whatever it looks like.
	{{"--window-title=a=b % \"q\" \\n", "--app-signature=", "--view-class", "--no-window",
		 "--view-file", "-", "--project-name", "\xff\xfe caf\xc3\xa9"},
		CommandLine::kRunWizard,
		[](ProjectSettings& s) {
			// Only the first "=" splits the argument; the one between a and b belongs to the
			// value. The doubled backslash is C++ spelling: the value ends in a backslash and an
			// n, not in a line break.
			s.WindowTitle = "a=b % \"q\" \\n";
			// Nothing after "=" is an empty value, not a missing one; the refusal for a missing
			// value comes when the option is the last argument and has no "=".
			s.AppSignature = "";
			// Taken as a value, the text must not act as an option as well: GenerateWindow is left
			// at its default here and compared with the rest.
			s.ViewClassName = "--no-window";
			s.ViewFileName = "-";
			// The first two bytes are not valid UTF-8, the last two are one accented letter; both
			// must come through without conversion.
			s.ProjectName = "\xff\xfe caf\xc3\xa9";
		}},
	// The last of an option counts.
	{{"--app-class", "First", "--app-class=Second"}, CommandLine::kRunWizard,
		[](ProjectSettings& s) { s.AppClassName = "Second"; }},
	// A view needs a window, whatever the order.
	{{"--no-window"}, CommandLine::kRunWizard,
		[](ProjectSettings& s) {
			s.GenerateWindow = false;
			s.GenerateView = false;
		}},
	{{"--no-view"}, CommandLine::kRunWizard, [](ProjectSettings& s) { s.GenerateView = false; }},
	{{"--no-view", "--no-window"}, CommandLine::kRunWizard,
		[](ProjectSettings& s) {
			s.GenerateWindow = false;
			s.GenerateView = false;
		}},
	{{"--no-input"}, CommandLine::kRunWithoutInput},
	{{"--force", "--no-input"}, CommandLine::kRunWithoutInput, [](ProjectSettings&) {}, true},
	// Help and version end the parsing, wherever they stand.
	{{"--app-class", "A", "--help", "--bogus"}, CommandLine::kShowHelp,
		[](ProjectSettings& s) { s.AppClassName = "A"; }},
	{{"-h"}, CommandLine::kShowHelp},
	{{"--version"}, CommandLine::kShowVersion},
	{{"-V", "stray"}, CommandLine::kShowVersion},
	// Refusals name what they refuse.
	{{"--bogus", "--help"}, CommandLine::kRefuse, [](ProjectSettings&) {}, false,
		"unknown option '--bogus'"},
	{{"-x"}, CommandLine::kRefuse, [](ProjectSettings&) {}, false, "unknown option '-x'"},
	// "--" ends the options, and nothing may follow it: the program takes
	// no operands.
	{{"--"}, CommandLine::kRunWizard},
	{{"--no-input", "--"}, CommandLine::kRunWithoutInput},
	{{"--app-class", "--", "--"}, CommandLine::kRunWizard,
		[](ProjectSettings& s) { s.AppClassName = "--"; }},
	{{"--", "--help"}, CommandLine::kRefuse, [](ProjectSettings&) {}, false,
		"unexpected argument '--help'"},
	{{"--", "--"}, CommandLine::kRefuse, [](ProjectSettings&) {}, false,
		"unexpected argument '--'"},
	// Neither bundled nor abbreviated.
	{{"-hV"}, CommandLine::kRefuse, [](ProjectSettings&) {}, false, "unknown option '-hV'"},
	{{"--vers"}, CommandLine::kRefuse, [](ProjectSettings&) {}, false, "unknown option '--vers'"},
	{{"--project"}, CommandLine::kRefuse, [](ProjectSettings&) {}, false,
		"unknown option '--project'"},
	{{"--bogus=1"}, CommandLine::kRefuse, [](ProjectSettings&) {}, false,
		"unknown option '--bogus'"},
	{{"stray"}, CommandLine::kRefuse, [](ProjectSettings&) {}, false,
		"unexpected argument 'stray'"},
	{{"--no-input", "--window-title"}, CommandLine::kRefuse, [](ProjectSettings&) {}, false,
		"option '--window-title' needs a value"},
	{{"--no-view=yes"}, CommandLine::kRefuse, [](ProjectSettings&) {}, false,
		"option '--no-view' takes no value"},
	{{"--help="}, CommandLine::kRefuse, [](ProjectSettings&) {}, false,
		"option '--help' takes no value"},
	{{"--force"}, CommandLine::kRefuse, [](ProjectSettings&) {}, false,
		"option '--force' is for runs with '--no-input'"},
	// The first field the pages would refuse empty, in their order.
	{{"--no-input", "--app-file=", "--project-path="}, CommandLine::kRunWithoutInput,
		[](ProjectSettings& s) {
			s.AppFileName = "";
			s.ProjectPath = "";
		},
		false, "", "--project-path"},
	{{"--no-input", "--window-title="}, CommandLine::kRunWithoutInput,
		[](ProjectSettings& s) { s.WindowTitle = ""; }, false, "", "--window-title"},
	// The window page is not shown without a window; the signature and the
	// view page's fields are never checked.
	{{"--no-input", "--no-window",
		 "--window-title=", "--app-signature=", "--view-class=", "--view-file="},
		CommandLine::kRunWithoutInput,
		[](ProjectSettings& s) {
			s.GenerateWindow = false;
			s.GenerateView = false;
			s.WindowTitle = "";
			s.AppSignature = "";
			s.ViewClassName = "";
			s.ViewFileName = "";
		}},
};

TEST(CommandLineTest, ArgumentsGiveTheirActionAndRecord)
{
	// Each row gets a CommandLine of its own, and a failed expectation does not end the loop, so
	// one run shows all the rows that fail.
	for (const LineCase& c : kLineCases) {
		SCOPED_TRACE(Joined(c.arguments));
		// The list leaves out the program's name, so the first element is already an argument. For
		// the empty row the count is 0 and the pointer may be null, so it must not be read.
		CommandLine line(int(c.arguments.size()), c.arguments.data());
		EXPECT_EQ(line.What(), c.action);
		EXPECT_EQ(line.Problem(), c.problem);
		// Refused rows leave the record, force and emptyRequired at their defaults, whatever was
		// parsed before the refusal, so the checks below would mean nothing for them.
		if (c.action == CommandLine::kRefuse)
			continue;
		// The row's function changes only what the line should change, so this also checks that
		// the other fields kept their defaults.
		ProjectSettings expected;
		c.expected(expected);
		ExpectSameSettings(line.Settings(), expected);
		EXPECT_EQ(line.Force(), c.force);
		EXPECT_STREQ(line.EmptyRequiredOption(), c.emptyRequired);
	}
}

// The help text lists every option, with the default of each field.
TEST(CommandLineTest, UsageNamesEveryOptionAndDefault)
{
	const std::string usage = CommandLine::Usage();
	const ProjectSettings defaults;
	// Two spaces before and one after make the match a whole entry: "  --view-file " is not found
	// inside a longer option name or, without the indent, in running text.
	for (const char* option : {"--project-path", "--executable-name", "--project-name",
			 "--app-class", "--app-file", "--app-signature", "--window-class", "--window-title",
			 "--window-file", "--view-class", "--view-file", "--no-window", "--no-view",
			 "--no-input", "--force", "-h, --help", "-V, --version"})
		EXPECT_NE(usage.find(std::string("  ") + option + " "), std::string::npos) << option;
	// A sample of the text fields, read from a default record, so that the help must follow when a
	// default changes. The value has to stand in quotes and parentheses.
	for (const BString* value : {&defaults.ProjectPath, &defaults.AppSignature,
			 &defaults.WindowTitle, &defaults.ViewFileName})
		EXPECT_NE(usage.find("(\"" + std::string(value->String()) + "\")"), std::string::npos)
			<< value->String();
	// It fits a terminal of 80 columns, with room for the cursor.
	std::istringstream lines(usage);
	// The newline is already gone from the line, so 79 bytes pass and 80 fail.
	for (std::string line; std::getline(lines, line);)
		EXPECT_LT(line.size(), 80u) << line;
}

}  // namespace
