#pragma once
// CellDisplay: the screen of terminal cells that windows share, whether the
// terminal draws it or a test reads it (the headless twin).
//
// Windows (on their own threads) add themselves, present images of
// themselves and leave. The display owns its output (CellOutput: the
// terminal, or the headless twin's frame), tells it when the screen changed,
// and is fed input by it (the terminal's thread, or a test) and asked for
// the composed screen.
// Everything here is guarded by the display's own mutex, which is never held
// while waiting for anything else: a window that is busy for a long time
// does not stop the screen from being redrawn, resized or given input, and
// input and activation reach windows only as messages, posted once the mutex
// is released.
//
// The display puts its parts together: the window stack (WindowStack: the
// order, modality and the active window), the layout (ScreenLayout, worked
// out anew from the screen's size and the windows whenever it is needed),
// the composition (Compositor: the windows' images, shadows, the output
// strip and the cursor) and the input routing (InputRouter). The front
// window gets the keyboard. While a modal window is in front, nothing else
// can come to the front or get input. While the screen is too small for the
// front windows, keys and clicks go to no window, but for Alt-W.
#include <InterfaceDefs.h>
#include <SupportDefs.h>

#include "CellMouseRouter.h"
#include "CellOutput.h"
#include "Compositor.h"
#include "DisplayInput.h"
#include "DisplayLock.h"
#include "OutputStrip.h"
#include "ScreenLayout.h"
#include "WindowHost.h"
#include "WindowStack.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class BMessage;
class BWindow;

namespace BPrivate {

class CellDisplay : public WindowHost {
public:
	explicit CellDisplay(std::unique_ptr<CellOutput> output);
	~CellDisplay() override;

	// The output's.
	bool Open(std::string& why) override;
	void Close() override;
	DesktopClipboard* Clipboard() override;

	// For windows, from any thread. A window is columns by rows cells, its
	// title row included, and comes to the front when added; a modal one is
	// centred over the window that was in front, a floating one stays over
	// the ordinary windows. A window that is not closable has no close box
	// to click. RemoveWindow must come before the window is destroyed;
	// after it nothing new is sent to the window, and a message
	// already on its way goes to the window's queue, which outlives it.
	void AddWindow(BWindow* window, int columns, int rows, bool modal, bool closable = true,
		bool floating = false);
	// The same for a window as the window host knows it: its frame in
	// cells, and a title row, at its frame's cells when it fits there.
	void AddWindow(BWindow* window, const WindowTraits& traits) override;
	void RemoveWindow(BWindow* window) override;
	// A window's new size, and the cell where it asks its title row to
	// start (negative for nowhere in particular): it goes there when it
	// fits, as ScreenLayout says.
	void PlaceWindow(BWindow* window, int columns, int rows, int column, int row);
	// PlaceWindow for the frame's cells, the title row over its top.
	void SetFrame(BWindow* window, BRect frame) override;
	// The screen under the title row.
	BRect ZoomFrame() const override;
	BRect WholeScreen() const override;
	void Present(BWindow* window, WindowImage image);
	// Presents the image and hands back the one it replaces (or an empty
	// one), so that a window can draw its next image in the same storage.
	void Exchange(BWindow* window, WindowImage& image);
	void SetMovesWanted(BWindow* window, bool wanted) override;
	// Whether any window wants them.
	bool MovesWanted() const;
	// A hidden window is neither shown nor given input; it keeps its place.
	void SetVisible(BWindow* window, bool visible) override;
	// Refused while a modal window is up, unless it is that one.
	void BringToFront(BWindow* window) override;
	// The title is drawn in the window's own image.
	void SetTitle(BWindow*, const char*) override {}
	std::unique_ptr<WindowRenderer> MakeRenderer(BWindow* window) override;
	// Cells of their own (CellBitmapRenderer).
	std::unique_ptr<BitmapRenderer> MakeBitmapRenderer(BBitmap& bitmap) override;
	// The front-most shown window, or nullptr.
	BWindow* FrontWindow() const override;
	int CountWindows() const;

	// For the output. Input goes to windows as B_KEY_DOWN / B_MOUSE_DOWN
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
	// For the one output that keeps its frame from draw to draw: composes
	// again only what changed since its last call, and says what in
	// frame.changed.
	void ComposeChanges(ScreenFrame& frame);

private:
	// Called with fLock held.
	ScreenLayout _Layout() const;
	bool _AnyWantsMoves() const;
	Compositor::Scene _Scene(const ScreenLayout& layout) const;
	// Tells the windows whose activation changed.
	void _UpdateActive();
	void _Changed();

	DisplayLock fLock;
	WindowStack fStack;
	MouseTracking fMouse;
	Compositor fCompositor;
	OutputStrip fOutput;
	bool fMovesWanted = false;
	int fColumns = 80;
	int fRows = 24;
	std::unique_ptr<CellOutput> fScreenOutput;
};

}  // namespace BPrivate
