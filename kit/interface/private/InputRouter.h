#pragma once
// InputRouter: what a key or a click on a cell display's screen does.
//
// Keys go to the front window as B_KEY_DOWN, each followed by its B_KEY_UP
// (a terminal reports no releases), but for the display's own F6, which
// brings the next window to the front. Alt-W reaches the window too, whose
// shortcut it is (its close box, unless the window has none or the
// application took the key). While the screen is too small to show the
// windows, keys reach no window, but for Alt-W. A click goes to the window
// under it as B_MOUSE_DOWN, in the window's content pixels, and brings the
// window to the front; a click on its close box asks it to quit. While a
// modal window is up, clicks reach it alone, and nothing at all while the
// screen is too small to show the windows.
//
// A press in a window's content makes the pointer that window's until the
// button is let go: the moves meanwhile and the release go to it
// (B_MOUSE_MOVED, B_MOUSE_UP), wherever the pointer is. Otherwise a move
// goes to the window under the pointer, and a window that the pointer has
// left is sent one more with "be:transit" B_EXITED_VIEW.
#include "DeliveryQueue.h"
#include "DisplayInput.h"

#include <memory>

class BMessage;
class BWindow;

namespace BPrivate {

class Compositor;
class LooperState;
class WindowStack;
struct ScreenLayout;

// Whose the pointer is, from one mouse event to the next.
struct MouseTracking {
	BWindow* pressed = nullptr;  // the window a button was pressed in, until it is let go
	BWindow* under = nullptr;    // the window the last move went to
};

struct Routing {
	Delivery delivery;       // no message for none
	Delivery release;        // a key's B_KEY_UP, right after its B_KEY_DOWN
	Delivery left;           // the last move for the window the pointer left
	bool restacked = false;  // a window came to the front
};

Routing RouteKey(const KeyInput& key, WindowStack& stack, bool tooSmall);
Routing RouteMouse(const MouseInput& mouse, WindowStack& stack, const ScreenLayout& layout,
	const Compositor& compositor, MouseTracking& tracking);

}  // namespace BPrivate
