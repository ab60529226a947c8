#pragma once
// SdlDisplay: windows on the desktop, with SDL2.
//
// Each BWindow is a desktop window of its own: its title, its content the
// size of its frame, placed at the frame's left top (a modal window over
// its parent, and kept above it), decorated by the window manager if there
// is one; bordered and borderless looks undecorated. The user cannot
// resize them; the program moves and resizes them with MoveTo and
// ResizeTo.
//
// SDL starts on the thread that opens the display; from then on one thread
// of the display's own makes every SDL call. It sleeps in
// SDL_WaitEvent and wakes only for the desktop's events or for a user
// event that the display pushes when something changed (a window's new
// image, a window added, shown, hidden or retitled); idle, it has nothing
// to do and is never woken. It never renders: each window renders its own
// image on its own thread, and this thread copies the part that changed
// to the window's surface and shows it. It never waits for a window's
// lock; input reaches windows as messages.
//
// It is the desktop's clipboard too (SdlClipboard), whose SDL calls it
// makes when a request's user event wakes it. On X, drops from other
// programs are X11DragDrop's, on a connection of its own.
//
// Without a window manager (a bare X server) a window places itself, takes
// the keyboard when it comes to the front, and repaints what is exposed
// from its surface.
#include "DesktopProbe.h"
#include "PixelDisplay.h"
#include "SdlClipboard.h"
#include "SdlCursor.h"
#include "WaylandBuffers.h"
#include "X11DragDrop.h"

#include <SDL.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace BPrivate {

class SdlDisplay : public PixelDisplay {
public:
	SdlDisplay();
	~SdlDisplay() override;

	// Opens the windows on the Wayland desktop, or else on the X desktop
	// (DesktopProbe), saying so in a line when a Wayland desktop is named
	// but cannot take them; fails, saying why, when there is no display
	// server to open windows on, none answers or SDL cannot start on it.
	bool Open(std::string& why) override;
	void Close() override;
	DesktopClipboard* Clipboard() override;

protected:
	void Changed() override;

private:
	// A desktop window as this thread made it.
	struct Shown {
		uint64 id = 0;
		SDL_Window* window = nullptr;
		Uint32 sdlId = 0;
		uint64 version = 0;
		std::string title;
		BRect frame;
		BPoint pointer;  // where the pointer last moved in it
		bool visible = false;
		bool front = false;
		bool mapped = false;  // shown and exposed at least once
		bool minimized = false;
		// Maximised by the manager; the frame it had last while it was not.
		bool maximized = false;
		BRect normal;
		// On Wayland, what shows its image.
		std::unique_ptr<WaylandBuffers> wayland;
	};

	// On the opening thread: SDL up, or why not.
	bool _Start(std::string& why);
	// After a failed start on Wayland: the start on its X server, saying
	// so; false, with why's reason grown, when there is none.
	bool _StartOnX(std::string& why);
	// The manager's limits on the window's size, in desktop pixels.
	void _SetSizeLimits(Shown& shown, const DeskWindow& desk);
	void _Run();
	// Brings the desktop's windows in line with the display's.
	void _Sync();
	// The frame the manager gave, as the one a restore goes back to, unless
	// the window is maximised.
	void _KeepNormalFrame(Shown& shown);
	// Shows what changed of the window's image, or all of it.
	void _ShowImage(Shown& shown, bool whole = false);
	void _Handle(const SDL_Event& event);
	Shown* _ShownFor(Uint32 sdlId);

	// The desktop SDL is started on.
	DesktopProbe::Choice fChoice;
	std::thread fThread;
	std::atomic<Uint32> fWakeEvent{0};
	std::atomic<bool> fWakePending{false};
	SdlClipboard fClipboard;
	X11DragDrop fDrops{*this};
	// The display thread's own.
	std::vector<Shown> fShown;
	SdlCursor fCursor;
	uint64 fCursorVersion = 0;
	bool fSwallowText = false;
	uint64 fPressed = 0;  // the window a button went down in
	double fScale = 1;
};

}  // namespace BPrivate
