// ncurses's wide-character interface.
#define NCURSES_WIDECHAR 1

#include "CursesScreen.h"

#include <ncurses.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <errno.h>
#include <fcntl.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace BPrivate {

namespace {

bool IsKnownType(const std::string& type, int fd);

// The cells of a row, as an array, when the surface keeps them that way
// (it keeps its cells in one vector, row after row): a row is read a cell
// at a time for every frame, and this spares a checked lookup for each.
const Cell*
RowOf(const Surface& screen, int row)
{
	if (screen.Columns() == 0)
		return nullptr;
	const Cell* first = &screen.At(0, row);
	const Cell* last = &screen.At(screen.Columns() - 1, row);
	return last == first + (screen.Columns() - 1) ? first : nullptr;
}

// A row is compared with what is on the terminal in blocks of this many
// cells, and only the span of those that changed goes to ncurses, whose own
// comparison then covers a few cells rather than whole rows.
constexpr int kBlockColumns = 16;

// Tried in turn when the terminal type in TERM is unknown.
constexpr const char* kFallbackTypes[] = {"xterm-256color", "vt100"};

std::string
Capability(const char* name)
{
	const char* value = tigetstr(name);
	if (value == nullptr || value == reinterpret_cast<const char*>(-1))
		return std::string();
	return value;
}

// ncurses draws wide and combining characters only under a UTF-8 locale. A
// program that set none gets the environment's, or C.UTF-8 when that is
// not UTF-8 either: the kit's text is UTF-8 whatever the locale says.
void
UseUtf8Locale()
{
	auto isUtf8 = [] {
		const char* codeset = nl_langinfo(CODESET);
		return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
	};
	if (isUtf8())
		return;
	setlocale(LC_CTYPE, "");
	if (isUtf8())
		return;
	setlocale(LC_CTYPE, "C.UTF-8");
}

// The code points of a cell's glyph (a character and its combining marks),
// as many as a cchar_t holds; returns how many.
size_t
DecodeGlyph(std::string_view glyph, wchar_t* out, size_t capacity)
{
	size_t count = 0;
	size_t offset = 0;
	while (offset < glyph.size() && count < capacity) {
		uint8 lead = glyph[offset];
		int length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
		if (offset + length > glyph.size())
			break;
		uint32 code = length == 1 ? lead : lead & (0x7f >> length);
		for (int i = 1; i < length; i++)
			code = (code << 6) | (uint8(glyph[offset + i]) & 0x3f);
		out[count++] = wchar_t(code);
		offset += length;
	}
	return count;
}

}  // namespace

CursesScreen::~CursesScreen()
{
	End();
}

bool
CursesScreen::Start(int tty, std::string& why, std::string& note)
{
	UseUtf8Locale();
	int fd = fcntl(tty, F_DUPFD_CLOEXEC, 3);
	fOutput = fd >= 0 ? fdopen(fd, "w") : nullptr;
	if (fOutput == nullptr) {
		why = std::string("cannot use the terminal (") + std::strerror(errno) + ")";
		if (fd >= 0)
			close(fd);
		return false;
	}

	const char* wanted = std::getenv("TERM");
	std::string type = wanted != nullptr ? wanted : "";
	SCREEN* screen = nullptr;
	std::string used;
	std::vector<std::string> types;
	if (!type.empty())
		types.push_back(type);
	types.insert(types.end(), std::begin(kFallbackTypes), std::end(kFallbackTypes));
	for (const std::string& candidate : types) {
		if (!IsKnownType(candidate, fd))
			continue;
		screen = newterm(candidate.c_str(), fOutput, fOutput);
		if (screen != nullptr) {
			used = candidate;
			break;
		}
	}
	if (screen == nullptr) {
		why = type.empty() ? "no terminal type (TERM is not set, and neither xterm-256color nor "
							 "vt100 is known)"
						   : "unknown terminal type \"" + type
				+ "\" (and neither xterm-256color nor vt100 is known)";
		fclose(fOutput);
		fOutput = nullptr;
		return false;
	}
	fScreen = screen;
	set_term(screen);
	if (used != type) {
		note = type.empty() ? "TERM is not set; drawing for " + used
							: "terminal type \"" + type + "\" is not known here; drawing for " + used;
	}

	cbreak();
	noecho();
	nonl();
	intrflush(stdscr, FALSE);
	// ncurses would look for typed-ahead input during every update; input
	// is not its business here.
	typeahead(-1);
	keypad(stdscr, FALSE);
	scrollok(stdscr, FALSE);
	// Beyond ncurses's cbreak mode: Control-S and Control-Q reach the
	// program instead of stopping output, Control-V is not special, and a
	// read returns as soon as one byte is there. ISIG stays on, so
	// Control-C interrupts, Control-\ quits and Control-Z suspends.
	termios mode;
	if (tcgetattr(tty, &mode) == 0) {
		mode.c_iflag &= ~(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
		mode.c_lflag &= ~(ICANON | ECHO | IEXTEN);
		mode.c_lflag |= ISIG;
		mode.c_cc[VMIN] = 1;
		mode.c_cc[VTIME] = 0;
		tcsetattr(tty, TCSANOW, &mode);
	}
	def_prog_mode();
	int colors = 0;
	if (has_colors() && start_color() == OK) {
		colors = COLORS;
		// Every cell names its colours, so pair 0 may be the terminal's
		// own: ncurses then ends each update with a plain reset.
		use_default_colors();
	}
	fColors = ColorMap(colors);
	fTty = tty;
	fShownKnown = false;
	fCursorKnown = false;
	fLooks.clear();
	return true;
}

void
CursesScreen::End()
{
	if (fScreen != nullptr) {
		delscreen(static_cast<SCREEN*>(fScreen));
		fScreen = nullptr;
	}
	if (fOutput != nullptr) {
		fclose(fOutput);
		fOutput = nullptr;
	}
}

std::string
CursesScreen::LeaveSequence() const
{
	// CAN first: it ends a sequence that was cut off halfway, so that what
	// follows is read from its start.
	std::string bytes = "\x18";
	bytes += InputModesOff();
	bytes += Capability("sgr0");
	bytes += Capability("cnorm");
	std::string leaveAlternate = Capability("rmcup");
	if (!leaveAlternate.empty())
		bytes += leaveAlternate;
	else
		bytes += "\x1b[999;1H\r\n";
	return bytes;
}

const char*
CursesScreen::InputModesOn()
{
	return "\x1b[?1000h\x1b[?1006h\x1b[?2004h";
}

const char*
CursesScreen::InputModesOff()
{
	return "\x1b[?2004l\x1b[?1006l\x1b[?1000l";
}

void
CursesScreen::Resize(int columns, int rows)
{
	resize_term(rows, columns);
	Repaint();
}

void
CursesScreen::Repaint()
{
	clearok(curscr, TRUE);
	fShownKnown = false;
}

void
CursesScreen::Suspend()
{
	endwin();
}

void
CursesScreen::Resume()
{
	// The next refresh takes the screen again (program mode, alternate
	// screen) and, after Repaint, paints all of it.
	Repaint();
	fCursorKnown = false;
}

void
CursesScreen::Draw(const ScreenFrame& frame)
{
	const Surface& screen = frame.screen;
	const int columns = screen.Columns();
	const int blocks = (columns + kBlockColumns - 1) / kBlockColumns;
	if (fShownColumns != columns || fShownBlocks.size() != size_t(screen.Rows()) * blocks) {
		fShownColumns = columns;
		fShownBlocks.assign(size_t(screen.Rows()) * blocks, 0);
		fShownKnown = false;
	}
	int rows = std::min(screen.Rows(), LINES);
	for (int row = 0; row < rows; row++) {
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
			_DrawSpan(screen, row, first, end);
	}
	fShownKnown = true;
	_SetCursor(frame.cursorColumn, frame.cursorRow);
	wnoutrefresh(stdscr);
	doupdate();
}

uint64
CursesScreen::_Hash(const Surface& screen, int row, int first, int end)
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
		uint64 look = (uint64(style.fore.red) << 56) | (uint64(style.fore.green) << 48)
			| (uint64(style.fore.blue) << 40) | (uint64(style.back.red) << 32)
			| (uint64(style.back.green) << 24) | (uint64(style.back.blue) << 16)
			| (uint64(style.attributes) << 8) | (length & 0xff);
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
		uint64 mixed = (look * 0x9e3779b97f4a7c15ull) ^ (glyph * 0xc2b2ae3d27d4eb4full)
			^ uint64(column);
		mixed ^= mixed >> 31;
		sum += mixed * (2 * uint64(column) + 1);
	}
	return sum;
}

void
CursesScreen::_DrawSpan(const Surface& screen, int row, int first, int end)
{
	// A span that starts on the second half of a wide character leaves it
	// be: its first half, before the span, has not changed, so neither has
	// it.
	int columns = std::min(end, COLS);
	for (int column = first; column < columns; column++) {
		const Cell& cell = screen.At(column, row);
		if (cell.IsContinuation())
			continue;  // the second half of a wide character
		wchar_t text[CCHARW_MAX + 1] = {};
		size_t count = DecodeGlyph(cell.Glyph(), text, CCHARW_MAX);
		bool wideHere = column + 1 < screen.Columns() && screen.At(column + 1, row).IsContinuation();
		int width = count > 0 ? wcwidth(text[0]) : -1;
		if (width == 0 && count < CCHARW_MAX) {
			// Marks with no base of their own go on a space.
			std::wmemmove(text + 1, text, count);
			text[0] = L' ';
			count++;
			width = 1;
		}
		// What the surface and the C library think a character's width is
		// can differ; the surface's cells win, so that nothing shifts.
		int wanted = wideHere ? 2 : 1;
		bool pad = false;
		if (width != wanted) {
			if (width != 1) {
				text[0] = L'?';
				count = 1;
			}
			pad = wideHere;
		}
		text[count] = 0;
		auto [attributes, pair] = _LookOf(cell.style);
		cchar_t character;
		setcchar(&character, text, attributes, 0, &pair);
		mvwadd_wch(stdscr, row, column, &character);
		if (pad) {
			setcchar(&character, L" ", attributes, 0, &pair);
			mvwadd_wch(stdscr, row, column + 1, &character);
		}
	}
}

void
CursesScreen::_SetCursor(int column, int row)
{
	bool show = column >= 0 && row >= 0 && column < COLS && row < LINES;
	if (!fCursorKnown || show != fCursorShown) {
		curs_set(show ? 1 : 0);
		fCursorShown = show;
		fCursorKnown = true;
	}
	leaveok(stdscr, show ? FALSE : TRUE);
	if (show)
		wmove(stdscr, row, column);
}

std::pair<unsigned, int>
CursesScreen::_LookOf(const CellStyle& style)
{
	uint64 key = (uint64(style.fore.red) << 48) | (uint64(style.fore.green) << 40)
		| (uint64(style.fore.blue) << 32) | (uint64(style.back.red) << 24)
		| (uint64(style.back.green) << 16) | (uint64(style.back.blue) << 8) | style.attributes;
	auto found = fLooks.find(key);
	if (found != fLooks.end())
		return found->second;
	TerminalStyle mapped = fColors.Map(style);
	unsigned attributes = A_NORMAL;
	if (mapped.attributes & kBold)
		attributes |= A_BOLD;
	if (mapped.attributes & kDim)
		attributes |= A_DIM;
	if (mapped.attributes & kReverse)
		attributes |= A_REVERSE;
	if (mapped.attributes & kUnderline)
		attributes |= A_UNDERLINE;
	int pair = 0;
	if (mapped.fore >= 0) {
		pair = alloc_pair(mapped.fore, mapped.back);
		if (pair < 0)
			pair = 0;
	}
	std::pair<unsigned, int> look(attributes, pair);
	fLooks.emplace(key, look);
	return look;
}

}  // namespace BPrivate

// term.h comes last: it defines a macro for every capability name
// ("columns", "lines", ...), which would clash with the code above.
#include <term.h>

namespace BPrivate {

namespace {

// Whether ncurses knows the terminal type, found out without a failed
// newterm (which loses a block of ncurses's memory on the way).
bool
IsKnownType(const std::string& type, int fd)
{
	int error = 0;
	if (setupterm(type.c_str(), fd, &error) != OK)
		return false;
	del_curterm(cur_term);
	return true;
}

}  // namespace

}  // namespace BPrivate
