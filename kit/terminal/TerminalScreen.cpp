#include "TerminalScreen.h"

#include "TerminalGuard.h"

#include "Utf8.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <errno.h>
#include <unistd.h>

namespace BPrivate {

namespace {

// terminfo's header defines a macro for every capability name ("columns",
// "lines", ...), so the calls into it live at the end of this file.
enum class TypeFit { kUnknown, kNoCursor, kUsable };
TypeFit LoadType(const std::string& type, int fd);
void FreeType();
std::string Capability(const char* name);
const char* Parameterized(const char* name);
int Number(const char* name);
bool Flag(const char* name);
std::string Apply(const char* capability, int first, int second = 0);
std::string Apply(const char* capability, const char* first, const char* second);

// terminfo's delays ("$<5>", "$<2*/>") are for terminals on slow lines,
// which a pseudo-terminal is not: they are left out.
std::string WithoutPadding(const char* sequence)
{
	std::string text;
	if (sequence == nullptr)
		return text;
	for (const char* c = sequence; *c != '\0'; c++) {
		if (c[0] == '$' && c[1] == '<') {
			const char* close = c + 2;
			while (*close != '\0'
				&& (std::isdigit(uint8(*close)) || std::strchr(".*/", *close) != nullptr))
				close++;
			if (*close == '>') {
				c = close;
				continue;
			}
		}
		text += *c;
	}
	return text;
}

std::string Base64(std::string_view bytes)
{
	static constexpr char kDigits[]
		= "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
	std::string text;
	text.reserve((bytes.size() + 2) / 3 * 4);
	for (size_t i = 0; i < bytes.size(); i += 3) {
		const size_t left = bytes.size() - i;
		uint32 group = uint32(uint8(bytes[i])) << 16;
		if (left > 1)
			group |= uint32(uint8(bytes[i + 1])) << 8;
		if (left > 2)
			group |= uint8(bytes[i + 2]);
		text += kDigits[(group >> 18) & 63];
		text += kDigits[(group >> 12) & 63];
		text += left > 1 ? kDigits[(group >> 6) & 63] : '=';
		text += left > 2 ? kDigits[group & 63] : '=';
	}
	return text;
}

// ECMA-48's cursor position in terminfo's notation: the cup of nearly every
// terminal in use. Moves there are formatted here, as tiparm interprets the
// string anew for each one.
constexpr std::string_view kEcmaMove = "\x1b[%i%p1%d;%p2%dH";

// A row is compared with what is on the terminal in blocks of this many
// cells, and only the span of those that changed is written.
constexpr int kBlockColumns = 8;

// Tried in turn when the terminal type in TERM is unknown or unusable.
constexpr const char* kFallbackTypes[] = {"xterm-256color", "vt100"};

// The cells of a row, as an array, when the surface keeps them that way
// (it keeps its cells in one vector, row after row): a row is read a cell
// at a time for every frame, and this spares a checked lookup for each.
const Cell* RowOf(const CellGrid& screen, int row)
{
	if (screen.Columns() == 0)
		return nullptr;
	const Cell* first = &screen.At(0, row);
	const Cell* last = &screen.At(screen.Columns() - 1, row);
	return last == first + (screen.Columns() - 1) ? first : nullptr;
}

// A style as a number: its colours and attributes, in 56 bits.
uint64 StyleKey(const CellStyle& style)
{
	return (uint64(style.fore.red) << 48) | (uint64(style.fore.green) << 40)
		| (uint64(style.fore.blue) << 32) | (uint64(style.back.red) << 24)
		| (uint64(style.back.green) << 16) | (uint64(style.back.blue) << 8) | style.attributes;
}

}  // namespace

TerminalScreen::~TerminalScreen()
{
	End();
}

bool TerminalScreen::Start(int tty, std::string& why, std::string& note)
{
	if (tcgetattr(tty, &fShellMode) != 0) {
		why = std::string("cannot read the terminal's settings (") + std::strerror(errno) + ")";
		return false;
	}

	const char* wanted = std::getenv("TERM");
	const std::string type = wanted != nullptr ? wanted : "";
	std::vector<std::string> types;
	if (!type.empty())
		types.push_back(type);
	types.insert(types.end(), std::begin(kFallbackTypes), std::end(kFallbackTypes));
	TypeFit wantedFit = TypeFit::kUnknown;
	auto used = std::find_if(types.begin(), types.end(), [&](const std::string& candidate) {
		const TypeFit fit = LoadType(candidate, tty);
		if (candidate == type)
			wantedFit = fit;
		return fit == TypeFit::kUsable;
	});
	if (used == types.end()) {
		why = type.empty() ? "no terminal type (TERM is not set, and neither xterm-256color nor "
							 "vt100 is known)"
						   : "unknown terminal type \"" + type
				+ "\" (and neither xterm-256color nor vt100 is known)";
		return false;
	}
	fStarted = true;
	// Short enough for a line of the output strip.
	if (type.empty())
		note = "TERM is not set; using " + *used;
	else if (*used != type && wantedFit == TypeFit::kNoCursor)
		note = "terminal type \"" + type + "\" cannot place the cursor; using " + *used;
	else if (*used != type)
		note = "unknown terminal type \"" + type + "\"; using " + *used;

	fEnter = Capability("smcup");
	fLeave = Capability("rmcup");
	fClear = Capability("clear");
	// Colours back to the terminal's own, then no attributes: not every
	// terminal's sgr0 resets the colours too.
	fNormal = Capability("op") + Capability("sgr0");
	fBold = Capability("bold");
	fDim = Capability("dim");
	fReverse = Capability("rev");
	fUnderline = Capability("smul");
	fShowCursor = Capability("cnorm");
	fHideCursor = Capability("civis");
	fMove = Parameterized("cup");
	fEcmaMove = fMove != nullptr && fMove == kEcmaMove;
	fForeground = Parameterized("setaf");
	fBackground = Parameterized("setab");
	fSetClipboard = Parameterized("Ms");
	fCornerScrolls = Flag("am") && !Flag("xenl");
	fClearsInColour = Flag("bce");
	fEraseLine = Capability("el");
	fEraseCells = Parameterized("ech");
	// Until the terminal says its size.
	fColumns = Number("cols") > 0 ? Number("cols") : 80;
	fRows = Number("lines") > 0 ? Number("lines") : 24;
	const int colors = fForeground != nullptr && fBackground != nullptr ? Number("colors") : 0;
	fColors = ColorMap(std::max(colors, 0));
	fStyleSequences.clear();

	// Every key as it is typed, with no echo and no translation: Control-S
	// and Control-Q reach the program instead of stopping output, Control-V
	// is not special, and a read returns as soon as one byte is there.
	// ISIG stays on, so Control-C interrupts, Control-\ quits and
	// Control-Z suspends.
	fProgramMode = fShellMode;
	fProgramMode.c_iflag &= ~(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
	fProgramMode.c_lflag &= ~(ICANON | ECHO | ECHONL | IEXTEN);
	fProgramMode.c_lflag |= ISIG;
	fProgramMode.c_cc[VMIN] = 1;
	fProgramMode.c_cc[VTIME] = 0;
	tcsetattr(tty, TCSANOW, &fProgramMode);

	fTty = tty;
	fEntered = false;
	fCursorKnown = false;
	fStyleKnown = false;
	Repaint();
	return true;
}

void TerminalScreen::End()
{
	if (fStarted) {
		FreeType();
		fStarted = false;
	}
	fTty = -1;
}

std::string TerminalScreen::LeaveSequence() const
{
	// CAN first: it ends a sequence that was cut off halfway, so that what
	// follows is read from its start.
	std::string bytes = "\x18";
	bytes += InputModesOff();
	bytes += fNormal;
	bytes += fShowCursor;
	if (!fLeave.empty()) {
		bytes += fLeave;
	} else if (!fClear.empty()) {
		// The window was drawn over the shell's own screen: it is cleared
		// away, so that the output written out next is there once, and not
		// once more in the output strip above it.
		bytes += fClear;
	} else {
		bytes += "\x1b[999;1H\r\n";
	}
	return bytes;
}

const char* TerminalScreen::InputModesOn()
{
	return "\x1b[?1002h\x1b[?1006h\x1b[?2004h";
}

const char* TerminalScreen::AllMovesOn()
{
	return "\x1b[?1003h";
}

const char* TerminalScreen::AllMovesOff()
{
	return "\x1b[?1003l";
}

const char* TerminalScreen::InputModesOff()
{
	return "\x1b[?2004l\x1b[?1006l\x1b[?1003l\x1b[?1002l";
}

void TerminalScreen::SetClipboard(std::string_view text)
{
	if (fTty < 0 || !fEntered || fSetClipboard == nullptr || text.size() > kMaxClipboardText)
		return;
	// "c": the clipboard, as against the primary selection.
	const std::string sequence = Apply(fSetClipboard, "c", Base64(text).c_str());
	TerminalGuard::WriteAll(fTty, sequence.data(), sequence.size());
}

void TerminalScreen::Resize(int columns, int rows)
{
	fColumns = columns;
	fRows = rows;
	Repaint();
}

void TerminalScreen::Repaint()
{
	fShownKnown = false;
}

void TerminalScreen::Suspend()
{
	if (fTty < 0)
		return;
	if (fEntered) {
		const std::string leave = fNormal + fShowCursor + fLeave;
		TerminalGuard::WriteAll(fTty, leave.data(), leave.size());
	}
	tcsetattr(fTty, TCSADRAIN, &fShellMode);
	fEntered = false;
	fStyleKnown = false;
}

void TerminalScreen::Resume()
{
	if (fTty < 0)
		return;
	tcsetattr(fTty, TCSADRAIN, &fProgramMode);
	fCursorKnown = false;
	Repaint();
}

void TerminalScreen::Draw(const ScreenFrame& frame)
{
	if (fTty < 0)
		return;
	const CellGrid& screen = frame.screen;
	fOutput.clear();
	if (!fEntered) {
		fOutput += fEnter;
		fEntered = true;
		fShownKnown = false;
	}
	const int columns = screen.Columns();
	const int blocks = (columns + kBlockColumns - 1) / kBlockColumns;
	if (fShownColumns != columns || fShownBlocks.size() != size_t(screen.Rows()) * blocks) {
		fShownColumns = columns;
		fShownBlocks.assign(size_t(screen.Rows()) * blocks, 0);
		fShownKnown = false;
	}
	fGroundKnown = false;
	if (!fShownKnown) {
		// A terminal that clears in the colours in use (bce) is cleared in
		// those of the screen's most common blank, the desktop's or a
		// window's ground, whose cells then need not be written.
		std::optional<CellStyle> ground;
		if (fClearsInColour)
			ground = _CommonBlank(screen);
		if (ground) {
			_UseStyle(*ground);
			fGround = *ground;
			fGroundKnown = true;
		} else {
			_UseNormalStyle();
		}
		fOutput += fClear;
	}

	// Only the rows the frame says may have changed are compared, unless
	// what the terminal shows is not known.
	const int rows = std::min(screen.Rows(), fRows);
	const int top = fShownKnown ? std::max(frame.changed.top, 0) : 0;
	const int bottom = fShownKnown ? std::min(frame.changed.bottom, rows) : rows;
	for (int row = top; row < bottom; row++) {
		int first = -1;
		int end = -1;
		uint64* shown = &fShownBlocks[size_t(row) * blocks];
		for (int block = 0; block < blocks; block++) {
			const int start = block * kBlockColumns;
			const int stop = std::min(start + kBlockColumns, columns);
			const uint64 hash = _Hash(screen, row, start, stop);
			if (fShownKnown && hash == shown[block])
				continue;
			shown[block] = hash;
			if (first < 0)
				first = start;
			end = stop;
		}
		if (first >= 0)
			_WriteSpan(screen, row, first, end);
	}
	fShownKnown = true;

	// Other writers to the terminal (another program, say) find it in its
	// normal style.
	_UseNormalStyle();
	const bool show = frame.cursorColumn >= 0 && frame.cursorRow >= 0
		&& frame.cursorColumn < fColumns && frame.cursorRow < fRows;
	if (show)
		_MoveTo(frame.cursorRow, frame.cursorColumn);
	if (!fCursorKnown || show != fCursorShown) {
		fOutput += show ? fShowCursor : fHideCursor;
		fCursorShown = show;
		fCursorKnown = true;
	}
	if (!fOutput.empty())
		TerminalGuard::WriteAll(fTty, fOutput.data(), fOutput.size());
}

void TerminalScreen::_WriteSpan(const CellGrid& screen, int row, int first, int end)
{
	// A span that starts on the second half of a wide character leaves it
	// be: its first half, before the span, has not changed, so neither has
	// it.
	const int columns = std::min(end, fColumns);
	const Cell* cells = RowOf(screen, row);
	auto cellAt = [&](int column) -> const Cell& {
		return cells != nullptr ? cells[column] : screen.At(column, row);
	};
	// How many cells from the column on are the same blank as it.
	auto blanks = [&](int column) {
		const Cell& blank = cellAt(column);
		int length = 0;
		while (column + length < columns && cellAt(column + length) == blank)
			length++;
		return length;
	};
	bool placed = false;
	for (int column = first; column < columns; column++) {
		const Cell& cell = cellAt(column);
		if (cell.IsContinuation()) {
			placed = false;
			continue;
		}
		// A run of blanks is passed over on a screen just cleared to them
		// (the ground), and else erased, where the terminal erases in the
		// colours in use: to the row's end, or so many cells. Unless
		// placing the cursor after it costs more than writing it.
		if (cell.Glyph() == " ") {
			const int run = blanks(column);
			if (fGroundKnown && _IsGround(cell) && (run >= kMove || column + run == columns)) {
				column += run - 1;
				placed = false;
				continue;
			}
			const bool toRowEnd = column + run == fColumns && fColumns <= screen.Columns();
			const bool eraseLine = toRowEnd && !fEraseLine.empty() && run > int(fEraseLine.size());
			const bool eraseCells = fEraseCells != nullptr && run >= kMove + kEraseCells;
			if (_Erasable(cell.style) && (eraseLine || eraseCells)) {
				if (!placed)
					_MoveTo(row, column);
				_UseStyle(cell.style);
				fOutput += eraseLine ? fEraseLine : Apply(fEraseCells, run);
				column += run - 1;
				placed = false;
				continue;
			}
		}
		const bool wideHere = column + 1 < screen.Columns() && cellAt(column + 1).IsContinuation();
		const int wanted = wideHere ? 2 : 1;
		if (fCornerScrolls && row == fRows - 1 && column + wanted >= fColumns)
			break;
		// Placed anew after a wide character too, in case the terminal
		// thinks it narrower or wider.
		if (!placed) {
			_MoveTo(row, column);
			placed = true;
		}
		_UseStyle(cell.style);

		// The surface measured its glyphs as this does, so each fits its
		// cells; one put there some other way that does not shows as '?',
		// so that nothing after it shifts.
		const std::string_view glyph = cell.Glyph();
		const Utf8Character first = DecodeUtf8(glyph, 0);
		if (first.kind == Utf8Character::kValid && CharacterColumns(first.code) == wanted) {
			fOutput += glyph;
		} else {
			fOutput += '?';
			if (wanted == 2)
				fOutput += ' ';
		}
	}
}

void TerminalScreen::_MoveTo(int row, int column)
{
	if (!fEcmaMove) {
		fOutput += Apply(fMove, row, column);
		return;
	}
	char digits[12];
	fOutput += "\x1b[";
	fOutput.append(digits, std::to_chars(digits, std::end(digits), row + 1).ptr);
	fOutput += ';';
	fOutput.append(digits, std::to_chars(digits, std::end(digits), column + 1).ptr);
	fOutput += 'H';
}

void TerminalScreen::_UseStyle(const CellStyle& style)
{
	if (fStyleKnown && !fStyleNormal && style == fStyle)
		return;
	const StyleSequence& to = _Sequence(style);
	const TerminalStyle* from = fStyleKnown && !fStyleNormal ? &fStyleMapped : nullptr;
	// From a style with the same attributes, in colours of the palette,
	// only the colours that differ are set.
	if (from != nullptr && from->attributes == to.mapped.attributes && from->fore >= 0
		&& from->back >= 0 && to.mapped.fore >= 0 && to.mapped.back >= 0) {
		if (to.mapped.fore != from->fore)
			fOutput += Apply(fForeground, to.mapped.fore);
		if (to.mapped.back != from->back)
			fOutput += Apply(fBackground, to.mapped.back);
	} else {
		fOutput += to.sequence;
	}
	fStyle = style;
	fStyleMapped = to.mapped;
	fStyleKnown = true;
	fStyleNormal = false;
}

const TerminalScreen::StyleSequence& TerminalScreen::_Sequence(const CellStyle& style)
{
	const uint64 key = StyleKey(style);
	auto found = fStyleSequences.find(key);
	if (found != fStyleSequences.end())
		return found->second;
	// Each style is set from the normal one, so that no attribute of the
	// last one lingers.
	const TerminalStyle mapped = fColors.Map(style);
	std::string sequence = fNormal;
	if (mapped.attributes & kBold)
		sequence += fBold;
	if (mapped.attributes & kDim)
		sequence += fDim;
	if (mapped.attributes & kReverse)
		sequence += fReverse;
	if (mapped.attributes & kUnderline)
		sequence += fUnderline;
	if (mapped.fore >= 0)
		sequence += Apply(fForeground, mapped.fore);
	if (mapped.back >= 0)
		sequence += Apply(fBackground, mapped.back);
	return fStyleSequences.emplace(key, StyleSequence{mapped, std::move(sequence)}).first->second;
}

void TerminalScreen::_UseNormalStyle()
{
	if (fStyleKnown && fStyleNormal)
		return;
	fOutput += fNormal;
	fStyleKnown = true;
	fStyleNormal = true;
}

std::optional<CellStyle> TerminalScreen::_CommonBlank(const CellGrid& screen)
{
	// A blank with attributes would show them (an underline), which a
	// clear does not make.
	std::unordered_map<uint64, std::pair<CellStyle, int>> counts;
	for (int row = 0; row < screen.Rows(); row++) {
		for (int column = 0; column < screen.Columns(); column++) {
			const Cell& cell = screen.At(column, row);
			if (cell.Glyph() == " ")
				counts.try_emplace(StyleKey(cell.style), cell.style, 0).first->second.second++;
		}
	}
	std::optional<CellStyle> common;
	int most = 0;
	for (const auto& [key, counted] : counts) {
		const TerminalStyle& mapped = _Sequence(counted.first).mapped;
		if (counted.second > most && mapped.attributes == 0) {
			common = counted.first;
			most = counted.second;
		}
	}
	return common;
}

bool TerminalScreen::_IsGround(const Cell& cell) const
{
	return cell.style == fGround && cell.Glyph() == " ";
}

bool TerminalScreen::_Erasable(const CellStyle& style)
{
	// An erase takes the background, not the attributes (an underline).
	return fClearsInColour && _Sequence(style).mapped.attributes == 0;
}

uint64 TerminalScreen::_Hash(const CellGrid& screen, int row, int first, int end)
{
	// Each cell is mixed on its own and weighted by an odd number for its
	// column, so that the cells do not wait on one another and a change in
	// any one of them changes the sum.
	uint64 sum = 0;
	const Cell* cells = RowOf(screen, row);
	for (int column = first; column < end; column++) {
		const Cell& cell = cells != nullptr ? cells[column] : screen.At(column, row);
		const CellStyle& style = cell.style;
		const std::string_view glyphBytes = cell.Glyph();
		const size_t length = glyphBytes.size();
		const uint64 look = (StyleKey(style) << 8) | (length & 0xff);
		// Nearly every glyph fits in a word, read whole from the cell's
		// storage, which has room for more, with the bytes past its end
		// masked off. Longer ones are read a byte at a time.
		static_assert(Cell::kGlyphCapacity >= sizeof(uint64));
		uint64 glyph = 0;
		if (length <= sizeof(uint64)) {
			std::memcpy(&glyph, glyphBytes.data(), sizeof glyph);
			if (length < sizeof(uint64))
				glyph &= (uint64(1) << (8 * length)) - 1;
		} else {
			for (size_t i = 0; i < length; i++)
				glyph = (glyph * 0x9e3779b97f4a7c15ull) ^ uint8(glyphBytes[i]);
		}
		uint64 mixed
			= (look * 0x9e3779b97f4a7c15ull) ^ (glyph * 0xc2b2ae3d27d4eb4full) ^ uint64(column);
		mixed ^= mixed >> 31;
		sum += mixed * (2 * uint64(column) + 1);
	}
	return sum;
}

}  // namespace BPrivate

#include <term.h>

namespace BPrivate {

namespace {

// The description of a usable type becomes the current one. A type that
// cannot place the cursor ("dumb") cannot show a window.
TypeFit LoadType(const std::string& type, int fd)
{
	int error = 0;
	if (setupterm(type.c_str(), fd, &error) != 0)  // OK, which curses.h defines
		return TypeFit::kUnknown;
	if (Parameterized("cup") != nullptr)
		return TypeFit::kUsable;
	FreeType();
	return TypeFit::kNoCursor;
}

void FreeType()
{
	if (cur_term != nullptr)
		del_curterm(cur_term);
}

const char* Parameterized(const char* name)
{
	const char* value = tigetstr(name);
	if (value == nullptr || value == reinterpret_cast<const char*>(-1))
		return nullptr;
	return value;
}

std::string Capability(const char* name)
{
	return WithoutPadding(Parameterized(name));
}

int Number(const char* name)
{
	return tigetnum(name);
}

bool Flag(const char* name)
{
	return tigetflag(name) > 0;
}

std::string Apply(const char* capability, int first, int second)
{
	if (capability == nullptr)
		return std::string();
	return WithoutPadding(tiparm(capability, first, second));
}

std::string Apply(const char* capability, const char* first, const char* second)
{
	if (capability == nullptr)
		return std::string();
	return WithoutPadding(tiparm(capability, first, second));
}

}  // namespace

}  // namespace BPrivate
