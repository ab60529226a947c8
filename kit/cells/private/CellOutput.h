#pragma once
// CellOutput: where a cell display's screen goes, the terminal or the frame
// a test reads, as the display sees it. The display owns its output and is
// the only one that calls it; the output reaches the display only through
// the display's public calls, to hand it input and to compose the screen.
#include <string>

namespace BPrivate {

class CellDisplay;
class DesktopClipboard;

class CellOutput {
public:
	virtual ~CellOutput() = default;

	// Takes the screen for the display, which outlives the output's use of
	// it: until Close the output may hand the display input and compose its
	// screen. On failure returns false and says why, in one line.
	virtual bool Open(CellDisplay& display, std::string& why) = 0;
	// Gives the screen back as it was. Safe to call more than once.
	virtual void Close() = 0;
	// The screen changed: the output should compose and show it soon.
	// From any thread, with the display's lock released.
	virtual void ScreenChanged() = 0;
	// Whether any window wants every move of the pointer may have changed
	// (CellDisplay::MovesWanted); an output that must ask its input for
	// every move looks at it. With the display's lock released.
	virtual void MovesWantedChanged() {}
	// The clipboard of the desktop the output shows on, if it has one.
	virtual DesktopClipboard* Clipboard() { return nullptr; }
};

}  // namespace BPrivate
