#include "InputRouter.h"

#include "InputState.h"

#include <AppDefs.h>
#include <Message.h>
#include <OS.h>

#include "WindowStack.h"

namespace BPrivate {

Routing RouteKey(const KeyInput& key, WindowStack& stack, bool tooSmall)
{
	InputState::NoteModifiers(uint32(key.modifiers));
	Routing routing;
	StackedWindow* front = stack.Front();
	if (front == nullptr)
		return routing;
	// Alt-W is the close box's key, which the window itself turns into
	// B_QUIT_REQUESTED (or into the application's own shortcut for it).
	const bool closeKey
		= (key.modifiers & B_COMMAND_KEY) != 0 && (key.bytes == "w" || key.bytes == "W");
	const bool nextWindowKey
		= key.bytes.size() == 1 && key.bytes[0] == B_FUNCTION_KEY && key.key == B_F6_KEY;
	// While the screen says it is too small, nothing can be seen to act on:
	// only the close box's key still acts.
	if (!closeKey && tooSmall)
		return routing;
	if (nextWindowKey) {
		routing.restacked = stack.BringNextToFront();
	} else {
		auto message = std::make_unique<BMessage>(B_KEY_DOWN);
		message->AddInt64("when", system_time());
		message->AddString("bytes", key.bytes.c_str());
		const int8 first = key.bytes.empty() ? 0 : static_cast<int8>(key.bytes[0]);
		message->AddInt8("byte", first);
		message->AddInt32("raw_char", static_cast<uint8>(first));
		message->AddInt32("key", key.key);
		message->AddInt32("modifiers", key.modifiers);
		// A terminal reports presses only: each key is let go at once.
		auto release = std::make_unique<BMessage>(*message);
		release->what = B_KEY_UP;
		routing.delivery = Delivery{front->looper, std::move(message)};
		routing.release = Delivery{front->looper, std::move(release)};
	}
	return routing;
}

}  // namespace BPrivate
