#pragma once
// TerminalScreen: the terminal's screen, for output only (the terminal's
// bytes are read and decoded elsewhere). Draws composed frames with the
// capabilities terminfo gives for the terminal type (ncurses's terminfo
// library: every sequence written comes from there) and the colours the
// terminal has.
//
// The screen keeps no copy of what the terminal shows: a hash for each
// block of a row's cells tells which cells changed, and only the span of
// those is written, all of a frame in one write. On a terminal that clears
// and erases in the background in use (bce), a screen is cleared in its
// most common blank, whose cells are then not written, and long runs of
// blanks are erased rather than written; a style is changed by its colours
// alone where the attributes stay. One thread at a time
// calls it (terminfo is not thread-safe: the display's screen lock sees to
// that); the one file that includes terminfo's header is its source.
#include "CellDisplay.h"
#include "ColorMap.h"

#include <optional>
#include <string>
#include <string_view>
#include <termios.h>
#include <unordered_map>
#include <vector>

namespace BPrivate {

class TerminalScreen {
public:
	TerminalScreen() = default;
	~TerminalScreen();
	TerminalScreen(const TerminalScreen&) = delete;
	TerminalScreen& operator=(const TerminalScreen&) = delete;

	// Looks the terminal up: the type TERM names, else a common one (then
	// note says so), and puts the terminal in the mode the kit reads it in.
	// Nothing is drawn yet. False, with why, when no type works.
	bool Start(int tty, std::string& why, std::string& note);
	// Frees the terminal's description without writing anything: the
	// terminal has been given back by then.
	void End();

	void Resize(int columns, int rows);
	void Draw(const ScreenFrame& frame);
	// The terminal's content is not known any more (after a suspend or a
	// continue): the next Draw paints all of it.
	void Repaint();
	// Gives the screen back for a suspend, and takes it again (the next
	// Draw enters the program's screen and paints all of it).
	void Suspend();
	void Resume();

	// Puts the text on the clipboard of the terminal (and of the desktop
	// it runs on), for a terminal whose type says how: terminfo's Ms, OSC 52
	// where terminals have it. Other terminals are left alone, since the
	// sequence might show on them as text; so is any terminal while the
	// program's screen is not entered, and for a text longer than
	// kMaxClipboardText, which terminals refuse or take long over.
	void SetClipboard(std::string_view text);
	static constexpr size_t kMaxClipboardText = 100 * 1024;

	// The bytes that leave the terminal's modes as they were: for the
	// guard, which must write them on its own.
	std::string LeaveSequence() const;
	// Mouse reporting (presses, releases and moves with a button held) and
	// bracketed paste, switched on and off; off also ends the reports of
	// every move.
	static const char* InputModesOn();
	static const char* InputModesOff();
	// The reports of every move, with no button held too.
	static const char* AllMovesOn();
	static const char* AllMovesOff();

private:
	// How a style shows on the terminal, and the sequence that sets it from
	// any other.
	struct StyleSequence {
		TerminalStyle mapped;
		std::string sequence;
	};

	// Appends the cells from column first up to end of a row.
	void _WriteSpan(const CellGrid& screen, int row, int first, int end);
	void _MoveTo(int row, int column);
	// Appends what sets the style, unless it is the one in use.
	void _UseStyle(const CellStyle& style);
	void _UseNormalStyle();
	// The style's, made the first time it is asked for.
	const StyleSequence& _Sequence(const CellStyle& style);
	// The style of the screen's most common blank cell that a clear can
	// make, if any.
	std::optional<CellStyle> _CommonBlank(const CellGrid& screen);
	// A blank of the ground the screen was just cleared to.
	bool _IsGround(const Cell& cell) const;
	// Whether blanks of the style can be erased rather than written.
	bool _Erasable(const CellStyle& style);
	static uint64 _Hash(const CellGrid& screen, int row, int first, int end);

	int fTty = -1;
	bool fStarted = false;
	termios fShellMode{};
	termios fProgramMode{};
	ColorMap fColors{0};
	int fColumns = 0;
	int fRows = 0;

	// Capabilities, looked up once.
	std::string fEnter;  // the program's own screen (smcup)
	std::string fLeave;  // and back (rmcup)
	std::string fClear;
	std::string fNormal;  // default colours, no attributes
	std::string fBold;
	std::string fDim;
	std::string fReverse;
	std::string fUnderline;
	std::string fShowCursor;
	std::string fHideCursor;
	const char* fMove = nullptr;          // cup, with parameters
	bool fEcmaMove = false;               // cup is ECMA-48's
	const char* fForeground = nullptr;    // setaf
	const char* fBackground = nullptr;    // setab
	const char* fSetClipboard = nullptr;  // Ms, with parameters
	// Writing the last cell of the last row scrolls the screen.
	bool fCornerScrolls = false;
	// bce: a clear or an erase takes the background in use.
	bool fClearsInColour = false;
	std::string fEraseLine;             // el: to the row's end
	const char* fEraseCells = nullptr;  // ech: so many cells
	// About the bytes of a move of the cursor and of an erase of cells: a
	// run of blanks shorter than what passing over it costs is written.
	static constexpr int kMove = 8;
	static constexpr int kEraseCells = 5;

	// What the terminal shows, as a hash for each block of a row's cells.
	std::vector<uint64> fShownBlocks;
	int fShownColumns = 0;
	bool fShownKnown = false;
	bool fEntered = false;
	bool fCursorShown = false;
	bool fCursorKnown = false;
	bool fStyleKnown = false;
	bool fStyleNormal = false;  // the terminal's own colours, no attributes
	CellStyle fStyle{};
	// What the frame being drawn was cleared to, when it was.
	CellStyle fGround{};
	bool fGroundKnown = false;
	std::unordered_map<uint64, StyleSequence> fStyleSequences;
	TerminalStyle fStyleMapped;  // fStyle's
	std::string fOutput;         // the frame being written, reused
};

}  // namespace BPrivate
