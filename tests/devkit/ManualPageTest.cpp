// The manual page, as groff and man read it: no warnings, every section a
// manual page has, in order, and a NAME line that the whatis database takes.
#include <gtest/gtest.h>

#include "ExternalPrograms.h"
#include "RunCommand.h"
#include "Watchdog.h"

#include <string>

namespace {

constexpr std::chrono::seconds kTestLimit(60);

const std::string kPage = std::string(TRELLWICK_SOURCE_DIR) + "/app/trellwick.1";

TEST(ManualPageTest, GroffReadsItWithoutAWarning)
{
	NEED_PROGRAMS("groff");
	Watchdog dog(kTestLimit, "groff");
	// The -z option drops the formatted page, so the output is expected to be empty on success;
	// -ww turns on every warning.
	CommandResult lint = RunCommand("LC_ALL=C groff -ww -z -man " + ShellQuoted(kPage));
	EXPECT_EQ(lint.status, 0) << lint.output;
	EXPECT_EQ(lint.output, "");
}

TEST(ManualPageTest, ManShowsEverySectionInOrder)
{
	NEED_PROGRAMS("man");
	Watchdog dog(kTestLimit, "man");
	const std::string man = "LC_ALL=C MANWIDTH=80 man --warnings -l " + ShellQuoted(kPage);
	// The order of the redirections matters: stderr is first pointed at the captured stream, and
	// only then is stdout thrown away. Swapped, both would go to /dev/null and no warning could be
	// seen.
	CommandResult warnings = RunCommand(man + " 2>&1 >/dev/null");
	EXPECT_EQ(warnings.status, 0) << warnings.output;
	EXPECT_EQ(warnings.output, "");

	CommandResult page = RunCommand(man + " 2>/dev/null");
	ASSERT_EQ(page.status, 0) << page.output;
	size_t last = 0;
	for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS",
			 "ENVIRONMENT", "FILES", "EXAMPLES", "SEE ALSO"}) {
		// The newline on each side accepts a heading only when it stands alone at the left margin,
		// not the same word inside indented text. Each search starts from the top, so a misplaced
		// section is found and reported as out of order rather than missing.
		size_t at = page.output.find("\n" + std::string(section) + "\n");
		ASSERT_NE(at, std::string::npos) << section << " is missing:\n" << page.output;
		EXPECT_GT(at, last) << section << " is out of order:\n" << page.output;
		last = at;
	}
}

TEST(ManualPageTest, NameLineIsOneWhatisEntry)
{
	NEED_PROGRAMS("lexgrog");
	Watchdog dog(kTestLimit, "lexgrog");
	CommandResult name = RunCommand("LC_ALL=C lexgrog " + ShellQuoted(kPage));
	EXPECT_EQ(name.status, 0) << name.output;
	EXPECT_EQ(
		name.output, kPage + ": \"trellwick - write the skeleton of a new BeOS application\"\n");
}

}  // namespace
