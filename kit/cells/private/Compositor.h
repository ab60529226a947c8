#pragma once
// Compositor: the screen of the cell displays, put together from the
// windows' images as the layout places them: a window over another casts a
// shadow on it, the output strip lies under the windows and the front
// window's caret is the terminal's cursor. When the terminal is smaller
// than the front windows need, the screen says so instead.
//
// It keeps the windows' last images and which cells of the screen they
// changed since the screen was last composed. Not locked: the display
// that owns it guards it.
#include "CellGrid.h"
#include "ScreenLayout.h"

#include <unordered_map>

class BWindow;

namespace BPrivate {

class OutputStrip;
class WindowStack;

// A window's picture of itself: its surface (title row first) and where its
// caret is, if it shows one.
struct WindowImage {
	CellGrid surface;
	int cursorColumn = -1;
	int cursorRow = -1;
	int closeBoxColumn = -1;  // on the title row, 3 cells wide; -1 for none
	// The cells that may differ from the window's image before this one.
	CellRect changed{0, 0, 1 << 16, 1 << 16};
};

// The whole screen as it should look.
struct ScreenFrame {
	CellGrid screen;
	int cursorColumn = -1;
	int cursorRow = -1;
	// The cells that may differ from the frame composed before; all of
	// them for a new one.
	CellRect changed;
};

class Compositor {
public:
	// What a screen is composed of.
	struct Scene {
		int columns;
		int rows;
		const ScreenLayout& layout;
		const WindowStack& stack;
		const OutputStrip& output;
	};

	void Present(const BWindow* window, WindowImage image);
	// Presents the image and hands back the one it replaces (or an empty
	// one); returns the window's cells that the new one changed, with the
	// shadow it casts when the image is its first or of a new size.
	CellRect Exchange(const BWindow* window, WindowImage& image);
	void Forget(const BWindow* window);
	// nullptr until the window presents one.
	const WindowImage* ImageOf(const BWindow* window) const;

	// Screen cells to compose again.
	void Damage(const CellRect& area, int columns);
	void DamageAll() { fDamageAll = true; }

	void Compose(ScreenFrame& frame, const Scene& scene) const;
	// Composes again only what changed since the last call, and says what
	// in frame.changed; for the one backend that keeps its frame.
	void ComposeChanges(ScreenFrame& frame, const Scene& scene);

private:
	// Composes the part of the frame within area, which is filled with the
	// desktop already.
	void _Compose(ScreenFrame& frame, const CellRect& area, const Scene& scene) const;

	std::unordered_map<const BWindow*, WindowImage> fImages;
	CellRect fDamage;
	bool fDamageAll = true;
};

}  // namespace BPrivate
