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
#include "DisplayInput.h"

#include <memory>

class BMessage;

namespace BPrivate {

class Compositor;
class LooperState;
class WindowStack;
struct ScreenLayout;

// A message for a window, to be posted once the display's lock is
// released.
struct Delivery {
	std::weak_ptr<LooperState> looper;
	std::unique_ptr<BMessage> message;
};

struct Routing {
	Delivery delivery;       // no message for none
	Delivery release;        // a key's B_KEY_UP, right after its B_KEY_DOWN
	bool restacked = false;  // a window came to the front
};

Routing RouteKey(const KeyInput& key, WindowStack& stack, bool tooSmall);
Routing RouteMouse(const MouseInput& mouse, WindowStack& stack, const ScreenLayout& layout,
	const Compositor& compositor);

}  // namespace BPrivate
