#pragma once
// WindowHost: what a window needs of the display it shows on, whether that
// draws in terminal cells or in pixels.
//
// A window adds itself when it is first shown and removes itself before it
// goes. It draws itself on its own thread, with its lock held, through the
// renderer its display makes for it: the window says what changed, the
// renderer gives it a canvas clipped to what must be drawn again, the
// window draws its views on it, and the renderer shows the result. The
// display never waits for a window to draw, nor a window for the display.
#include <DisplayHost.h>
#include <Rect.h>

#include "CursorPicture.h"

#include <memory>
#include <vector>

class BBitmap;
class BMessage;
class BWindow;

namespace BPrivate {

class Canvas;

// What a display posts to a window for a message dropped on it from
// another window or program: "where" (B_POINT_TYPE data, window
// coordinates) and the dropped "message", which the view there gets.
constexpr uint32 kDroppedMessage = '_wDR';

// What a drag shows under the pointer: the bitmap's pixels (0xAARRGGBB,
// not premultiplied, row after row), or, with none, the outline of a
// rectangle of the size; the pointer holds it offset from its left top.
struct DragImage {
	int width = 0;
	int height = 0;
	std::vector<uint32> pixels;
	BPoint offset;
};

// A window as its display needs to know it.
struct WindowTraits {
	BRect frame;  // where the content goes on the screen, and its size
	const char* title = "";
	bool modal = false;  // above its parent, and the only one with input
	bool closable = true;
	bool resizable = true;
	bool titled = true;     // a tab with the title and the close box
	bool floating = false;  // over the ordinary windows
	// What the window manager may do to it: the sizes the user may give it
	// (B_NOT_H_RESIZABLE and B_NOT_V_RESIZABLE hold one side at its size),
	// and whether it offers to zoom and minimise it.
	float minWidth = 0;
	float maxWidth = 32768;
	float minHeight = 0;
	float maxHeight = 32768;
	bool zoomable = true;
	bool minimizable = true;
};

// Whether the window's look has a tab: bordered and borderless windows
// have none.
bool ShowsTab(const BWindow* window);

class WindowRenderer {
public:
	virtual ~WindowRenderer() = default;

	// A rectangle of the window's content changed (window coordinates).
	virtual void Damage(BRect rect) = 0;
	// The whole window changed: its size, its title, its activation.
	virtual void DamageAll() = 0;
	// The keyboard focus moved to another view, or to none.
	virtual void FocusChanged() {}

	// Starts drawing what changed: the canvas, clipped to what must be drawn
	// again, or nullptr when nothing must. focusFrame is where the focus
	// view is (invalid for none).
	virtual Canvas* Begin(BRect focusFrame) = 0;
	// A view starts drawing, and has drawn its part (after Draw, and again
	// after DrawAfterChildren); focus says whether it holds the focus.
	virtual void ViewBegins(bool /*focus*/) {}
	virtual void ViewDrawn(bool /*focus*/) {}
	// Whether the focus view's caret shows: not while a menu has the
	// keyboard. A display that draws the caret as it is drawn ignores it.
	virtual void SetCaretShown(bool /*shown*/) {}
	// Shows what was drawn since Begin.
	virtual void Finish() = 0;

	// Drawing outside Draw. Right after a render, and a Begin that caught
	// the image up with what is shown (its views drawn, no Finish), a
	// canvas on that image that keeps what is drawn on it until views
	// draw there again; nullptr when the display cannot draw so.
	// FinishDirect shows it, of which changed (window coordinates) is new.
	virtual Canvas* BeginDirect() { return nullptr; }
	virtual void FinishDirect(BRect /*changed*/) {}
};

// How views attached to a bitmap draw into its pixels, with the canvas of
// the display's kind. Begin gives the canvas, Finish leaves the result in
// the bitmap's bits. It lives as long as the bitmap.
class BitmapRenderer {
public:
	virtual ~BitmapRenderer() = default;

	virtual Canvas* Begin() = 0;
	virtual void Finish() = 0;
};

class WindowHost : public DisplayHost {
public:
	// From the window's thread, or the one that shows it first.
	virtual void AddWindow(BWindow* window, const WindowTraits& traits) = 0;
	// Before the window is destroyed; after it nothing more is sent to it.
	virtual void RemoveWindow(BWindow* window) = 0;
	virtual void SetVisible(BWindow* window, bool visible) = 0;
	virtual void BringToFront(BWindow* window) = 0;
	virtual void SetTitle(BWindow* window, const char* title) = 0;
	// The window moved or changed size (MoveTo, ResizeTo): its frame, in
	// the coordinates of WindowTraits::frame. A display whose windows keep their place ignores it.
	virtual void SetFrame(BWindow* /*window*/, BRect /*frame*/) {}
	// Its size limits or flags changed; minimised or restored.
	virtual void SetTraits(BWindow* /*window*/, const WindowTraits& /*traits*/) {}
	virtual void SetMinimized(BWindow* /*window*/, bool /*minimized*/) {}
	// Zoomed (Zoom() to the zoom frame) or back: a display with a window
	// manager has the manager maximise or restore the window.
	virtual void SetZoomed(BWindow* /*window*/, bool /*zoomed*/) {}
	// Where a zoomed window goes, in screen coordinates; invalid when the
	// display does not know.
	virtual BRect ZoomFrame() const { return BRect(); }
	// The window in front, or nullptr (where a pop-up menu opened from
	// another thread goes).
	virtual BWindow* FrontWindow() const { return nullptr; }
	// The whole screen, from (0, 0) (BScreen::Frame).
	virtual BRect WholeScreen() const { return ZoomFrame(); }
	// Whether the window has a view that asks for every move of the
	// pointer, not only those with a button held.
	virtual void SetMovesWanted(BWindow* /*window*/, bool /*wanted*/) {}
	// A view of the window drags the message (BView::DragMessage) until
	// the buttons are let go (DragEnded): the display may carry it beyond
	// the window, to another window or program, and show its image under
	// the pointer.
	virtual void DragStarted(
		BWindow* /*window*/, const BMessage& /*message*/, const DragImage& /*image*/)
	{
	}
	virtual void DragEnded(BWindow* /*window*/) {}
	// The pointer's cursor over the program's windows, from any thread; a
	// display without a pointer of its own to change ignores it, and says
	// so, so that views with cursors do not ask it for the pointer's moves.
	virtual void SetCursor(const CursorPicture& /*shape*/) {}
	virtual bool ShowsCursors() const { return false; }
	// The renderer the window draws with; it lives as long as the window
	// is on the display.
	virtual std::unique_ptr<WindowRenderer> MakeRenderer(BWindow* window) = 0;
	// The renderer that views attached to the bitmap draw with; nullptr
	// when the display cannot draw into bitmaps.
	virtual std::unique_ptr<BitmapRenderer> MakeBitmapRenderer(BBitmap& /*bitmap*/)
	{
		return nullptr;
	}
};

// The display of the running application, or nullptr.
WindowHost* CurrentWindowHost();

}  // namespace BPrivate
