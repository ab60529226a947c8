#pragma once
// CellMouseRouter: what a click or a move on a cell display's screen does.
//
// A click goes to the window under it as B_MOUSE_DOWN, in the window's
// content pixels, and brings the window to the front; a click on its close
// box asks it to quit. While a modal window is up, clicks reach it alone,
// and nothing at all while the screen is too small to show the windows.
//
// A press in a window's content makes the pointer that window's until the
// button is let go: the moves meanwhile and the release go to it
// (B_MOUSE_MOVED, B_MOUSE_UP), wherever the pointer is. Otherwise a move
// goes to the window under the pointer, and a window that the pointer has
// left is sent one more with "be:transit" B_EXITED_VIEW.
#include "InputRouter.h"

class BWindow;

namespace BPrivate {

class Compositor;
struct ScreenLayout;

// Whose the pointer is, from one mouse event to the next.
struct MouseTracking {
	BWindow* pressed = nullptr;  // the window a button was pressed in, until it is let go
	BWindow* under = nullptr;    // the window the last move went to
};

Routing RouteMouse(const MouseInput& mouse, WindowStack& stack, const ScreenLayout& layout,
	const Compositor& compositor, MouseTracking& tracking);

}  // namespace BPrivate
