// The program's own answers to its command line: help and version on
// standard output, refusals on standard error, all without a terminal.
#include "CommandLine.h"
#include "ProgramRun.h"
#include "TemporaryFolder.h"

namespace wizardtest {
namespace {

// Ends each refusal of the command line, after the line with the reason; help and version go
// without it.
const char* const kHint = "Try 'trellwick --help' for more information.\n";

// Both streams are compared whole, line breaks included, so an empty text in a row demands silence
// on that stream. A refusal gives status 2 and leaves standard output empty.
TEST(ProgramOptionsTest, AnswersWithoutATerminal)
{
	struct Case {
		std::vector<std::string> arguments;
		int status;
		std::string out;
		std::string err;
	};
	const std::string version = std::string("trellwick ") + TRELLWICK_VERSION + "\n";
	const Case cases[] = {
		{{"--help"}, 0, CommandLine::Usage(), ""},
		{{"-h", "--bogus"}, 0, CommandLine::Usage(), ""},
		{{"--version"}, 0, version, ""},
		{{"-V"}, 0, version, ""},
		{{"--bogus"}, 2, "", std::string("trellwick: unknown option '--bogus'\n") + kHint},
		{{"--no-input", "--app-class"}, 2, "",
			std::string("trellwick: option '--app-class' needs a value\n") + kHint},
		{{"Project2"}, 2, "", std::string("trellwick: unexpected argument 'Project2'\n") + kHint},
	};
	// Serves as the program's home and also takes the files with its output, which each round
	// overwrites.
	TemporaryFolder scratch{"program-options"};
	ASSERT_FALSE(scratch.Path().empty());
	for (const Case& c : cases) {
		SCOPED_TRACE(c.arguments.front());
		ProgramRun run = RunProgram(c.arguments, scratch.Path(), scratch.Path());
		EXPECT_EQ(run.status, c.status);
		EXPECT_EQ(run.out, c.out);
		EXPECT_EQ(run.err, c.err);
	}
}

// Help and version are their answer: one that cannot be written is a
// failure, as for the GNU tools.
TEST(ProgramOptionsTest, AnswersThatCannotBeWrittenFail)
{
	TemporaryFolder scratch{"program-options"};
	ASSERT_FALSE(scratch.Path().empty());
	for (const char* option : {"--help", "--version"}) {
		SCOPED_TRACE(option);
		ProgramRun run = RunProgram({option}, scratch.Path(), scratch.Path(), "/dev/full");
		EXPECT_EQ(run.status, 1);
		EXPECT_EQ(run.err, "trellwick: write error: No space left on device\n");
	}
}

}  // namespace
}  // namespace wizardtest
