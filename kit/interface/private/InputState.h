#pragma once
// InputState: what the display in use knows of the keyboard and the mouse
// between events, for modifiers(), get_key_info and get_click_speed. Each
// display notes the modifiers that came with every key and mouse event it
// got (the window display its keyboard's modifier presses and releases
// too), and says how far apart two clicks may be to count as one double
// click.
#include <SupportDefs.h>

namespace BPrivate {

class InputState {
public:
	static void NoteModifiers(uint32 modifiers);
	// The modifiers of the latest event; 0 before any.
	static uint32 Modifiers();

	static void SetClickSpeed(bigtime_t interval);
	// The longest interval between the clicks of a double click; half a
	// second until a display says.
	static bigtime_t ClickSpeed();
};

}  // namespace BPrivate
