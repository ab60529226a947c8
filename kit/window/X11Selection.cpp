/*
 * Reads the clipboard's UTF-8 text through a private X connection and a 1 by 1 window that is
 * never mapped. The first read opens both, later reads reuse them, and the destructor releases
 * them. A read asks the clipboard's owner to store the text in a property of that window, then
 * waits for events until one deadline, gathering the text whole or piece by piece.
 */
#include "X11Selection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <climits>

namespace BPrivate {

X11Selection::~X11Selection()
{
	if (fDisplay == nullptr)
		return;
	XDestroyWindow(fDisplay, fWindow);
	XCloseDisplay(fDisplay);
}

bool X11Selection::_Connect()
{
	if (fDisplay != nullptr)
		return true;
	fDisplay = XOpenDisplay(nullptr);
	if (fDisplay == nullptr)
		return false;
	fWindow = XCreateSimpleWindow(fDisplay, DefaultRootWindow(fDisplay), 0, 0, 1, 1, 0, 0, 0);
	// The pieces of a big text come as changes of the window's property.
	XSelectInput(fDisplay, fWindow, PropertyChangeMask);
	return true;
}

bool X11Selection::_NextEvent(void* event, std::chrono::steady_clock::time_point deadline)
{
	// XPending comes before poll because events already in Xlib's queue would not make the socket
	// readable. It also means a queued event is returned even past the deadline.
	while (XPending(fDisplay) == 0) {
		const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
			deadline - std::chrono::steady_clock::now());
		// The cast drops fractions, so 0.9 ms left counts as 0 and ends the wait.
		if (left.count() <= 0)
			return false;
		pollfd connection{ConnectionNumber(fDisplay), POLLIN, 0};
		if (poll(&connection, 1, int(left.count())) < 0)
			return false;
	}
	XNextEvent(fDisplay, static_cast<XEvent*>(event));
	return true;
}

std::optional<std::string> X11Selection::ReadClipboard(std::chrono::milliseconds timeout)
{
	if (!_Connect())
		return std::nullopt;
	const Atom clipboard = XInternAtom(fDisplay, "CLIPBOARD", False);
	const Atom utf8 = XInternAtom(fDisplay, "UTF8_STRING", False);
	const Atom incremental = XInternAtom(fDisplay, "INCR", False);
	const Atom property = XInternAtom(fDisplay, "TRELLWICK_CLIPBOARD", False);
	if (XGetSelectionOwner(fDisplay, clipboard) == None)
		return std::nullopt;
	// A late answer to a read that gave up is no answer to this one.
	XSync(fDisplay, False);
	while (XPending(fDisplay) > 0) {
		XEvent stale;
		XNextEvent(fDisplay, &stale);
	}
	XDeleteProperty(fDisplay, fWindow, property);
	XConvertSelection(fDisplay, clipboard, utf8, property, fWindow, CurrentTime);
	XFlush(fDisplay);

	// Takes the property's value and deletes it, which asks for the next
	// piece of a big text.
	auto take = [&](Atom* type, std::string* into) {
		int format = 0;
		unsigned long count = 0;
		unsigned long after = 0;
		unsigned char* data = nullptr;
		if (XGetWindowProperty(fDisplay, fWindow, property, 0, LONG_MAX / 4, True, AnyPropertyType,
				type, &format, &count, &after, &data)
			!= Success)
			return false;
		if (data != nullptr) {
			into->append(reinterpret_cast<const char*>(data), count * size_t(format / 8));
			XFree(data);
		}
		return true;
	};
	// Set once, so the timeout covers all the pieces together, not each one.
	const auto deadline = std::chrono::steady_clock::now() + timeout;
	std::string text;
	bool inPieces = false;
	XEvent event;
	while (_NextEvent(&event, deadline)) {
		if (event.type == SelectionNotify && event.xselection.requestor == fWindow && !inPieces) {
			if (event.xselection.property == None)
				return std::nullopt;  // no text to give
			Atom type = None;
			std::string first;
			if (!take(&type, &first))
				return std::nullopt;
			if (type != incremental)
				return first;
			// The announcement's bytes are not text and are dropped; taking it deleted the
			// property, which tells the owner to start sending.
			inPieces = true;
		} else if (inPieces && event.type == PropertyNotify && event.xproperty.window == fWindow
			&& event.xproperty.atom == property && event.xproperty.state == PropertyNewValue) {
			Atom type = None;
			// Pieces of 4, 3 and 0 bytes bring the size to 4, 7 and 7; the unchanged size marks
			// the end.
			const size_t before = text.size();
			if (!take(&type, &text))
				return std::nullopt;
			// An empty piece ends the text.
			if (text.size() == before)
				return text;
		}
	}
	return std::nullopt;
}

}  // namespace BPrivate
