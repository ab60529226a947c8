#include <Window.h>

#include <Application.h>
#include <Button.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <Messenger.h>
#include <View.h>

#include <OS.h>

#include "Canvas.h"
#include "LooperState.h"
#include "MenuTracker.h"
#include "TimerQueue.h"
#include "Utf8.h"
#include "WindowHost.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Posted to the window itself when a view changed; many changes before the
// window gets to it make one render.
constexpr uint32 kUpdateMessage = '_wUP';

constexpr bigtime_t kDefaultPulseRate = 500 * 1000;

constexpr float kLargestSize = 32768;

// The windows with B_QUIT_ON_WINDOW_CLOSE that have not quit yet.
std::atomic<int> sQuitOnCloseWindows{0};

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

bool NeedsPulse(const BView* view)
{
	return (view->Flags() & B_PULSE_NEEDED) != 0;
}

// Whether a shown view below this one needs pulses.
bool AnyShownNeedsPulse(BView* view)
{
	for (int32 i = 0; i < view->CountChildren(); i++) {
		BView* child = view->ChildAt(i);
		if (!child->IsHidden(view) && (NeedsPulse(child) || AnyShownNeedsPulse(child)))
			return true;
	}
	return false;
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

// The modifiers a shortcut tells apart.
constexpr uint32 kShortcutModifiers = B_SHIFT_KEY | B_CONTROL_KEY | B_OPTION_KEY | B_COMMAND_KEY;

// A shortcut's key as it is compared: letters in lower case, and the
// modifiers it is given with the command key, which every shortcut has.
struct ShortcutKey {
	char key;
	uint32 modifiers;

	ShortcutKey(uint32 character, uint32 modifierKeys)
		: key(static_cast<char>(std::tolower(static_cast<unsigned char>(character)))),
		  modifiers((modifierKeys & kShortcutModifiers) | B_COMMAND_KEY)
	{
	}
	bool operator==(const ShortcutKey&) const = default;
};

struct Shortcut {
	ShortcutKey key;
	std::unique_ptr<BMessage> message;
	BHandler* target;      // nullptr: the window
	bool standard;         // one of every window's, which the application's replace
	bool toFocus = false;  // for the focus view, whichever it is then
};

}  // namespace

struct BWindow::Data {
	std::unique_ptr<BView> top;
	std::string title;
	BRect frame;
	window_look look = B_TITLED_WINDOW_LOOK;
	window_feel feel = B_NORMAL_WINDOW_FEEL;
	uint32 flags = 0;
	uint32 workspace = B_CURRENT_WORKSPACE;
	float minWidth = 0;
	float maxWidth = kLargestSize;
	float minHeight = 0;
	float maxHeight = kLargestSize;
	float maxZoomWidth = kLargestSize;
	float maxZoomHeight = kLargestSize;
	bool zoomed = false;
	BRect unzoomed;  // the frame before Zoom()

	BView* focus = nullptr;
	BButton* defaultButton = nullptr;
	std::vector<Shortcut> shortcuts;
	BMenuBar* keyMenuBar = nullptr;
	std::unique_ptr<BPrivate::MenuTracker> menus;
	// The pointer: where and with what buttons the last mouse event had it,
	// the view it was over, and the view that has the mouse event mask
	// until the buttons are let go.
	BPoint mousePosition;
	uint32 mouseButtons = 0;
	BView* mouseView = nullptr;
	BView* mouseMaskView = nullptr;
	uint32 mouseMask = 0;
	bool movesWanted = false;  // as the display was last told
	bool active = false;

	std::atomic<bool> updatePending{false};
	std::atomic<bool> rendering{false};
	bool destroying = false;

	bool shown = false;  // Show was called once: the loop runs
	bool quitting = false;
	bool hidden = true;
	bool registered = false;        // with the application
	bool quitsApplication = false;  // counted in sQuitOnCloseWindows
	BPrivate::WindowHost* host = nullptr;
	bool onDisplay = false;
	// How the window draws itself on its display: made when the window is
	// first shown, used on the window's thread.
	std::unique_ptr<BPrivate::WindowRenderer> renderer;
	// Drawing outside Draw: the renderer's canvas on the image as shown,
	// clipped to the view last drawn with, and what was drawn on it since
	// (window coordinates); presented by Flush, at the end of each
	// message, or before the next render.
	BPrivate::Canvas* direct = nullptr;
	BView* directView = nullptr;
	BRect directChanged;

	bigtime_t pulseRate = kDefaultPulseRate;
	BPrivate::TimerQueue::Id pulseTimer = 0;
	bigtime_t pulseTimerRate = 0;  // the rate the timer runs at
	// Set while a B_PULSE waits in the queue, so that a busy window gets
	// one pulse, not a pile of them. Shared with the timer, which may run
	// as the window goes.
	std::shared_ptr<std::atomic<bool>> pulsePending = std::make_shared<std::atomic<bool>>(false);
};

namespace {

// A view's rectangle in its window, as _DrawView reaches it: its bounds
// where they show, as it may be scrolled.
BRect FrameInWindow(const BView* view)
{
	const BRect bounds = view->Bounds();
	BPoint leftTop = bounds.LeftTop();
	view->_ConvertToWindow(&leftTop);
	return bounds.OffsetToCopy(leftTop.x, leftTop.y);
}

// The look and feel of each window type.
struct TypeStyle {
	window_type type;
	window_look look;
	window_feel feel;
};

constexpr TypeStyle kTypeStyles[] = {
	{B_TITLED_WINDOW, B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL},
	{B_DOCUMENT_WINDOW, B_DOCUMENT_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL},
	{B_MODAL_WINDOW, B_MODAL_WINDOW_LOOK, B_MODAL_APP_WINDOW_FEEL},
	{B_FLOATING_WINDOW, B_FLOATING_WINDOW_LOOK, B_FLOATING_APP_WINDOW_FEEL},
	{B_BORDERED_WINDOW, B_BORDERED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL},
};

// A type the table does not know (B_UNTYPED_WINDOW) is a titled window.
const TypeStyle& StyleOfType(window_type type)
{
	for (const TypeStyle& style : kTypeStyles) {
		if (style.type == type)
			return style;
	}
	return kTypeStyles[0];
}

}  // namespace

BWindow::BWindow(BRect frame, const char* title, window_type type, uint32 flags, uint32 workspace)
	: BWindow(frame, title, StyleOfType(type).look, StyleOfType(type).feel, flags, workspace)
{
}

BWindow::BWindow(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
	uint32 workspace)
	: BLooper(title, B_DISPLAY_PRIORITY),
	  fData(std::make_unique<Data>())
{
	fData->title = title != nullptr ? title : "";
	fData->frame = frame;
	fData->look = look;
	fData->feel = feel;
	fData->flags = flags;
	fData->workspace = workspace;

	fData->top = std::make_unique<BView>(Bounds(), nullptr, B_FOLLOW_ALL_SIDES, 0);
	fData->top->fIsTopView = true;
	fData->top->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	fData->top->_Attach(this);
	fData->menus = std::make_unique<BPrivate::MenuTracker>(this);

	// The platform's own shortcuts: Alt-Q quits the application, Alt-W is
	// the close box.
	if (be_app != nullptr) {
		fData->shortcuts.push_back(Shortcut{ShortcutKey('q', B_COMMAND_KEY),
			std::make_unique<BMessage>(B_QUIT_REQUESTED), be_app, true});
	}
	if ((flags & B_NOT_CLOSABLE) == 0) {
		fData->shortcuts.push_back(Shortcut{ShortcutKey('w', B_COMMAND_KEY),
			std::make_unique<BMessage>(B_QUIT_REQUESTED), nullptr, true});
	}
	// Editing: Alt-X, Alt-C, Alt-V and Alt-A for the focus view.
	for (const auto& [key, what] : {std::pair('x', B_CUT), std::pair('c', B_COPY),
			 std::pair('v', B_PASTE), std::pair('a', B_SELECT_ALL)}) {
		fData->shortcuts.push_back(Shortcut{ShortcutKey(key, B_COMMAND_KEY),
			std::make_unique<BMessage>(what), nullptr, true, true});
	}

	if (be_app != nullptr) {
		be_app->_AddWindow(this, this);
		fData->registered = true;
		if ((flags & B_QUIT_ON_WINDOW_CLOSE) != 0) {
			fData->quitsApplication = true;
			sQuitOnCloseWindows++;
		}
	}
}

BWindow::~BWindow()
{
	fData->quitting = true;
	_UpdatePulse();
	if (fData->onDisplay) {
		fData->host->RemoveWindow(this);
		fData->onDisplay = false;
	}
	if (fData->registered && be_app != nullptr)
		be_app->_RemoveWindow(this);
	fData->registered = false;
	// Open menus leave the tree before it goes: their items own them.
	fData->menus->Close();
	_Closed();
	fData->destroying = true;
	// The views go before the rest of the window's data, which their
	// leaving still reads.
	fData->top.reset();
}

void BWindow::Show()
{
	if (!fData->shown) {
		fData->shown = true;
		fData->hidden = false;
		fData->host = BPrivate::CurrentWindowHost();
		if (fData->host != nullptr) {
			BPrivate::WindowTraits traits;
			traits.frame = fData->frame;
			traits.title = fData->title.c_str();
			traits.modal = _IsModal();
			traits.closable = (fData->flags & B_NOT_CLOSABLE) == 0;
			traits.resizable = (fData->flags & B_NOT_RESIZABLE) == 0;
			traits.titled = BPrivate::ShowsTab(this);
			traits.floating = fData->feel == B_FLOATING_APP_WINDOW_FEEL;
			fData->renderer = fData->host->MakeRenderer(this);
			fData->host->AddWindow(this, traits);
			fData->onDisplay = true;
			if (fData->movesWanted)
				fData->host->SetMovesWanted(this, true);
		}
		_Invalidate();
		// Before the loop runs, while this thread still holds the lock;
		// a first pulse simply waits in the queue.
		_UpdatePulse();
		Run();
		return;
	}
	if (!fData->hidden)
		return;
	fData->hidden = false;
	if (fData->onDisplay)
		fData->host->SetVisible(this, true);
	_UpdatePulse();
	_Invalidate();
}

void BWindow::Hide()
{
	if (fData->hidden)
		return;
	fData->hidden = true;
	if (fData->onDisplay)
		fData->host->SetVisible(this, false);
	_UpdatePulse();
}

bool BWindow::IsHidden() const
{
	return fData->hidden;
}

void BWindow::Quit()
{
	fData->quitting = true;
	_UpdatePulse();
	// Out of the application's list and off the screen first, while the
	// window is still whole: the display may be posting to it right now.
	// The list goes first, so that a window no longer seen is no longer
	// counted either.
	if (fData->registered && be_app != nullptr) {
		fData->registered = false;
		be_app->_RemoveWindow(this);
	}
	if (fData->onDisplay) {
		fData->host->RemoveWindow(this);
		fData->onDisplay = false;
	}
	_Closed();
	BLooper::Quit();
}

void BWindow::_Closed()
{
	if (!fData->quitsApplication)
		return;
	fData->quitsApplication = false;
	if (--sQuitOnCloseWindows == 0 && be_app != nullptr)
		be_app->PostMessage(B_QUIT_REQUESTED);
}

bool BWindow::QuitRequested()
{
	return true;
}

void BWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
	// What the handlers draw outside Draw is shown once they are done.
	struct Flusher {
		BWindow* window;
		~Flusher() { window->_FlushDirect(); }
	} flusher{this};
	switch (message->what) {
		case kUpdateMessage:
			if (fData->updatePending.exchange(false))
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
				if (NeedsPulse(view) && IndexOf(view) >= 0)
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

void BWindow::MessageReceived(BMessage* message)
{
	BLooper::MessageReceived(message);
}

void BWindow::WindowActivated(bool) {}

void BWindow::FrameMoved(BPoint) {}

void BWindow::FrameResized(float, float) {}

void BWindow::Zoom(BPoint origin, float width, float height)
{
	MoveTo(origin);
	ResizeTo(width, height);
}

void BWindow::Zoom()
{
	if (fData->zoomed) {
		fData->zoomed = false;
		const BRect before = fData->unzoomed;
		Zoom(before.LeftTop(), before.Width(), before.Height());
		return;
	}
	BPrivate::WindowHost* host
		= fData->host != nullptr ? fData->host : BPrivate::CurrentWindowHost();
	const BRect screen = host != nullptr ? host->ZoomFrame() : BRect();
	if (!screen.IsValid())
		return;
	fData->unzoomed = fData->frame;
	fData->zoomed = true;
	Zoom(screen.LeftTop(), std::min({screen.Width(), fData->maxWidth, fData->maxZoomWidth}),
		std::min({screen.Height(), fData->maxHeight, fData->maxZoomHeight}));
}

void BWindow::AddChild(BView* child, BView* before)
{
	fData->top->AddChild(child, before);
}

bool BWindow::RemoveChild(BView* child)
{
	return fData->top->RemoveChild(child);
}

int32 BWindow::CountChildren() const
{
	return fData->top->CountChildren();
}

BView* BWindow::ChildAt(int32 index) const
{
	return fData->top->ChildAt(index);
}

BView* BWindow::FindView(const char* name) const
{
	return fData->top->FindView(name);
}

BView* BWindow::CurrentFocus() const
{
	return fData->focus;
}

void BWindow::SetTitle(const char* title)
{
	fData->title = title != nullptr ? title : "";
	if (fData->onDisplay)
		fData->host->SetTitle(this, fData->title.c_str());
	_Invalidate();
}

const char* BWindow::Title() const
{
	return fData->title.c_str();
}

BRect BWindow::Frame() const
{
	return fData->frame;
}

void BWindow::ConvertToScreen(BPoint* point) const
{
	*point += fData->frame.LeftTop();
}

BPoint BWindow::ConvertToScreen(BPoint point) const
{
	ConvertToScreen(&point);
	return point;
}

void BWindow::ConvertToScreen(BRect* rect) const
{
	rect->OffsetBy(fData->frame.LeftTop());
}

BRect BWindow::ConvertToScreen(BRect rect) const
{
	ConvertToScreen(&rect);
	return rect;
}

void BWindow::ConvertFromScreen(BPoint* point) const
{
	*point -= fData->frame.LeftTop();
}

BPoint BWindow::ConvertFromScreen(BPoint point) const
{
	ConvertFromScreen(&point);
	return point;
}

void BWindow::ConvertFromScreen(BRect* rect) const
{
	rect->OffsetBy(-fData->frame.left, -fData->frame.top);
}

BRect BWindow::ConvertFromScreen(BRect rect) const
{
	ConvertFromScreen(&rect);
	return rect;
}

BRect BWindow::Bounds() const
{
	return BRect(0, 0, fData->frame.Width(), fData->frame.Height());
}

void BWindow::MoveTo(BPoint where)
{
	MoveTo(where.x, where.y);
}

void BWindow::MoveTo(float x, float y)
{
	if (x == fData->frame.left && y == fData->frame.top)
		return;
	fData->frame.OffsetTo(x, y);
	_FrameChanged();
	FrameMoved(fData->frame.LeftTop());
}

void BWindow::MoveBy(float dx, float dy)
{
	MoveTo(fData->frame.left + dx, fData->frame.top + dy);
}

void BWindow::ResizeTo(float width, float height)
{
	width = std::clamp(width, fData->minWidth, std::max(fData->minWidth, fData->maxWidth));
	height = std::clamp(height, fData->minHeight, std::max(fData->minHeight, fData->maxHeight));
	if (width == fData->frame.Width() && height == fData->frame.Height())
		return;
	fData->frame.right = fData->frame.left + width;
	fData->frame.bottom = fData->frame.top + height;
	fData->top->ResizeTo(width, height);
	_FrameChanged();
	_Invalidate();
	FrameResized(width, height);
}

void BWindow::ResizeBy(float dx, float dy)
{
	ResizeTo(fData->frame.Width() + dx, fData->frame.Height() + dy);
}

void BWindow::SetSizeLimits(float minWidth, float maxWidth, float minHeight, float maxHeight)
{
	fData->minWidth = std::max(minWidth, 0.0f);
	fData->maxWidth = std::max(maxWidth, fData->minWidth);
	fData->minHeight = std::max(minHeight, 0.0f);
	fData->maxHeight = std::max(maxHeight, fData->minHeight);
	// The window is brought within them now.
	ResizeTo(fData->frame.Width(), fData->frame.Height());
}

void BWindow::GetSizeLimits(float* minWidth, float* maxWidth, float* minHeight, float* maxHeight)
{
	if (minWidth != nullptr)
		*minWidth = fData->minWidth;
	if (maxWidth != nullptr)
		*maxWidth = fData->maxWidth;
	if (minHeight != nullptr)
		*minHeight = fData->minHeight;
	if (maxHeight != nullptr)
		*maxHeight = fData->maxHeight;
}

void BWindow::SetZoomLimits(float maxWidth, float maxHeight)
{
	fData->maxZoomWidth = maxWidth;
	fData->maxZoomHeight = maxHeight;
}

void BWindow::_FrameChanged()
{
	if (fData->onDisplay)
		fData->host->SetFrame(this, fData->frame);
}

window_type BWindow::Type() const
{
	for (const TypeStyle& style : kTypeStyles) {
		if (style.look == fData->look && style.feel == fData->feel)
			return style.type;
	}
	return B_UNTYPED_WINDOW;
}

status_t BWindow::SetType(window_type type)
{
	const TypeStyle& style = StyleOfType(type);
	SetLook(style.look);
	return SetFeel(style.feel);
}

window_look BWindow::Look() const
{
	return fData->look;
}

status_t BWindow::SetLook(window_look look)
{
	fData->look = look;
	_Invalidate();
	return B_OK;
}

window_feel BWindow::Feel() const
{
	return fData->feel;
}

status_t BWindow::SetFeel(window_feel feel)
{
	if (fData->shown)
		return feel == fData->feel ? B_OK : B_NOT_ALLOWED;
	fData->feel = feel;
	return B_OK;
}

uint32 BWindow::Flags() const
{
	return fData->flags;
}

uint32 BWindow::Workspaces() const
{
	return fData->workspace;
}

bool BWindow::IsActive() const
{
	return fData->active;
}

void BWindow::Activate(bool active)
{
	if (active && fData->onDisplay)
		fData->host->BringToFront(this);
}

void BWindow::SetPulseRate(bigtime_t rate)
{
	fData->pulseRate = rate > 0 ? rate : 0;
	_UpdatePulse();
}

bigtime_t BWindow::PulseRate() const
{
	return fData->pulseRate;
}

void BWindow::_UpdatePulse()
{
	if (fData == nullptr || fData->destroying)
		return;
	BPrivate::TimerQueue& timers = BPrivate::TimerQueue::Default();
	const bigtime_t rate = fData->pulseRate;
	const bool wanted = fData->shown && !fData->hidden && !fData->quitting && rate > 0
		&& AnyShownNeedsPulse(fData->top.get());
	if (!wanted) {
		if (fData->pulseTimer != 0)
			timers.Remove(fData->pulseTimer);
		fData->pulseTimer = 0;
		return;
	}
	if (fData->pulseTimer != 0 && fData->pulseTimerRate == rate)
		return;
	const bigtime_t due = system_time() + rate;
	if (fData->pulseTimer != 0) {
		timers.Reschedule(fData->pulseTimer, due, rate);
	} else {
		std::weak_ptr<BPrivate::LooperState> state = _State();
		fData->pulseTimer = timers.Add(due, rate,
			[state, pending = fData->pulsePending, window = static_cast<BHandler*>(this)] {
				if (pending->exchange(true))
					return true;  // the last one is still queued
				std::shared_ptr<BPrivate::LooperState> target = state.lock();
				return target != nullptr
					&& target->Post(std::make_unique<BMessage>(B_PULSE), window, false) == B_OK;
			});
	}
	fData->pulseTimerRate = rate;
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
	fData->shortcuts.push_back(
		Shortcut{ShortcutKey(key, modifiers), std::unique_ptr<BMessage>(message), target, false});
}

void BWindow::RemoveShortcut(uint32 key, uint32 modifiers)
{
	const ShortcutKey wanted(key, modifiers);
	std::erase_if(fData->shortcuts, [&](const Shortcut& s) { return s.key == wanted; });
}

bool BWindow::HasShortcut(uint32 key, uint32 modifiers)
{
	const ShortcutKey wanted(key, modifiers);
	return std::any_of(fData->shortcuts.begin(), fData->shortcuts.end(),
		[&](const Shortcut& s) { return s.key == wanted; });
}

void BWindow::SetKeyMenuBar(BMenuBar* bar)
{
	if (bar == fData->keyMenuBar)
		return;
	if (fData->keyMenuBar != nullptr)
		fData->menus->Forget(fData->keyMenuBar);
	fData->keyMenuBar = bar;
}

BMenuBar* BWindow::KeyMenuBar() const
{
	return fData->keyMenuBar;
}

BPrivate::MenuTracker& BWindow::_Menus()
{
	return *fData->menus;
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
	const ShortcutKey key(static_cast<unsigned char>(typed), modifiers);
	auto fire = [this](const Shortcut& shortcut) {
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
		for (const Shortcut& shortcut : fData->shortcuts) {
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

void BWindow::SetDefaultButton(BButton* button)
{
	if (button == fData->defaultButton)
		return;
	BButton* previous = fData->defaultButton;
	fData->defaultButton = button;
	// The buttons learn of it too; they call back here, which then finds
	// nothing left to change.
	if (previous != nullptr)
		previous->MakeDefault(false);
	if (button != nullptr)
		button->MakeDefault(true);
	_Invalidate();
}

BButton* BWindow::DefaultButton() const
{
	return fData->defaultButton;
}

void BWindow::UpdateIfNeeded()
{
	if (Thread() != find_thread(nullptr))
		return;
	if (fData->updatePending.exchange(false))
		_Render();
}

void BWindow::_Invalidate()
{
	// Drawing may set colours and fonts; that asks for nothing new.
	if (fData == nullptr || fData->destroying || fData->rendering)
		return;
	if (fData->renderer != nullptr)
		fData->renderer->DamageAll();
	_RenderSoon();
}

void BWindow::_Invalidate(BView* view)
{
	_Invalidate(view, view->Bounds());
}

void BWindow::_Invalidate(BView* view, BRect rect)
{
	if (fData == nullptr || fData->destroying || fData->rendering)
		return;
	BPoint offset(0, 0);
	view->_ConvertToWindow(&offset);
	const BRect area = rect.OffsetByCopy(offset.x, offset.y) & FrameInWindow(view);
	if (fData->renderer != nullptr && area.IsValid())
		fData->renderer->Damage(area);
	_RenderSoon();
}

void BWindow::_RenderSoon()
{
	if (!fData->updatePending.exchange(true)) {
		if (PostMessage(kUpdateMessage) != B_OK)
			fData->updatePending = false;
	}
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
	if (fData->renderer != nullptr)
		fData->renderer->FocusChanged();
	if (previous != nullptr) {
		previous->MakeFocus(false);
		previous->Invalidate();
	}
	if (view != nullptr)
		view->Invalidate();
}

bool BWindow::_IsModal() const
{
	return fData->feel == B_MODAL_APP_WINDOW_FEEL;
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
	const bool wanted = !views.empty();
	if (wanted == fData->movesWanted)
		return;
	fData->movesWanted = wanted;
	if (fData->onDisplay)
		fData->host->SetMovesWanted(this, wanted);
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
			nullptr);
	}
}

void BWindow::_ViewRemoved(BView* view)
{
	auto within = [view](BView* v) {
		for (; v != nullptr; v = v->fParent) {
			if (v == view)
				return true;
		}
		return false;
	};
	if (within(fData->focus))
		fData->focus = nullptr;
	// A view drawing outside Draw that goes: what it drew is still shown,
	// and the next one gets a clip of its own.
	if (within(fData->directView))
		fData->directView = nullptr;
	if (within(fData->mouseView))
		fData->mouseView = nullptr;
	if (within(fData->mouseMaskView)) {
		fData->mouseMaskView = nullptr;
		fData->mouseMask = 0;
	}
	if (fData->defaultButton != nullptr && within(fData->defaultButton))
		fData->defaultButton = nullptr;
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

// Draws a view and, clipped to it, its children: what the window draws
// again of it is the canvas's clip. The origin is where the view's frame
// starts on the canvas; a scrolled view's content starts above and left
// of it.
void BWindow::_DrawView(BView* view, BPoint frameOrigin, BPrivate::Canvas& canvas)
{
	const BRect bounds = view->Bounds();
	const BPoint origin = frameOrigin - bounds.LeftTop();
	const BRect frame = bounds.OffsetByCopy(origin.x, origin.y);
	canvas.PushClip(frame);
	const BRect clip = canvas.ClipBounds();
	if (!clip.IsValid()) {
		canvas.PopClip();
		return;
	}
	BPrivate::WindowRenderer& renderer = *fData->renderer;
	const bool focus = view == fData->focus;
	renderer.ViewBegins(focus);
	if (view->ViewColor() != B_TRANSPARENT_COLOR) {
		canvas.Fill(BPrivate::Shape::Rect(frame),
			BPrivate::Paint{view->HighColor(), view->ViewColor(), B_SOLID_LOW, B_OP_COPY});
	}
	const BRect updateRect = (clip & frame).OffsetByCopy(-origin.x, -origin.y);
	view->fCanvas = &canvas;
	view->fCanvasOrigin = origin;
	if ((view->Flags() & B_WILL_DRAW) != 0)
		view->Draw(updateRect);
	renderer.ViewDrawn(focus);
	for (int32 i = 0; i < view->CountChildren(); i++) {
		BView* child = view->ChildAt(i);
		if (child->IsHidden(view))
			continue;
		_DrawView(child, origin + child->Frame().LeftTop(), canvas);
	}
	if ((view->Flags() & B_DRAW_ON_CHILDREN) != 0)
		view->DrawAfterChildren(updateRect);
	renderer.ViewDrawn(focus);
	view->fCanvas = nullptr;
	canvas.PopClip();
}

void BWindow::_Render()
{
	// Drawing done outside Draw is shown first, so that the image drawn
	// into next has it too.
	_FlushDirect();
	if (!fData->onDisplay || fData->renderer == nullptr)
		return;
	_DrawChanged();
	fData->renderer->Finish();
}

BPrivate::Canvas* BWindow::_DirectCanvas(BView* view)
{
	if (fData->rendering || !fData->onDisplay || fData->renderer == nullptr
		|| view->Window() != this)
		return nullptr;
	const bool begun = fData->direct == nullptr;
	if (begun) {
		// Drawn on the image as it is shown: what is due is shown first,
		// then the image caught up with it. The view's Draw runs for that
		// in the middle of its drawing call, so its state is kept.
		view->PushState();
		if (fData->updatePending.exchange(false))
			_Render();
		_DrawChanged();
		view->PopState();
		fData->direct = fData->renderer->BeginDirect();
		if (fData->direct == nullptr)
			return nullptr;
	}
	if (begun || fData->directView != view) {
		if (!begun)
			fData->direct->PopClip();
		// Clipped to the part of the view that shows, within its parents.
		BRect visible = FrameInWindow(view);
		for (const BView* v = view->fParent; v != nullptr; v = v->fParent)
			visible = visible & FrameInWindow(v);
		fData->direct->PushClip(visible);
		fData->directView = view;
		if (visible.IsValid()) {
			fData->directChanged
				= fData->directChanged.IsValid() ? fData->directChanged | visible : visible;
		}
	}
	return fData->direct;
}

void BWindow::_FlushDirect()
{
	if (fData->direct == nullptr)
		return;
	fData->direct = nullptr;
	fData->directView = nullptr;
	fData->renderer->FinishDirect(fData->directChanged);
	fData->directChanged = BRect();
}

void BWindow::Flush() const
{
	const_cast<BWindow*>(this)->_FlushDirect();
}

void BWindow::Sync() const
{
	// Shown as soon as it is presented: there is nothing more to wait for.
	Flush();
}

void BWindow::_DrawChanged()
{
	BView* focus = fData->focus;
	const BRect focusFrame
		= focus != nullptr && !focus->IsHidden() ? FrameInWindow(focus) : BRect();
	fData->rendering = true;
	if (BPrivate::Canvas* canvas = fData->renderer->Begin(focusFrame))
		_DrawView(fData->top.get(), B_ORIGIN, *canvas);
	fData->rendering = false;
	// An open menu has the keyboard: no caret shows meanwhile.
	fData->renderer->SetCaretShown(!fData->menus->IsOpen());
}
