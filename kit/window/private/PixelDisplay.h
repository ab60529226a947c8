#pragma once
// PixelDisplay: a desktop of windows, each a window of its own in pixels,
// whatever shows them.
//
// A window's content is Width() + 1 by Height() + 1 pixels, placed at its
// frame's left top; a modal window is centred over the window that was in
// front when it opened. Each window renders its own image on its own thread
// (PixelWindowRenderer) and hands over what changed; the display keeps the
// latest image of every window, and its backend (SdlDisplay's thread, or a
// test with OffscreenDisplay) shows them. Everything here is guarded by one
// mutex that is held only to copy or look, never while waiting for anything
// nor while posting to a window, so a busy window never holds up the
// backend, nor the backend a window.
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
	uint64 version = 0;  // grows with every change of the above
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
	// The desktop's usable area, once the backend has said it.
	BRect ZoomFrame() const override;
	BRect WholeScreen() const override;
	BWindow* FrontWindow() const override;
	void SetMovesWanted(BWindow* window, bool wanted) override;
	void DragStarted(BWindow* window, const BMessage& message, const DragImage& image) override;
	void DragEnded(BWindow* window) override;
	std::unique_ptr<WindowRenderer> MakeRenderer(BWindow* window) override;
	std::unique_ptr<BitmapRenderer> MakeBitmapRenderer(BBitmap& bitmap) override;
	// Image pixels to a window pixel, the same for every window.
	double Scale() const;
	// The window's new image, of which the rectangle changed (in image
	// pixels); rows are stride bytes apart.
	void Present(
		BWindow* window, const uint32* pixels, int width, int height, size_t stride, BRect changed);

	// For the backend, from any thread. The windows back to front.
	std::vector<DeskWindow> Windows() const;
	// Hands the image's part that changed since the last call to copy,
	// with the display's mutex held; false, and no call, when nothing did.
	bool TakeImage(uint64 id, const std::function<void(const PixelImage&, BRect)>& copy);
	// The whole image, however much of it was taken before.
	PixelImage ImageOf(uint64 id) const;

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
		PixelImage image;
		BRect changed;  // image pixels not taken yet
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
};

}  // namespace BPrivate
