// The terminal's screen on a pseudo-terminal, for what it does to the
// program around it.
#include "TerminalScreen.h"

#include "PseudoTerminal.h"
#include "TestName.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

using BPrivate::TerminalScreen;

namespace {

class TerminalScreenTest : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_GE(fTerminal.Terminal(), 0);
		const char* type = std::getenv("TERM");
		fSavedType = type != nullptr ? std::optional<std::string>(type) : std::nullopt;
	}

	void TearDown() override
	{
		if (fSavedType)
			setenv("TERM", fSavedType->c_str(), 1);
		else
			unsetenv("TERM");
	}

	// What the screen has written so far; it writes before it returns.
	std::string Written() const { return fTerminal.Written(); }

	PseudoTerminal fTerminal;
	std::optional<std::string> fSavedType;
};

struct ClipboardCase {
	const char* what;
	const char* type;
	std::string text;
	bool entered;          // the program's screen drawn first
	const char* expected;  // nullptr: nothing of the kind written
};

class TerminalClipboardTest : public TerminalScreenTest,
							  public testing::WithParamInterface<ClipboardCase> {};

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
	ASSERT_TRUE(screen.Start(fTerminal.Terminal(), why, note)) << why;
	EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
	screen.End();
	std::setlocale(LC_ALL, saved.c_str());
}

TEST_P(TerminalClipboardTest, SetsTheTerminalsClipboardOnlyWhereItsTypeSaysHow)
{
	const ClipboardCase& c = GetParam();
	setenv("TERM", c.type, 1);
	TerminalScreen screen;
	std::string why;
	std::string note;
	ASSERT_TRUE(screen.Start(fTerminal.Terminal(), why, note)) << why;
	if (c.entered) {
		BPrivate::ScreenFrame frame;
		frame.screen.Resize(10, 2);
		screen.Resize(10, 2);
		screen.Draw(frame);
	}
	Written();
	screen.SetClipboard(c.text);
	const std::string written = Written();
	if (c.expected != nullptr)
		EXPECT_EQ(written, c.expected);
	else
		EXPECT_EQ(written.find("\x1b]52"), std::string::npos) << written;
	screen.End();
}

INSTANTIATE_TEST_SUITE_P(Texts, TerminalClipboardTest,
	testing::Values(ClipboardCase{"two bytes", "xterm-256color", "hi", true, "\x1b]52;c;aGk=\x07"},
		ClipboardCase{"one byte over", "xterm-256color", "a", true, "\x1b]52;c;YQ==\x07"},
		ClipboardCase{"whole groups", "tmux-256color", "abcdef", true, "\x1b]52;c;YWJjZGVm\x07"},
		ClipboardCase{
			"UTF-8 and a newline", "xterm-256color", "\xc3\xa9\n", true, "\x1b]52;c;w6kK\x07"},
		ClipboardCase{"a type without it", "vt100", "hi", true, nullptr},
		ClipboardCase{"before the screen is entered", "xterm-256color", "hi", false, nullptr},
		ClipboardCase{"too long", "xterm-256color",
			std::string(TerminalScreen::kMaxClipboardText + 1, 'x'), true, nullptr}),
	[](const testing::TestParamInfo<ClipboardCase>& info) { return TestName(info.param.what); });
