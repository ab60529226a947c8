#pragma once
// BWindow: a looper with a tree of views that draws on the display. Its
// thread starts at the first Show. Input arrives as B_KEY_DOWN and
// B_MOUSE_DOWN messages, which the window hands to the focused view (Tab and
// Shift-Tab move the focus) or the view under the mouse; while one of its
// menus is open (BMenu), keys and clicks are the menu's. The last window
// with B_QUIT_ON_WINDOW_CLOSE to quit asks the application to quit. The
// window renders its views when one of them changed, on its own thread,
// and presents the result to the display; it never waits for the display,
// nor the display for it.
//
// Shown views with B_PULSE_NEEDED get Pulse() every PulseRate()
// microseconds (500 000 at first; 0 stops it), on the window's thread with
// the window locked, when the window has nothing else to do. Hidden views
// get no pulses, as they get no input, and a shown window without a shown
// view that needs them has no timer at all.
//
// How it looks is its display's: on the terminal a window is Width() / 5
// columns by Height() / 20 rows and a title row above them: a tab in the
// tab colour (grey while inactive) holding " [x] " (the close box, columns
// 1 to 3; left out for B_NOT_CLOSABLE) and the title in bold; the rest of
// that row shows the desktop. On a desktop of windows it is a window of its
// own, Width() + 1 by Height() + 1 pixels, decorated by the desktop.
#include <InterfaceDefs.h>
#include <Looper.h>
#include <Rect.h>

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

class BButton;
class BHandler;
class BMenuBar;
class BView;

namespace BPrivate {
class Canvas;
struct DragImage;
class MenuTracker;
struct WindowTraits;
}  // namespace BPrivate

enum window_type {
	B_UNTYPED_WINDOW = 0,
	B_TITLED_WINDOW = 1,
	B_MODAL_WINDOW = 3,
	B_DOCUMENT_WINDOW = 11,
	B_BORDERED_WINDOW = 20,
	B_FLOATING_WINDOW = 21,
};

enum {
	B_NOT_MOVABLE = 0x00000001,
	B_NOT_CLOSABLE = 0x00000020,
	B_NOT_ZOOMABLE = 0x00000040,
	B_NOT_MINIMIZABLE = 0x00004000,
	B_NOT_RESIZABLE = 0x00000002,
	B_NOT_H_RESIZABLE = 0x00000004,
	B_NOT_V_RESIZABLE = 0x00000008,
	B_AVOID_FOCUS = 0x00002000,
	B_WILL_ACCEPT_FIRST_CLICK = 0x00000010,
	B_ASYNCHRONOUS_CONTROLS = 0x00080000,
	B_QUIT_ON_WINDOW_CLOSE = 0x00100000,
};

// How a window looks: on the terminal every look has the title row; the
// bordered and borderless looks show no tab on it (so no close box to
// click), the others the tab.
enum window_look {
	B_BORDERED_WINDOW_LOOK = 20,
	B_NO_BORDER_WINDOW_LOOK = 19,
	B_TITLED_WINDOW_LOOK = 1,
	B_DOCUMENT_WINDOW_LOOK = 11,
	B_MODAL_WINDOW_LOOK = 3,
	B_FLOATING_WINDOW_LOOK = 7,
};

// How a window behaves among the application's windows: a modal one takes
// all input while it is shown; a floating one stays over the ordinary
// ones, and takes the keys only once it is clicked or activated.
enum window_feel {
	B_NORMAL_WINDOW_FEEL = 0,
	B_MODAL_APP_WINDOW_FEEL = 1,
	B_FLOATING_APP_WINDOW_FEEL = 4,
};

class BWindow : public BLooper {
public:
	// A type is a look and a feel: titled, document and bordered windows
	// are normal, a modal window is modal to the application and a
	// floating one floats over it.
	BWindow(BRect frame, const char* title, window_type type, uint32 flags,
		uint32 workspace = B_CURRENT_WORKSPACE);
	BWindow(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
		uint32 workspace = B_CURRENT_WORKSPACE);
	// An archive holds the frame ("_frame"), title ("_title"), look
	// ("_wlook"), feel ("_wfeel"), flags ("_flags"), workspaces, pulse rate
	// and size limits, and, archived deep, the archives of the window's
	// views under "_views", which the archive constructor adds again.
	BWindow(BMessage* archive);
	virtual ~BWindow();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void Show();
	virtual void Hide();
	bool IsHidden() const;
	virtual void Quit();
	virtual bool QuitRequested();
	virtual void DispatchMessage(BMessage* message, BHandler* handler);
	virtual void MessageReceived(BMessage* message);
	// Scripting: "View" leads to the window's views (directly named, its
	// top view; by index, reverse index or name, one of them, as the top
	// view finds it), and B_COUNT_PROPERTIES of "View" counts the
	// window's children; "Title", "Frame", "Hidden", "Look", "Feel",
	// "Active", "Minimize" and "Workspaces" are got and set, "Flags" got.
	// The suite is "suite/vnd.Be-window".
	virtual BHandler* ResolveSpecifier(
		BMessage* message, int32 index, BMessage* specifier, int32 what, const char* property);
	virtual status_t GetSupportedSuites(BMessage* data);
	virtual void WindowActivated(bool active);
	// Before the window's menus open (from its menu bar or a pop-up), and
	// once they have all closed.
	virtual void MenusBeginning();
	virtual void MenusEnded();
	// There is one screen and one workspace, neither of which changes:
	// these are never called by the kit.
	virtual void ScreenChanged(BRect screenFrame, color_space depth);
	virtual void WorkspacesChanged(uint32 oldWorkspaces, uint32 newWorkspaces);
	// Called from the MoveTo, ResizeTo or Zoom that moved or resized the
	// window.
	virtual void FrameMoved(BPoint newPosition);
	virtual void FrameResized(float newWidth, float newHeight);
	// Zoom() calls this with the screen's frame (within the size and zoom
	// limits), or again with the frame the window had before it; it moves
	// and resizes the window there.
	virtual void Zoom(BPoint origin, float width, float height);
	void Zoom();
	// Hides the window to the desktop's task list, or shows it again; as the
	// user does with the manager's button.
	virtual void Minimize(bool minimize);
	bool IsMinimized() const;

	void AddChild(BView* child, BView* before = nullptr);
	bool RemoveChild(BView* child);
	int32 CountChildren() const;
	BView* ChildAt(int32 index) const;
	BView* FindView(const char* name) const;
	BView* CurrentFocus() const;

	void SetTitle(const char* title);
	const char* Title() const;
	BRect Frame() const;
	// Between the window's coordinates (its content's left top is (0, 0))
	// and the screen's.
	void ConvertToScreen(BPoint* point) const;
	BPoint ConvertToScreen(BPoint point) const;
	void ConvertToScreen(BRect* rect) const;
	BRect ConvertToScreen(BRect rect) const;
	void ConvertFromScreen(BPoint* point) const;
	BPoint ConvertFromScreen(BPoint point) const;
	void ConvertFromScreen(BRect* rect) const;
	BRect ConvertFromScreen(BRect rect) const;
	BRect Bounds() const;
	// The frame is in screen pixels; on the terminal the window goes to
	// its frame's cells when it fits there whole, title row included, and
	// is centred otherwise. Programs may resize any window; the limits
	// hold for every resize.
	void MoveTo(BPoint where);
	void MoveTo(float x, float y);
	void MoveBy(float dx, float dy);
	void ResizeTo(float width, float height);
	void ResizeBy(float dx, float dy);
	void SetSizeLimits(float minWidth, float maxWidth, float minHeight, float maxHeight);
	void GetSizeLimits(float* minWidth, float* maxWidth, float* minHeight, float* maxHeight);
	void SetZoomLimits(float maxWidth, float maxHeight);
	// The type whose look and feel the window has; B_UNTYPED_WINDOW for
	// none.
	window_type Type() const;
	status_t SetType(window_type type);
	window_look Look() const;
	status_t SetLook(window_look look);
	window_feel Feel() const;
	// Before the first Show; a shown window keeps its feel.
	status_t SetFeel(window_feel feel);
	uint32 Flags() const;
	uint32 Workspaces() const;
	// One workspace: the window is on it whatever is set.
	void SetWorkspaces(uint32 workspaces);
	// Whether the window is the display's front window.
	bool IsFront() const;
	// Moves the window so that its frame is centred on the screen.
	void CenterOnScreen();
	// Nothing is drawn between DisableUpdates and EnableUpdates (or
	// BeginViewTransaction and EndViewTransaction), which nest; what
	// changed meanwhile is drawn at the last one.
	void DisableUpdates();
	void EnableUpdates();
	void BeginViewTransaction();
	void EndViewTransaction();
	// Whether part of the window waits to be drawn again.
	bool NeedsUpdate() const;
	// The view the last mouse move was given to, or nullptr.
	BView* LastMouseMovedView() const;
	bool IsActive() const;
	void Activate(bool active = true);

	void SetPulseRate(bigtime_t rate);
	bigtime_t PulseRate() const;

	// Keyboard shortcuts: the command key (Alt on the terminal) with a
	// character, and B_SHIFT_KEY, B_CONTROL_KEY or B_OPTION_KEY as given,
	// sends a copy of the message to the target (the window when none is
	// given, or when the target is in no looper). A letter matches either
	// case, the shift key as given. Every window starts with Alt-Q, which
	// posts B_QUIT_REQUESTED to the application, and, unless it is
	// B_NOT_CLOSABLE, Alt-W, which posts it to the window (its close box);
	// and Alt-X, Alt-C, Alt-V and Alt-A, which send B_CUT, B_COPY, B_PASTE
	// and B_SELECT_ALL to the focus view (nothing without one). A shortcut
	// the application adds, or an item of the key menu bar, with the same
	// key takes their place; the shortcuts added come first, then the key
	// menu bar's items, then the window's own.
	void AddShortcut(uint32 key, uint32 modifiers, BMessage* message);
	void AddShortcut(uint32 key, uint32 modifiers, BMessage* message, BHandler* target);
	void RemoveShortcut(uint32 key, uint32 modifiers);
	bool HasShortcut(uint32 key, uint32 modifiers);
	// The menu bar whose items' shortcuts work in the window and that F10
	// opens: the first one added to it, unless another is set.
	void SetKeyMenuBar(BMenuBar* bar);
	BMenuBar* KeyMenuBar() const;

	void SetDefaultButton(BButton* button);
	BButton* DefaultButton() const;
	void UpdateIfNeeded();
	// Shows what views drew outside Draw (drawing with the window locked);
	// the window also does at the end of each message it handles.
	void Flush() const;
	void Sync() const;

	// Kit-internal.
	void _Invalidate();                         // the window changed: render all of it soon
	void _Invalidate(BView* view);              // a view changed: render its part soon
	void _Invalidate(BView* view, BRect rect);  // a rectangle of a view changed
	void _FocusChanged();                       // the focused view was hidden or disabled
	void _SetFocus(BView* view);
	bool _IsModal() const;
	// The menus open in the window.
	BPrivate::MenuTracker& _Menus();
	// The pointer as of the last mouse event, in window coordinates.
	void _GetMouse(BPoint* where, uint32* buttons) const;
	status_t _SetMouseEventMask(BView* view, uint32 mask, uint32 options);
	// A view's DragMessage: a copy of the message goes with the pointer
	// until the buttons are let go, from a rectangle whose left top is
	// there in the window, showing the image.
	void _StartDrag(const BMessage& message, BPoint leftTop, const BPrivate::DragImage& image);
	// Tells the display whether a view here asks for every move.
	void _UpdateMovesWanted();
	// The pointer's cursor for the view it is over now (SetViewCursor).
	void _UpdateCursor();
	// What a view draws on outside Draw, in window coordinates; nullptr
	// when it cannot draw now.
	BPrivate::Canvas* _DirectCanvas(BView* view);

private:
	friend class BView;
	struct Data;

	// Answers the window's own properties; false for other messages.
	bool _ScriptWindow(BMessage* message);
	// What the display is told of the window.
	BPrivate::WindowTraits _Traits() const;

	// Keys (and what an input method composes) sent to the window are its
	// focus view's, whose filters see them.
	BHandler* _HandlerFor(BMessage* message, BHandler* target) override;

	// The window quits or goes: the last of the windows with
	// B_QUIT_ON_WINDOW_CLOSE asks the application to quit.
	void _Closed();
	// A view leaves the tree: forget it as the focus or default button.
	void _ViewRemoved(BView* view);
	// Starts, moves or stops the pulse timer to match the window: its rate,
	// and whether a shown view needs pulses. Views call it when that may
	// have changed.
	void _UpdatePulse();
	// Tells the display the frame's new size and place.
	void _FrameChanged();
	void _Render();
	void _RenderSoon();
	// Draws what changed since the last render on the renderer's image,
	// without showing it.
	void _DrawChanged();
	void _FlushDirect();
	void _DrawView(BView* view, BPoint frameOrigin, BPrivate::Canvas& canvas);
	void _Navigate(bool backward);
	// A key with the command key held: true when it was a shortcut.
	bool _Shortcut(const char* bytes, int32 modifiers);
	// A move or a release: to the views under the pointer, the one it has
	// left and those that asked for pointer events.
	void _MouseMotion(BMessage* message);
	// Hands typed text to the focus, as its keys going down or up.
	void _Type(BView* focus, std::string_view bytes, bool up = false);

	std::unique_ptr<Data> fData;
};
