// xlib_floor: the least an X program does to show a window with one line
// of text: Xlib, the server's core font, no toolkit. The window benchmark
// measures it beside the SDL2 floor and the kit. The close button ends it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

int main()
{
	Display* display = XOpenDisplay(nullptr);
	if (display == nullptr)
		return 1;
	const int screen = DefaultScreen(display);
	XColor grey;
	XParseColor(display, DefaultColormap(display, screen), "#d8d8d8", &grey);
	XAllocColor(display, DefaultColormap(display, screen), &grey);
	const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 100, 100, 401,
		401, 0, BlackPixel(display, screen), grey.pixel);
	XStoreName(display, window, "Floor");
	Atom close = XInternAtom(display, "WM_DELETE_WINDOW", False);
	XSetWMProtocols(display, window, &close, 1);
	XSelectInput(display, window, ExposureMask);
	XMapWindow(display, window);
	GC gc = XCreateGC(display, window, 0, nullptr);
	XSetForeground(display, gc, BlackPixel(display, screen));
	const char* text = "Welcome to Trellwick: this wizard will guide you through";
	for (;;) {
		XEvent event;
		XNextEvent(display, &event);
		if (event.type == Expose && event.xexpose.count == 0)
			XDrawString(display, window, gc, 10, 20, text, int(std::strlen(text)));
		else if (event.type == ClientMessage && Atom(event.xclient.data.l[0]) == close)
			break;
	}
	XFreeGC(display, gc);
	XCloseDisplay(display);
	return 0;
}
