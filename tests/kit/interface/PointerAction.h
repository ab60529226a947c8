#pragma once
// A step of the pointer on the headless screen, for tests that press,
// drag and let go: a press, a move with the primary button held (a drag)
// or none (a hover), or the release, at a screen cell.
#include <HeadlessDisplay.h>

enum class PointerAction { kDown, kDrag, kHover, kUp };

inline void Point(BPrivate::HeadlessDisplay& screen, PointerAction action, int column, int row)
{
	switch (action) {
		case PointerAction::kDown:
			screen.MouseDown(column, row);
			break;
		case PointerAction::kDrag:
			screen.MouseMove(column, row, B_PRIMARY_MOUSE_BUTTON);
			break;
		case PointerAction::kHover:
			screen.MouseMove(column, row);
			break;
		case PointerAction::kUp:
			screen.MouseUp(column, row);
			break;
	}
}
