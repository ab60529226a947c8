/*
 * Answers questions about the system's colours and the state of the input devices. Colours are
 * constants chosen by a switch, while modifiers, key info and click speed are read from
 * BPrivate::InputState at each call, with nothing kept here. The functions that fill in a caller's
 * variable return B_BAD_VALUE for a null pointer before they touch anything.
 */
#include <InterfaceDefs.h>

#include "InputState.h"

#include <cstring>

namespace {

constexpr rgb_color Opaque(uint8 red, uint8 green, uint8 blue)
{
	return rgb_color{red, green, blue, 255};
}

}  // namespace

// A plain switch over constants: no table to initialise, so any static
// initialiser may call it, in whatever order the program starts.
rgb_color ui_color(color_which which)
{
	// The switch has no default, so a compiler that checks enum switches can point out a
	// color_which constant added without a colour.
	switch (which) {
		case B_PANEL_BACKGROUND_COLOR:
		case B_MENU_BACKGROUND_COLOR:
		case B_SCROLL_BAR_THUMB_COLOR:
			return Opaque(216, 216, 216);
		case B_WINDOW_BORDER_COLOR:
			// The same yellow as B_WINDOW_TAB_COLOR, written out twice: changing one leaves the
			// other as it was. The inactive border and tab repeat their grey in the same way.
			return Opaque(255, 203, 0);
		case B_WINDOW_INACTIVE_BORDER_COLOR:
			return Opaque(232, 232, 232);
		case B_WINDOW_INACTIVE_TEXT_COLOR:
			return Opaque(80, 80, 80);
		case B_TOOL_TIP_BACKGROUND_COLOR:
			return Opaque(255, 255, 216);
		case B_LIST_BACKGROUND_COLOR:
			return Opaque(255, 255, 255);
		case B_LIST_SELECTED_BACKGROUND_COLOR:
			return Opaque(190, 190, 190);
		case B_MENU_SELECTED_BORDER_COLOR:
			return Opaque(96, 96, 96);
		case B_CONTROL_MARK_COLOR:
			return Opaque(27, 82, 140);
		case B_LINK_TEXT_COLOR:
		case B_LINK_ACTIVE_COLOR:
			return Opaque(0, 0, 220);
		case B_LINK_HOVER_COLOR:
			return Opaque(40, 40, 255);
		case B_LINK_VISITED_COLOR:
			return Opaque(128, 0, 128);
		case B_STATUS_BAR_COLOR:
			return Opaque(50, 150, 255);
		case B_WINDOW_TAB_COLOR:
			return Opaque(255, 203, 0);
		case B_WINDOW_INACTIVE_TAB_COLOR:
			return Opaque(232, 232, 232);
		case B_KEYBOARD_NAVIGATION_COLOR:
		case B_NAVIGATION_BASE_COLOR:
			return Opaque(0, 0, 229);
		case B_DESKTOP_COLOR:
			return Opaque(51, 102, 152);
		case B_MENU_SELECTION_BACKGROUND_COLOR:
			return Opaque(115, 120, 184);
		case B_MENU_SELECTED_ITEM_TEXT_COLOR:
			return Opaque(255, 255, 255);
		case B_DOCUMENT_BACKGROUND_COLOR:
			return Opaque(255, 255, 255);
		case B_CONTROL_BACKGROUND_COLOR:
			return Opaque(245, 245, 245);
		case B_CONTROL_BORDER_COLOR:
			return Opaque(96, 96, 96);
		case B_CONTROL_HIGHLIGHT_COLOR:
			return Opaque(102, 152, 203);
		case B_SUCCESS_COLOR:
			return Opaque(0, 160, 0);
		case B_FAILURE_COLOR:
			return Opaque(200, 0, 0);
		case B_PANEL_TEXT_COLOR:
		case B_MENU_ITEM_TEXT_COLOR:
		case B_DOCUMENT_TEXT_COLOR:
		case B_CONTROL_TEXT_COLOR:
		case B_WINDOW_TEXT_COLOR:
		case B_TOOL_TIP_TEXT_COLOR:
		case B_LIST_ITEM_TEXT_COLOR:
		case B_LIST_SELECTED_ITEM_TEXT_COLOR:
			return Opaque(0, 0, 0);
	}
	// Reached by a value that is none of the enumerators, such as a number cast to color_which; it
	// gets opaque black.
	return Opaque(0, 0, 0);
}

uint32 modifiers()
{
	return BPrivate::InputState::Modifiers();
}

status_t get_key_info(key_info* info)
{
	if (info == nullptr)
		return B_BAD_VALUE;
	// Has to come before the modifiers are stored, as it clears the whole struct, key_states
	// included.
	std::memset(info, 0, sizeof *info);
	info->modifiers = BPrivate::InputState::Modifiers();
	return B_OK;
}

status_t get_click_speed(bigtime_t* interval)
{
	if (interval == nullptr)
		return B_BAD_VALUE;
	*interval = BPrivate::InputState::ClickSpeed();
	return B_OK;
}
