#pragma once
// PixelDisplay: a desktop of windows, each a window of its own in pixels,
// whatever shows them.
//
// A window's content is Width() + 1 by Height() + 1 pixels, placed at its
// frame's left top; a modal window is centred over the window that was in
// front when it opened. Each window renders its own image on its own thread
// (PixelWindowRenderer) and says what changed; the display shows that image
// itself, not a copy of it: its backend (SdlDisplay's thread, or a test with
// OffscreenDisplay) copies from it what changed while the window is not
// drawing on it, and leaves it for the window's next Present while it is.
// Everything here is guarded by one mutex that is held only to copy or
// look, never while waiting for anything nor while posting to a window, so
// a busy window never holds up the backend, nor the backend a window.
//
// While the display is open, fonts are measured with Pango and controls
// drawn with the window look.
//
// Input comes from the backend, for the window it arrived in. Keys go to
// the front window as on the cell displays (Alt-W is the close box, Tab,
// Enter and the rest the window's); a click brings its window to the front
// and reaches it as B_MOUSE_DOWN; the close box asks a closable window to
// quit. Moves with a button held and releases reach the window they came
// in (the desktop keeps the pointer in the window a button was pressed
// in), and moves without one only a window that asks for them. While a
// modal window is up, only it gets input.
#include <Rect.h>

#include "DisplayInput.h"
#include "DisplayLock.h"
#include "InputRouter.h"
#include "PangoFontBackend.h"
#include "WindowHost.h"
#include "WindowLook.h"
#include "WindowStack.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace BPrivate {

// Pixels of a window: premultiplied ARGB in native 32-bit words, row after
// row, width by height.
struct PixelImage {
	int width = 0;
	int height = 0;
	std::vector<uint32> pixels;

	uint32 At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// A window as the backend shows it.
struct DeskWindow {
	uint64 id = 0;  // never reused, unlike a window's address
	BRect frame;    // on the desktop, in window pixels
	std::string title;
	bool modal = false;
	bool closable = true;
	bool titled = true;  // decorated; bordered and borderless looks are not
	bool visible = true;
	bool front = false;  // the front-most shown window
	uint64 parent = 0;   // a modal window's, or 0
	// What the manager may do: the sizes it may give (as the frame's
	// Width() and Height()), zooming, minimising; and whether it did.
	float minWidth = 0;
	float maxWidth = 32768;
	float minHeight = 0;
	float maxHeight = 32768;
	bool zoomable = true;
	bool minimizable = true;
	bool minimized = false;
	bool zoomed = false;  // maximised by the manager, on the window's Zoom or its own
	uint64 version = 0;   // grows with every change of the above
};

// A message a window drags, as it goes to other windows and programs.
struct DeskDrag {
	std::string flattened;            // the message
	std::optional<std::string> text;  // its "text/plain" data, if any
	std::vector<std::string> paths;   // the paths of its "refs"
	DragImage image;
};

class PixelDisplay : public WindowHost {
public:
	PixelDisplay();
	~PixelDisplay() override;

	// Sets the fonts and the look. Backends call it from their own Open.
	bool Open(std::string& why) override;
	void Close() override;

	// For windows, from their threads.
	void AddWindow(BWindow* window, const WindowTraits& traits) override;
	void RemoveWindow(BWindow* window) override;
	void SetVisible(BWindow* window, bool visible) override;
	void BringToFront(BWindow* window) override;
	void SetTitle(BWindow* window, const char* title) override;
	// The window's new place and size, for the backend to give its
	// desktop window.
	void SetFrame(BWindow* window, BRect frame) override;
	void SetTraits(BWindow* window, const WindowTraits& traits) override;
	void SetMinimized(BWindow* window, bool minimized) override;
	void SetZoomed(BWindow* window, bool zoomed) override;
	// The desktop's usable area, once the backend has said it.
	BRect ZoomFrame() const override;
	BRect WholeScreen() const override;
	BWindow* FrontWindow() const override;
	void SetMovesWanted(BWindow* window, bool wanted) override;
	void DragStarted(BWindow* window, const BMessage& message, const DragImage& image) override;
	void DragEnded(BWindow* window) override;
	void SetCursor(const CursorPicture& shape) override;
	bool ShowsCursors() const override { return true; }
	std::unique_ptr<WindowRenderer> MakeRenderer(BWindow* window) override;
	std::unique_ptr<BitmapRenderer> MakeBitmapRenderer(BBitmap& bitmap) override;
	// Image pixels to a window pixel, the same for every window.
	double Scale() const;
	// The window starts drawing on its image, which is the one shown from
	// now on; the backend leaves it alone until Present.
	void StartDrawing(BWindow* window, const std::shared_ptr<PixelImage>& image);
	// The window is done drawing, and the rectangle of its image changed
	// (in image pixels; invalid for none).
	void Present(BWindow* window, BRect changed);

	// For the backend, from any thread. The windows back to front.
	std::vector<DeskWindow> Windows() const;
	// Hands the image's part that changed since the last call (all of it
	// when whole) to copy, with the display's mutex held; false, and no
	// call, when nothing did or the window is drawing on it (its Present
	// then brings the part again).
	bool TakeImage(
		uint64 id, bool whole, const std::function<void(const PixelImage&, BRect)>& copy);
	// A copy of the whole image, however much of it was taken before, once
	// the window is not drawing on it. Not on a window's thread.
	PixelImage ImageOf(uint64 id) const;
	// The pointer's cursor, and a count of its changes.
	CursorPicture Cursor(uint64* version = nullptr) const;

	void Key(const KeyInput& key);
	// What the desktop's input method is composing, with the caret that
	// many bytes into it, for the front window's focus; empty when it
	// stopped (what it made then comes as keys).
	void Compose(const std::string& text, int32 caret);
	// A press of a mouse button at a point of the window's content.
	void Click(uint64 id, BPoint where, int32 clicks = 1, int32 buttons = 1, int32 modifiers = 0);
	// The pointer moved in the window (buttons: those held), or left it,
	// or the buttons were let go: B_MOUSE_MOVED and B_MOUSE_UP. Moves with
	// no button held reach only a window that wants them.
	void MouseMoved(uint64 id, BPoint where, int32 buttons, int32 modifiers = 0);
	void MouseLeft(uint64 id, BPoint where);
	void MouseUp(uint64 id, BPoint where, int32 modifiers = 0);
	// The wheel turned with the pointer in the window, by notches (down,
	// towards the user, when positive): B_MOUSE_WHEEL_CHANGED.
	void Wheel(uint64 id, BPoint where, float delta);
	void CloseBox(uint64 id);
	// The desktop gave the window its keyboard: it comes to the front,
	// unless a modal window is up.
	void Focused(uint64 id);
	// The user moved or resized the window, or minimised or restored it,
	// with the window manager: B_WINDOW_MOVED, B_WINDOW_RESIZED and
	// B_MINIMIZE for the window, whose frame is the new one from now on.
	void ManagerMoved(uint64 id, BPoint where);
	void ManagerResized(uint64 id, float width, float height);
	void ManagerMinimized(uint64 id, bool minimized);
	// The user maximised the window with the manager's button, from the
	// frame before, or restored it: B_ZOOM, for the window's Zoom to
	// decide.
	void ManagerZoomed(uint64 id, bool zoomed, BRect before);
	// Drops from other windows and programs: whether the window takes one
	// now (shown, and not behind a modal window), and the message dropped
	// at the point of the screen on it, for the view there.
	bool TakesDrop(uint64 id) const;
	// What the window drags now, or nullptr.
	std::shared_ptr<const DeskDrag> DragOf(uint64 id) const;
	void Dropped(uint64 id, BPoint screen, std::unique_ptr<BMessage> message);

protected:
	void SetScale(double scale);
	// The part of the desktop windows may fill, and the whole screen, in
	// window pixels.
	void SetDesktop(BRect desktop);
	void SetScreen(BRect screen);
	// Something to show changed: the windows, or an image. Called with the
	// display's mutex released, from any thread.
	virtual void Changed() = 0;

private:
	struct Entry {
		DeskWindow desk;
		std::shared_ptr<PixelImage> image;  // the window's own
		bool drawing = false;               // the window is drawing on it
		BRect changed;                      // image pixels not taken yet
		bool wholeWanted = false;           // all of them, once not drawing
		std::shared_ptr<const DeskDrag> drag;
	};

	// Called with fLock held.
	Entry* _Find(uint64 id);
	const Entry* _Find(uint64 id) const;
	StackedWindow* _Stacked(uint64 id) const;
	void _DeliverTo(uint64 id, std::unique_ptr<BMessage> message);
	void _Restacked();
	// Posts a pointer message to the window, unless a modal window in
	// front of it takes the input.
	void _Pointer(
		uint64 id, uint32 what, BPoint where, int32 buttons, int32 modifiers, int32 transit);

	DisplayLock fLock;
	// A window finished drawing on its image (with fLock's mutex).
	mutable std::condition_variable fDrawn;
	WindowStack fStack;
	std::unordered_map<const BWindow*, Entry> fEntries;
	uint64 fNextId = 1;
	uint64 fVersion = 0;
	double fScale = 1;
	BRect fDesktop;
	bool fComposing = false;
	BRect fScreen;
	PangoFontBackend fFonts;
	WindowLook fLook;
	CursorPicture fCursor;
	uint64 fCursorVersion = 0;
};

}  // namespace BPrivate
