#pragma once
// Input as a display's backend delivers it: keys, and mouse events on the
// screen's cells.
#include <InterfaceDefs.h>
#include <SupportDefs.h>

#include <string>

namespace BPrivate {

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

}  // namespace BPrivate
