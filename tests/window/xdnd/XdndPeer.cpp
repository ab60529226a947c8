// xdnd_peer: the other end of a drag and drop on X (the XDND protocol,
// version 5) for the tests: a desktop program that drops data on a window,
// or a window that takes drops, written with Xlib alone.
//
//     xdnd_peer drop WINDOW X Y TYPE FILE
//         offers FILE's bytes as TYPE and drops them on WINDOW (an X
//         window id) at the screen point X, Y, without moving the pointer;
//         prints "accepted" or "refused" for the target's last status, and
//         "finished" or "finished refused" for its answer to the drop. More
//         than 64 KiB go in pieces of that size (the INCR protocol).
//     xdnd_peer take TITLE X Y TYPE
//         shows a 200 by 200 window titled TITLE at X, Y that takes drops;
//         prints "ready" once shown, "offered T" for each type of a drag
//         that enters it, and "received TYPE: BYTES" (the bytes of TYPE, a
//         line break written \n) for the drop, then ends.
//
// Each ends with status 0 when the conversation ran to its end, 2 when the
// other side went quiet for ten seconds, 1 when the command is wrong.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::chrono::seconds kQuiet{10};

Display* gX = nullptr;

Atom Named(const char* name)
{
	return XInternAtom(gX, name, False);
}

void Say(const std::string& line)
{
	std::printf("%s\n", line.c_str());
	std::fflush(stdout);
}

// The next event, or false once the other side has been quiet too long.
bool NextEvent(XEvent* event)
{
	const auto deadline = std::chrono::steady_clock::now() + kQuiet;
	while (XPending(gX) == 0) {
		const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
			deadline - std::chrono::steady_clock::now());
		if (left.count() <= 0)
			return false;
		pollfd connection{ConnectionNumber(gX), POLLIN, 0};
		poll(&connection, 1, int(left.count()));
	}
	XNextEvent(gX, event);
	return true;
}

void SendClient(Window to, Window about, Atom type, long l0, long l1, long l2, long l3, long l4)
{
	XEvent event{};
	event.xclient.type = ClientMessage;
	event.xclient.window = about;
	event.xclient.message_type = type;
	event.xclient.format = 32;
	event.xclient.data.l[0] = l0;
	event.xclient.data.l[1] = l1;
	event.xclient.data.l[2] = l2;
	event.xclient.data.l[3] = l3;
	event.xclient.data.l[4] = l4;
	XSendEvent(gX, to, False, NoEventMask, &event);
	XFlush(gX);
}

// The window a target's messages go to: its proxy, when it names one that
// names itself.
Window ProxyOf(Window target)
{
	Atom type = None;
	int format = 0;
	unsigned long count = 0;
	unsigned long after = 0;
	unsigned char* data = nullptr;
	Window proxy = target;
	if (XGetWindowProperty(gX, target, Named("XdndProxy"), 0, 1, False, XA_WINDOW, &type, &format,
			&count, &after, &data)
			== Success
		&& data != nullptr) {
		if (count == 1)
			proxy = *reinterpret_cast<Window*>(data);
		XFree(data);
	}
	return proxy;
}

int Drop(Window target, int x, int y, const std::string& typeName, const std::string& bytes)
{
	const Window source = XCreateSimpleWindow(gX, DefaultRootWindow(gX), 0, 0, 1, 1, 0, 0, 0);
	const Atom type = Named(typeName.c_str());
	const Atom selection = Named("XdndSelection");
	XSetSelectionOwner(gX, selection, source, CurrentTime);
	const Window proxy = ProxyOf(target);
	SendClient(proxy, target, Named("XdndEnter"), long(source), 5L << 24, long(type), 0, 0);
	SendClient(proxy, target, Named("XdndPosition"), long(source), 0, long(x) << 16 | long(y),
		CurrentTime, long(Named("XdndActionCopy")));
	bool dropped = false;
	// A big drop's pieces: the window and property they go to, and how far.
	constexpr size_t kPiece = 64 * 1024;
	Window requestor = None;
	Atom pieces = None;
	size_t sent = 0;
	bool ended = false;
	for (XEvent event; NextEvent(&event);) {
		if (event.type == ClientMessage && event.xclient.message_type == Named("XdndStatus")) {
			const bool accepted = (event.xclient.data.l[1] & 1) != 0;
			Say(accepted ? "accepted" : "refused");
			if (!dropped) {
				dropped = true;
				SendClient(proxy, target, Named("XdndDrop"), long(source), 0, CurrentTime, 0, 0);
			}
		} else if (event.type == ClientMessage
			&& event.xclient.message_type == Named("XdndFinished")) {
			Say((event.xclient.data.l[1] & 1) != 0 ? "finished" : "finished refused");
			return 0;
		} else if (event.type == SelectionRequest) {
			XSelectionRequestEvent& request = event.xselectionrequest;
			XEvent answer{};
			answer.xselection.type = SelectionNotify;
			answer.xselection.requestor = request.requestor;
			answer.xselection.selection = request.selection;
			answer.xselection.target = request.target;
			answer.xselection.time = request.time;
			answer.xselection.property = None;
			if (request.target == type && bytes.size() > kPiece) {
				// Each piece once the requestor has taken the one before.
				XSelectInput(gX, request.requestor, PropertyChangeMask);
				const long size = long(bytes.size());
				XChangeProperty(gX, request.requestor, request.property, Named("INCR"), 32,
					PropModeReplace, reinterpret_cast<const unsigned char*>(&size), 1);
				requestor = request.requestor;
				pieces = request.property;
				answer.xselection.property = request.property;
			} else if (request.target == type) {
				XChangeProperty(gX, request.requestor, request.property, type, 8, PropModeReplace,
					reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
				answer.xselection.property = request.property;
			}
			XSendEvent(gX, request.requestor, False, NoEventMask, &answer);
			XFlush(gX);
		} else if (event.type == PropertyNotify && event.xproperty.window == requestor
			&& event.xproperty.atom == pieces && event.xproperty.state == PropertyDelete
			&& !ended) {
			const size_t length = std::min(kPiece, bytes.size() - sent);
			XChangeProperty(gX, requestor, pieces, type, 8, PropModeReplace,
				reinterpret_cast<const unsigned char*>(bytes.data() + sent), int(length));
			sent += length;
			ended = length == 0;
			XFlush(gX);
		}
	}
	return 2;
}

std::string Escaped(const std::string& bytes)
{
	std::string line;
	for (const char c : bytes) {
		if (c == '\n')
			line += "\\n";
		else if (c != '\r' && c != '\0')
			line += c;
	}
	return line;
}

int Take(const std::string& title, int x, int y, const std::string& wantedName)
{
	const Window window = XCreateSimpleWindow(
		gX, DefaultRootWindow(gX), x, y, 200, 200, 0, 0, WhitePixel(gX, DefaultScreen(gX)));
	XStoreName(gX, window, title.c_str());
	XSizeHints hints{};
	hints.flags = USPosition | PPosition;
	hints.x = x;
	hints.y = y;
	XSetWMNormalHints(gX, window, &hints);
	const long version = 5;
	XChangeProperty(gX, window, Named("XdndAware"), XA_ATOM, 32, PropModeReplace,
		reinterpret_cast<const unsigned char*>(&version), 1);
	XSelectInput(gX, window, StructureNotifyMask);
	XMapWindow(gX, window);
	const Atom wanted = Named(wantedName.c_str());
	const Atom property = Named("XDND_PEER_DATA");
	Window source = None;
	bool offered = false;
	// Waits for the drag without a deadline of its own: the test drives it.
	for (;;) {
		XEvent event;
		XNextEvent(gX, &event);
		if (event.type == MapNotify && event.xmap.window == window) {
			Say("ready");
		} else if (event.type == ClientMessage
			&& event.xclient.message_type == Named("XdndEnter")) {
			source = Window(event.xclient.data.l[0]);
			std::vector<Atom> types;
			if ((event.xclient.data.l[1] & 1) != 0) {
				Atom type = None;
				int format = 0;
				unsigned long count = 0;
				unsigned long after = 0;
				unsigned char* data = nullptr;
				if (XGetWindowProperty(gX, source, Named("XdndTypeList"), 0, 64, False, XA_ATOM,
						&type, &format, &count, &after, &data)
						== Success
					&& data != nullptr) {
					types.assign(
						reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count);
					XFree(data);
				}
			} else {
				for (int i = 2; i <= 4; i++) {
					if (event.xclient.data.l[i] != None)
						types.push_back(Atom(event.xclient.data.l[i]));
				}
			}
			for (const Atom type : types) {
				char* name = XGetAtomName(gX, type);
				Say(std::string("offered ") + name);
				XFree(name);
				offered = offered || type == wanted;
			}
		} else if (event.type == ClientMessage
			&& event.xclient.message_type == Named("XdndPosition")) {
			SendClient(source, source, Named("XdndStatus"), long(window), offered ? 1 : 0, 0, 0,
				offered ? long(Named("XdndActionCopy")) : None);
		} else if (event.type == ClientMessage && event.xclient.message_type == Named("XdndDrop")) {
			XConvertSelection(gX, Named("XdndSelection"), wanted, property, window,
				Time(event.xclient.data.l[2]));
			XFlush(gX);
		} else if (event.type == SelectionNotify && event.xselection.requestor == window) {
			std::string bytes;
			if (event.xselection.property != None) {
				Atom type = None;
				int format = 0;
				unsigned long count = 0;
				unsigned long after = 0;
				unsigned char* data = nullptr;
				if (XGetWindowProperty(gX, window, property, 0, LONG_MAX / 4, True, AnyPropertyType,
						&type, &format, &count, &after, &data)
						== Success
					&& data != nullptr) {
					bytes.assign(reinterpret_cast<char*>(data), count * size_t(format / 8));
					XFree(data);
				}
			}
			Say("received " + wantedName + ": " + Escaped(bytes));
			SendClient(source, source, Named("XdndFinished"), long(window), 1,
				long(Named("XdndActionCopy")), 0, 0);
			// The server has the answer before the window goes.
			XSync(gX, False);
			return 0;
		}
	}
}

}  // namespace

int main(int argc, char** argv)
{
	const std::vector<std::string> args(argv + 1, argv + argc);
	gX = XOpenDisplay(nullptr);
	if (gX == nullptr) {
		std::fprintf(stderr, "xdnd_peer: no X server\n");
		return 1;
	}
	if (args.size() == 6 && args[0] == "drop") {
		std::ifstream in(args[5], std::ios::binary);
		std::stringstream bytes;
		bytes << in.rdbuf();
		return Drop(Window(std::strtoul(args[1].c_str(), nullptr, 0)), std::atoi(args[2].c_str()),
			std::atoi(args[3].c_str()), args[4], bytes.str());
	}
	if (args.size() == 5 && args[0] == "take")
		return Take(args[1], std::atoi(args[2].c_str()), std::atoi(args[3].c_str()), args[4]);
	std::fprintf(stderr, "usage: xdnd_peer drop WINDOW X Y TYPE FILE | take TITLE X Y TYPE\n");
	return 1;
}
