#pragma once
// What the application layer knows of a display: it can be opened and
// closed. Windows, drawing and input are the interface layer's (WindowHost.h).
#include <memory>
#include <string>

namespace BPrivate {

class DesktopClipboard;

class DisplayHost {
public:
	virtual ~DisplayHost() = default;
	// Takes the screen. On failure returns false and says why, in one line
	// that names the thing and the reason.
	virtual bool Open(std::string& why) = 0;
	// Gives the screen back as it was. Safe to call more than once.
	virtual void Close() = 0;
	// The clipboard of the desktop the display shows on, for one that has
	// one; it lives as long as the display.
	virtual DesktopClipboard* Clipboard() { return nullptr; }
};

using DisplayFactory = std::unique_ptr<DisplayHost> (*)();

// The display that BApplication opens: the one set here (tests set the
// headless one before they construct the application), else the kit's
// choice.
void SetDisplayFactory(DisplayFactory factory);
DisplayFactory CurrentDisplayFactory();
// The kit's choice of display for where the program runs. It is made above
// the display backends, in the one place that knows them all
// (kit/displays), so that this layer names none of them.
std::unique_ptr<DisplayHost> MakeChosenDisplay();

}  // namespace BPrivate
