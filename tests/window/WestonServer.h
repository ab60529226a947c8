#pragma once
// WestonServer: a Wayland desktop of the test's own, weston, with its
// socket in a runtime folder of the test's.
//
// Headless, it has an output in memory and no input at all: no seat, which
// SDL cannot start without. Nested, it is a window on an X server of the
// test's (its x11 backend) whose pixels are what the compositor shows, and
// the keys and the pointer given to that window are its seat's. It draws
// with pixman: its GL renderer, on Xvfb's software GL, shows clients' windows
// black. It is ended with the object, or with the test program should that
// die first.
#include <chrono>
#include <string>
#include <sys/types.h>

class XvfbServer;

class WestonServer {
public:
	// Headless when nested is nullptr.
	WestonServer(const std::string& runtimeFolder, const XvfbServer* nested = nullptr);
	~WestonServer();
	WestonServer(const WestonServer&) = delete;
	WestonServer& operator=(const WestonServer&) = delete;

	// Whether it listens; Problem says why not.
	bool Started() const { return fPid > 0; }
	const std::string& Problem() const { return fProblem; }
	// WAYLAND_DISPLAY's value for it: a name in the runtime folder.
	const std::string& Socket() const { return fSocket; }
	// What it logged.
	std::string Log() const;

private:
	pid_t fPid = -1;
	std::string fSocket = "wayland-test";
	std::string fLog;
	std::string fProblem;
};
