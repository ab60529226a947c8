#pragma once
// WindowShortcut: a key with the command key held that a window answers
// with a message (BWindow::AddShortcut), and the window's own ones.
#include <InterfaceDefs.h>
#include <Message.h>

#include <cctype>
#include <memory>

class BHandler;

namespace BPrivate {

struct WindowShortcut {
	// The modifiers a shortcut tells apart.
	static constexpr uint32 kModifiers = B_SHIFT_KEY | B_CONTROL_KEY | B_OPTION_KEY | B_COMMAND_KEY;

	// A shortcut's key as it is compared: letters in lower case, and the
	// modifiers it is given with the command key, which every shortcut has.
	struct Key {
		char key;
		uint32 modifiers;

		Key(uint32 character, uint32 modifierKeys)
			: key(static_cast<char>(std::tolower(static_cast<unsigned char>(character)))),
			  modifiers((modifierKeys & kModifiers) | B_COMMAND_KEY)
		{
		}
		bool operator==(const Key&) const = default;
	};

	Key key;
	std::unique_ptr<BMessage> message;
	BHandler* target;      // nullptr: the window
	bool standard;         // one of every window's, which the application's replace
	bool toFocus = false;  // for the focus view, whichever it is then
};

}  // namespace BPrivate
