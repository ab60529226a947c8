#pragma once
// WindowStack: a display's windows, back to front, and which one is active.
//
// A window comes to the front when added; an ordinary window that opens
// while a modal one is up goes just under the modal ones. A modal window's
// parent is the window that was in front when it opened. While a modal
// window is shown, nothing else comes to the front. Floating windows stay
// over the ordinary ones (and under the modal ones): an ordinary window
// that comes to the front goes just under them. The front window, the
// active one, is the front-most shown modal window; else a floating window
// that was brought to the front itself, until an ordinary one is; else the
// front-most shown ordinary window (a floating one when there is none).
// The stack says whom to tell when the front window changes.
//
// Not locked: the display that owns it guards it.
#include <SupportDefs.h>

#include <memory>
#include <vector>

class BWindow;

namespace BPrivate {

class LooperState;

struct StackedWindow {
	BWindow* window = nullptr;
	// The window's queue, which outlives it: messages are posted once the
	// display's lock is released, when the window may have gone.
	std::weak_ptr<LooperState> looper;
	int columns = 1;  // in cells, title row included
	int rows = 1;
	bool modal = false;
	bool floating = false;  // over the ordinary windows, not the active one for that
	bool closable = true;
	bool visible = true;
	uint64 sequence = 0;        // the order windows were added in
	BWindow* parent = nullptr;  // what a modal window is centred over
	int column = -1;            // where it asks to be, as ScreenLayout has it
	bool wantsMoves = false;    // every move of the pointer, pressed or not
	int row = -1;
};

class WindowStack {
public:
	// Takes the window's place, sequence and parent from the stack;
	// nullptr when the window is there already.
	StackedWindow* Add(StackedWindow window);
	bool Remove(BWindow* window);
	StackedWindow* Find(BWindow* window) const;
	// The front-most shown window, or nullptr.
	StackedWindow* Front() const;
	bool ModalUp() const;

	// Each returns whether anything changed. A modal window that is shown
	// again comes to the front.
	bool SetVisible(BWindow* window, bool visible);
	// Shown windows only, and while a modal window is up only modal ones.
	bool BringToFront(BWindow* window);
	// The shown window that has waited longest comes to the front, so that
	// doing it again and again visits them all; not while a modal window is
	// up.
	bool BringNextToFront();
	// To the front of its kind, the others keeping their order; a floating
	// window raised becomes the front one.
	void Raise(StackedWindow* window);

	// What to tell windows since the last call, in order: the one that is
	// no longer active, then the one that now is.
	struct Activation {
		BWindow* window;
		std::weak_ptr<LooperState> looper;
		bool active;
	};
	std::vector<Activation> TakeActivations();

	const std::vector<std::unique_ptr<StackedWindow>>& Windows() const { return fWindows; }
	// Where the window is in Windows(), or -1.
	int IndexOf(const BWindow* window) const;

private:
	std::vector<std::unique_ptr<StackedWindow>> fWindows;  // back to front
	uint64 fNextSequence = 0;
	// Where a window of its kind goes when it comes to the front: under the
	// shown windows of the kinds above it.
	size_t _FrontPlaceFor(const StackedWindow& window) const;
	bool _MoveToFront(StackedWindow* window);

	BWindow* fActive = nullptr;                // the window last told it is active
	const StackedWindow* fFloating = nullptr;  // brought to the front itself
};

}  // namespace BPrivate
