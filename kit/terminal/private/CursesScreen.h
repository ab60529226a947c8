#pragma once
// CursesScreen: the terminal's screen through ncurses, for output only (the
// terminal's bytes are read and decoded elsewhere). Draws composed frames,
// changing only the rows that changed, with the colours the terminal has.
// Only the terminal's thread calls it once started, as ncurses is not
// thread-safe; the one file that includes ncurses is its source.
#include "ColorMap.h"
#include "Display.h"

#include <cstdio>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace BPrivate {

class CursesScreen {
public:
	CursesScreen() = default;
	~CursesScreen();
	CursesScreen(const CursesScreen&) = delete;
	CursesScreen& operator=(const CursesScreen&) = delete;

	// Starts ncurses on the terminal: with the type TERM names, else a
	// common one (then note says so). Nothing is drawn yet. False, with
	// why, when no type works.
	bool Start(int tty, std::string& why, std::string& note);
	// Frees ncurses without writing anything: the terminal has been given
	// back by then.
	void End();

	void Resize(int columns, int rows);
	void Draw(const ScreenFrame& frame);
	// The terminal's content is not known any more (after a suspend or a
	// continue): the next Draw paints all of it.
	void Repaint();
	// Gives the screen back for a suspend, and takes it again.
	void Suspend();
	void Resume();

	// The bytes that leave the terminal's modes as they were: for the
	// guard, which must write them without ncurses.
	std::string LeaveSequence() const;
	// Mouse reporting and bracketed paste, switched on and off.
	static const char* InputModesOn();
	static const char* InputModesOff();

private:
	// Hands the cells from column first up to end of a row to ncurses.
	void _DrawSpan(const Surface& screen, int row, int first, int end);
	static uint64 _Hash(const Surface& screen, int row, int first, int end);
	void _SetCursor(int column, int row);
	// The ncurses attributes and colour pair for a style.
	std::pair<unsigned, int> _LookOf(const CellStyle& style);

	void* fScreen = nullptr;  // SCREEN*
	FILE* fOutput = nullptr;
	int fTty = -1;
	ColorMap fColors{0};
	// What the terminal shows, as a hash for each block of a row's cells:
	// enough to tell which cells changed without keeping a copy of the
	// whole screen.
	std::vector<uint64> fShownBlocks;
	int fShownColumns = 0;
	bool fShownKnown = false;
	bool fCursorShown = true;
	bool fCursorKnown = false;
	std::unordered_map<uint64, std::pair<unsigned, int>> fLooks;  // style -> attributes, pair
};

}  // namespace BPrivate
