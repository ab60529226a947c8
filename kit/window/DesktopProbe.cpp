#include "DesktopProbe.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <set>

namespace BPrivate {

namespace {

std::string Within(std::chrono::milliseconds limit)
{
	const long long tenths = (limit.count() + 50) / 100;
	std::string text = std::to_string(tenths / 10);
	if (tenths % 10 != 0)
		text += "." + std::to_string(tenths % 10);
	return "within " + text + (tenths == 10 ? " second" : " seconds");
}

// The globals a registry announces, and whether the round trip after them
// has come back.
struct Registry {
	std::set<std::string> globals;
	bool done = false;
};

void Announced(void* data, wl_registry*, uint32_t, const char* interface, uint32_t)
{
	static_cast<Registry*>(data)->globals.insert(interface);
}

void Withdrawn(void*, wl_registry*, uint32_t) {}

void RoundTripDone(void* data, wl_callback*, uint32_t)
{
	static_cast<Registry*>(data)->done = true;
}

const wl_registry_listener kRegistryListener = {Announced, Withdrawn};
const wl_callback_listener kDoneListener = {RoundTripDone};

// Waits until the descriptor is ready for the events (or has failed) or
// the deadline passes; whether it is.
bool ReadyBy(int fd, short events, std::chrono::steady_clock::time_point deadline)
{
	for (;;) {
		const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
			deadline - std::chrono::steady_clock::now());
		pollfd ready{fd, events, 0};
		const int count = poll(&ready, 1, int(std::max<long long>(0, left.count())));
		if (count < 0 && errno == EINTR)
			continue;
		return count == 1;
	}
}

// Reads the compositor's events until the round trip is back, the
// connection fails or the deadline passes; why not, empty when it came.
std::string AwaitRoundTrip(
	wl_display* display, const Registry& registry, std::chrono::milliseconds limit)
{
	const auto deadline = std::chrono::steady_clock::now() + limit;
	const int fd = wl_display_get_fd(display);
	while (!registry.done) {
		while (wl_display_prepare_read(display) != 0) {
			if (wl_display_dispatch_pending(display) < 0)
				return std::string("the connection failed (") + std::strerror(errno) + ")";
		}
		// What is still to be sent goes first; a compositor that reads
		// nothing fills the socket, which is as good as not answering.
		bool sent = true;
		while (wl_display_flush(display) < 0 && errno == EAGAIN) {
			sent = ReadyBy(fd, POLLOUT, deadline);
			if (!sent)
				break;
		}
		if (!sent || !ReadyBy(fd, POLLIN, deadline)) {
			wl_display_cancel_read(display);
			return "the compositor did not answer " + Within(limit);
		}
		if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) {
			const int error = errno;
			return "the compositor closed the connection"
				+ (error != 0 ? std::string(" (") + std::strerror(error) + ")" : std::string());
		}
	}
	return "";
}

}  // namespace

DesktopProbe::Answer DesktopProbe::Wayland(const std::string& name, std::chrono::milliseconds limit)
{
	// libwayland finds a name in the runtime folder, and says so on
	// standard error when there is none; the reason is this one's to give.
	std::string path = name;
	if (name.empty() || name[0] != '/') {
		const char* runtime = std::getenv("XDG_RUNTIME_DIR");
		if (runtime == nullptr || runtime[0] == '\0')
			return {false, "XDG_RUNTIME_DIR, the folder of its socket, is not set"};
		path = std::string(runtime) + "/" + name;
	}
	// By name, so that a WAYLAND_SOCKET handed to the program stays SDL's.
	wl_display* display = wl_display_connect(name.c_str());
	if (display == nullptr)
		return {false, "no compositor listens at " + path + " (" + std::strerror(errno) + ")"};
	Registry registry;
	wl_registry* globals = wl_display_get_registry(display);
	wl_registry_add_listener(globals, &kRegistryListener, &registry);
	wl_callback* done = wl_display_sync(display);
	wl_callback_add_listener(done, &kDoneListener, &registry);
	Answer answer;
	answer.why = AwaitRoundTrip(display, registry, limit);
	wl_callback_destroy(done);
	wl_registry_destroy(globals);
	wl_display_disconnect(display);
	if (!answer.why.empty())
		return answer;
	// SDL's Wayland driver draws on xdg-shell toplevels in shared memory,
	// and reads a seat's keyboard and pointer from its start: without a
	// seat (a compositor with no input, such as weston's headless backend)
	// that start crashes.
	std::string missing;
	for (const char* needed : {"wl_compositor", "wl_shm", "xdg_wm_base", "wl_seat"}) {
		if (registry.globals.count(needed) == 0)
			missing += (missing.empty() ? "" : ", ") + std::string(needed);
	}
	if (missing == "wl_seat")
		return {false, "the compositor offers no seat (wl_seat: no keyboard or pointer)"};
	if (!missing.empty())
		return {false, "the compositor offers no " + missing};
	answer.serves = true;
	return answer;
}

DesktopProbe::Answer DesktopProbe::X(const std::string& name, std::chrono::milliseconds limit)
{
	// Xlib's own connection (its addresses, its authorisation), made in a
	// child process: one that never returns is ended, and the program keeps
	// no thread for it (SDL starts cheaper while the program has none).
	int answer[2];
	if (pipe2(answer, O_CLOEXEC) != 0)
		return {false, std::string("cannot ask it: ") + std::strerror(errno)};
	const pid_t child = fork();
	if (child == 0) {
		close(answer[0]);
		const char opened = XOpenDisplay(name.c_str()) != nullptr ? 'y' : 'n';
		_exit(write(answer[1], &opened, 1) == 1 ? 0 : 1);
	}
	close(answer[1]);
	if (child < 0) {
		close(answer[0]);
		return {false, std::string("cannot ask it: ") + std::strerror(errno)};
	}
	char opened = 0;
	if (ReadyBy(answer[0], POLLIN, std::chrono::steady_clock::now() + limit)
		&& read(answer[0], &opened, 1) != 1)
		opened = 'n';
	close(answer[0]);
	if (opened == 0)
		kill(child, SIGKILL);
	while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
	}
	if (opened == 0)
		return {false, "the X server did not answer " + Within(limit)};
	if (opened != 'y')
		return {false, "no X server took the connection"};
	return {true, ""};
}

DesktopProbe::Choice DesktopProbe::Choose(
	const char* wayland, const char* x, std::chrono::milliseconds limit)
{
	const bool hasWayland = wayland != nullptr && wayland[0] != '\0';
	const bool hasX = x != nullptr && x[0] != '\0';
	Choice choice;
	std::string waylandWhy;
	if (hasWayland) {
		const Answer answer = Wayland(wayland, limit);
		if (answer.serves) {
			choice.driver = "wayland";
			choice.desktop = wayland;
			return choice;
		}
		waylandWhy = answer.why;
		choice.why = std::string("cannot open the desktop ") + wayland + ": " + answer.why;
	}
	if (!hasX)
		return choice;
	const Answer answer = X(x, limit);
	if (answer.serves) {
		choice.driver = "x11";
		choice.desktop = x;
		if (hasWayland)
			choice.note = choice.why + "; opening the windows on the X desktop " + x;
		choice.why.clear();
		return choice;
	}
	if (hasWayland) {
		choice.why = std::string("cannot open the desktop ") + wayland + " or " + x + ": " + wayland
			+ ": " + waylandWhy + "; " + x + ": " + answer.why;
	} else {
		choice.why = std::string("cannot open the desktop ") + x + ": " + answer.why;
	}
	return choice;
}

}  // namespace BPrivate
