// The terminal's screen on a pseudo-terminal, for what it does to the
// program around it.
#include "TerminalScreen.h"

#include "ColorMap.h"
#include "PseudoTerminal.h"
#include "TestName.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// What an xterm shows after the bytes it was sent: the sequences the screen
// writes for xterm-256color (placing the cursor, clearing and erasing in
// the background in use, as its bce says, and setting colours and
// attributes), and single-column text.
class XtermModel {
public:
	struct Shown {
		std::string glyph = " ";
		BPrivate::TerminalStyle style;
	};

	XtermModel(int columns, int rows)
		: fColumns(columns),
		  fCells(size_t(columns) * rows)
	{
	}

	void Feed(const std::string& bytes)
	{
		for (size_t at = 0; at < bytes.size();) {
			if (bytes[at] != '\x1b') {
				size_t length = 1;
				while (at + length < bytes.size() && (uint8(bytes[at + length]) & 0xc0) == 0x80)
					length++;
				Put(bytes.substr(at, length));
				at += length;
				continue;
			}
			if (bytes.compare(at, 2, "\x1b(") == 0) {
				at += 3;
				continue;
			}
			if (bytes.compare(at, 2, "\x1b[") != 0) {
				at += 2;
				continue;
			}
			size_t end = at + 2;
			while (end < bytes.size() && !std::isalpha(uint8(bytes[end])))
				end++;
			Control(bytes.substr(at + 2, end - at - 2), bytes[end]);
			at = end + 1;
		}
	}

	const Shown& At(int column, int row) const { return fCells[size_t(row) * fColumns + column]; }

private:
	void Put(const std::string& glyph)
	{
		if (fColumn < fColumns)
			fCells[size_t(fRow) * fColumns + fColumn] = Shown{glyph, fStyle};
		fColumn++;
	}

	void Erase(int row, int from, int to)
	{
		for (int column = from; column < std::min(to, fColumns); column++)
			fCells[size_t(row) * fColumns + column] = Shown{" ", {-1, fStyle.back, 0}};
	}

	void Control(const std::string& parameters, char final)
	{
		if (!parameters.empty() && parameters[0] == '?')
			return;
		std::vector<int> numbers;
		for (size_t at = 0; at <= parameters.size();) {
			const size_t end = std::min(parameters.find(';', at), parameters.size());
			numbers.push_back(end > at ? std::stoi(parameters.substr(at, end - at)) : 0);
			at = end + 1;
		}
		auto number = [&](size_t i, int otherwise) {
			return i < numbers.size() && numbers[i] > 0 ? numbers[i] : otherwise;
		};
		switch (final) {
			case 'H':
				fRow = number(0, 1) - 1;
				fColumn = number(1, 1) - 1;
				break;
			case 'J':
				for (int row = 0; row < int(fCells.size()) / fColumns; row++)
					Erase(row, 0, fColumns);
				break;
			case 'K':
				Erase(fRow, fColumn, fColumns);
				break;
			case 'X':
				Erase(fRow, fColumn, fColumn + number(0, 1));
				break;
			case 'm':
				Style(numbers);
				break;
			default:
				break;
		}
	}

	void Style(const std::vector<int>& numbers)
	{
		for (size_t i = 0; i < numbers.size(); i++) {
			const int n = numbers[i];
			if (n == 0)
				fStyle = BPrivate::TerminalStyle{};
			else if (n == 1)
				fStyle.attributes |= BPrivate::kBold;
			else if (n == 2)
				fStyle.attributes |= BPrivate::kDim;
			else if (n == 4)
				fStyle.attributes |= BPrivate::kUnderline;
			else if (n == 7)
				fStyle.attributes |= BPrivate::kReverse;
			else if (n == 39)
				fStyle.fore = -1;
			else if (n == 49)
				fStyle.back = -1;
			else if ((n == 38 || n == 48) && i + 2 < numbers.size() && numbers[i + 1] == 5)
				(n == 38 ? fStyle.fore : fStyle.back) = numbers[i += 2];
			else if (n >= 30 && n <= 37)
				fStyle.fore = n - 30;
			else if (n >= 40 && n <= 47)
				fStyle.back = n - 40;
			else if (n >= 90 && n <= 97)
				fStyle.fore = n - 90 + 8;
			else if (n >= 100 && n <= 107)
				fStyle.back = n - 100 + 8;
		}
	}

	int fColumns;
	std::vector<Shown> fCells;
	int fRow = 0;
	int fColumn = 0;
	BPrivate::TerminalStyle fStyle;
};

// The styles of a screen of the kit: a desktop, a window's panel, its bold
// label, a dimmed button, a field and an underline of blanks.
const BPrivate::CellStyle kDesk = {{255, 255, 255, 255}, {90, 90, 140, 255}, 0};
const BPrivate::CellStyle kPanel = {{0, 0, 0, 255}, {216, 216, 216, 255}, 0};
const BPrivate::CellStyle kLabel = {{0, 0, 0, 255}, {216, 216, 216, 255}, BPrivate::kBold};
const BPrivate::CellStyle kDimmed = {{128, 128, 128, 255}, {216, 216, 216, 255}, BPrivate::kDim};
const BPrivate::CellStyle kField = {{0, 0, 0, 255}, {255, 255, 255, 255}, BPrivate::kField};
const BPrivate::CellStyle kRule = {{0, 0, 0, 255}, {216, 216, 216, 255}, BPrivate::kUnderline};

// A frame of the screen, drawn by the function on a desktop of 40 by 8.
BPrivate::ScreenFrame MakeFrame(const std::function<void(BPrivate::CellGrid&)>& draw)
{
	BPrivate::ScreenFrame frame;
	frame.screen.Resize(40, 8, kDesk);
	draw(frame.screen);
	frame.changed = BPrivate::CellRect{0, 0, 40, 8};
	return frame;
}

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

TEST_F(TerminalScreenTest, FramesShowAsDrawnWhateverIsPassedOverOrErased)
{
	// A window over most of the desktop: its ground shows in long runs of
	// blanks, which the screen clears, erases or passes over rather than
	// writes. Then the window moves and its label changes: the terminal
	// must show each frame cell for cell.
	auto window = [](int left, const char* label) {
		return MakeFrame([left, label](BPrivate::CellGrid& screen) {
			const BPrivate::CellRect everything{0, 0, 40, 8};
			screen.Fill(BPrivate::CellRect{left, 1, left + 36, 7}, kPanel);
			screen.Print(left + 2, 2, label, kLabel, everything);
			screen.Print(left + 2, 4, "  [ Back ]  ", kDimmed, everything);
			screen.Fill(BPrivate::CellRect{left + 20, 4, left + 34, 5}, kField);
			screen.Print(left + 21, 4, "name", kField, everything);
			screen.Fill(BPrivate::CellRect{left + 1, 6, left + 28, 7}, kRule);
			screen.Print(left + 30, 6, "[ Next ]", kPanel, everything);
		});
	};
	const std::vector<BPrivate::ScreenFrame> frames
		= {window(0, "Welcome"), window(2, "Welcome"), window(2, "A longer label here")};

	setenv("TERM", "xterm-256color", 1);
	TerminalScreen screen;
	std::string why;
	std::string note;
	ASSERT_TRUE(screen.Start(fTerminal.Terminal(), why, note)) << why;
	screen.Resize(40, 8);
	const BPrivate::ColorMap colors(256);
	XtermModel xterm(40, 8);
	for (size_t i = 0; i < frames.size(); i++) {
		screen.Draw(frames[i]);
		xterm.Feed(Written());
		for (int row = 0; row < 8; row++) {
			for (int column = 0; column < 40; column++) {
				const BPrivate::Cell& cell = frames[i].screen.At(column, row);
				const BPrivate::TerminalStyle wanted = colors.Map(cell.style);
				const XtermModel::Shown& shown = xterm.At(column, row);
				SCOPED_TRACE("frame " + std::to_string(i) + ", row " + std::to_string(row)
					+ ", column " + std::to_string(column));
				EXPECT_EQ(shown.glyph, cell.Glyph());
				EXPECT_EQ(shown.style.back, wanted.back);
				// A blank shows no ink: its colour and boldness do not show.
				if (cell.Glyph() != " ") {
					EXPECT_EQ(shown.style.fore, wanted.fore);
					EXPECT_EQ(shown.style.attributes, wanted.attributes);
				} else {
					const uint8 shows = BPrivate::kUnderline | BPrivate::kReverse;
					EXPECT_EQ(shown.style.attributes & shows, wanted.attributes & shows);
				}
			}
		}
	}
	screen.End();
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
