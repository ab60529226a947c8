#pragma once
// DesktopProbe: whether the desktops the environment names can take the
// window display, asked of each before SDL is given one, and which one
// then.
//
// SDL takes a desktop at its word: one whose socket accepts but never
// answers holds SDL_Init for ever, and a Wayland compositor without a seat
// (weston's headless backend has no keyboard or pointer) crashes SDL's
// Wayland start-up. So each desktop is asked here first, within a time
// limit: a Wayland compositor for what it offers (a registry round trip,
// read without blocking), an X server by opening a connection as SDL
// would, in a child process that is waited for no longer than the limit
// and then ended (Xlib has no connection that gives up). Neither leaves
// the program a thread.
#include <chrono>
#include <string>

namespace BPrivate {

class DesktopProbe {
public:
	// What a desktop said: that it serves, or why not.
	struct Answer {
		bool serves = false;
		std::string why;
	};

	// The desktop the windows open on: SDL's video driver for it ("wayland"
	// or "x11") and its name, or none and why; with the line that says the
	// windows open elsewhere than on the desktop that comes first.
	struct Choice {
		std::string driver;
		std::string desktop;
		std::string why;
		std::string note;
	};

	// How long a desktop that takes the connection has to answer.
	static constexpr std::chrono::milliseconds kLimit{2000};

	// The Wayland compositor of WAYLAND_DISPLAY's value (a name in the
	// runtime folder, or a path): whether it answers, with the globals SDL
	// needs (a compositor, shared memory, xdg-shell, a seat).
	static Answer Wayland(const std::string& name, std::chrono::milliseconds limit = kLimit);
	// The X server of DISPLAY's value: whether a connection opens.
	static Answer X(const std::string& name, std::chrono::milliseconds limit = kLimit);

	// A Wayland desktop first, then X (with both set, usually the Wayland
	// desktop's own X server), of the values given (nullptr or empty for
	// unset).
	static Choice Choose(
		const char* wayland, const char* x, std::chrono::milliseconds limit = kLimit);
};

}  // namespace BPrivate
