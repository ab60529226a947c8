#pragma once
// InputRouter: where a key goes, on every display.
//
// Keys go to the front window as B_KEY_DOWN, each followed by its B_KEY_UP
// (a terminal reports no releases), but for the display's own F6, which
// brings the next window to the front. Alt-W reaches the window too, whose
// shortcut it is (its close box, unless the window has none or the
// application took the key). While the screen is too small to show the
// windows, keys reach no window, but for Alt-W.
#include "DeliveryQueue.h"
#include "DisplayInput.h"

#include <memory>

class BMessage;

namespace BPrivate {

class LooperState;
class WindowStack;

struct Routing {
	Delivery delivery;       // no message for none
	Delivery release;        // a key's B_KEY_UP, right after its B_KEY_DOWN
	Delivery left;           // the last move for the window the pointer left
	bool restacked = false;  // a window came to the front
};

Routing RouteKey(const KeyInput& key, WindowStack& stack, bool tooSmall);

}  // namespace BPrivate
