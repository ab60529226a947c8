#pragma once
// The platform's key for an SDL key press: the byte of a key that types no
// text (Enter, Tab, Backspace, the arrows, Escape, F1 to F12...), or the
// key's character when a command or control modifier makes it a shortcut
// rather than text. Text itself comes from SDL's text input events, which
// hold what the keyboard layout and any input method made of the keys.
#include "DisplayInput.h"

#include <SDL.h>

#include <optional>

namespace BPrivate {

std::optional<KeyInput> KeyFromSdl(const SDL_KeyboardEvent& event);
int32 ModifiersFromSdl(Uint16 mod);

}  // namespace BPrivate
