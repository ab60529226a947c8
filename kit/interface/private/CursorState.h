#pragma once
// Which cursor the display shows: the cursor of the view under the pointer
// (BView::SetViewCursor, or its nearest parent's), else the application's
// (BApplication::SetCursor), else the system default. Windows say where
// the pointer is as they handle its moves, each from its own thread; the
// window the pointer is in last decides, and a window it left only gives
// the cursor back when it was the one that set it.
#include "CursorPicture.h"

#include <memory>
#include <mutex>

class BWindow;

namespace BPrivate {

class CursorState {
public:
	static void SetApplicationCursor(const CursorPicture& shape);
	// The pointer is over a view of the window whose cursor this is
	// (nullptr: the view has none).
	static void PointerOver(const BWindow* window, std::shared_ptr<const CursorPicture> viewCursor);
	static void PointerLeft(const BWindow* window);
	// A window has shown on the display, which has opened: the cursor is
	// asked of it again.
	static void DisplayInUse();

private:
	static CursorState& State();
	// Asks the display for the cursor that should show, when it changed.
	void _Show();

	std::mutex fMutex;
	CursorPicture fApplication;
	const BWindow* fWindow = nullptr;  // the one the pointer is in
	std::shared_ptr<const CursorPicture> fView;
	CursorPicture fShown;
	bool fAsked = false;
};

}  // namespace BPrivate
