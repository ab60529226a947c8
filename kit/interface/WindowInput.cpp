// BWindow's input: the messages it dispatches (keys, the mouse, the
// wheel, pulses, activation), the focus and keyboard navigation, typing,
// the pointer's motion between views, and shortcuts.
#include <Window.h>

#include <Button.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <Messenger.h>
#include <View.h>

#include <OS.h>

#include "CursorState.h"
#include "MenuTracker.h"
#include "Utf8.h"
#include "WindowData.h"
#include "WindowHost.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <vector>

using BPrivate::WindowShortcut;

namespace {

// The view under a point of its parent's coordinates, the deepest one, a
// later sibling above an earlier one; local gets the point in its own.
BView* ViewAt(BView* view, BPoint where, BPoint* local)
{
	if (view->IsHidden(view->Parent()) || !view->Frame().Contains(where))
		return nullptr;
	const BPoint inside = view->ConvertFromParent(where);
	for (int32 i = view->CountChildren() - 1; i >= 0; i--) {
		if (BView* hit = ViewAt(view->ChildAt(i), inside, local))
			return hit;
	}
	*local = inside;
	return view;
}

// The point of a mouse message, in window coordinates.
bool WhereOf(const BMessage* message, BPoint* where)
{
	const void* data = nullptr;
	ssize_t size = 0;
	if (message->FindData("where", B_POINT_TYPE, &data, &size) != B_OK || size != sizeof(BPoint))
		return false;
	std::memcpy(where, data, sizeof(*where));
	return true;
}

// Every view below this one, shown or not, whose event mask has the bits.
void CollectMasked(BView* view, uint32 mask, std::vector<BView*>* views)
{
	for (int32 i = 0; i < view->CountChildren(); i++) {
		BView* child = view->ChildAt(i);
		if ((child->EventMask() & mask) != 0)
			views->push_back(child);
		CollectMasked(child, mask, views);
	}
}

// Shown views in tree order, depth first.
void CollectShown(BView* view, std::vector<BView*>* views)
{
	for (int32 i = 0; i < view->CountChildren(); i++) {
		BView* child = view->ChildAt(i);
		if (child->IsHidden(view))
			continue;
		views->push_back(child);
		CollectShown(child, views);
	}
}

}  // namespace

void BWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
	// What the handlers draw outside Draw is shown once they are done.
	struct Flusher {
		BWindow* window;
		~Flusher() { window->_FlushDirect(); }
	} flusher{this};
	switch (message->what) {
		case Data::kUpdateMessage:
			if (fData->updatesHeld == 0 && fData->updatePending.exchange(false))
				_Render();
			return;

		case B_KEY_DOWN:
		case B_KEY_UP: {
			const char* bytes = nullptr;
			if (message->FindString("bytes", &bytes) != B_OK || bytes == nullptr)
				return;
			const bool up = message->what == B_KEY_UP;
			int32 modifiers = 0;
			message->FindInt32("modifiers", &modifiers);
			int32 key = 0;
			message->FindInt32("key", &key);
			// While a menu is open, keys are the menu's; shortcuts act
			// as a key goes down, not again as it comes up.
			if (up && fData->menus->IsOpen())
				return;
			if (!up && fData->menus->Key(bytes, modifiers, key))
				return;
			if (!up && (modifiers & B_COMMAND_KEY) != 0 && _Shortcut(bytes, modifiers))
				return;
			// Keys go to the focus, or to a view they were sent to.
			BView* focus = dynamic_cast<BView*>(handler);
			if (focus == nullptr || focus->Window() != this)
				focus = fData->focus;
			std::vector<BView*> listeners;
			CollectMasked(fData->top.get(), B_KEYBOARD_EVENTS, &listeners);
			for (BView* listener : listeners) {
				if (listener != focus && IndexOf(listener) >= 0)
					_Type(listener, bytes, up);
			}
			if (!up && focus == fData->focus && std::strcmp(bytes, "\t") == 0) {
				_Navigate((modifiers & B_SHIFT_KEY) != 0);
				return;
			}
			if (focus != nullptr && !focus->IsHidden()) {
				_Type(focus, bytes, up);
				return;
			}
			if (up)
				return;
			BView* button = fData->defaultButton;
			if (bytes[0] == B_ENTER && bytes[1] == '\0' && button != nullptr && !button->IsHidden())
				button->KeyDown(bytes, 1);
			return;
		}

		case B_MOUSE_DOWN: {
			BPoint where;
			if (!WhereOf(message, &where))
				return;
			int32 buttons = 0;
			message->FindInt32("buttons", &buttons);
			fData->mousePosition = where;
			fData->mouseButtons = static_cast<uint32>(buttons);
			BPoint local;
			BView* view = ViewAt(fData->top.get(), where, &local);
			if (fData->menus->Mouse(view, local))
				return;
			if (view != nullptr) {
				fData->mouseView = view;
				view->MouseDown(local);
			}
			return;
		}

		case B_MOUSE_MOVED:
		case B_MOUSE_UP:
			_MouseMotion(message);
			return;

		case BPrivate::kDroppedMessage: {
			BPoint where;
			BMessage dropped;
			if (!WhereOf(message, &where) || message->FindMessage("message", &dropped) != B_OK)
				return;
			BPoint local;
			BView* view = ViewAt(fData->top.get(), where, &local);
			if (view == nullptr)
				return;
			dropped.fWasDropped = true;
			dropped.fDropPoint = where + fData->frame.LeftTop();
			PostMessage(&dropped, view);
			return;
		}

		case B_MOUSE_WHEEL_CHANGED: {
			BPoint where;
			float delta = 0;
			if (!WhereOf(message, &where) || message->FindFloat("be:wheel_delta_y", &delta) != B_OK)
				return;
			BPoint local;
			BView* view = ViewAt(fData->top.get(), where, &local);
			if (fData->menus->Wheel(view, delta))
				return;
			// Otherwise the view under the pointer's, or the window's.
			BLooper::DispatchMessage(message, view != nullptr ? view : handler);
			return;
		}

		case B_PULSE: {
			fData->pulsePending->store(false);
			std::vector<BView*> views;
			CollectShown(fData->top.get(), &views);
			for (BView* view : views) {
				// A view's Pulse may remove views that come after it.
				if ((view->Flags() & B_PULSE_NEEDED) != 0 && IndexOf(view) >= 0)
					view->Pulse();
			}
			return;
		}

		case B_WINDOW_ACTIVATED: {
			bool active = false;
			if (message->FindBool("active", &active) != B_OK)
				return;
			if (!active)
				fData->menus->Close();
			if (active != fData->active) {
				fData->active = active;
				_Invalidate();
			}
			WindowActivated(active);
			// And each view, as the platform tells them.
			for (int32 i = 0; i < CountHandlers(); i++) {
				if (auto* view = dynamic_cast<BView*>(HandlerAt(i)))
					view->WindowActivated(active);
			}
			return;
		}

		case B_WINDOW_MOVED: {
			BPoint where;
			if (message->FindPoint("where", &where) == B_OK)
				MoveTo(where);
			return;
		}
		case B_WINDOW_RESIZED: {
			float width = 0;
			float height = 0;
			if (message->FindFloat("width", &width) == B_OK
				&& message->FindFloat("height", &height) == B_OK)
				ResizeTo(width, height);
			return;
		}
		case B_ZOOM: {
			// From the manager, whose maximise may have resized the window
			// already: the frame before it is the one a second zoom restores.
			BRect before;
			if (!fData->zoomed && message->FindRect("be:before", &before) == B_OK)
				fData->zoomFrom = before;
			fData->zoomTold = false;
			Zoom();
			fData->zoomFrom = BRect();
			// A Zoom of the program's own that did not zoom to the zoom
			// frame: the manager's maximise is undone.
			if (!fData->zoomTold && fData->host != nullptr)
				fData->host->SetZoomed(this, false);
			return;
		}
		case B_MINIMIZE: {
			// The manager did it; the window only takes note.
			bool minimize = false;
			if (message->FindBool("minimize", &minimize) == B_OK)
				fData->minimized = minimize;
			return;
		}

		case B_QUIT_REQUESTED:
			if (QuitRequested())
				Quit();
			return;

		default:
			BLooper::DispatchMessage(message, handler);
	}
}

BHandler* BWindow::_HandlerFor(BMessage* message, BHandler* target)
{
	const bool key = message->what == B_KEY_DOWN || message->what == B_KEY_UP
		|| message->what == B_INPUT_METHOD_EVENT;
	return key && target == this && fData->focus != nullptr ? fData->focus : target;
}

void BWindow::AddShortcut(uint32 key, uint32 modifiers, BMessage* message)
{
	AddShortcut(key, modifiers, message, nullptr);
}

void BWindow::AddShortcut(uint32 key, uint32 modifiers, BMessage* message, BHandler* target)
{
	if (message == nullptr)
		return;
	RemoveShortcut(key, modifiers);
	fData->shortcuts.push_back(WindowShortcut{
		WindowShortcut::Key(key, modifiers), std::unique_ptr<BMessage>(message), target, false});
}

void BWindow::RemoveShortcut(uint32 key, uint32 modifiers)
{
	const WindowShortcut::Key wanted(key, modifiers);
	std::erase_if(fData->shortcuts, [&](const WindowShortcut& s) { return s.key == wanted; });
}

bool BWindow::HasShortcut(uint32 key, uint32 modifiers)
{
	const WindowShortcut::Key wanted(key, modifiers);
	return std::any_of(fData->shortcuts.begin(), fData->shortcuts.end(),
		[&](const WindowShortcut& s) { return s.key == wanted; });
}

bool BWindow::_Shortcut(const char* bytes, int32 modifiers)
{
	if (bytes[0] == '\0' || bytes[1] != '\0')
		return false;
	// An upper-case letter was typed with the shift key, whether the
	// display says so or not.
	const char typed = bytes[0];
	if (std::isupper(static_cast<unsigned char>(typed)))
		modifiers |= B_SHIFT_KEY;
	const WindowShortcut::Key key(static_cast<unsigned char>(typed), modifiers);
	auto fire = [this](const WindowShortcut& shortcut) {
		BMessage copy(*shortcut.message);
		copy.AddInt64("when", system_time());
		BHandler* target = shortcut.toFocus ? fData->focus : shortcut.target;
		if (shortcut.toFocus && target == nullptr)
			return;
		if (target != nullptr && target->Looper() != nullptr)
			BMessenger(target).SendMessage(&copy);
		else
			PostMessage(&copy);
	};
	for (bool standard : {false, true}) {
		for (const WindowShortcut& shortcut : fData->shortcuts) {
			if (shortcut.standard == standard && shortcut.key == key) {
				fire(shortcut);
				return true;
			}
		}
		if (!standard && fData->keyMenuBar != nullptr) {
			// A disabled item keeps its key from the window's own shortcuts.
			if (BMenuItem* item = fData->keyMenuBar->_FindShortcut(key.key, key.modifiers)) {
				if (item->IsEnabled())
					item->Invoke();
				return true;
			}
		}
	}
	return false;
}

void BWindow::_FocusChanged()
{
	BView* focus = fData->focus;
	if (focus == nullptr)
		return;
	const bool disabled = (focus->Flags() & B_NAVIGABLE) != 0 && !focus->_IsNavigableNow();
	if (focus->IsHidden() || disabled)
		_SetFocus(nullptr);
}

void BWindow::_SetFocus(BView* view)
{
	if (view == fData->focus || (view != nullptr && view->Window() != this))
		return;
	BView* previous = fData->focus;
	fData->focus = view;
	// The focus view is the window's preferred handler.
	SetPreferredHandler(view);
	if (fData->renderer != nullptr)
		fData->renderer->FocusChanged();
	if (previous != nullptr) {
		previous->MakeFocus(false);
		previous->Invalidate();
	}
	if (view != nullptr)
		view->Invalidate();
}

void BWindow::_GetMouse(BPoint* where, uint32* buttons) const
{
	*where = fData->mousePosition;
	*buttons = fData->mouseButtons;
}

status_t BWindow::_SetMouseEventMask(BView* view, uint32 mask, uint32 options)
{
	// Only while a button is held; it ends when they are let go. The
	// pointer is this window's until then anyway, so B_LOCK_WINDOW_FOCUS
	// asks for nothing more.
	(void)options;
	if (fData->mouseButtons == 0)
		return B_ERROR;
	fData->mouseMaskView = view;
	fData->mouseMask = mask;
	return B_OK;
}

void BWindow::_UpdateMovesWanted()
{
	if (fData == nullptr || fData->destroying)
		return;
	std::vector<BView*> views;
	CollectMasked(fData->top.get(), B_POINTER_EVENTS, &views);
	// A view with a cursor of its own needs to know when the pointer is
	// over it, on a display that shows cursors.
	std::function<bool(BView*)> hasCursor = [&](BView* view) {
		if (view->fViewCursor != nullptr)
			return true;
		for (BView* child : view->fChildren) {
			if (hasCursor(child))
				return true;
		}
		return false;
	};
	const bool showsCursors = fData->host != nullptr && fData->host->ShowsCursors();
	const bool wanted = !views.empty() || (showsCursors && hasCursor(fData->top.get()));
	if (wanted == fData->movesWanted)
		return;
	fData->movesWanted = wanted;
	if (fData->onDisplay)
		fData->host->SetMovesWanted(this, wanted);
}

void BWindow::_UpdateCursor()
{
	BView* view = fData->mouseView;
	if (view == nullptr)
		return;
	while (view != nullptr && view->fViewCursor == nullptr)
		view = view->fParent;
	BPrivate::CursorState::PointerOver(this, view != nullptr ? view->fViewCursor : nullptr);
}

void BWindow::_StartDrag(const BMessage& message, BPoint leftTop, const BPrivate::DragImage& image)
{
	// Only while a button holds it.
	if (fData->mouseButtons == 0)
		return;
	fData->drag = std::make_unique<BMessage>(message);
	fData->dragOffset = fData->mousePosition - leftTop;
	if (fData->onDisplay)
		fData->host->DragStarted(this, message, image);
}

void BWindow::_MouseMotion(BMessage* message)
{
	BPoint where;
	if (!WhereOf(message, &where))
		return;
	const bool up = message->what == B_MOUSE_UP;
	int32 buttons = 0;
	message->FindInt32("buttons", &buttons);
	int32 transit = B_INSIDE_VIEW;
	message->FindInt32("be:transit", &transit);
	fData->mousePosition = where;
	fData->mouseButtons = static_cast<uint32>(buttons);
	// An open menu has the pointer.
	if (fData->menus->IsOpen())
		return;

	// A pointer that has left the window is over none of its views.
	BPoint local;
	BView* hit = transit == B_EXITED_VIEW ? nullptr : ViewAt(fData->top.get(), where, &local);
	BView* last = fData->mouseView;
	std::vector<BView*> targets;
	auto add = [&targets](BView* view) {
		if (view != nullptr && std::find(targets.begin(), targets.end(), view) == targets.end())
			targets.push_back(view);
	};
	// The view left behind hears of it first.
	if (!up)
		add(last);
	add(hit);
	if ((fData->mouseMask & B_POINTER_EVENTS) != 0)
		add(fData->mouseMaskView);
	std::vector<BView*> masked;
	CollectMasked(fData->top.get(), B_POINTER_EVENTS, &masked);
	for (BView* view : masked)
		add(view);
	if (up) {
		fData->mouseMaskView = nullptr;
		fData->mouseMask = 0;
	} else {
		fData->mouseView = hit;
		if (transit == B_EXITED_VIEW)
			BPrivate::CursorState::PointerLeft(this);
		else
			_UpdateCursor();
	}
	// A drag ends where the buttons are let go: the view there gets the
	// message, dropped, after its MouseUp.
	std::unique_ptr<BMessage> dropped;
	if (up && fData->drag != nullptr) {
		dropped = std::move(fData->drag);
		if (fData->onDisplay)
			fData->host->DragEnded(this);
		if (hit != nullptr) {
			dropped->fWasDropped = true;
			dropped->fDropPoint = where + fData->frame.LeftTop();
			dropped->fDropOffset = fData->dragOffset;
		}
	}
	for (BView* view : targets) {
		// A view's hook may remove views that come after it.
		if (IndexOf(view) < 0)
			continue;
		BPoint point = where;
		view->_ConvertFromWindow(&point);
		if (up) {
			view->MouseUp(point);
			continue;
		}
		const bool inside = view == hit;
		const bool was = view == last;
		view->MouseMoved(point,
			inside ? (was ? B_INSIDE_VIEW : B_ENTERED_VIEW)
				   : (was ? B_EXITED_VIEW : B_OUTSIDE_VIEW),
			fData->drag.get());
	}
	if (dropped != nullptr && hit != nullptr && IndexOf(hit) >= 0)
		PostMessage(dropped.get(), hit);
}

void BWindow::_Type(BView* focus, std::string_view bytes, bool up)
{
	auto key = [focus, up](const char* key, size_t length) {
		if (up)
			focus->KeyUp(key, static_cast<int32>(length));
		else
			focus->KeyDown(key, static_cast<int32>(length));
	};
	if (focus->_TakesTypedRuns()) {
		key(bytes.data(), bytes.size());
		return;
	}
	// A character at a time, for as long as the focus keeps the focus, or
	// a view the keys were sent to stays in the window.
	const bool wasFocus = focus == fData->focus;
	auto stays = [&] { return wasFocus ? fData->focus == focus : focus->Window() == this; };
	for (size_t offset = 0; offset < bytes.size() && stays();) {
		const size_t length = BPrivate::DecodeUtf8(bytes, offset).length;
		key(bytes.data() + offset, length);
		offset += length;
	}
}

void BWindow::_Navigate(bool backward)
{
	std::vector<BView*> views;
	CollectShown(fData->top.get(), &views);
	const int count = static_cast<int>(views.size());
	int current = -1;
	for (int i = 0; i < count; i++) {
		if (views[i] == fData->focus)
			current = i;
	}
	for (int step = 1; step <= count; step++) {
		int index;
		if (current < 0)
			index = backward ? count - step : step - 1;
		else
			index = ((current + (backward ? -step : step)) % count + count) % count;
		if (views[index]->_IsNavigableNow()) {
			views[index]->MakeFocus(true);
			return;
		}
	}
}
