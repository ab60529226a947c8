/*
 * Keeps a display's windows in one vector, back to front, and works out from it which window is
 * active. Adding, raising and showing a modal or floating window all take their index from
 * _FrontPlaceFor, which keeps the shown windows ranked: ordinary, then floating, then modal.
 * Front() is computed afresh on each call, and TakeActivations compares it with the window last
 * announced, so callers change the stack first and collect the messages afterwards.
 */
#include "WindowStack.h"

#include <algorithm>

namespace BPrivate {

StackedWindow* WindowStack::Add(StackedWindow window)
{
	if (Find(window.window) != nullptr)
		return nullptr;
	window.sequence = fNextSequence++;
	// Asked before the insertion, so that a window cannot become its own parent.
	const StackedWindow* front = Front();
	window.parent = front != nullptr ? front->window : nullptr;
	auto entry = std::make_unique<StackedWindow>(std::move(window));
	StackedWindow* added = entry.get();
	const size_t place = _FrontPlaceFor(*added);
	fWindows.insert(fWindows.begin() + place, std::move(entry));
	return added;
}

bool WindowStack::Remove(BWindow* window)
{
	const int index = IndexOf(window);
	if (index < 0)
		return false;
	// Must come before the erase, which destroys the entry that fFloating points to.
	if (fFloating == fWindows[size_t(index)].get())
		fFloating = nullptr;
	fWindows.erase(fWindows.begin() + index);
	for (const std::unique_ptr<StackedWindow>& other : fWindows) {
		if (other->parent == window)
			other->parent = nullptr;
	}
	// A window that has gone is told nothing more.
	if (fActive == window)
		fActive = nullptr;
	return true;
}

StackedWindow* WindowStack::Find(BWindow* window) const
{
	const int index = IndexOf(window);
	return index >= 0 ? fWindows[size_t(index)].get() : nullptr;
}

int WindowStack::IndexOf(const BWindow* window) const
{
	for (size_t i = 0; i < fWindows.size(); i++) {
		if (fWindows[i]->window == window)
			return int(i);
	}
	return -1;
}

StackedWindow* WindowStack::Front() const
{
	StackedWindow* ordinary = nullptr;
	StackedWindow* floating = nullptr;
	StackedWindow* chosen = nullptr;  // the floating window brought to the front, if shown
	// The walk goes on past the first ordinary or floating window, because a modal one or
	// fFloating further back still wins.
	for (auto it = fWindows.rbegin(); it != fWindows.rend(); ++it) {
		StackedWindow* window = it->get();
		if (!window->visible)
			continue;
		if (window->modal)
			return window;
		if (window == fFloating)
			chosen = window;
		if (window->floating && floating == nullptr)
			floating = window;
		if (!window->floating && ordinary == nullptr)
			ordinary = window;
	}
	if (chosen != nullptr)
		return chosen;
	return ordinary != nullptr ? ordinary : floating;
}

bool WindowStack::ModalUp() const
{
	return std::any_of(fWindows.begin(), fWindows.end(),
		[](const std::unique_ptr<StackedWindow>& w) { return w->visible && w->modal; });
}

bool WindowStack::SetVisible(BWindow* window, bool visible)
{
	StackedWindow* entry = Find(window);
	if (entry == nullptr || entry->visible == visible)
		return false;
	entry->visible = visible;
	// _FrontPlaceFor ignores hidden windows, so others may have gone in over this one meanwhile.
	// An ordinary window keeps its old place.
	if (visible && (entry->modal || entry->floating))
		_MoveToFront(entry);
	return true;
}

bool WindowStack::BringToFront(BWindow* window)
{
	StackedWindow* entry = Find(window);
	if (entry == nullptr || !entry->visible || entry == Front())
		return false;
	if (ModalUp() && !entry->modal)
		return false;
	Raise(entry);
	return true;
}

bool WindowStack::BringNextToFront()
{
	const StackedWindow* front = Front();
	if (front == nullptr || ModalUp())
		return false;
	// The search starts at the back: with ordinary windows A, B, C and C in front, A is raised and
	// the order becomes B, C, A.
	auto next = std::find_if(
		fWindows.begin(), fWindows.end(), [front](const std::unique_ptr<StackedWindow>& w) {
			return w->visible && w.get() != front;
		});
	if (next == fWindows.end())
		return false;
	Raise(next->get());
	return true;
}

void WindowStack::Raise(StackedWindow* window)
{
	// Raising a modal window leaves fFloating alone, so the same floating window is in front again
	// once the modal one goes.
	if (_MoveToFront(window) && !window->modal)
		fFloating = window->floating ? window : nullptr;
}

bool WindowStack::_MoveToFront(StackedWindow* window)
{
	auto position = std::find_if(fWindows.begin(), fWindows.end(),
		[window](const std::unique_ptr<StackedWindow>& w) { return w.get() == window; });
	if (position == fWindows.end())
		return false;
	// The entry leaves the vector before its place is worked out, so the index fits the shortened
	// vector and no emptied pointer is read. Only the unique_ptr moves; pointers to the
	// StackedWindow stay good.
	std::unique_ptr<StackedWindow> entry = std::move(*position);
	fWindows.erase(position);
	const size_t place = _FrontPlaceFor(*entry);
	fWindows.insert(fWindows.begin() + place, std::move(entry));
	return true;
}

size_t WindowStack::_FrontPlaceFor(const StackedWindow& window) const
{
	auto above = [&window](const StackedWindow& other) {
		if (!other.visible || &other == &window)
			return false;
		if (window.modal)
			return false;
		return other.modal || (!window.floating && other.floating);
	};
	auto position = std::find_if(fWindows.begin(), fWindows.end(),
		[&above](const std::unique_ptr<StackedWindow>& w) { return above(*w); });
	// With an ordinary, a floating and a modal window shown, in that order, a new ordinary one
	// gets 1, a floating one 2 and a modal one 3, the end.
	return size_t(position - fWindows.begin());
}

std::vector<WindowStack::Activation> WindowStack::TakeActivations()
{
	std::vector<Activation> activations;
	const StackedWindow* front = Front();
	BWindow* active = front != nullptr ? front->window : nullptr;
	// Changes that cancel out between two calls produce no messages.
	if (active == fActive)
		return activations;
	if (const StackedWindow* previous = Find(fActive))
		activations.push_back(Activation{previous->window, previous->looper, false});
	fActive = active;
	if (front != nullptr)
		activations.push_back(Activation{front->window, front->looper, true});
	return activations;
}

}  // namespace BPrivate
