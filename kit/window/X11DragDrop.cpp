#include "X11DragDrop.h"

#include <AppDefs.h>
#include <DataIO.h>
#include <Entry.h>
#include <Message.h>

#include "PixelDisplay.h"
#include "UriList.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace BPrivate {

namespace {

constexpr long kVersion = 5;
// How long a source may take to hand over a drop's data.
constexpr std::chrono::seconds kDataTime{5};

}  // namespace

struct X11DragDrop::Atoms {
	explicit Atoms(::Display* x)
	{
		aware = XInternAtom(x, "XdndAware", False);
		proxy = XInternAtom(x, "XdndProxy", False);
		enter = XInternAtom(x, "XdndEnter", False);
		position = XInternAtom(x, "XdndPosition", False);
		status = XInternAtom(x, "XdndStatus", False);
		leave = XInternAtom(x, "XdndLeave", False);
		drop = XInternAtom(x, "XdndDrop", False);
		finished = XInternAtom(x, "XdndFinished", False);
		selection = XInternAtom(x, "XdndSelection", False);
		typeList = XInternAtom(x, "XdndTypeList", False);
		actionCopy = XInternAtom(x, "XdndActionCopy", False);
		message = XInternAtom(x, kMessageType, False);
		uriList = XInternAtom(x, "text/uri-list", False);
		incremental = XInternAtom(x, "INCR", False);
		property = XInternAtom(x, "TRELLWICK_DROP", False);
	}
	Atom aware, proxy, enter, position, status, leave, drop, finished, selection, typeList,
		actionCopy, message, uriList, incremental, property;
};

// A drag from another program over one of the display's windows.
struct X11DragDrop::Incoming {
	Window source = None;
	Window target = None;  // the display's desktop window it is over
	uint64 id = 0;
	Atom type = None;  // the type it will be taken as; None for none
	bool accepted = false;
	BPoint screen;  // where the pointer is, in window pixels of the screen
	// Once dropped: its data, as it comes.
	bool dropped = false;
	bool inPieces = false;
	std::string data;
	std::chrono::steady_clock::time_point deadline;
};

X11DragDrop::X11DragDrop(PixelDisplay& display)
	: fDisplay(display)
{
}

X11DragDrop::~X11DragDrop()
{
	Stop();
}

bool X11DragDrop::Start(double scale)
{
	if (fThread.joinable())
		return true;
	fX = XOpenDisplay(nullptr);
	if (fX == nullptr)
		return false;
	fWake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
	if (fWake < 0) {
		XCloseDisplay(fX);
		fX = nullptr;
		return false;
	}
	fScale = scale;
	fAtoms = std::make_unique<Atoms>(fX);
	fWindow = XCreateSimpleWindow(fX, DefaultRootWindow(fX), -10, -10, 1, 1, 0, 0, 0);
	// A big drop comes in pieces, as changes of the window's property.
	XSelectInput(fX, fWindow, PropertyChangeMask);
	// A proxy names itself as its own.
	XChangeProperty(fX, fWindow, fAtoms->proxy, XA_WINDOW, 32, PropModeReplace,
		reinterpret_cast<const unsigned char*>(&fWindow), 1);
	XFlush(fX);
	fStopping = false;
	fThread = std::thread([this] { _Run(); });
	return true;
}

void X11DragDrop::Stop()
{
	if (!fThread.joinable())
		return;
	{
		std::lock_guard<std::mutex> lock(fLock);
		fStopping = true;
	}
	_Wake();
	fThread.join();
	XDestroyWindow(fX, fWindow);
	XCloseDisplay(fX);
	fX = nullptr;
	close(fWake);
	fWake = -1;
	fWindows.clear();
	fIncoming.reset();
}

void X11DragDrop::AddWindow(uint64 id, unsigned long xWindow)
{
	if (!fThread.joinable())
		return;
	{
		std::lock_guard<std::mutex> lock(fLock);
		fAdded.emplace_back(id, xWindow);
	}
	_Wake();
}

void X11DragDrop::RemoveWindow(uint64 id)
{
	if (!fThread.joinable())
		return;
	{
		std::lock_guard<std::mutex> lock(fLock);
		fRemoved.push_back(id);
	}
	_Wake();
}

void X11DragDrop::_Wake()
{
	const uint64_t one = 1;
	if (fWake >= 0 && write(fWake, &one, sizeof one) < 0 && errno != EAGAIN)
		_Say(std::string("cannot wake the drag and drop thread: ") + std::strerror(errno));
}

void X11DragDrop::_TakeRequests()
{
	std::vector<std::pair<uint64, unsigned long>> added;
	std::vector<uint64> removed;
	{
		std::lock_guard<std::mutex> lock(fLock);
		added.swap(fAdded);
		removed.swap(fRemoved);
	}
	for (const auto& [id, xWindow] : added) {
		fWindows[xWindow] = id;
		const long version = kVersion;
		XChangeProperty(fX, xWindow, fAtoms->aware, XA_ATOM, 32, PropModeReplace,
			reinterpret_cast<const unsigned char*>(&version), 1);
		XChangeProperty(fX, xWindow, fAtoms->proxy, XA_WINDOW, 32, PropModeReplace,
			reinterpret_cast<const unsigned char*>(&fWindow), 1);
	}
	for (const uint64 id : removed) {
		std::erase_if(fWindows, [id](const auto& entry) { return entry.second == id; });
		if (fIncoming != nullptr && fIncoming->id == id)
			fIncoming.reset();
	}
}

void X11DragDrop::_Run()
{
	for (;;) {
		{
			std::lock_guard<std::mutex> lock(fLock);
			if (fStopping)
				return;
		}
		_TakeRequests();
		while (XPending(fX) > 0) {
			XEvent event;
			XNextEvent(fX, &event);
			_Handle(event);
		}
		XFlush(fX);
		int timeout = -1;
		if (fIncoming != nullptr && fIncoming->dropped) {
			const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
				fIncoming->deadline - std::chrono::steady_clock::now());
			if (left.count() <= 0) {
				_Say("a drop's data did not come in time; nothing was dropped");
				_Finish(false);
				continue;
			}
			timeout = int(left.count()) + 1;
		}
		pollfd waits[2] = {{ConnectionNumber(fX), POLLIN, 0}, {fWake, POLLIN, 0}};
		if (poll(waits, 2, timeout) < 0 && errno != EINTR) {
			_Say(std::string("drag and drop stops: ") + std::strerror(errno));
			return;
		}
		if ((waits[1].revents & POLLIN) != 0) {
			uint64_t count = 0;
			while (read(fWake, &count, sizeof count) > 0) {
			}
		}
	}
}

void X11DragDrop::_Handle(XEvent& event)
{
	if (event.type == ClientMessage) {
		const Atom type = event.xclient.message_type;
		if (type == fAtoms->enter)
			_Enter(event);
		else if (type == fAtoms->position)
			_Position(event);
		else if (type == fAtoms->leave) {
			if (fIncoming != nullptr && !fIncoming->dropped
				&& Window(event.xclient.data.l[0]) == fIncoming->source)
				fIncoming.reset();
		} else if (type == fAtoms->drop)
			_Drop(event);
		return;
	}
	if (event.type == SelectionNotify && event.xselection.requestor == fWindow)
		_DataArrived(event);
	else if (event.type == PropertyNotify && event.xproperty.window == fWindow
		&& event.xproperty.atom == fAtoms->property && event.xproperty.state == PropertyNewValue)
		_PieceArrived(event);
}

void X11DragDrop::_Enter(XEvent& event)
{
	// A drop still on its way is given up for the new drag.
	if (fIncoming != nullptr && fIncoming->dropped)
		_Finish(false);
	auto found = fWindows.find(event.xclient.window);
	if (found == fWindows.end())
		return;
	auto incoming = std::make_unique<Incoming>();
	incoming->source = Window(event.xclient.data.l[0]);
	incoming->target = event.xclient.window;
	incoming->id = found->second;
	// Up to three types in the message, else all of them on the source.
	std::vector<Atom> types;
	if ((event.xclient.data.l[1] & 1) != 0) {
		Atom actual = None;
		int format = 0;
		unsigned long count = 0;
		unsigned long after = 0;
		unsigned char* data = nullptr;
		if (XGetWindowProperty(fX, incoming->source, fAtoms->typeList, 0, 1024, False, XA_ATOM,
				&actual, &format, &count, &after, &data)
				== Success
			&& data != nullptr) {
			if (actual == XA_ATOM && format == 32) {
				const auto* atoms = reinterpret_cast<const Atom*>(data);
				types.assign(atoms, atoms + count);
			}
			XFree(data);
		}
	} else {
		for (int i = 2; i <= 4; i++) {
			if (event.xclient.data.l[i] != None)
				types.push_back(Atom(event.xclient.data.l[i]));
		}
	}
	// The kit's own message carries everything; files come as a list.
	for (const Atom wanted : {fAtoms->message, fAtoms->uriList}) {
		if (incoming->type == None && std::find(types.begin(), types.end(), wanted) != types.end())
			incoming->type = wanted;
	}
	fIncoming = std::move(incoming);
}

void X11DragDrop::_Position(XEvent& event)
{
	const Window source = Window(event.xclient.data.l[0]);
	if (fIncoming == nullptr || fIncoming->dropped || fIncoming->source != source)
		return;
	const long packed = event.xclient.data.l[2];
	const int rootX = int((packed >> 16) & 0xffff);
	const int rootY = int(packed & 0xffff);
	fIncoming->screen
		= BPoint(float(std::floor(rootX / fScale)), float(std::floor(rootY / fScale)));
	fIncoming->accepted = fIncoming->type != None && fDisplay.TakesDrop(fIncoming->id);
	// Bit 1: every move is to be told, there being no rectangle that
	// answers the same.
	XEvent status{};
	status.xclient.type = ClientMessage;
	status.xclient.window = source;
	status.xclient.message_type = fAtoms->status;
	status.xclient.format = 32;
	status.xclient.data.l[0] = long(fIncoming->target);
	status.xclient.data.l[1] = (fIncoming->accepted ? 1 : 0) | 2;
	status.xclient.data.l[4] = fIncoming->accepted ? long(fAtoms->actionCopy) : None;
	XSendEvent(fX, source, False, NoEventMask, &status);
}

void X11DragDrop::_Drop(XEvent& event)
{
	const Window source = Window(event.xclient.data.l[0]);
	if (fIncoming == nullptr || fIncoming->dropped || fIncoming->source != source)
		return;
	fIncoming->dropped = true;
	if (!fIncoming->accepted) {
		_Finish(false);
		return;
	}
	fIncoming->deadline = std::chrono::steady_clock::now() + kDataTime;
	XDeleteProperty(fX, fWindow, fAtoms->property);
	XConvertSelection(fX, fAtoms->selection, fIncoming->type, fAtoms->property, fWindow,
		Time(event.xclient.data.l[2]));
}

void X11DragDrop::_DataArrived(XEvent& event)
{
	if (fIncoming == nullptr || !fIncoming->dropped || fIncoming->inPieces)
		return;
	if (event.xselection.property == None) {
		_Say("the program dragged from gave no data; nothing was dropped");
		_Finish(false);
		return;
	}
	Atom type = None;
	int format = 0;
	unsigned long count = 0;
	unsigned long after = 0;
	unsigned char* data = nullptr;
	// Taking it (deleting the property) asks for the next piece of a big one.
	if (XGetWindowProperty(fX, fWindow, fAtoms->property, 0, long(kLargestDrop / 4) + 1, True,
			AnyPropertyType, &type, &format, &count, &after, &data)
		!= Success) {
		_Finish(false);
		return;
	}
	if (data != nullptr) {
		fIncoming->data.assign(reinterpret_cast<const char*>(data), count * size_t(format / 8));
		XFree(data);
	}
	if (type == fAtoms->incremental) {
		fIncoming->inPieces = true;
		fIncoming->data.clear();
		return;
	}
	if (after > 0 || fIncoming->data.size() > kLargestDrop) {
		_Say("a drop of more than " + std::to_string(kLargestDrop >> 20) + " MiB was refused");
		_Finish(false);
		return;
	}
	_Finish(true);
}

void X11DragDrop::_PieceArrived(XEvent&)
{
	if (fIncoming == nullptr || !fIncoming->inPieces)
		return;
	Atom type = None;
	int format = 0;
	unsigned long count = 0;
	unsigned long after = 0;
	unsigned char* data = nullptr;
	if (XGetWindowProperty(fX, fWindow, fAtoms->property, 0, LONG_MAX / 4, True, AnyPropertyType,
			&type, &format, &count, &after, &data)
		!= Success) {
		_Finish(false);
		return;
	}
	const size_t size = count * size_t(format / 8);
	if (data != nullptr) {
		if (fIncoming->data.size() + size <= kLargestDrop)
			fIncoming->data.append(reinterpret_cast<const char*>(data), size);
		XFree(data);
	}
	if (fIncoming->data.size() + size > kLargestDrop) {
		_Say("a drop of more than " + std::to_string(kLargestDrop >> 20) + " MiB was refused");
		_Finish(false);
		return;
	}
	// An empty piece ends it.
	if (size == 0)
		_Finish(true);
	else
		fIncoming->deadline = std::chrono::steady_clock::now() + kDataTime;
}

void X11DragDrop::_Finish(bool delivered)
{
	std::unique_ptr<Incoming> incoming = std::move(fIncoming);
	if (incoming == nullptr)
		return;
	if (delivered) {
		std::string why;
		std::vector<std::string> notes;
		char* name = XGetAtomName(fX, incoming->type);
		std::unique_ptr<BMessage> message
			= MessageFromDrop(name != nullptr ? name : "", incoming->data, &why, &notes);
		if (name != nullptr)
			XFree(name);
		for (const std::string& note : notes)
			_Say(note);
		if (message == nullptr) {
			_Say(why);
			delivered = false;
		} else {
			fDisplay.Dropped(incoming->id, incoming->screen, std::move(message));
		}
	}
	// The source hears whether the drop was taken.
	XEvent finished{};
	finished.xclient.type = ClientMessage;
	finished.xclient.window = incoming->source;
	finished.xclient.message_type = fAtoms->finished;
	finished.xclient.format = 32;
	finished.xclient.data.l[0] = long(incoming->target);
	finished.xclient.data.l[1] = delivered ? 1 : 0;
	finished.xclient.data.l[2] = delivered ? long(fAtoms->actionCopy) : None;
	XSendEvent(fX, incoming->source, False, NoEventMask, &finished);
}

std::unique_ptr<BMessage> X11DragDrop::MessageFromDrop(const std::string& type,
	const std::string& bytes, std::string* why, std::vector<std::string>* notes)
{
	if (bytes.size() > kLargestDrop) {
		*why = "a drop of more than " + std::to_string(kLargestDrop >> 20) + " MiB was refused";
		return nullptr;
	}
	if (type == kMessageType) {
		auto message = std::make_unique<BMessage>();
		BMemoryIO stream(bytes.data(), bytes.size());
		if (message->Unflatten(&stream) != B_OK) {
			*why = "a dropped message that is not a message of the kit was refused";
			return nullptr;
		}
		return message;
	}
	if (type != "text/uri-list") {
		*why = "a drop of " + type + " was refused: only files and the kit's messages are taken";
		return nullptr;
	}
	char host[256] = "";
	gethostname(host, sizeof host - 1);
	const UriList::Paths read = UriList::Read(bytes, host);
	for (const UriList::Refused& refused : read.refused)
		notes->push_back("a dropped " + refused.uri + " was left out: " + refused.reason);
	auto message = std::make_unique<BMessage>(B_SIMPLE_DATA);
	int32 files = 0;
	for (const std::string& path : read.paths) {
		struct stat status;
		entry_ref ref;
		if (lstat(path.c_str(), &status) != 0) {
			notes->push_back("a dropped file " + path + " was left out: " + std::strerror(errno));
			continue;
		}
		const status_t found = get_ref_for_path(path.c_str(), &ref);
		if (found != B_OK) {
			notes->push_back("a dropped file " + path + " was left out: " + strerror(found));
			continue;
		}
		message->AddRef("refs", &ref);
		files++;
	}
	if (files == 0) {
		*why = "a drop with no file of this machine was refused";
		return nullptr;
	}
	return message;
}

void X11DragDrop::_Say(const std::string& line) const
{
	std::fprintf(stderr, "%s: window display: %s\n", program_invocation_short_name, line.c_str());
}

}  // namespace BPrivate
