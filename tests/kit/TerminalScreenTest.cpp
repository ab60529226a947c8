// The terminal's screen on a pseudo-terminal, for what it does to the
// program around it.
#include "TerminalScreen.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <pty.h>
#include <string>
#include <unistd.h>

using BPrivate::TerminalScreen;

namespace {

class TerminalScreenTest : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_EQ(openpty(&fController, &fTerminal, nullptr, nullptr, nullptr), 0);
		const char* type = std::getenv("TERM");
		// An unset variable is kept apart from an empty one, and the value is copied because
		// setenv may invalidate the pointer.
		fSavedType = type != nullptr ? std::optional<std::string>(type) : std::nullopt;
	}

	void TearDown() override
	{
		if (fSavedType)
			setenv("TERM", fSavedType->c_str(), 1);
		else
			unsetenv("TERM");
		close(fTerminal);
		close(fController);
	}

	int fController = -1;
	int fTerminal = -1;
	std::optional<std::string> fSavedType;
};

}  // namespace

TEST_F(TerminalScreenTest, StartingLeavesTheProgramsLocaleAsItWas)
{
	// A program that set no locale has "C"; the screen reads UTF-8 all the
	// same, without setting one for the whole process.
	const std::string saved = std::setlocale(LC_ALL, nullptr);
	std::setlocale(LC_ALL, "C");
	setenv("TERM", "xterm-256color", 1);
	TerminalScreen screen;
	std::string why;
	std::string note;
	ASSERT_TRUE(screen.Start(fTerminal, why, note)) << why;
	// Character type is the category that would have to change for the C library to read UTF-8
	// process-wide.
	EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
	screen.End();
	std::setlocale(LC_ALL, saved.c_str());
}
