/*
 * Keeps a stack of windows, a compositor and lines of output text behind one mutex, and ties them
 * to a screen output. A change is made under the lock, and the output is told of it once the lock
 * is free. Compose and ComposeChanges then build a frame from a layout worked out afresh from the
 * stack, the screen size and the text. Key and mouse input is routed against that same layout and
 * queued as deliveries. The output gets this object in Open, and the destructor closes it before
 * the members go.
 */
#include "CellDisplay.h"

#include <Message.h>
#include <Window.h>

#include "CellBitmapRenderer.h"
#include "CellCanvas.h"
#include "CellOutput.h"
#include "CellWindowRenderer.h"
#include "InputState.h"
#include "LooperState.h"

#include <algorithm>
#include <cmath>

namespace BPrivate {

CellDisplay::CellDisplay(std::unique_ptr<CellOutput> output)
	: fScreenOutput(std::move(output))
{
}

CellDisplay::~CellDisplay()
{
	// The output's thread, if it has one, hands this display input until
	// then.
	fScreenOutput->Close();
}

bool CellDisplay::Open(std::string& why)
{
	return fScreenOutput->Open(*this, why);
}

void CellDisplay::Close()
{
	fScreenOutput->Close();
}

DesktopClipboard* CellDisplay::Clipboard()
{
	return fScreenOutput->Clipboard();
}

// The stack can refuse the window by returning null, and then neither the active window nor the
// screen is updated. _Changed locks the mutex itself, so it has to wait until Change has returned.
void CellDisplay::AddWindow(
	BWindow* window, int columns, int rows, bool modal, bool closable, bool floating)
{
	const bool added = fLock.Change([&] {
		StackedWindow entry;
		entry.window = window;
		entry.looper = LooperState::Of(window);
		entry.columns = std::max(columns, 1);
		entry.rows = std::max(rows, 1);
		entry.modal = modal;
		entry.closable = closable;
		// Modal wins over floating: a window asked to be both is stored as modal only.
		entry.floating = floating && !modal;
		if (fStack.Add(std::move(entry)) == nullptr)
			return false;
		_UpdateActive();
		return true;
	});
	if (added)
		_Changed();
}

// The frame leaves out the title, so kTitleRows are added to the height. The window must be in the
// stack before SetFrame, which ignores one it can't find.
void CellDisplay::AddWindow(BWindow* window, const WindowTraits& traits)
{
	int columns;
	int rows;
	CellWindowRenderer::CellsFor(traits.frame, &columns, &rows);
	AddWindow(window, columns, rows + kTitleRows, traits.modal, traits.closable, traits.floating);
	SetFrame(window, traits.frame);
}

void CellDisplay::SetFrame(BWindow* window, BRect frame)
{
	int columns;
	int rows;
	CellWindowRenderer::CellsFor(frame, &columns, &rows);
	// The title row lies over the frame's top.
	const int column = static_cast<int>(std::lround(frame.left / kColumnWidth));
	// The window starts kTitleRows above its frame. A frame from ZoomFrame, with its top at
	// kTitleRows * kRowHeight, gives row 0, while a top of 0 gives -kTitleRows.
	const int row = static_cast<int>(std::lround(frame.top / kRowHeight)) - kTitleRows;
	PlaceWindow(window, columns, rows + kTitleRows, column, row);
}

// Leaves room for the title above the frame. BRect edges are inclusive, hence the - 1: with 80
// columns the right edge is 80 * kColumnWidth - 1.
BRect CellDisplay::ZoomFrame() const
{
	return BRect(0, kTitleRows * kRowHeight, Columns() * kColumnWidth - 1, Rows() * kRowHeight - 1);
}

BRect CellDisplay::WholeScreen() const
{
	return BRect(0, 0, Columns() * kColumnWidth - 1, Rows() * kRowHeight - 1);
}

std::unique_ptr<WindowRenderer> CellDisplay::MakeRenderer(BWindow* window)
{
	return std::make_unique<CellWindowRenderer>(*this, window);
}

std::unique_ptr<BitmapRenderer> CellDisplay::MakeBitmapRenderer(BBitmap& bitmap)
{
	return std::make_unique<CellBitmapRenderer>(bitmap);
}

void CellDisplay::RemoveWindow(BWindow* window)
{
	bool movesChanged = false;
	const bool removed = fLock.Change([&] {
		if (!fStack.Remove(window))
			return false;
		fCompositor.Forget(window);
		_UpdateActive();
		// Removing a window can only end the wish for moves, so a change from true to false is the
		// only one to look for.
		movesChanged = fMovesWanted && !_AnyWantsMoves();
		if (movesChanged)
			fMovesWanted = false;
		return true;
	});
	if (movesChanged)
		fScreenOutput->MovesWantedChanged();
	if (removed)
		_Changed();
}

void CellDisplay::PlaceWindow(BWindow* window, int columns, int rows, int column, int row)
{
	{
		std::lock_guard<std::mutex> lock(fLock.Mutex());
		StackedWindow* entry = fStack.Find(window);
		if (entry == nullptr)
			return;
		entry->columns = std::max(columns, 1);
		entry->rows = std::max(rows, 1);
		entry->column = column;
		entry->row = row;
	}
	_Changed();
}

// fMovesWanted is true while at least one window wants moves, and the output hears only when that
// flips. If two windows want them and one stops, nothing is sent; when the other stops too, the
// output is told.
void CellDisplay::SetMovesWanted(BWindow* window, bool wanted)
{
	{
		std::lock_guard<std::mutex> lock(fLock.Mutex());
		StackedWindow* entry = fStack.Find(window);
		if (entry == nullptr)
			return;
		entry->wantsMoves = wanted;
		const bool any = _AnyWantsMoves();
		if (any == fMovesWanted)
			return;
		fMovesWanted = any;
	}
	fScreenOutput->MovesWantedChanged();
}

bool CellDisplay::MovesWanted() const
{
	std::lock_guard<std::mutex> lock(fLock.Mutex());
	return fMovesWanted;
}

bool CellDisplay::_AnyWantsMoves() const
{
	for (const std::unique_ptr<StackedWindow>& window : fStack.Windows()) {
		if (window->wantsMoves)
			return true;
	}
	return false;
}

// An image for a window that has left the stack is dropped, so the compositor doesn't take back
// what RemoveWindow made it forget.
void CellDisplay::Present(BWindow* window, WindowImage image)
{
	{
		std::lock_guard<std::mutex> lock(fLock.Mutex());
		if (fStack.Find(window) == nullptr)
			return;
		fCompositor.Present(window, std::move(image));
	}
	_Changed();
}

void CellDisplay::Exchange(BWindow* window, WindowImage& image)
{
	{
		std::lock_guard<std::mutex> lock(fLock.Mutex());
		const int index = fStack.IndexOf(window);
		if (index < 0)
			return;
		// Only the window's changed cells need composing again.
		const CellRect changed = fCompositor.Exchange(window, image);
		// The changed cells are relative to the window, so they are shifted by its place on
		// screen: column 2 of a window placed at column 10 is screen column 12. Placements name
		// windows by stack index.
		for (const Placement& placement : _Layout().placements) {
			if (placement.window == size_t(index))
				fCompositor.Damage(changed.Offset(placement.column, placement.row), fColumns);
		}
	}
	// Calls the output directly, because _Changed would damage the whole screen and undo the
	// saving.
	fScreenOutput->ScreenChanged();
}

void CellDisplay::SetVisible(BWindow* window, bool visible)
{
	const bool changed = fLock.Change([&] {
		if (!fStack.SetVisible(window, visible))
			return false;
		_UpdateActive();
		return true;
	});
	if (changed)
		_Changed();
}

void CellDisplay::BringToFront(BWindow* window)
{
	const bool changed = fLock.Change([&] {
		if (!fStack.BringToFront(window))
			return false;
		_UpdateActive();
		return true;
	});
	if (changed)
		_Changed();
}

BWindow* CellDisplay::FrontWindow() const
{
	std::lock_guard<std::mutex> lock(fLock.Mutex());
	const StackedWindow* front = fStack.Front();
	return front != nullptr ? front->window : nullptr;
}

int CellDisplay::CountWindows() const
{
	std::lock_guard<std::mutex> lock(fLock.Mutex());
	return static_cast<int>(fStack.Windows().size());
}

void CellDisplay::Key(const KeyInput& key)
{
	const bool restacked = fLock.Change([&] {
		Routing routing = RouteKey(key, fStack, _Layout().tooSmall);
		if (routing.restacked)
			_UpdateActive();
		// The delivery is queued ahead of the release, and both after any activation from the
		// restacking.
		fLock.Deliveries().Queue(std::move(routing.delivery));
		fLock.Deliveries().Queue(std::move(routing.release));
		return routing.restacked;
	});
	if (restacked)
		_Changed();
}

void CellDisplay::Mouse(const MouseInput& mouse)
{
	InputState::NoteModifiers(uint32(mouse.modifiers));
	const bool restacked = fLock.Change([&] {
		Routing routing = RouteMouse(mouse, fStack, _Layout(), fCompositor, fMouse);
		if (routing.restacked)
			_UpdateActive();
		// What the pointer left is queued before what it is now over.
		fLock.Deliveries().Queue(std::move(routing.left));
		fLock.Deliveries().Queue(std::move(routing.delivery));
		return routing.restacked;
	});
	if (restacked)
		_Changed();
}

void CellDisplay::Resize(int columns, int rows)
{
	{
		std::lock_guard<std::mutex> lock(fLock.Mutex());
		fColumns = std::max(columns, 0);
		fRows = std::max(rows, 0);
	}
	_Changed();
}

void CellDisplay::Output(std::string_view bytes)
{
	if (bytes.empty())
		return;
	{
		std::lock_guard<std::mutex> lock(fLock.Mutex());
		fOutput.Output(bytes);
	}
	// The number of output lines feeds the layout, so new text can move windows as well.
	_Changed();
}

std::vector<std::string> CellDisplay::OutputLines() const
{
	std::lock_guard<std::mutex> lock(fLock.Mutex());
	return fOutput.Lines();
}

int CellDisplay::Columns() const
{
	std::lock_guard<std::mutex> lock(fLock.Mutex());
	return fColumns;
}

int CellDisplay::Rows() const
{
	std::lock_guard<std::mutex> lock(fLock.Mutex());
	return fRows;
}

ScreenFrame CellDisplay::Compose() const
{
	ScreenFrame frame;
	Compose(frame);
	return frame;
}

// Layout and scene are taken under one lock, so a frame never mixes two states of the stack.
void CellDisplay::Compose(ScreenFrame& frame) const
{
	std::lock_guard<std::mutex> lock(fLock.Mutex());
	const ScreenLayout layout = _Layout();
	fCompositor.Compose(frame, _Scene(layout));
}

void CellDisplay::ComposeChanges(ScreenFrame& frame)
{
	std::lock_guard<std::mutex> lock(fLock.Mutex());
	const ScreenLayout layout = _Layout();
	fCompositor.ComposeChanges(frame, _Scene(layout));
}

// Reads the stack, size and text without locking, so callers must hold the mutex. Entries keep the
// stack's order, which lets Exchange match a placement to a window by index.
ScreenLayout CellDisplay::_Layout() const
{
	const auto& windows = fStack.Windows();
	std::vector<LayoutWindow> laidOut;
	laidOut.reserve(windows.size());
	for (const std::unique_ptr<StackedWindow>& window : windows) {
		laidOut.push_back(
			LayoutWindow{window->columns, window->rows, window->modal, window->visible,
				window->sequence, fStack.IndexOf(window->parent), window->column, window->row});
	}
	return LayOutScreen(fColumns, fRows, fOutput.Count(), laidOut);
}

Compositor::Scene CellDisplay::_Scene(const ScreenLayout& layout) const
{
	return Compositor::Scene{fColumns, fRows, layout, fStack, fOutput};
}

void CellDisplay::_UpdateActive()
{
	fLock.Deliveries().QueueActivations(fStack);
}

// Must be called with the mutex free, as it locks it; a second lock by the same thread would hang
// or worse.
void CellDisplay::_Changed()
{
	// Anything but a window's new image may move or uncover any part of
	// the screen.
	{
		std::lock_guard<std::mutex> lock(fLock.Mutex());
		fCompositor.DamageAll();
	}
	fScreenOutput->ScreenChanged();
}

}  // namespace BPrivate
