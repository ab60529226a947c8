#pragma once
// CellWindowRenderer: how a window draws itself on a cell display (the
// terminal and its headless twin).
//
// The window's image is its surface of cells, title row first: a tab with
// the close box and the title, the rest of that row the desktop. Only what
// changed is drawn again; the image drawn into is the one shown before the
// last render, so each render also draws what changed for the last one.
// The focus view is drawn whole or not at all, so that the renderer finds
// its caret, which becomes the terminal's cursor.
#include "CellCanvas.h"
#include "CellDisplay.h"
#include "WindowHost.h"

#include <optional>

namespace BPrivate {

class CellWindowRenderer : public WindowRenderer {
public:
	// The display outlives the renderer.
	CellWindowRenderer(CellDisplay& display, BWindow* window);

	// The window's size in cells, title row left out.
	static void CellsFor(BRect frame, int* columns, int* rows);

	void Damage(BRect rect) override;
	void DamageAll() override;
	void FocusChanged() override;
	Canvas* Begin(BRect focusFrame) override;
	void ViewBegins(bool focus) override;
	void ViewDrawn(bool focus) override;
	void SetCaretShown(bool shown) override { fCaretShown = shown; }
	void Finish() override;
	// The image drawn on stays the one shown; the display gets a copy.
	Canvas* BeginDirect() override;
	void FinishDirect(BRect changed) override;

private:
	void _DrawTitle();

	CellDisplay& fDisplay;
	BWindow* fWindow;
	int fColumns = 1;
	int fRows = 1;
	// Each render draws into it, and the display hands back the image it
	// replaces, so rendering allocates nothing.
	WindowImage fImage;
	std::optional<CellCanvas> fCanvas;

	CellRect fChanged;
	bool fAllChanged = true;
	CellRect fLastChanged;
	bool fLastAllChanged = true;
	// The focus view's caret as it last drew it: a render that leaves the
	// view alone keeps it.
	int fCursorColumn = -1;
	int fCursorRow = -1;
	bool fCaretShown = true;
};

}  // namespace BPrivate
