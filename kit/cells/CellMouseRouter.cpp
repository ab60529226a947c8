/*
 * Decides which window a mouse event goes to and builds the message for that window's looper,
 * leaving the sending to the caller. RouteMouse finds the window under the pointer, then handles
 * wheel turns and presses itself and passes moves and releases to RouteMotion. The tracking state
 * lives with the caller and must be passed in again with each event: a press in a window's content
 * sets the pressed window, which receives moves and releases until the button comes up. While a
 * modal window is up, new events for windows behind the front one are dropped.
 */
#include "CellMouseRouter.h"

#include <AppDefs.h>
#include <Message.h>
#include <OS.h>
#include <Point.h>
#include <View.h>

#include "CellGeometry.h"
#include "Compositor.h"
#include "WindowStack.h"

#include <algorithm>

namespace BPrivate {

namespace {

// The width of a close box on the title row.
constexpr int kCloseBoxColumns = 3;

// A mouse message for a window, "where" in its content pixels.
std::unique_ptr<BMessage> MouseMessage(
	uint32 what, const MouseInput& mouse, const Placement& placement, int32 buttons)
{
	const BPoint where = PixelAt(mouse.column - placement.column, mouse.row - placement.row);
	auto message = std::make_unique<BMessage>(what);
	message->AddInt64("when", system_time());
	message->AddData("where", B_POINT_TYPE, &where, sizeof(where));
	message->AddInt32("buttons", buttons);
	message->AddInt32("modifiers", mouse.modifiers);
	return message;
}

const Placement* PlacementOf(
	const BWindow* window, const WindowStack& stack, const ScreenLayout& layout)
{
	// A placement names its window by index in the stack, so the layout must match the current
	// stacking order. Null means that the window is not in the stack or has no place on the
	// screen. The pointer returned lies inside the layout.
	const int index = stack.IndexOf(window);
	for (const Placement& placement : layout.placements) {
		if (index >= 0 && placement.window == size_t(index))
			return &placement;
	}
	return nullptr;
}

// Moves and releases: to the window that has the pointer, or the one
// under it.
Routing RouteMotion(const MouseInput& mouse, WindowStack& stack, const ScreenLayout& layout,
	const Placement* hit, MouseTracking& tracking)
{
	Routing routing;
	const bool up = mouse.kind == MouseInput::kUp;
	// The buttons still held: none after a release.
	const int32 buttons = up ? 0 : mouse.buttons;
	// The pressed window wins over the one under the pointer, so a drag that leaves the window
	// still reaches it. The target is chosen before the release clears pressed, so that the
	// release goes there too.
	BWindow* target = tracking.pressed;
	if (target == nullptr && hit != nullptr) {
		StackedWindow* entry = stack.Windows()[hit->window].get();
		if (!stack.ModalUp() || entry == stack.Front())
			target = entry->window;
	}
	if (up)
		tracking.pressed = nullptr;
	// Moving from one window to another gives two messages: the old window is told that the
	// pointer has left, and the new one gets a plain move. Over empty screen only the first is
	// made.
	if (!up && tracking.under != nullptr && tracking.under != target) {
		const StackedWindow* left = stack.Find(tracking.under);
		const Placement* placement = PlacementOf(tracking.under, stack, layout);
		if (left != nullptr && placement != nullptr) {
			auto message = MouseMessage(B_MOUSE_MOVED, mouse, *placement, buttons);
			message->AddInt32("be:transit", B_EXITED_VIEW);
			routing.left = Delivery{left->looper, std::move(message)};
		}
	}
	if (!up)
		tracking.under = target;
	const StackedWindow* entry = stack.Find(target);
	const Placement* placement = PlacementOf(target, stack, layout);
	if (entry != nullptr && placement != nullptr) {
		routing.delivery = Delivery{entry->looper,
			MouseMessage(up ? B_MOUSE_UP : B_MOUSE_MOVED, mouse, *placement, buttons)};
	}
	return routing;
}

}  // namespace

Routing RouteMouse(const MouseInput& mouse, WindowStack& stack, const ScreenLayout& layout,
	const Compositor& compositor, MouseTracking& tracking)
{
	Routing routing;
	// Windows that have gone have the pointer no more.
	if (stack.Find(tracking.pressed) == nullptr)
		tracking.pressed = nullptr;
	if (stack.Find(tracking.under) == nullptr)
		tracking.under = nullptr;
	if (layout.tooSmall)
		return routing;
	// Searches from the last placement to the first, so where windows overlap the later one gets
	// the pointer.
	auto hit = std::find_if(layout.placements.rbegin(), layout.placements.rend(),
		[&mouse](const Placement& p) { return p.Contains(mouse.column, mouse.row); });
	const Placement* under = hit != layout.placements.rend() ? &*hit : nullptr;
	if (mouse.kind == MouseInput::kUp || mouse.kind == MouseInput::kMoved)
		return RouteMotion(mouse, stack, layout, under, tracking);
	if (mouse.kind == MouseInput::kWheelUp || mouse.kind == MouseInput::kWheelDown) {
		// To the window under the pointer, unless a modal one is in front.
		if (under == nullptr)
			return routing;
		const StackedWindow* entry = stack.Windows()[under->window].get();
		if (stack.ModalUp() && entry != stack.Front())
			return routing;
		auto message = MouseMessage(B_MOUSE_WHEEL_CHANGED, mouse, *under, 0);
		message->AddFloat("be:wheel_delta_x", 0);
		message->AddFloat("be:wheel_delta_y", mouse.kind == MouseInput::kWheelUp ? -1 : 1);
		routing.delivery = Delivery{entry->looper, std::move(message)};
		return routing;
	}
	if (under == nullptr || mouse.kind != MouseInput::kDown)
		return routing;
	StackedWindow* entry = stack.Windows()[hit->window].get();
	const bool front = entry == stack.Front();
	if (stack.ModalUp() && !front)
		return routing;
	const int column = mouse.column - hit->column;
	const int row = mouse.row - hit->row;
	const WindowImage* image = compositor.ImageOf(entry->window);
	const int closeBox = image != nullptr ? image->closeBoxColumn : -1;
	// The close box is tested before the window is raised, so closing a window in the background
	// does not bring it forward first. With the box at column 5, columns 5 to 7 count.
	if (row < kTitleRows && entry->closable && closeBox >= 0 && column >= closeBox
		&& column < closeBox + kCloseBoxColumns) {
		routing.delivery = Delivery{entry->looper, std::make_unique<BMessage>(B_QUIT_REQUESTED)};
		return routing;
	}
	if (!front) {
		stack.Raise(entry);
		// Tells the caller that the stacking order has changed, which makes the indexes in the
		// current layout out of date.
		routing.restacked = true;
	}
	// A press on the title row only raises the window. It sends no message and does not capture
	// the pointer.
	if (row >= kTitleRows) {
		auto message = MouseMessage(B_MOUSE_DOWN, mouse, *hit, mouse.buttons);
		message->AddInt32("clicks", mouse.clicks);
		routing.delivery = Delivery{entry->looper, std::move(message)};
		tracking.pressed = entry->window;
	}
	return routing;
}

}  // namespace BPrivate
