#pragma once
// Display: the screen that windows share, whatever draws it.
//
// Windows (on their own threads) add themselves, present images of
// themselves and leave. The backend (the terminal's thread, or a test for
// the headless twin) feeds it input and asks it for the composed screen.
// Everything here is guarded by the display's own mutex, which is never held
// while waiting for anything else: a window that is busy for a long time
// does not stop the screen from being redrawn, resized or given input, and
// input and activation reach windows only as messages, posted once the mutex
// is released.
//
// Layout, worked out each time the screen is composed: every ordinary
// window is centred in the area above the output strip, then moved two
// columns right and one row down for each window opened before it, so the
// ones behind stay partly visible and no window moves when another comes to
// the front; a window over another casts a shadow on it. A modal window
// is centred over the window that was in front when it opened. The output
// strip holds the last output lines, as many as fit under the windows. The
// front window gets the keyboard. While a modal window is in front,
// nothing else can come to the front or get input. When the terminal is
// smaller than the front windows need, the screen says so instead, and
// keys and clicks go to no window, but for Alt-W.
//
// Keys handled here rather than by a window: Alt-W (the front window's close
// box) and F6 (bring the next window to the front).
#include <DisplayHost.h>
#include <InterfaceDefs.h>
#include <SupportDefs.h>

#include "Surface.h"

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class BMessage;
class BWindow;

namespace BPrivate {

class LooperState;

// A window's picture of itself: its surface (title row first) and where its
// caret is, if it shows one.
struct WindowImage {
	Surface surface;
	int cursorColumn = -1;
	int cursorRow = -1;
	int closeBoxColumn = -1;  // on the title row, 3 cells wide; -1 for none
	// The cells that may differ from the window's image before this one.
	CellRect changed{0, 0, 1 << 16, 1 << 16};
};

struct KeyInput {
	std::string bytes;  // UTF-8 text (a character or a run), or one of the platform's key bytes
	int32 modifiers = 0;
	int32 key = 0;  // for B_FUNCTION_KEY: B_F1_KEY...
};

struct MouseInput {
	enum Kind { kDown, kUp, kMoved, kWheelUp, kWheelDown };
	Kind kind = kDown;
	int column = 0;  // screen cells
	int row = 0;
	int32 buttons = B_PRIMARY_MOUSE_BUTTON;
	int32 modifiers = 0;
	int32 clicks = 1;
};

// The whole screen as it should look.
struct ScreenFrame {
	Surface screen;
	int cursorColumn = -1;
	int cursorRow = -1;
	// The cells that may differ from the frame composed before; all of
	// them for a new one.
	CellRect changed;
};

class Display : public DisplayHost {
public:
	Display();
	~Display() override;

	// For windows, from any thread. A window is columns by rows cells, its
	// title row included, and comes to the front when added; a modal one is
	// centred over the window that was in front. A window that is not
	// closable ignores Alt-W. RemoveWindow must come before the window is
	// destroyed; after it nothing new is sent to the window, and a message
	// already on its way goes to the window's queue, which outlives it.
	void AddWindow(BWindow* window, int columns, int rows, bool modal, bool closable = true);
	void RemoveWindow(BWindow* window);
	void Present(BWindow* window, WindowImage image);
	// Presents the image and hands back the one it replaces (or an empty
	// one), so that a window can draw its next image in the same storage.
	void Exchange(BWindow* window, WindowImage& image);
	// A hidden window is neither shown nor given input; it keeps its place.
	void SetVisible(BWindow* window, bool visible);
	// Refused while a modal window is up, unless it is that one.
	void BringToFront(BWindow* window);
	// The front-most shown window, or nullptr.
	BWindow* FrontWindow() const;
	int CountWindows() const;

	// For the backend. Input goes to windows as B_KEY_DOWN / B_MOUSE_DOWN
	// messages ("bytes", "byte", "key", "modifiers", "raw_char", "when";
	// "where" as a B_POINT_TYPE in window pixels, "buttons", "clicks"). The
	// "bytes" of a key may be a run of text that came in together. A
	// window that comes to the front, or leaves it, is sent
	// B_WINDOW_ACTIVATED with "active".
	void Key(const KeyInput& key);
	void Mouse(const MouseInput& mouse);
	void Resize(int columns, int rows);
	// Text written to standard output or error while the screen is ours:
	// shown, a line a row, in the strip under the windows.
	void Output(std::string_view bytes);
	std::vector<std::string> OutputLines() const;

	int Columns() const;
	int Rows() const;
	ScreenFrame Compose() const;
	// The same into a frame of the caller's, whose storage is reused when
	// the screen's size has not changed.
	void Compose(ScreenFrame& frame) const;
	// For the one backend that keeps its frame from draw to draw: composes
	// again only what changed since its last call, and says what in
	// frame.changed.
	void ComposeChanges(ScreenFrame& frame);

protected:
	// The screen changed: the backend should compose and draw it soon.
	// Called with the display's mutex released.
	virtual void ScreenChanged() = 0;

private:
	struct Window;
	struct Placement;
	struct Outgoing;

	std::vector<Placement> _Layout(int* stripRows, int* neededColumns, int* neededRows) const;
	// Composes the part of the frame within area, which the caller has
	// filled with the desktop.
	void _Compose(ScreenFrame& frame, const CellRect& area) const;
	// Whether the front windows need more room than the screen has, when
	// the screen shows only how much they need and takes no input.
	bool _TooSmall(int neededColumns, int neededRows) const;
	bool _TooSmall() const;
	// What ComposeChanges must compose again; called with fLock held.
	void _Damage(const CellRect& area);
	void _DamageAll() { fDamageAll = true; }
	Window* _Find(BWindow* window) const;
	Window* _Front() const;
	bool _ModalUp() const;
	void _Raise(Window* window);
	void _UpdateActive();
	// A message for a window, queued with fLock held; _Send posts what is
	// queued, with fLock released, so that the window's thread, woken by
	// it, does not find the lock taken when it presents its next image.
	void _Queue(const std::weak_ptr<LooperState>& looper, std::unique_ptr<BMessage> message);
	void _Send();
	void _Changed();

	mutable std::mutex fLock;
	std::mutex fSendLock;  // never taken with fLock held; _Send takes fLock under it
	std::vector<Outgoing> fOutgoing;
	std::vector<std::unique_ptr<Window>> fWindows;  // back to front
	uint64 fNextSequence = 0;
	BWindow* fActive = nullptr;  // the window last told it is active
	int fColumns = 80;
	int fRows = 24;
	std::deque<std::string> fOutputLines;  // complete lines, the last ones kept
	std::string fPartialLine;
	CellRect fDamage;  // screen cells
	bool fDamageAll = true;
};

// The display of the running application, or nullptr.
Display* CurrentDisplay();

}  // namespace BPrivate
