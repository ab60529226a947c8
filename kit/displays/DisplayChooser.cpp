#include <DisplayHost.h>

#include "Terminal.h"
#include "UnavailableDisplay.h"
#include "WindowDisplayModule.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef TRELLWICK_WINDOW_MODULE
#include <dlfcn.h>
#endif

namespace {

#ifdef TRELLWICK_WINDOW_MODULE
bool IsSet(const char* name)
{
	const char* value = std::getenv(name);
	return value != nullptr && value[0] != '\0';
}

// The window display, loaded now that it is wanted; nothing and why when it
// cannot be. The module is found on the program's run path, where the kit's
// build and the development kit's makefile-engine put its folder. It stays
// loaded: its threads and the libraries it brings live until the program
// ends. Its functions are bound as they are first called: of the tens of
// libraries it brings, the window display calls a small part, and binding
// them all would cost a start-up for nothing (the build check below
// stands for the missing symbols that binding everything would find).
std::unique_ptr<BPrivate::DisplayHost> LoadWindowDisplay(std::string& why)
{
	void* module = dlopen(TRELLWICK_WINDOW_MODULE, RTLD_LAZY | RTLD_LOCAL);
	if (module == nullptr) {
		why = std::string("window display: ") + dlerror();
		return nullptr;
	}
	const auto* kit = static_cast<const char*>(dlsym(module, "trellwick_window_display_kit"));
	using Factory = BPrivate::DisplayHost* (*)();
	auto make = reinterpret_cast<Factory>(dlsym(module, "trellwick_make_window_display"));
	if (kit == nullptr || make == nullptr || std::strcmp(kit, TRELLWICK_KIT_BUILD) != 0) {
		why = std::string("window display: " TRELLWICK_WINDOW_MODULE " belongs to another build of "
						  "the kit (")
			+ (kit != nullptr ? kit : "unknown") + ", not " TRELLWICK_KIT_BUILD ")";
		return nullptr;
	}
	return std::unique_ptr<BPrivate::DisplayHost>(make());
}
#endif

std::unique_ptr<BPrivate::DisplayHost> ForcedWindowDisplay()
{
#ifdef TRELLWICK_WINDOW_MODULE
	std::string why;
	// Opened now, as the application is made, while the program has no
	// other thread (the window display starts cheaper then); one that cannot
	// be is said when the program first needs it.
	std::unique_ptr<BPrivate::DisplayHost> display = LoadWindowDisplay(why);
	if (display != nullptr && display->Open(why))
		return display;
	return std::make_unique<BPrivate::UnavailableDisplay>(why);
#else
	return std::make_unique<BPrivate::UnavailableDisplay>(
		"window display: this program was built without it (the Debian packages libsdl2-dev, "
		"libcairo2-dev and libpango1.0-dev bring it)");
#endif
}

}  // namespace

#ifdef TRELLWICK_WINDOW_MODULE
#if defined(__SANITIZE_ADDRESS__)
// What the sanitizers are told of the libraries the window module brings
// (they read it from the program, not from a module).
//
// For LeakSanitizer: what fontconfig keeps of its configuration, and D-Bus
// of the connection SDL opens for the input method, stay to the end of the
// program through pointers the sanitizer does not see. On Wayland, SDL
// (2.26) leaves some of its own and libdecor's objects as it quits, and
// loads a GL driver (Mesa's, with LLVM) for every window, which leaves
// what it allocated as it starts.
extern "C" const char* __lsan_default_suppressions()
{
	return "leak:libfontconfig.so\nleak:libdbus-1.so\n"
		   "leak:libSDL2\nleak:libwayland-client.so\nleak:libdecor\n"
		   "leak:libEGL_mesa.so\nleak:/dri/\nleak:libgallium\nleak:libLLVM\nleak:libz3.so\n";
}

// What is suppressed is the libraries' own: a program's standard error
// stays its own too, without the sanitizer's count of it at the end.
extern "C" const char* __lsan_default_options()
{
	return "print_suppressions=0";
}
#endif

#if defined(__SANITIZE_THREAD__)
// For ThreadSanitizer: the libraries behind Pango (fontconfig, which Pango
// starts on a thread of its own, GLib, HarfBuzz) and SDL guard their state
// with locks of their own making, which the sanitizer does not see; what
// they do under them is theirs. The kit shares none of their objects
// between threads.
extern "C" const char* __tsan_default_suppressions()
{
	return "called_from_lib:libfontconfig.so.1\n"
		   "called_from_lib:libglib-2.0.so.0\n"
		   "called_from_lib:libgobject-2.0.so.0\n"
		   "called_from_lib:libpango-1.0.so.0\n"
		   "called_from_lib:libpangoft2-1.0.so.0\n"
		   "called_from_lib:libpangocairo-1.0.so.0\n"
		   "called_from_lib:libharfbuzz.so.0\n"
		   "race:libfontconfig.so\n"
		   "race:libglib-2.0.so\n"
		   "race:libgobject-2.0.so\n"
		   "race:libpango\n"
		   "race:libharfbuzz.so\n"
		   "race:libcairo.so\n"
		   "race:libSDL2\n"
		   "mutex:libcairo.so\n"
		   "mutex:libfontconfig.so\n"
		   "mutex:libglib-2.0.so\n"
		   "deadlock:libcairo.so\n"
		   "deadlock:libfontconfig.so\n";
}
#endif
#endif

std::unique_ptr<BPrivate::DisplayHost> BPrivate::MakeChosenDisplay()
{
	// TRELLWICK_DISPLAY=window or terminal forces one; otherwise windows
	// open on the desktop when there is one to open them on.
	const char* forced = std::getenv("TRELLWICK_DISPLAY");
	const std::string choice = forced != nullptr ? forced : "";
	if (choice == "window")
		return ForcedWindowDisplay();
	if (choice == "terminal")
		return MakeTerminalDisplay();
	if (!choice.empty()) {
		return std::make_unique<UnavailableDisplay>(
			"TRELLWICK_DISPLAY: \"" + choice + "\" is no display; it may be window or terminal");
	}
#ifdef TRELLWICK_WINDOW_MODULE
	if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) {
		// A desktop without the module to draw on it still has the
		// terminal; the program says why it draws there.
		std::string why;
		if (std::unique_ptr<DisplayHost> display = LoadWindowDisplay(why)) {
			// Opened here, so that a desktop that is not there (a stale
			// DISPLAY) leaves the terminal rather than nothing; opening it
			// again is opening it once.
			if (display->Open(why))
				return display;
		}
		std::fprintf(stderr, "%s: %s; drawing in the terminal\n", program_invocation_short_name,
			why.c_str());
	}
#endif
	return MakeTerminalDisplay();
}
