#include "SdlDisplay.h"

#include <InterfaceDefs.h>

#include "InputState.h"
#include "SdlKeys.h"
#include "WaylandBuffers.h"

#include <SDL_syswm.h>
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace BPrivate {

namespace {

// The user event's codes; the clipboard's requests come as
// SdlClipboard::kRequest.
enum : Sint32 { kWake = 1, kQuit = 2 };

bool IsSet(const char* name)
{
	const char* value = std::getenv(name);
	return value != nullptr && value[0] != '\0';
}

// Whether the environment leads to a D-Bus session bus: its address, or
// the user's bus in the runtime folder, where libdbus looks without one.
bool SessionBusNamed()
{
	if (IsSet("DBUS_SESSION_BUS_ADDRESS"))
		return true;
	const char* runtime = std::getenv("XDG_RUNTIME_DIR");
	if (runtime == nullptr || runtime[0] == '\0')
		return false;
	struct stat bus;
	return stat((std::string(runtime) + "/bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode);
}

// The text density an X desktop asks of its programs (the Xft.dpi
// resource, which desktops set on the server from their scale); 0 when it
// asks none. The screen's own density is seldom told right by an X server,
// and a desktop scaled by the user says so only here. The server's
// resources come with the connection: XGetDefault would also look for
// resource files in the home folder, which desktops do not use.
double DesktopDpi()
{
	const char* driver = SDL_GetCurrentVideoDriver();
	if (driver == nullptr || std::strcmp(driver, "x11") != 0)
		return 0;
	Display* display = XOpenDisplay(nullptr);
	if (display == nullptr)
		return 0;
	double dpi = 0;
	if (const char* resources = XResourceManagerString(display)) {
		XrmInitialize();
		XrmDatabase database = XrmGetStringDatabase(resources);
		char* type = nullptr;
		XrmValue value{};
		if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) == True
			&& value.addr != nullptr)
			dpi = std::strtod(value.addr, nullptr);
		XrmDestroyDatabase(database);
	}
	XCloseDisplay(display);
	return dpi;
}

int32 ButtonsFromSdl(Uint8 button)
{
	switch (button) {
		case SDL_BUTTON_RIGHT:
			return B_SECONDARY_MOUSE_BUTTON;
		case SDL_BUTTON_MIDDLE:
			return B_TERTIARY_MOUSE_BUTTON;
		default:
			return B_PRIMARY_MOUSE_BUTTON;
	}
}

// The buttons held, from SDL's mask of them.
int32 ButtonsFromState(Uint32 state)
{
	int32 buttons = 0;
	if ((state & SDL_BUTTON_LMASK) != 0)
		buttons |= B_PRIMARY_MOUSE_BUTTON;
	if ((state & SDL_BUTTON_RMASK) != 0)
		buttons |= B_SECONDARY_MOUSE_BUTTON;
	if ((state & SDL_BUTTON_MMASK) != 0)
		buttons |= B_TERTIARY_MOUSE_BUTTON;
	return buttons;
}

// Xlib's own handler ends the program on any error the X server reports.
// Errors come back long after their request: one about a window that has
// just gone (an alert, say, closed between the request and the reply) is
// harmless and dropped; any other is said on standard error, and the
// program goes on.
int ReportXError(::Display* display, XErrorEvent* error)
{
	if (error->error_code == BadWindow || error->error_code == BadDrawable)
		return 0;
	char text[160];
	XGetErrorText(display, error->error_code, text, sizeof text);
	std::fprintf(stderr, "window display: the X server refused request %d: %s\n",
		int(error->request_code), text);
	return 0;
}

// Asks the window manager, on X, to offer only what the window allows
// (closing, resizing, zooming, minimising; moving always), through the
// Motif hints that managers read, with all decorations. Other managers, and
// Wayland, may show the buttons still; the kit then ignores them.
void SetManagerFunctions(SDL_Window* window, const DeskWindow& desk)
{
	SDL_SysWMinfo info;
	SDL_VERSION(&info.version);
	if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
		return;
	constexpr unsigned long kFunctionsGiven = 1;
	constexpr unsigned long kDecorationsGiven = 2;
	constexpr unsigned long kAllDecorations = 1;
	constexpr unsigned long kResize = 2;
	constexpr unsigned long kMove = 4;
	constexpr unsigned long kMinimize = 8;
	constexpr unsigned long kMaximize = 16;
	constexpr unsigned long kClose = 32;
	const bool resizable = desk.minWidth < desk.maxWidth || desk.minHeight < desk.maxHeight;
	const unsigned long functions = kMove | (resizable ? kResize : 0)
		| (desk.minimizable ? kMinimize : 0) | (desk.zoomable ? kMaximize : 0)
		| (desk.closable ? kClose : 0);
	const long hints[5]
		= {long(kFunctionsGiven | kDecorationsGiven), long(functions), long(kAllDecorations), 0, 0};
	::Display* display = info.info.x11.display;
	const Atom motifHints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
	XChangeProperty(display, info.info.x11.window, motifHints, motifHints, 32, PropModeReplace,
		reinterpret_cast<const unsigned char*>(hints), 5);
	XFlush(display);
}

// Whether a window manager is there to maximise the window: on X one that
// names itself on the root window, as the EWMH asks (a bare server has
// none, and the window zooms by its frame alone); a Wayland compositor
// always is.
bool ManagerMaximizes(SDL_Window* window)
{
	SDL_SysWMinfo info;
	SDL_VERSION(&info.version);
	if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE)
		return false;
	if (info.subsystem != SDL_SYSWM_X11)
		return true;
	::Display* display = info.info.x11.display;
	const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
	if (check == None)
		return false;
	Atom type = None;
	int format = 0;
	unsigned long count = 0;
	unsigned long after = 0;
	unsigned char* data = nullptr;
	const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
						   XA_WINDOW, &type, &format, &count, &after, &data)
			== Success
		&& count == 1;
	if (data != nullptr)
		XFree(data);
	return named;
}

#if defined(__SANITIZE_ADDRESS__)
// SDL loads a GL driver for every Wayland window (though the display never
// draws with it) and unloads it as it quits; LeakSanitizer would then find
// the driver's own leaks in no library that the suppressions (the
// program's: kit/displays/DisplayChooser.cpp) can name. Kept loaded to the
// end, with what it brings, they are named.
void KeepGlDriverLoaded()
{
	std::vector<std::string> drivers;
	dl_iterate_phdr(
		[](dl_phdr_info* info, size_t, void* found) {
			const std::string_view name = info->dlpi_name;
			if (name.find("/dri/") != name.npos || name.find("libgallium") != name.npos
				|| name.find("libEGL_mesa") != name.npos)
				static_cast<std::vector<std::string>*>(found)->emplace_back(name);
			return 0;
		},
		&drivers);
	for (const std::string& driver : drivers)
		dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif

// The window's buffers on Wayland, on the surface SDL made for it;
// nothing when the compositor's shared memory cannot be had.
std::unique_ptr<WaylandBuffers> MakeWaylandBuffers(SDL_Window* window)
{
	SDL_SysWMinfo info;
	SDL_VERSION(&info.version);
	if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND)
		return nullptr;
#if defined(__SANITIZE_ADDRESS__)
	KeepGlDriverLoaded();
#endif
	auto buffers = std::make_unique<WaylandBuffers>(info.info.wl.display, info.info.wl.surface);
	return buffers->Ready() ? std::move(buffers) : nullptr;
}

// Where the pointer is in the window, in desktop pixels, as the X server
// says; nothing off X.
std::optional<BPoint> PointerIn(SDL_Window* window)
{
	SDL_SysWMinfo info;
	SDL_VERSION(&info.version);
	if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
		return std::nullopt;
	Window root = None;
	Window child = None;
	int rootX = 0;
	int rootY = 0;
	int x = 0;
	int y = 0;
	unsigned int buttons = 0;
	if (!XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &rootX, &rootY,
			&x, &y, &buttons))
		return std::nullopt;
	return BPoint(float(x), float(y));
}

}  // namespace

SdlDisplay::SdlDisplay() = default;

SdlDisplay::~SdlDisplay()
{
	SdlDisplay::Close();
}

bool SdlDisplay::Open(std::string& why)
{
	if (fThread.joinable())
		return true;
	if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
		why = "window display: there is no display server to open windows on (neither DISPLAY "
			  "nor WAYLAND_DISPLAY is set)";
		return false;
	}
	// A desktop that does not answer, or that SDL could not start on, is
	// found out here rather than inside SDL.
	fChoice = DesktopProbe::Choose(std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"));
	if (fChoice.driver.empty()) {
		why = "window display: " + fChoice.why;
		return false;
	}
	if (!fChoice.note.empty())
		std::fprintf(stderr, "%s: window display: %s\n", program_invocation_short_name,
			fChoice.note.c_str());
	// SDL starts on the opening thread, which the display chooser makes the
	// application's own as the program starts, before the program has
	// another: SDL opens the desktop's input method then, and Xlib reads the
	// locale's whole Compose table a character at a time, whose reads take
	// stdio's lock (twice their cost) once a program has a second thread.
	// Xlib makes its connections safe for threads, so the display's thread
	// takes every SDL call from here on.
	if (!_Start(why) && !_StartOnX(why))
		return false;
	fThread = std::thread([this] { _Run(); });
	return PixelDisplay::Open(why);
}

void SdlDisplay::Close()
{
	if (!fThread.joinable())
		return;
	SDL_Event event{};
	event.type = fWakeEvent.load();
	event.user.code = kQuit;
	SDL_PushEvent(&event);
	fThread.join();
	PixelDisplay::Close();
}

DesktopClipboard* SdlDisplay::Clipboard()
{
	return &fClipboard;
}

void SdlDisplay::Changed()
{
	// One wake-up for many changes: the thread takes them all at once.
	if (fWakePending.exchange(true))
		return;
	SDL_Event event{};
	event.type = fWakeEvent.load();
	event.user.code = kWake;
	if (event.type == 0 || SDL_PushEvent(&event) != 1)
		fWakePending = false;
}

bool SdlDisplay::_StartOnX(std::string& why)
{
	// A Wayland desktop that answered but that SDL could not start on
	// still has its X server.
	if (fChoice.driver != "wayland" || !IsSet("DISPLAY"))
		return false;
	const char* x = std::getenv("DISPLAY");
	const DesktopProbe::Answer answer = DesktopProbe::X(x);
	if (!answer.serves) {
		why += std::string("; ") + x + ": " + answer.why;
		return false;
	}
	std::fprintf(stderr, "%s: %s; opening the windows on the X desktop %s\n",
		program_invocation_short_name, why.c_str(), x);
	fChoice = DesktopProbe::Choice{"x11", x, "", ""};
	why.clear();
	return _Start(why);
}

bool SdlDisplay::_Start(std::string& why)
{
	// The kit keeps its own signal handling, and the program quits by its
	// own protocol, not SDL's; a click that activates a window counts.
	SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
	SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
	SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
	SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
	// The window's surface is the desktop's own shared image, not a
	// texture of a GL renderer, which would bring a GL driver (and, on a
	// server with no GPU, its threads and tens of megabytes) for a copy.
	// On Wayland, where SDL has no such surface, the display hands the
	// compositor the image itself (WaylandBuffers).
	SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
	// Set before SDL starts: SDL's own handler passes errors on to the one
	// it found, and puts that one back when it quits, while it still closes
	// its connections to the server.
	XSetErrorHandler(ReportXError);
	// SDL connects to the session bus as it starts (for input methods over
	// D-Bus); with none to connect to, libdbus would start one for the
	// program (dbus-launch --autolaunch), which the program's windows do not
	// need. An address of no known kind makes that connection fail at once.
	// Only for SDL's start, which comes before the program has a thread
	// that could read the environment: its children get it as it was.
	const bool noBus = !SessionBusNamed();
	if (noBus)
		setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
	// The one desktop that answered: SDL would otherwise go on to a driver
	// with no screen, where windows open on nothing.
	SDL_SetHint(SDL_HINT_VIDEODRIVER, fChoice.driver.c_str());
	const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
	if (noBus)
		unsetenv("DBUS_SESSION_BUS_ADDRESS");
	// SDL (2.26) makes every Wayland window with EGL, though the display
	// draws in shared memory: without it no window would ever open.
	if (started && fChoice.driver == "wayland" && SDL_GL_LoadLibrary(nullptr) != 0) {
		why = "window display: cannot open the desktop " + fChoice.desktop
			+ ": SDL makes its Wayland windows with EGL, which it cannot load (" + SDL_GetError()
			+ ")";
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
		return false;
	}
	if (!started) {
		why = "window display: cannot open the desktop " + fChoice.desktop + ": " + SDL_GetError();
		// Video alone: the program's sounds may be playing on SDL's audio
		// (the game kit's sound module).
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
		return false;
	}
	// SDL counts clicks as one double click within this many milliseconds.
	const char* doubleClick = SDL_GetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME);
	InputState::SetClickSpeed(
		bigtime_t(doubleClick != nullptr ? std::atoi(doubleClick) : 500) * 1000);
	const Uint32 wake = SDL_RegisterEvents(1);
	if (wake == Uint32(-1)) {
		why = std::string("window display: ") + SDL_GetError();
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
		return false;
	}
	fWakeEvent = wake;
	fClipboard.Start(wake);
	// Whole image pixels to a window pixel, from the desktop's density, or
	// else the screen's; a Wayland compositor scales a window for the
	// output it is on itself.
	double dpi = DesktopDpi();
	float screenDpi = 0;
	if (dpi <= 0 && fChoice.driver == "x11"
		&& SDL_GetDisplayDPI(0, &screenDpi, nullptr, nullptr) == 0)
		dpi = screenDpi;
	if (dpi > 0)
		fScale = std::max(1.0, std::round(dpi / 96.0));
	SetScale(fScale);
	// Drops are X11DragDrop's, which SDL's own handling would answer first.
	if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
		SDL_EventState(SDL_DROPFILE, SDL_DISABLE);
		SDL_EventState(SDL_DROPTEXT, SDL_DISABLE);
		fDrops.Start(fScale);
	}
	SDL_Rect whole;
	if (SDL_GetDisplayBounds(0, &whole) == 0 && whole.w > 0 && whole.h > 0)
		SetScreen(BRect(0, 0, float(whole.w / fScale - 1), float(whole.h / fScale - 1)));
	SDL_Rect usable;
	if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
		SetDesktop(BRect(float(usable.x / fScale), float(usable.y / fScale),
			float((usable.x + usable.w) / fScale - 1), float((usable.y + usable.h) / fScale - 1)));
	}
	SDL_StartTextInput();
	return true;
}

void SdlDisplay::_Run()
{
	SDL_Event event;
	while (SDL_WaitEvent(&event) == 1) {
		if (event.type == fWakeEvent.load() && event.user.code == kQuit)
			break;
		_Handle(event);
	}
	fClipboard.Stop();
	fDrops.Stop();
	for (Shown& shown : fShown)
		SDL_DestroyWindow(shown.window);
	fShown.clear();
	fCursor.Free();
	SDL_StopTextInput();
	if (fChoice.driver == "wayland")
		SDL_GL_UnloadLibrary();
	SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlDisplay::_Handle(const SDL_Event& event)
{
	// The keyboard's modifiers as of this event, for modifiers(): a
	// modifier key's own press and release as well.
	if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)
		InputState::NoteModifiers(uint32(ModifiersFromSdl(event.key.keysym.mod)));
	else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP
		|| event.type == SDL_MOUSEMOTION)
		InputState::NoteModifiers(uint32(ModifiersFromSdl(SDL_GetModState())));
	if (event.type == fWakeEvent.load() && event.user.code == SdlClipboard::kRequest) {
		fClipboard.Serve();
		return;
	}
	if (event.type == fWakeEvent.load()) {
		fWakePending = false;
		_Sync();
		return;
	}
	switch (event.type) {
		case SDL_WINDOWEVENT: {
			Shown* shown = _ShownFor(event.window.windowID);
			if (shown == nullptr)
				return;
			switch (event.window.event) {
				case SDL_WINDOWEVENT_CLOSE:
					CloseBox(shown->id);
					break;
				case SDL_WINDOWEVENT_EXPOSED:
					if (!shown->mapped) {
						shown->mapped = true;
						if (shown->front)
							SDL_SetWindowInputFocus(shown->window);
					}
					if (shown->wayland)
						_ShowImage(*shown, true);
					else
						SDL_UpdateWindowSurface(shown->window);
					break;
				case SDL_WINDOWEVENT_LEAVE:
					MouseLeft(shown->id, shown->pointer);
					break;
				case SDL_WINDOWEVENT_FOCUS_GAINED:
					if (!shown->front)
						Focused(shown->id);
					break;
				case SDL_WINDOWEVENT_MOVED: {
					// Where the user put it with the manager.
					const BPoint where(float(std::lround(event.window.data1 / fScale)),
						float(std::lround(event.window.data2 / fScale)));
					if (where != shown->frame.LeftTop()) {
						shown->frame.OffsetTo(where);
						ManagerMoved(shown->id, where);
					}
					_KeepNormalFrame(*shown);
					break;
				}
				case SDL_WINDOWEVENT_SIZE_CHANGED: {
					const float width = float(std::lround(event.window.data1 / fScale)) - 1;
					const float height = float(std::lround(event.window.data2 / fScale)) - 1;
					if (width != shown->frame.Width() || height != shown->frame.Height()) {
						shown->frame.right = shown->frame.left + width;
						shown->frame.bottom = shown->frame.top + height;
						ManagerResized(shown->id, width, height);
					}
					_KeepNormalFrame(*shown);
					// A new surface, with none of the image yet.
					_ShowImage(*shown, true);
					break;
				}
				case SDL_WINDOWEVENT_MAXIMIZED:
					// The manager's button; one of the window's own zooms
					// is known already.
					if (!shown->maximized) {
						shown->maximized = true;
						ManagerZoomed(shown->id, true, shown->normal);
					}
					break;
				case SDL_WINDOWEVENT_MINIMIZED:
				case SDL_WINDOWEVENT_RESTORED: {
					const bool minimized = event.window.event == SDL_WINDOWEVENT_MINIMIZED;
					if (minimized != shown->minimized) {
						shown->minimized = minimized;
						ManagerMinimized(shown->id, minimized);
					} else if (!minimized && shown->maximized) {
						shown->maximized = false;
						ManagerZoomed(shown->id, false, BRect());
					}
					break;
				}
				default:
					break;
			}
			return;
		}
		case SDL_KEYDOWN: {
			fSwallowText = false;
			if (std::optional<KeyInput> key = KeyFromSdl(event.key)) {
				// A shortcut's key may come as text as well.
				fSwallowText = key->modifiers & (B_COMMAND_KEY | B_CONTROL_KEY | B_OPTION_KEY);
				Key(*key);
			}
			return;
		}
		case SDL_TEXTEDITING: {
			// The caret, in characters from SDL, as bytes of the text.
			const std::string text = event.edit.text;
			size_t caret = 0;
			for (int32 characters = 0; caret < text.size() && characters < event.edit.start;
				 characters++) {
				caret++;
				while (caret < text.size() && (uint8(text[caret]) & 0xc0) == 0x80)
					caret++;
			}
			Compose(text, int32(caret));
			return;
		}
		case SDL_TEXTINPUT: {
			if (fSwallowText) {
				fSwallowText = false;
				return;
			}
			// One key event a character, as typing it would make.
			const std::string text = event.text.text;
			for (size_t at = 0; at < text.size();) {
				size_t length = 1;
				while (at + length < text.size() && (uint8(text[at + length]) & 0xc0) == 0x80)
					length++;
				Key(KeyInput{text.substr(at, length), ModifiersFromSdl(SDL_GetModState()), 0});
				at += length;
			}
			return;
		}
		case SDL_MOUSEMOTION: {
			Shown* shown = _ShownFor(event.motion.windowID);
			if (shown == nullptr)
				return;
			shown->pointer = BPoint(float(std::floor(event.motion.x / fScale)),
				float(std::floor(event.motion.y / fScale)));
			MouseMoved(shown->id, shown->pointer, ButtonsFromState(event.motion.state),
				ModifiersFromSdl(SDL_GetModState()));
			// A drag's image follows the pointer, and the drag goes on
			// beyond the window, where X11DragDrop follows the pointer.
			if (fPressed == shown->id) {
				if (std::shared_ptr<const DeskDrag> drag = DragOf(shown->id)) {
					int x = 0;
					int y = 0;
					SDL_GetWindowPosition(shown->window, &x, &y);
					fDrops.Dragging(
						shown->id, std::move(drag), x + event.motion.x, y + event.motion.y);
				}
			}
			return;
		}
		case SDL_MOUSEBUTTONUP: {
			// Up once the last button is: the platform's B_MOUSE_UP.
			if ((SDL_GetMouseState(nullptr, nullptr) & ~SDL_BUTTON(event.button.button)) != 0)
				return;
			const uint64 pressed = std::exchange(fPressed, 0);
			Shown* shown = _ShownFor(event.button.windowID);
			// Let go beyond the window, SDL names no window, and has not seen
			// the pointer since it left: the release is the window's where
			// the X server says, and X11DragDrop may have told it already.
			if (shown == nullptr && pressed != 0) {
				fPointerStale = true;
				for (Shown& candidate : fShown) {
					if (candidate.id == pressed)
						shown = &candidate;
				}
			}
			if (pressed != 0 && !fDrops.TakeRelease(pressed))
				return;
			fDrops.Released(pressed);
			if (shown == nullptr)
				return;
			BPoint where(float(std::floor(event.button.x / fScale)),
				float(std::floor(event.button.y / fScale)));
			if (fPointerStale) {
				const std::optional<BPoint> pointer = PointerIn(shown->window);
				where = pointer.has_value() ? BPoint(float(std::floor(pointer->x / fScale)),
							float(std::floor(pointer->y / fScale)))
											: BPoint(-1, -1);
			}
			MouseUp(shown->id, where, ModifiersFromSdl(SDL_GetModState()));
			return;
		}
		case SDL_MOUSEWHEEL: {
			Shown* shown = _ShownFor(event.wheel.windowID);
			if (shown == nullptr || event.wheel.y == 0)
				return;
			// SDL counts away from the user as positive; the kit, towards.
			const int notches
				= event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? event.wheel.y : -event.wheel.y;
			Wheel(shown->id, shown->pointer, float(notches));
			return;
		}
		case SDL_MOUSEBUTTONDOWN: {
			Shown* shown = _ShownFor(event.button.windowID);
			if (shown == nullptr)
				return;
			BPoint where(float(std::floor(event.button.x / fScale)),
				float(std::floor(event.button.y / fScale)));
			// SDL gives a press where it last saw the pointer.
			if (std::exchange(fPointerStale, false)) {
				if (std::optional<BPoint> pointer = PointerIn(shown->window))
					where = BPoint(float(std::floor(pointer->x / fScale)),
						float(std::floor(pointer->y / fScale)));
			}
			fPressed = shown->id;
			fDrops.Pressed(shown->id);
			Click(shown->id, where, std::max<int32>(1, event.button.clicks),
				ButtonsFromSdl(event.button.button), ModifiersFromSdl(SDL_GetModState()));
			return;
		}
		default:
			return;
	}
}

void SdlDisplay::_SetSizeLimits(Shown& shown, const DeskWindow& desk)
{
	auto pixels
		= [this](float size) { return int(std::lround((std::min(size, 16383.0f) + 1) * fScale)); };
	SDL_SetWindowMinimumSize(shown.window, pixels(desk.minWidth), pixels(desk.minHeight));
	SDL_SetWindowMaximumSize(shown.window, pixels(desk.maxWidth), pixels(desk.maxHeight));
}

void SdlDisplay::_Sync()
{
	uint64 cursorVersion;
	const CursorPicture cursor = Cursor(&cursorVersion);
	if (cursorVersion != fCursorVersion) {
		fCursorVersion = cursorVersion;
		fCursor.Show(cursor);
	}
	const std::vector<DeskWindow> windows = Windows();
	// Windows that went.
	std::erase_if(fShown, [this, &windows](const Shown& shown) {
		const bool kept = std::any_of(windows.begin(), windows.end(),
			[&shown](const DeskWindow& desk) { return desk.id == shown.id; });
		if (!kept) {
			fDrops.RemoveWindow(shown.id);
			SDL_DestroyWindow(shown.window);
		}
		return !kept;
	});
	for (const DeskWindow& desk : windows) {
		auto found = std::find_if(
			fShown.begin(), fShown.end(), [&desk](const Shown& s) { return s.id == desk.id; });
		if (found == fShown.end()) {
			const int width = int(std::lround((desk.frame.Width() + 1) * fScale));
			const int height = int(std::lround((desk.frame.Height() + 1) * fScale));
			SDL_Window* window
				= SDL_CreateWindow(desk.title.c_str(), int(std::lround(desk.frame.left * fScale)),
					int(std::lround(desk.frame.top * fScale)), width, height,
					SDL_WINDOW_HIDDEN | (fChoice.driver == "wayland" ? 0 : SDL_WINDOW_ALLOW_HIGHDPI)
						| (desk.titled ? 0 : SDL_WINDOW_BORDERLESS)
						| (desk.minWidth < desk.maxWidth || desk.minHeight < desk.maxHeight
								? SDL_WINDOW_RESIZABLE
								: 0));
			if (window == nullptr)
				continue;
			// Before the window is shown, when the manager reads it.
			if (desk.titled && (!desk.closable || !desk.zoomable || !desk.minimizable))
				SetManagerFunctions(window, desk);
			SDL_SysWMinfo info;
			SDL_VERSION(&info.version);
			if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
				fDrops.AddWindow(desk.id, info.info.x11.display, info.info.x11.window);
			Shown shown;
			shown.id = desk.id;
			shown.window = window;
			shown.sdlId = SDL_GetWindowID(window);
			shown.title = desk.title;
			shown.frame = desk.frame;
			shown.normal = desk.frame;
			for (const Shown& parent : fShown) {
				if (desk.parent != 0 && parent.id == desk.parent)
					SDL_SetWindowModalFor(window, parent.window);
			}
			_SetSizeLimits(shown, desk);
			if (fChoice.driver == "wayland")
				shown.wayland = MakeWaylandBuffers(window);
			fShown.push_back(std::move(shown));
			found = fShown.end() - 1;
		}
		Shown& shown = *found;
		_ShowImage(shown);
		if (shown.version == desk.version)
			continue;
		shown.version = desk.version;
		if (shown.title != desk.title) {
			shown.title = desk.title;
			SDL_SetWindowTitle(shown.window, desk.title.c_str());
		}
		_SetSizeLimits(shown, desk);
		if (desk.minimized != shown.minimized) {
			shown.minimized = desk.minimized;
			if (desk.minimized)
				SDL_MinimizeWindow(shown.window);
			else
				SDL_RestoreWindow(shown.window);
		}
		// Maximised by the manager: the frame is the manager's to give.
		if (desk.zoomed != shown.maximized && (!desk.zoomed || ManagerMaximizes(shown.window))) {
			shown.maximized = desk.zoomed;
			if (desk.zoomed)
				SDL_MaximizeWindow(shown.window);
			else
				SDL_RestoreWindow(shown.window);
		}
		if (shown.frame != desk.frame && shown.maximized) {
			shown.frame = desk.frame;
			_ShowImage(shown, true);
		} else if (shown.frame != desk.frame) {
			shown.normal = desk.frame;
			if (shown.frame.LeftTop() != desk.frame.LeftTop()) {
				SDL_SetWindowPosition(shown.window, int(std::lround(desk.frame.left * fScale)),
					int(std::lround(desk.frame.top * fScale)));
			}
			if (shown.frame.Width() != desk.frame.Width()
				|| shown.frame.Height() != desk.frame.Height()) {
				SDL_SetWindowSize(shown.window, int(std::lround((desk.frame.Width() + 1) * fScale)),
					int(std::lround((desk.frame.Height() + 1) * fScale)));
			}
			shown.frame = desk.frame;
			_ShowImage(shown, true);
		}
		if (desk.visible != shown.visible) {
			shown.visible = desk.visible;
			if (desk.visible) {
				SDL_ShowWindow(shown.window);
				if (shown.wayland)
					_ShowImage(shown, true);
			} else {
				SDL_HideWindow(shown.window);
				shown.mapped = false;
			}
		}
		const bool cameToFront = desk.front && !shown.front;
		shown.front = desk.front;
		if (cameToFront) {
			SDL_RaiseWindow(shown.window);
			// With no window manager to give it the keyboard, it takes it.
			if (shown.mapped)
				SDL_SetWindowInputFocus(shown.window);
		}
	}
}

namespace {

// Copies the image's rectangle to the window's surface, as far as the
// surface reaches; the part copied, empty for none.
SDL_Rect CopyToSurface(const PixelImage& image, BRect changed, SDL_Surface* surface)
{
	const int left = int(changed.left);
	const int top = int(changed.top);
	const int right = std::min(int(changed.right), std::min(image.width, surface->w) - 1);
	const int bottom = std::min(int(changed.bottom), std::min(image.height, surface->h) - 1);
	if (right < left || bottom < top)
		return SDL_Rect{};
	const SDL_Rect area{left, top, right - left + 1, bottom - top + 1};
	const uint32* from = &image.pixels[size_t(top) * size_t(image.width) + size_t(left)];
	auto* to = static_cast<unsigned char*>(surface->pixels) + top * surface->pitch
		+ left * surface->format->BytesPerPixel;
	SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_ARGB8888, from,
		image.width * int(sizeof(uint32)), surface->format->format, to, surface->pitch);
	return area;
}

}  // namespace

void SdlDisplay::_KeepNormalFrame(Shown& shown)
{
	if ((SDL_GetWindowFlags(shown.window) & SDL_WINDOW_MAXIMIZED) == 0 && !shown.maximized)
		shown.normal = shown.frame;
}

void SdlDisplay::_ShowImage(Shown& shown, bool whole)
{
	if (shown.wayland) {
		// Only once SDL has shown it: a buffer before the compositor has
		// configured the toplevel is a protocol error.
		if (!shown.visible)
			return;
		TakeImage(shown.id, whole, [&shown](const PixelImage& image, BRect changed) {
			shown.wayland->Show(image, changed);
		});
		return;
	}
	SDL_Surface* surface = SDL_GetWindowSurface(shown.window);
	if (surface == nullptr)
		return;
	// A new surface (the window was resized) has none of the image.
	SDL_Rect area{};
	TakeImage(shown.id, whole, [surface, &area](const PixelImage& image, BRect changed) {
		area = CopyToSurface(image, changed, surface);
	});
	if (area.w > 0)
		SDL_UpdateWindowSurfaceRects(shown.window, &area, 1);
}

SdlDisplay::Shown* SdlDisplay::_ShownFor(Uint32 sdlId)
{
	for (Shown& shown : fShown) {
		if (shown.sdlId == sdlId)
			return &shown;
	}
	return nullptr;
}

}  // namespace BPrivate
