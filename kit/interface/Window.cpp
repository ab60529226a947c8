// BWindow: its life (show, hide, quit), its frame, look and feel, its views
// and its pulse. What it does with input is in WindowInput.cpp, how it
// draws in WindowRendering.cpp.
#include <Window.h>

#include <Application.h>
#include <Button.h>
#include <MenuBar.h>
#include <Message.h>
#include <View.h>

#include <OS.h>

#include "CursorState.h"
#include "LooperState.h"
#include "MenuTracker.h"
#include "TimerQueue.h"
#include "WindowData.h"
#include "WindowHost.h"

#include <algorithm>
#include <memory>
#include <utility>

using BPrivate::WindowShortcut;

namespace {

// The windows with B_QUIT_ON_WINDOW_CLOSE that have not quit yet.
std::atomic<int> sQuitOnCloseWindows{0};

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
		fData->shortcuts.push_back(WindowShortcut{WindowShortcut::Key('q', B_COMMAND_KEY),
			std::make_unique<BMessage>(B_QUIT_REQUESTED), be_app, true});
	}
	if ((flags & B_NOT_CLOSABLE) == 0) {
		fData->shortcuts.push_back(WindowShortcut{WindowShortcut::Key('w', B_COMMAND_KEY),
			std::make_unique<BMessage>(B_QUIT_REQUESTED), nullptr, true});
	}
	// Editing: Alt-X, Alt-C, Alt-V and Alt-A for the focus view.
	for (const auto& [key, what] : {std::pair('x', B_CUT), std::pair('c', B_COPY),
			 std::pair('v', B_PASTE), std::pair('a', B_SELECT_ALL)}) {
		fData->shortcuts.push_back(WindowShortcut{WindowShortcut::Key(key, B_COMMAND_KEY),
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
		BPrivate::CursorState::PointerLeft(this);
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
	// A Show with no Hide to undo does nothing, past the first.
	const bool wasHidden = fData->hideLevel > 0;
	if (wasHidden)
		fData->hideLevel--;
	if (!fData->shown) {
		// The first Show starts the window's thread and puts it on the
		// display, hidden still when it was hidden more than once.
		fData->shown = true;
		fData->host = BPrivate::CurrentWindowHost();
		if (fData->host != nullptr) {
			fData->renderer = fData->host->MakeRenderer(this);
			fData->host->AddWindow(this, _Traits());
			fData->onDisplay = true;
			if (fData->hideLevel > 0)
				fData->host->SetVisible(this, false);
			if (fData->movesWanted)
				fData->host->SetMovesWanted(this, true);
			// Views with cursors want moves where the display shows them.
			_UpdateMovesWanted();
			BPrivate::CursorState::DisplayInUse();
		}
		_Invalidate();
		// Before the loop runs, while this thread still holds the lock;
		// a first pulse simply waits in the queue.
		_UpdatePulse();
		Run();
		return;
	}
	if (!wasHidden || fData->hideLevel > 0)
		return;
	if (fData->onDisplay)
		fData->host->SetVisible(this, true);
	_UpdatePulse();
	_Invalidate();
}

void BWindow::Hide()
{
	if (fData->hideLevel++ > 0)
		return;
	if (fData->onDisplay)
		fData->host->SetVisible(this, false);
	_UpdatePulse();
}

bool BWindow::IsHidden() const
{
	return fData->hideLevel > 0;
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
		BPrivate::CursorState::PointerLeft(this);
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

void BWindow::MessageReceived(BMessage* message)
{
	if (_ScriptWindow(message))
		return;
	BLooper::MessageReceived(message);
}

void BWindow::WindowActivated(bool) {}

void BWindow::FrameMoved(BPoint) {}

void BWindow::FrameResized(float, float) {}

void BWindow::Zoom(BPoint origin, float width, float height)
{
	MoveTo(origin);
	ResizeTo(width, height);
	fData->zoomTold = true;
	// The manager maximises a window as far as its size limits, which it
	// knows, but not to the zoom limits, which it does not.
	if (fData->host != nullptr)
		fData->host->SetZoomed(this, fData->zoomed && fData->zoomFills);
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
	fData->unzoomed = fData->zoomFrom.IsValid() ? fData->zoomFrom : fData->frame;
	fData->zoomFrom = BRect();
	fData->zoomed = true;
	fData->zoomFills = fData->maxZoomWidth >= std::min(screen.Width(), fData->maxWidth)
		&& fData->maxZoomHeight >= std::min(screen.Height(), fData->maxHeight);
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
	// The looper is named by the title, as scripting finds windows.
	SetName(fData->title.c_str());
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
	if (fData->onDisplay)
		fData->host->SetTraits(this, _Traits());
}

BPrivate::WindowTraits BWindow::_Traits() const
{
	BPrivate::WindowTraits traits;
	const uint32 flags = fData->flags;
	traits.frame = fData->frame;
	traits.title = fData->title.c_str();
	traits.modal = _IsModal();
	traits.closable = (flags & B_NOT_CLOSABLE) == 0;
	traits.resizable = (flags & B_NOT_RESIZABLE) == 0;
	traits.titled = BPrivate::ShowsTab(this);
	traits.floating = fData->feel == B_FLOATING_APP_WINDOW_FEEL;
	// A side that may not change is held at its size; a modal window is
	// neither zoomed nor minimised on its own.
	const bool wide = traits.resizable && (flags & B_NOT_H_RESIZABLE) == 0;
	const bool high = traits.resizable && (flags & B_NOT_V_RESIZABLE) == 0;
	traits.minWidth = wide ? fData->minWidth : fData->frame.Width();
	traits.maxWidth = wide ? fData->maxWidth : fData->frame.Width();
	traits.minHeight = high ? fData->minHeight : fData->frame.Height();
	traits.maxHeight = high ? fData->maxHeight : fData->frame.Height();
	traits.zoomable = (wide || high) && (flags & B_NOT_ZOOMABLE) == 0 && !traits.modal;
	traits.minimizable = (flags & B_NOT_MINIMIZABLE) == 0 && !traits.modal;
	return traits;
}

void BWindow::Minimize(bool minimize)
{
	if (minimize == fData->minimized)
		return;
	fData->minimized = minimize;
	if (fData->onDisplay)
		fData->host->SetMinimized(this, minimize);
}

bool BWindow::IsMinimized() const
{
	return fData->minimized;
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
	const bool wanted = fData->shown && fData->hideLevel == 0 && !fData->quitting && rate > 0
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

bool BWindow::_IsModal() const
{
	return fData->feel == B_MODAL_APP_WINDOW_FEEL;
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
	if (within(fData->focus)) {
		fData->focus = nullptr;
		SetPreferredHandler(nullptr);
	}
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
