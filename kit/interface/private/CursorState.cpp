/*
 * Works out which cursor should show and asks the display for it when that differs from the last
 * one asked for. The static calls update one shared state under its mutex, then run _Show with the
 * mutex still held.
 */
#include "CursorState.h"

#include <Application.h>

#include "WindowHost.h"

namespace BPrivate {

CursorState& CursorState::State()
{
	static CursorState state;
	return state;
}

void CursorState::SetApplicationCursor(const CursorPicture& shape)
{
	CursorState& state = State();
	std::lock_guard<std::mutex> lock(state.fMutex);
	state.fApplication = shape;
	state._Show();
}

void CursorState::PointerOver(
	const BWindow* window, std::shared_ptr<const CursorPicture> viewCursor)
{
	CursorState& state = State();
	std::lock_guard<std::mutex> lock(state.fMutex);
	state.fWindow = window;
	state.fView = std::move(viewCursor);
	state._Show();
}

void CursorState::PointerLeft(const BWindow* window)
{
	CursorState& state = State();
	std::lock_guard<std::mutex> lock(state.fMutex);
	// A late leave from one window must not clear the cursor another has set since.
	if (state.fWindow != window)
		return;
	state.fWindow = nullptr;
	state.fView.reset();
	state._Show();
}

void CursorState::DisplayInUse()
{
	CursorState& state = State();
	std::lock_guard<std::mutex> lock(state.fMutex);
	// Perhaps another display than the one asked before.
	state.fAsked = false;
	state._Show();
}

void CursorState::_Show()
{
	const CursorPicture wanted = fView != nullptr ? *fView : fApplication;
	if (fAsked && wanted == fShown)
		return;
	// The display in use, never opened for a cursor alone.
	WindowHost* host
		= be_app != nullptr ? dynamic_cast<WindowHost*>(be_app->_OpenedDisplay()) : nullptr;
	// fShown and fAsked stay as they were, so a later call can still ask for this cursor.
	if (host == nullptr)
		return;
	host->SetCursor(wanted);
	fShown = wanted;
	fAsked = true;
}

}  // namespace BPrivate
