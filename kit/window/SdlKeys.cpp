#include "SdlKeys.h"

#include <InterfaceDefs.h>

namespace BPrivate {

int32 ModifiersFromSdl(Uint16 mod)
{
	int32 modifiers = 0;
	if ((mod & KMOD_SHIFT) != 0)
		modifiers |= B_SHIFT_KEY;
	if ((mod & KMOD_CTRL) != 0)
		modifiers |= B_CONTROL_KEY;
	// Alt is the command key, as on the terminal.
	if ((mod & KMOD_ALT) != 0)
		modifiers |= B_COMMAND_KEY;
	if ((mod & KMOD_GUI) != 0)
		modifiers |= B_OPTION_KEY;
	if ((mod & KMOD_CAPS) != 0)
		modifiers |= B_CAPS_LOCK;
	return modifiers;
}

std::optional<KeyInput> KeyFromSdl(const SDL_KeyboardEvent& event)
{
	const int32 modifiers = ModifiersFromSdl(event.keysym.mod);
	auto key = [modifiers](char byte) { return KeyInput{std::string(1, byte), modifiers, 0}; };
	const SDL_Keycode sym = event.keysym.sym;
	switch (sym) {
		case SDLK_RETURN:
		case SDLK_KP_ENTER:
			return key(B_ENTER);
		case SDLK_TAB:
			return key(B_TAB);
		case SDLK_BACKSPACE:
			return key(B_BACKSPACE);
		case SDLK_ESCAPE:
			return key(B_ESCAPE);
		case SDLK_DELETE:
			return key(B_DELETE);
		case SDLK_INSERT:
			return key(B_INSERT);
		case SDLK_LEFT:
			return key(B_LEFT_ARROW);
		case SDLK_RIGHT:
			return key(B_RIGHT_ARROW);
		case SDLK_UP:
			return key(B_UP_ARROW);
		case SDLK_DOWN:
			return key(B_DOWN_ARROW);
		case SDLK_HOME:
			return key(B_HOME);
		case SDLK_END:
			return key(B_END);
		case SDLK_PAGEUP:
			return key(B_PAGE_UP);
		case SDLK_PAGEDOWN:
			return key(B_PAGE_DOWN);
		default:
			break;
	}
	if (sym >= SDLK_F1 && sym <= SDLK_F12)
		return KeyInput{
			std::string(1, char(B_FUNCTION_KEY)), modifiers, B_F1_KEY + (sym - SDLK_F1)};
	// AltGr makes characters, which come as text.
	if ((event.keysym.mod & KMOD_MODE) != 0)
		return std::nullopt;
	// Control with a letter is the control byte, as a terminal sends it
	// (Ctrl-A is B_HOME); other shortcuts are the key's own character,
	// which no text event brings.
	if ((event.keysym.mod & KMOD_CTRL) != 0 && sym >= 'a' && sym <= 'z')
		return key(char(sym & 0x1f));
	const bool shortcut = (event.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0;
	if (shortcut && sym > ' ' && sym < 0x7f)
		return key(char(sym));
	return std::nullopt;
}

}  // namespace BPrivate
