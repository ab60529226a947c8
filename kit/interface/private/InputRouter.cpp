#include "InputRouter.h"

#include <AppDefs.h>
#include <Message.h>
#include <OS.h>
#include <Point.h>

#include "CellGeometry.h"
#include "Compositor.h"
#include "WindowStack.h"

#include <algorithm>

namespace BPrivate {

namespace {

// The width of a close box on the title row.
constexpr int kCloseBoxColumns = 3;

}  // namespace

Routing RouteKey(const KeyInput& key, WindowStack& stack, bool tooSmall)
{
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

Routing RouteMouse(const MouseInput& mouse, WindowStack& stack, const ScreenLayout& layout,
	const Compositor& compositor)
{
	Routing routing;
	if (mouse.kind != MouseInput::kDown || layout.tooSmall)
		return routing;
	auto hit = std::find_if(layout.placements.rbegin(), layout.placements.rend(),
		[&mouse](const Placement& p) { return p.Contains(mouse.column, mouse.row); });
	if (hit == layout.placements.rend())
		return routing;
	StackedWindow* entry = stack.Windows()[hit->window].get();
	const bool front = entry == stack.Front();
	if (stack.ModalUp() && !front)
		return routing;
	const int column = mouse.column - hit->column;
	const int row = mouse.row - hit->row;
	const WindowImage* image = compositor.ImageOf(entry->window);
	const int closeBox = image != nullptr ? image->closeBoxColumn : -1;
	if (row < kTitleRows && entry->closable && closeBox >= 0 && column >= closeBox
		&& column < closeBox + kCloseBoxColumns) {
		routing.delivery = Delivery{entry->looper, std::make_unique<BMessage>(B_QUIT_REQUESTED)};
		return routing;
	}
	if (!front) {
		stack.Raise(entry);
		routing.restacked = true;
	}
	if (row >= kTitleRows) {
		const BPoint where = PixelAt(column, row);
		auto message = std::make_unique<BMessage>(B_MOUSE_DOWN);
		message->AddInt64("when", system_time());
		message->AddData("where", B_POINT_TYPE, &where, sizeof(where));
		message->AddInt32("buttons", mouse.buttons);
		message->AddInt32("clicks", mouse.clicks);
		message->AddInt32("modifiers", mouse.modifiers);
		routing.delivery = Delivery{entry->looper, std::move(message)};
	}
	return routing;
}

}  // namespace BPrivate
