// The order of a display's windows, modality and activation, without any
// windows running.
#include <WindowStack.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using BPrivate::StackedWindow;
using BPrivate::WindowStack;

namespace {

// The stack never looks at its windows, so stand-ins do: a window is named
// by a letter.
char sTokens[26];

// Turns 'a' to 'z' into the address of a byte in sTokens, so 'c' gives &sTokens[2]. The pointer
// serves as an identity only and must not be dereferenced; other characters would index outside
// the array.
BWindow* W(char name)
{
	return reinterpret_cast<BWindow*>(&sTokens[name - 'a']);
}

// The inverse of W: the distance from the start of sTokens gives the letter back. It holds only
// for pointers that W made.
char Name(const BWindow* window)
{
	return char('a' + (reinterpret_cast<const char*>(window) - sTokens));
}

// ASSERT_NE needs a function returning void, so the steps return true themselves after calling
// this. A failure here leaves this helper but does not stop the step that called it.
void Add(WindowStack& stack, char name, bool modal = false)
{
	StackedWindow window;
	window.window = W(name);
	window.modal = modal;
	ASSERT_NE(stack.Add(window), nullptr) << name;
}

// Back to front, a hidden window in brackets.
std::string Order(const WindowStack& stack)
{
	std::string order;
	for (const auto& window : stack.Windows()) {
		const char name = Name(window->window);
		order += window->visible ? std::string(1, name) : "(" + std::string(1, name) + ")";
	}
	return order;
}

// "+a" for a window told it is active, "-a" for one told it is not.
std::string Told(WindowStack& stack)
{
	std::string told;
	// Taking the activations also empties the list, so each step sees only its own. They give the
	// net change: going from "bac(m)" over "ac(m)b" to "c(m)ba" reports "-c+a" and never mentions
	// b.
	for (const WindowStack::Activation& activation : stack.TakeActivations())
		told += (activation.active ? "+" : "-") + std::string(1, Name(activation.window));
	return told;
}

}  // namespace

// The steps share one stack, and each starts from the order the one before left. Adding, moving or
// removing a step therefore changes what the later ones must expect.
TEST(WindowStack, OrderModalityAndActivation)
{
	struct Step {
		const char* what;
		std::function<bool(WindowStack&)> act;  // what it returns, true for nothing
		bool result;
		const char* order;
		const char* told;
	};
	const Step steps[] = {
		{"a window comes to the front",
			[](WindowStack& s) {
				Add(s, 'a');
				return true;
			},
			true, "a", "+a"},
		{"and so does the next",
			[](WindowStack& s) {
				Add(s, 'b');
				return true;
			},
			true, "ab", "-a+b"},
		{"bringing one to the front", [](WindowStack& s) { return s.BringToFront(W('a')); }, true,
			"ba", "-b+a"},
		{"the front one already is", [](WindowStack& s) { return s.BringToFront(W('a')); }, false,
			"ba", ""},
		{"a modal window over them, its parent the front one",
			[](WindowStack& s) {
				Add(s, 'm', true);
				// The order was "ba" before the modal window came, so a, the active window at the
				// front, becomes its parent.
				return s.Find(W('m'))->parent == W('a');
			},
			true, "bam", "-a+m"},
		{"an ordinary window opened meanwhile goes under it",
			[](WindowStack& s) {
				// The modal window stays active, so nobody is told anything, unlike when b was
				// added over a.
				Add(s, 'c');
				return true;
			},
			true, "bacm", ""},
		{"nothing ordinary comes to the front while it is up",
			[](WindowStack& s) { return s.BringToFront(W('b')) || s.BringNextToFront(); }, false,
			"bacm", ""},
		{"hidden, it lets the next one be active",
			[](WindowStack& s) { return s.SetVisible(W('m'), false); }, true, "bac(m)", "-m+c"},
		{"the next window comes to the front, again and again",
			[](WindowStack& s) { return s.BringNextToFront() && s.BringNextToFront(); }, true,
			"c(m)ba", "-c+a"},
		{"shown again, a modal window comes to the front",
			[](WindowStack& s) { return s.SetVisible(W('m'), true); }, true, "cbam", "-a+m"},
		{"a second modal window",
			[](WindowStack& s) {
				Add(s, 'n', true);
				return true;
			},
			true, "cbamn", "-m+n"},
		{"a window that goes is told nothing more, nor is a parent kept for it",
			[](WindowStack& s) {
				// The order of the removals matters: n goes first, which makes m active again,
				// then a, which is m's parent. The parent must then be null and not point to a
				// window that is gone. The removed n gets no "-n".
				return s.Remove(W('n')) && s.Remove(W('a')) && s.Find(W('m'))->parent == nullptr;
			},
			true, "cbm", "+m"},
		{"a window is added once",
			[](WindowStack& s) {
				StackedWindow again;
				again.window = W('b');
				// A second entry for b is refused with null, and removing x, which was never
				// added, returns false. Neither changes the order or the activation.
				return s.Add(again) == nullptr && !s.Remove(W('x'));
			},
			true, "cbm", ""},
	};
	WindowStack stack;
	for (const Step& step : steps) {
		EXPECT_EQ(step.act(stack), step.result) << step.what;
		EXPECT_EQ(Order(stack), step.order) << step.what;
		// Told comes after the step because it takes what the step left behind.
		EXPECT_EQ(Told(stack), step.told) << step.what;
	}
}

// Order and activation are separate here: back to front come ordinary, floating and modal windows,
// yet an ordinary window can be active under a floating one, as a is in "baf".
TEST(WindowStack, FloatingWindowsStayOverTheOrdinaryOnes)
{
	// Returns the outcome instead of asserting, so that a refused window shows up as the step's
	// result.
	auto addFloating = [](WindowStack& s, char name) {
		StackedWindow window;
		window.window = W(name);
		window.floating = true;
		return s.Add(window) != nullptr;
	};
	struct Step {
		const char* what;
		std::function<bool(WindowStack&)> act;
		bool result;
		const char* order;
		const char* told;
	};
	const Step steps[] = {
		{"an ordinary window",
			[](WindowStack& s) {
				Add(s, 'a');
				return true;
			},
			true, "a", "+a"},
		{"a floating window goes over it and leaves it active",
			[&](WindowStack& s) { return addFloating(s, 'f'); }, true, "af", ""},
		{"an ordinary window opened later goes under it",
			[](WindowStack& s) {
				// The new window lands between a and f, and takes activation from a although f is
				// still in front of it.
				Add(s, 'b');
				return true;
			},
			true, "abf", "-a+b"},
		{"brought to the front, the floating window is the active one",
			[](WindowStack& s) { return s.BringToFront(W('f')); }, true, "abf", "-b+f"},
		{"an ordinary window brought to the front stays under it and is active",
			[](WindowStack& s) { return s.BringToFront(W('a')); }, true, "baf", "-f+a"},
		{"hidden and shown again, it goes over them and leaves the active one",
			[](WindowStack& s) {
				// Hiding must come first and succeed before the window is shown again. Showing a
				// floating window does not activate it, whereas BringToFront does, so a stays
				// active and nothing is told.
				const bool hidden = s.SetVisible(W('f'), false);
				return hidden && s.SetVisible(W('f'), true);
			},
			true, "baf", ""},
		{"a modal window goes over it all",
			[](WindowStack& s) {
				// The one losing activation is a, the active window, and not f, which was in
				// front.
				Add(s, 'm', true);
				return true;
			},
			true, "bafm", "-a+m"},
	};
	WindowStack stack;
	for (const Step& step : steps) {
		EXPECT_EQ(step.act(stack), step.result) << step.what;
		EXPECT_EQ(Order(stack), step.order) << step.what;
		EXPECT_EQ(Told(stack), step.told) << step.what;
	}
}
