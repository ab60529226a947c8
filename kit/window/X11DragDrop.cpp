/*
 * Carries drag and drop between the display's windows and other X programs by the XDND protocol,
 * on a thread with an X connection of its own. Start must succeed before windows are added or
 * drags reported; those calls leave requests under fLock and wake the thread, whose loop in _Run
 * takes them up between X events. The hidden fWindow is the proxy for the display's windows, owns
 * the selection during a drag out of them, and receives the data of a drop. fIncoming holds a drag
 * coming in and fOutgoing one going out; both belong to the thread until Stop has joined it.
 */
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
#include <X11/extensions/XInput2.h>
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
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace BPrivate {

namespace {

// Goes out in two places: the XdndAware property of the display's windows and the top byte of the
// enter message.
constexpr long kVersion = 5;
// How long a source may take to hand over a drop's data.
constexpr std::chrono::seconds kDataTime{5};

// A window's property as read: its type, its values (of 32 bits, as Xlib
// hands them, in longs), and whether more of it is left.
struct Property {
	// Stays None when the window has no such property; that still counts as a successful read,
	// with no items.
	Atom type = None;
	int format = 0;
	unsigned long items = 0;
	std::string bytes;
	// When set, the property is still on the window even if it was read with take: the server
	// deletes it only once a read reaches its end.
	bool more = false;

	// The 32-bit values: atoms, windows.
	std::vector<unsigned long> Longs() const
	{
		// A property of another format gives no values, as its bytes are not laid out as longs.
		std::vector<unsigned long> values;
		if (format == 32) {
			values.resize(items);
			std::memcpy(values.data(), bytes.data(), items * sizeof(unsigned long));
		}
		return values;
	}
};

// Up to length 32-bit units of the property, deleting it when taken (which
// asks a source that hands over data in pieces for the next); nothing when
// it cannot be read.
std::optional<Property> ReadProperty(::Display* x, Window window, Atom name, long length, bool take)
{
	Property property;
	unsigned long after = 0;
	unsigned char* data = nullptr;
	if (XGetWindowProperty(x, window, name, 0, length, take ? True : False, AnyPropertyType,
			&property.type, &property.format, &property.items, &after, &data)
		!= Success)
		return std::nullopt;
	if (data != nullptr) {
		// Format 32 comes as longs whatever their size: where a long has 8 bytes, three atoms take
		// 24 bytes here, not 12.
		const size_t unit = property.format == 32 ? sizeof(long) : size_t(property.format / 8);
		property.bytes.assign(reinterpret_cast<const char*>(data), property.items * unit);
		XFree(data);
	}
	property.more = after > 0;
	return property;
}

// The first 32-bit value of a property of the window, or 0.
unsigned long FirstLong(::Display* x, Window window, Atom name)
{
	// One unit is enough for the first value, and the property is left in place for other readers.
	const std::optional<Property> property = ReadProperty(x, window, name, 1, false);
	if (!property.has_value())
		return 0;
	const std::vector<unsigned long> values = property->Longs();
	return values.empty() ? 0 : values.front();
}

}  // namespace

// The atoms are interned once, on the thread's connection. Their numbers hold for the whole
// server, so AddWindow gets the same ones when it interns two of these names on another
// connection.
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
		text = XInternAtom(x, "text/plain", False);
		utf8Text = XInternAtom(x, "text/plain;charset=utf-8", False);
		targets = XInternAtom(x, "TARGETS", False);
		incremental = XInternAtom(x, "INCR", False);
		property = XInternAtom(x, "TRELLWICK_DROP", False);
	}
	Atom aware, proxy, enter, position, status, leave, drop, finished, selection, typeList,
		actionCopy, message, uriList, text, utf8Text, targets, incremental, property;
};

// A drag from another program over one of the display's windows.
struct X11DragDrop::Incoming {
	// The window the drag's messages come from. Later messages are matched against it, and the
	// answers go back to it.
	Window source = None;
	Window target = None;  // the display's desktop window it is over
	uint64 id = 0;
	Atom type = None;  // the type it will be taken as; None for none
	// The answer given to the latest position. It starts false, so a drop that no position came
	// before is refused.
	bool accepted = false;
	BPoint screen;  // where the pointer is, in window pixels of the screen
	// Once dropped: its data, as it comes.
	bool dropped = false;
	// Set once the source has announced piecewise delivery; until then changes of the property are
	// ignored by _PieceArrived.
	bool inPieces = false;
	std::string data;
	// Set at the drop and moved on with each piece that holds data, so it limits the silence
	// between pieces and not the whole transfer.
	std::chrono::steady_clock::time_point deadline;
};

// A drag of one of the display's windows, as it goes over the desktop.
struct X11DragDrop::Outgoing {
	uint64 id = 0;
	Window source = None;  // the window it started in
	// Shared with the window that began the drag, and held until the drag ends, since the target
	// asks for the data after the drop. The pointer also tells one drag from another in _Drag.
	std::shared_ptr<const DeskDrag> drag;
	// The types offered, the kit's own message first. The same list goes into the enter message,
	// the XdndTypeList property and the answer to TARGETS.
	std::vector<Atom> types;
	int x = 0;
	int y = 0;
	// The window under the pointer that takes drops, and where its
	// messages go.
	Window target = None;
	Window proxy = None;
	// A position was sent and its status has not come back. Meanwhile moves only set
	// positionPending, and a release waits as well.
	bool waitingForStatus = false;
	bool positionPending = false;
	bool accepted = false;
	// The buttons are up, but the drop may still wait for a status; from here on moves no longer
	// change the place.
	bool released = false;
	bool dropped = false;  // the target was told, and takes the data
	std::chrono::steady_clock::time_point deadline;
	// The image's windows, each placed so far from its left top.
	struct Piece {
		// Destroyed by _EndOutgoing, so a drag must not be discarded without it.
		Window window;
		int x;
		int y;
	};
	std::vector<Piece> image;
};

X11DragDrop::X11DragDrop(PixelDisplay& display)
	: fDisplay(display)
{
}

X11DragDrop::~X11DragDrop()
{
	// The thread uses this object's members, so it has to be joined before they go.
	Stop();
}

bool X11DragDrop::Start(double scale)
{
	// The thread being joinable is the mark of a started object throughout; a second Start changes
	// nothing, not even the scale.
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
	// Raw events reach a client that asks on the root window whoever holds
	// the pointer from 2.1 on; 2.2 is what is asked for.
	int event = 0;
	// XIQueryVersion writes the version the server agrees to over the one asked for. A server with
	// 2.0 gives minor 0, and the opcode becomes -1: then _Follow does nothing and TakeRelease lets
	// each release through.
	int error = 0;
	int major = 2;
	int minor = 2;
	if (!XQueryExtension(fX, "XInputExtension", &fInputOpcode, &event, &error)
		|| XIQueryVersion(fX, &major, &minor) != Success || major < 2 || (major == 2 && minor < 1))
		fInputOpcode = -1;

	// One pixel, off the screen and left unmapped: it is there to hold properties and receive
	// messages.
	fWindow = XCreateSimpleWindow(fX, DefaultRootWindow(fX), -10, -10, 1, 1, 0, 0, 0);
	// A big drop comes in pieces, as changes of the window's property.
	XSelectInput(fX, fWindow, PropertyChangeMask);
	// A proxy names itself as its own.
	XChangeProperty(fX, fWindow, fAtoms->proxy, XA_WINDOW, 32, PropModeReplace,
		reinterpret_cast<const unsigned char*>(&fWindow), 1);
	// The window and its proxy property must have reached the server before AddWindow, on another
	// connection, names the window to other programs.
	XFlush(fX);
	// Everything the thread reads is set before it starts, so these first values need no lock.
	fStopping = false;
	fThread = std::thread([this] { _Run(); });
	return true;
}

void X11DragDrop::Stop()
{
	// Must not run on the drag thread itself, for instance from within a call into fDisplay, as
	// the thread would then join itself.
	if (!fThread.joinable())
		return;
	{
		std::lock_guard<std::mutex> lock(fLock);
		fStopping = true;
	}
	_Wake();
	fThread.join();
	// With the thread gone its state may be touched from here. The drag's windows and selection go
	// first, while the connection is still open.
	_EndOutgoing();
	XDestroyWindow(fX, fWindow);
	XCloseDisplay(fX);
	fX = nullptr;
	close(fWake);
	fWake = -1;
	fWindows.clear();
	fIncoming.reset();
}

void X11DragDrop::AddWindow(uint64 id, ::Display* connection, unsigned long xWindow)
{
	// Without the thread nobody would answer at fWindow, so the window is not marked as taking
	// drops.
	if (!fThread.joinable())
		return;
	// On the connection that made the window, before it is shown: a
	// source that finds it sees at once that it takes drops, and where.
	const long version = kVersion;
	// Xlib reads format 32 data as longs, which is why the version is copied into a long first.
	XChangeProperty(connection, xWindow, XInternAtom(connection, "XdndAware", False), XA_ATOM, 32,
		PropModeReplace, reinterpret_cast<const unsigned char*>(&version), 1);
	// Sources now send their messages to fWindow but still name this window in them; _Enter looks
	// it up by that name.
	XChangeProperty(connection, xWindow, XInternAtom(connection, "XdndProxy", False), XA_WINDOW, 32,
		PropModeReplace, reinterpret_cast<const unsigned char*>(&fWindow), 1);
	XFlush(connection);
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

void X11DragDrop::Dragging(uint64 id, std::shared_ptr<const DeskDrag> drag, int rootX, int rootY)
{
	if (!fThread.joinable())
		return;
	{
		std::lock_guard<std::mutex> lock(fLock);
		// Only the latest place counts.
		if (!fDragRequest.has_value() || fDragRequest->id != id)
			fDragRequest = DragRequest{};
		// Moves that come faster than the thread takes them fall together into one request. If
		// places 10, 20 and 30 arrive before it wakes, it sees 30 alone.
		fDragRequest->id = id;
		fDragRequest->drag = std::move(drag);
		fDragRequest->moved = true;
		fDragRequest->x = rootX;
		fDragRequest->y = rootY;
		fDragging = id;
	}
	_Wake();
}

void X11DragDrop::Released(uint64 id)
{
	{
		std::lock_guard<std::mutex> lock(fLock);
		// Only the window whose drag was reported last may end it, and only once. 0 stands for no
		// drag, so it cannot serve as a window's id.
		if (fDragging != id || fDragging == 0)
			return;
		fDragging = 0;
		// The thread has already taken the last move, so the release travels in a request without
		// a drag or a place. Otherwise it joins the waiting move, and _Drag handles the move
		// first.
		if (!fDragRequest.has_value())
			fDragRequest = DragRequest{id, nullptr, false, 0, 0, false};
		fDragRequest->released = true;
	}
	_Wake();
}

void X11DragDrop::_Wake()
{
	const uint64_t one = 1;
	// EAGAIN means the counter is full, so a wake is already waiting to be read and nothing is
	// lost.
	if (fWake >= 0 && write(fWake, &one, sizeof one) < 0 && errno != EAGAIN)
		_Say(std::string("cannot wake the drag and drop thread: ") + std::strerror(errno));
}

void X11DragDrop::_TakeWindows()
{
	// The lists are swapped out so that the lock is held briefly and not across X calls or calls
	// into fDisplay, which may themselves come back to methods that take it.
	std::vector<std::pair<uint64, unsigned long>> added;
	std::vector<uint64> removed;
	{
		std::lock_guard<std::mutex> lock(fLock);
		added.swap(fAdded);
		removed.swap(fRemoved);
	}
	for (const auto& [id, xWindow] : added)
		fWindows[xWindow] = id;
	// Removals come after additions, so a window both added and removed since the last look ends
	// up gone.
	for (const uint64 id : removed) {
		std::erase_if(fWindows, [id](const auto& entry) { return entry.second == id; });
		if (fIncoming != nullptr && fIncoming->id == id)
			fIncoming.reset();
		// A drop already made outlives the window it came from: the target may still be fetching
		// the data, which the drag holds.
		if (fOutgoing != nullptr && fOutgoing->id == id && !fOutgoing->dropped)
			_EndOutgoing();
	}
}

void X11DragDrop::_TakeRequests()
{
	_TakeWindows();
	std::optional<DragRequest> drag;
	bool follow = false;
	{
		std::lock_guard<std::mutex> lock(fLock);
		drag.swap(fDragRequest);
		follow = std::exchange(fFollowWanted, false);
	}
	// The pointer is followed from a press on, wherever it goes, until the
	// buttons are let go.
	if (follow)
		_Follow(true);
	// Comes after the following has begun, so that a release in the same batch, through _Release,
	// turns it off again.
	if (drag.has_value())
		_Drag(*drag);
}

void X11DragDrop::_Run()
{
	for (;;) {
		{
			std::lock_guard<std::mutex> lock(fLock);
			if (fStopping)
				return;
		}
		// Requests are taken before events, so that windows added meanwhile are known when
		// messages about them are handled.
		_TakeRequests();
		while (XPending(fX) > 0) {
			XEvent event;
			XNextEvent(fX, &event);
			_Handle(event);
		}
		XFlush(fX);
		// Flushing may have read events in: poll would not see them.
		if (XEventsQueued(fX, QueuedAlready) > 0)
			continue;
		// Deadlines only while the other side owes an answer.
		int timeout = -1;
		auto waitUntil = [&timeout](std::chrono::steady_clock::time_point deadline) {
			const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
				deadline - std::chrono::steady_clock::now());
			// The cast cuts off fractions, so one is added to wake after the deadline and not just
			// before it: with 2.7 ms left the count is 2 and poll waits 3. Of two deadlines the
			// nearer one counts.
			const int milliseconds = int(std::max<int64_t>(left.count(), 0)) + 1;
			timeout = timeout < 0 ? milliseconds : std::min(timeout, milliseconds);
			return left.count() > 0;
		};
		if (fIncoming != nullptr && fIncoming->dropped && !waitUntil(fIncoming->deadline)) {
			_Say("a drop's data did not come in time; nothing was dropped");
			// The drag is over after this, so the loop starts afresh and works out the timeout
			// without it.
			_Finish(false);
			continue;
		}
		if (fOutgoing != nullptr && fOutgoing->dropped && !waitUntil(fOutgoing->deadline)) {
			_Say("the window a message was dropped on did not say it took it");
			_EndOutgoing();
			continue;
		}
		pollfd waits[2] = {{ConnectionNumber(fX), POLLIN, 0}, {fWake, POLLIN, 0}};
		if (poll(waits, 2, timeout) < 0 && errno != EINTR) {
			// The thread ends but stays joinable, so Stop still does its cleaning up.
			_Say(std::string("drag and drop stops: ") + std::strerror(errno));
			return;
		}
		if ((waits[1].revents & POLLIN) != 0) {
			uint64_t count = 0;
			// The descriptor does not block: the first read sets the counter to zero, and the next
			// one fails and ends the loop. Left unread, it would make poll return at once each
			// time.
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
			// Once dropped, a drag is past leaving, and a leave from another source than the
			// current one does not concern it.
			if (fIncoming != nullptr && !fIncoming->dropped
				&& Window(event.xclient.data.l[0]) == fIncoming->source)
				fIncoming.reset();
		} else if (type == fAtoms->drop)
			_Drop(event);
		else if (type == fAtoms->status || type == fAtoms->finished)
			_Status(event);
		return;
	}
	if (event.type == SelectionRequest) {
		_Answer(event);
		return;
	}
	if (event.type == GenericEvent && event.xcookie.extension == fInputOpcode) {
		if (XGetEventData(fX, &event.xcookie)) {
			// Copied out first, as the event's data is gone once it is freed.
			const int type = event.xcookie.evtype;
			XFreeEventData(fX, &event.xcookie);
			if (type == XI_RawMotion || type == XI_RawButtonRelease)
				_Followed(type == XI_RawButtonRelease);
		}
		return;
	}

	if (event.type == SelectionNotify && event.xselection.requestor == fWindow)
		_DataArrived(event);
	else if (event.type == PropertyNotify && event.xproperty.window == fWindow
		&& event.xproperty.atom == fAtoms->property && event.xproperty.state == PropertyNewValue)
		_PieceArrived();
}

void X11DragDrop::_Enter(XEvent& event)
{
	// A drop still on its way is given up for the new drag.
	if (fIncoming != nullptr && fIncoming->dropped)
		_Finish(false);
	auto found = fWindows.find(event.xclient.window);
	// A window shown just now may not be taken in yet.
	if (found == fWindows.end()) {
		// The window's properties are visible to sources from AddWindow on, which can be before
		// the thread has taken its entry from fAdded.
		_TakeWindows();
		found = fWindows.find(event.xclient.window);
	}
	if (found == fWindows.end())
		return;
	auto incoming = std::make_unique<Incoming>();
	incoming->source = Window(event.xclient.data.l[0]);
	incoming->target = event.xclient.window;
	incoming->id = found->second;
	// Up to three types in the message, else all of them on the source.
	std::vector<Atom> types;
	// The lowest bit says that there are more types than fit in the message's three places.
	if ((event.xclient.data.l[1] & 1) != 0) {
		const std::optional<Property> list
			= ReadProperty(fX, incoming->source, fAtoms->typeList, 1024, false);
		if (list.has_value() && list->type == XA_ATOM) {
			for (const unsigned long atom : list->Longs())
				types.push_back(Atom(atom));
		}
	} else {
		for (int i = 2; i <= 4; i++) {
			if (event.xclient.data.l[i] != None)
				types.push_back(Atom(event.xclient.data.l[i]));
		}
	}
	// The kit's own message carries everything; files come as a list.
	for (const Atom wanted : {fAtoms->message, fAtoms->uriList}) {
		// The first wanted type that is offered wins, whatever order the source lists them in.
		// With neither offered the type stays None, and each position is answered with a refusal.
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
	// The root position is packed as x in the upper 16 bits and y in the lower: 0x012C00C8 is 300,
	// 200. At a scale of 1.5 that becomes 200, 133 after rounding down.
	const int rootX = int((packed >> 16) & 0xffff);
	const int rootY = int(packed & 0xffff);
	fIncoming->screen
		= BPoint(float(std::floor(rootX / fScale)), float(std::floor(rootY / fScale)));
	// Asked again at each position, so the window may change its mind while the drag is over it.
	fIncoming->accepted = fIncoming->type != None && fDisplay.TakesDrop(fIncoming->id);
	// Bit 1: every move is to be told, there being no rectangle that
	// answers the same.
	_Send(source, source, fAtoms->status, long(fIncoming->target),
		(fIncoming->accepted ? 1 : 0) | 2, 0, 0,
		fIncoming->accepted ? long(fAtoms->actionCopy) : None);
}

void X11DragDrop::_Drop(XEvent& event)
{
	const Window source = Window(event.xclient.data.l[0]);
	if (fIncoming == nullptr || fIncoming->dropped || fIncoming->source != source)
		return;
	// Set before _Finish or the request for data; from here the drag counts as a drop and further
	// positions, leaves and drops are ignored.
	fIncoming->dropped = true;
	if (!fIncoming->accepted) {
		_Finish(false);
		return;
	}
	fIncoming->deadline = std::chrono::steady_clock::now() + kDataTime;
	// Clears what an earlier drop may have left, such as data too big to be read whole, so that it
	// cannot be taken for this one's.
	XDeleteProperty(fX, fWindow, fAtoms->property);
	XConvertSelection(fX, fAtoms->selection, fIncoming->type, fAtoms->property, fWindow,
		Time(event.xclient.data.l[2]));
}

void X11DragDrop::_DataArrived(XEvent& event)
{
	if (fIncoming == nullptr || !fIncoming->dropped || fIncoming->inPieces)
		return;
	// The source signals that it could not convert the data by naming no property.
	if (event.xselection.property == None) {
		_Say("the program dragged from gave no data; nothing was dropped");
		_Finish(false);
		return;
	}
	// Lengths count 4-byte units, and one beyond the limit is asked for: data just over it is read
	// whole and caught by its size, while longer data shows up as more.
	std::optional<Property> data
		= ReadProperty(fX, fWindow, fAtoms->property, long(kLargestDrop / 4) + 1, true);
	if (!data.has_value()) {
		_Finish(false);
		return;
	}
	// Reading it has deleted the property, which tells the source to send the first piece. The
	// deadline set at the drop still holds for that one.
	if (data->type == fAtoms->incremental) {
		fIncoming->inPieces = true;
		return;
	}
	fIncoming->data = std::move(data->bytes);
	if (data->more || fIncoming->data.size() > kLargestDrop) {
		_Say("a drop of more than " + std::to_string(kLargestDrop >> 20) + " MiB was refused");
		_Finish(false);
		return;
	}
	_Finish(true);
}

void X11DragDrop::_PieceArrived()
{
	if (fIncoming == nullptr || !fIncoming->inPieces)
		return;
	const std::optional<Property> piece
		= ReadProperty(fX, fWindow, fAtoms->property, LONG_MAX / 4, true);
	if (!piece.has_value()) {
		_Finish(false);
		return;
	}
	const size_t size = piece->bytes.size();
	// Checked before appending, so the gathered data does not grow past the limit however many
	// pieces come.
	if (fIncoming->data.size() + size > kLargestDrop) {
		_Say("a drop of more than " + std::to_string(kLargestDrop >> 20) + " MiB was refused");
		_Finish(false);
		return;
	}
	fIncoming->data += piece->bytes;
	// An empty piece ends it.
	if (size == 0)
		_Finish(true);
	else
		fIncoming->deadline = std::chrono::steady_clock::now() + kDataTime;
}

void X11DragDrop::_Finish(bool delivered)
{
	// Taken out of fIncoming first, so nothing that happens during delivery finds the finished
	// drag there. Without a drag the call does nothing.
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
			// Data that came in full but gave no message counts as not taken, and the source is
			// told so below.
			delivered = false;
		} else {
			fDisplay.Dropped(incoming->id, incoming->screen, std::move(message));
		}
	}
	// The source hears whether the drop was taken.
	_Send(incoming->source, incoming->source, fAtoms->finished, long(incoming->target),
		delivered ? 1 : 0, delivered ? long(fAtoms->actionCopy) : None, 0, 0);
}

// The window the message is sent to and the window it is about differ when a proxy is in between:
// the proxy receives it, and the window field names the real target.
void X11DragDrop::_Send(unsigned long to, unsigned long about, unsigned long type, long l0, long l1,
	long l2, long l3, long l4)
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
	XSendEvent(fX, to, False, NoEventMask, &event);
}

void X11DragDrop::_Drag(const DragRequest& request)
{
	if (request.moved && request.drag != nullptr) {
		// A new drag: one before it that is still on, or whose target
		// has not said it took the drop, is given up.
		if (fOutgoing == nullptr || fOutgoing->drag != request.drag) {
			_EndOutgoing();
			_Begin(request.id, request.drag);
		}
		if (fOutgoing != nullptr && !fOutgoing->released) {
			fOutgoing->x = request.x;
			fOutgoing->y = request.y;
			_MoveImage();
			_Track();
		}
	}
	// _Followed may have seen the same release first; then the drag is gone or marked released,
	// and this does nothing.
	if (request.released && fOutgoing != nullptr && fOutgoing->id == request.id
		&& !fOutgoing->released)
		_Release();
}

// Needs fOutgoing to be empty, as it is overwritten without its image windows being destroyed. The
// place is still 0, 0 afterwards, and the callers fill it in.
void X11DragDrop::_Begin(uint64 id, std::shared_ptr<const DeskDrag> drag)
{
	auto outgoing = std::make_unique<Outgoing>();
	outgoing->id = id;
	for (const auto& [xWindow, windowId] : fWindows) {
		if (windowId == id)
			outgoing->source = xWindow;
	}
	outgoing->types.push_back(fAtoms->message);
	if (drag->text.has_value()) {
		outgoing->types.push_back(fAtoms->text);
		outgoing->types.push_back(fAtoms->utf8Text);
	}
	if (!drag->paths.empty())
		outgoing->types.push_back(fAtoms->uriList);
	outgoing->drag = std::move(drag);
	// Sources with more than three types are read through this property, so it is in place before
	// the first enter message is sent.
	XChangeProperty(fX, fWindow, fAtoms->typeList, XA_ATOM, 32, PropModeReplace,
		reinterpret_cast<const unsigned char*>(outgoing->types.data()),
		int(outgoing->types.size()));
	// Makes requests for the drag's data arrive here as SelectionRequest events, for _Answer.
	XSetSelectionOwner(fX, fAtoms->selection, fWindow, CurrentTime);
	fOutgoing = std::move(outgoing);
	_ShowImage();
}

void X11DragDrop::_Track()
{
	Window proxy = None;
	Window target = _AwareAt(fOutgoing->x, fOutgoing->y, &proxy);
	// Over its own window, the window itself has the drag.
	if (target == fOutgoing->source)
		target = None;
	if (target != fOutgoing->target) {
		// The old target is told through its own proxy, so this comes before both fields are
		// replaced.
		if (fOutgoing->target != None)
			_Send(fOutgoing->proxy, fOutgoing->target, fAtoms->leave, long(fWindow), 0, 0, 0, 0);
		fOutgoing->target = target;
		fOutgoing->proxy = proxy;
		fOutgoing->accepted = false;
		// An answer the old target still owes no longer counts; _Status drops it because it names
		// another window.
		fOutgoing->waitingForStatus = false;
		fOutgoing->positionPending = false;
		if (target == None)
			return;
		const std::vector<Atom>& types = fOutgoing->types;
		// The message alone makes one type, text adds two and paths one. Only a drag with both
		// text and paths reaches four, and its flags are then 0x05000001.
		const bool listed = types.size() > 3;
		_Send(proxy, target, fAtoms->enter, long(fWindow), (kVersion << 24) | (listed ? 1 : 0),
			types.size() > 0 ? long(types[0]) : None, types.size() > 1 ? long(types[1]) : None,
			types.size() > 2 ? long(types[2]) : None);
	}
	if (target == None)
		return;
	// One position at a time: the next once the target has answered.
	if (fOutgoing->waitingForStatus)
		fOutgoing->positionPending = true;
	else
		_SendPosition();
}

void X11DragDrop::_SendPosition()
{
	// Sends the place as it is now, so moves made while waiting are covered by one message. The
	// mask on y keeps a negative one from spilling into the half that holds x.
	fOutgoing->waitingForStatus = true;
	fOutgoing->positionPending = false;
	_Send(fOutgoing->proxy, fOutgoing->target, fAtoms->position, long(fWindow), 0,
		(long(fOutgoing->x) << 16) | long(fOutgoing->y & 0xffff), CurrentTime,
		long(fAtoms->actionCopy));
}

void X11DragDrop::_Follow(bool follow)
{
	if (fInputOpcode < 0 || follow == fFollowing)
		return;
	fFollowing = follow;
	// An empty mask ends the selection, so the same call serves both to start and to stop.
	unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
	if (follow) {
		XISetMask(bits, XI_RawMotion);
		XISetMask(bits, XI_RawButtonRelease);
	}
	XIEventMask mask{XIAllMasterDevices, int(sizeof bits), bits};
	XISelectEvents(fX, DefaultRootWindow(fX), &mask, 1);
}

void X11DragDrop::_Followed(bool released)
{
	// A drag that began with no move in its window yet.
	if (fOutgoing == nullptr) {
		uint64 pressed = 0;
		{
			std::lock_guard<std::mutex> lock(fLock);
			pressed = fPressed;
		}
		std::shared_ptr<const DeskDrag> drag = pressed != 0 ? fDisplay.DragOf(pressed) : nullptr;
		if (drag == nullptr) {
			// The press has ended without becoming a drag, so there is nothing more to follow.
			if (released)
				_Follow(false);
			return;
		}
		_Begin(pressed, std::move(drag));
	}
	if (fOutgoing->released)
		return;
	Window root = None;
	Window child = None;
	int x = 0;
	int y = 0;
	int inX = 0;
	int inY = 0;
	unsigned int held = 0;
	// Raw events tell of device movement and not of a place on the screen, so the server is asked
	// for it.
	if (!XQueryPointer(fX, DefaultRootWindow(fX), &root, &child, &x, &y, &inX, &inY, &held))
		return;
	// The place is brought up to date before a release is looked at, so the drop goes to the
	// window now under the pointer.
	if (x != fOutgoing->x || y != fOutgoing->y) {
		fOutgoing->x = x;
		fOutgoing->y = y;
		_MoveImage();
		_Track();
	}
	// A wheel step or one of several buttons let go also raises a release; the drag ends when none
	// of the first three buttons is held.
	if (!released || (held & (Button1Mask | Button2Mask | Button3Mask)) != 0)
		return;
	_Follow(false);
	// SDL says nothing of a release beyond the window: the window hears of
	// it from here, where it was, unless SDL told it first.
	const uint64 id = fOutgoing->id;
	if (fOutgoing->source != None && TakeRelease(id)) {
		Window window = None;
		if (XTranslateCoordinates(
				fX, DefaultRootWindow(fX), fOutgoing->source, x, y, &inX, &inY, &window)) {
			// Rounded down and not toward zero, as the point may lie left of or above the window:
			// -5 at a scale of 2 becomes -3.
			fDisplay.MouseUp(
				id, BPoint(float(std::floor(inX / fScale)), float(std::floor(inY / fScale))));
		}
	}
	_Release();
}

void X11DragDrop::Pressed(uint64 id)
{
	if (!fThread.joinable())
		return;
	{
		std::lock_guard<std::mutex> lock(fLock);
		// A new press opens a new release to be claimed by TakeRelease, and one for another window
		// no longer can be.
		fPressed = id;
		fReleaseTaken = false;
		fFollowWanted = true;
	}
	_Wake();
}

bool X11DragDrop::TakeRelease(uint64 id)
{
	// Without raw events this thread sees no releases of its own, so there is no second report to
	// guard against.
	if (fInputOpcode < 0)
		return true;
	std::lock_guard<std::mutex> lock(fLock);
	// The first caller for a press gets true and later ones false, so a release seen from two
	// sides is acted on once.
	if (fPressed != id || fReleaseTaken)
		return false;
	fReleaseTaken = true;
	return true;
}

// Can run twice for one drag: first when the buttons go up, then from _Status if an answer was
// still owed at that time.
void X11DragDrop::_Release()
{
	_Follow(false);
	fOutgoing->released = true;
	if (fOutgoing->target == None) {
		_EndOutgoing();
		return;
	}
	// The drop waits for the target's answer to the last position.
	if (fOutgoing->waitingForStatus)
		return;
	if (!fOutgoing->accepted) {
		_Send(fOutgoing->proxy, fOutgoing->target, fAtoms->leave, long(fWindow), 0, 0, 0, 0);
		_EndOutgoing();
		return;
	}
	// The drag stays in fOutgoing after this, as the target now fetches the data through _Answer.
	// It ends with the finished message or at the deadline, which is not extended.
	fOutgoing->dropped = true;
	fOutgoing->deadline = std::chrono::steady_clock::now() + kDataTime;
	// Hidden at once, but destroyed only with the drag.
	for (const Outgoing::Piece& piece : fOutgoing->image)
		XUnmapWindow(fX, piece.window);
	_Send(fOutgoing->proxy, fOutgoing->target, fAtoms->drop, long(fWindow), 0, CurrentTime, 0, 0);
}

void X11DragDrop::_Status(XEvent& event)
{
	// Answers from a window the drag has since left are dropped here.
	if (fOutgoing == nullptr || Window(event.xclient.data.l[0]) != fOutgoing->target)
		return;
	if (event.xclient.message_type == fAtoms->finished) {
		if (fOutgoing->dropped)
			_EndOutgoing();
		return;
	}
	fOutgoing->waitingForStatus = false;
	fOutgoing->accepted = (event.xclient.data.l[1] & 1) != 0;
	// With the buttons up, the answer decides between drop and leave, and a pending position is no
	// longer sent.
	if (fOutgoing->released)
		_Release();
	else if (fOutgoing->positionPending)
		_SendPosition();
}

void X11DragDrop::_Answer(XEvent& event)
{
	const XSelectionRequestEvent& request = event.xselectionrequest;
	XEvent answer{};
	answer.xselection.type = SelectionNotify;
	answer.xselection.requestor = request.requestor;
	answer.xselection.selection = request.selection;
	answer.xselection.target = request.target;
	answer.xselection.time = request.time;
	// None means refused. It is replaced only where data has been written, so each request gets an
	// answer either way.
	answer.xselection.property = None;
	// Old requestors may leave the property out; the target's name then serves for it.
	const Atom property = request.property != None ? request.property : request.target;
	if (request.selection == fAtoms->selection && fOutgoing != nullptr) {
		const DeskDrag& drag = *fOutgoing->drag;
		std::optional<std::string> bytes;
		if (request.target == fAtoms->message)
			bytes = drag.flattened;
		else if ((request.target == fAtoms->text || request.target == fAtoms->utf8Text)
			&& drag.text.has_value())
			bytes = drag.text;
		else if (request.target == fAtoms->uriList && !drag.paths.empty())
			bytes = UriList::Write(drag.paths);
		// What goes in one request; the kit does not hand out data in
		// pieces.
		const size_t largest
			= std::max(XExtendedMaxRequestSize(fX), XMaxRequestSize(fX)) * 4 - 1024;
		if (request.target == fAtoms->targets) {
			XChangeProperty(fX, request.requestor, property, XA_ATOM, 32, PropModeReplace,
				reinterpret_cast<const unsigned char*>(fOutgoing->types.data()),
				int(fOutgoing->types.size()));
			answer.xselection.property = property;
		} else if (bytes.has_value() && bytes->size() > largest) {
			_Say("a dragged message of " + std::to_string(bytes->size() >> 10)
				+ " KiB is more than the X server takes at once; it was not handed over");
		} else if (bytes.has_value()) {
			XChangeProperty(fX, request.requestor, property, request.target, 8, PropModeReplace,
				reinterpret_cast<const unsigned char*>(bytes->data()), int(bytes->size()));
			answer.xselection.property = property;
		}
	}
	// Sent after the property is written, since the requestor reads it as soon as it hears of it.
	XSendEvent(fX, request.requestor, False, NoEventMask, &answer);
}

void X11DragDrop::_EndOutgoing()
{
	if (fOutgoing == nullptr)
		return;
	for (const Outgoing::Piece& piece : fOutgoing->image)
		XDestroyWindow(fX, piece.window);
	// Another program may have begun a drag and taken the selection meanwhile; it is given up only
	// while it is still ours.
	if (XGetSelectionOwner(fX, fAtoms->selection) == fWindow)
		XSetSelectionOwner(fX, fAtoms->selection, None, CurrentTime);
	fOutgoing.reset();
}

// Returns the window that takes drops and puts into proxy where its messages go; proxy is left
// untouched when None is returned. Needs fOutgoing for its image windows.
unsigned long X11DragDrop::_AwareAt(int x, int y, unsigned long* proxy)
{
	const Window root = DefaultRootWindow(fX);
	// The top-level window under the point: the last in stacking order
	// that holds it, leaving out the drag's own image.
	Window rootReturn = None;
	Window parent = None;
	Window* children = nullptr;
	unsigned int count = 0;
	if (XQueryTree(fX, root, &rootReturn, &parent, &children, &count) == 0)
		return None;
	Window top = None;
	// The server lists children from bottom to top, so the walk goes from the end and stops at the
	// first hit.
	for (unsigned int i = count; i-- > 0 && top == None;) {
		const Window child = children[i];
		const bool ours = std::any_of(fOutgoing->image.begin(), fOutgoing->image.end(),
			[child](const Outgoing::Piece& piece) { return piece.window == child; });
		XWindowAttributes attributes;
		if (ours || XGetWindowAttributes(fX, child, &attributes) == 0
			|| attributes.map_state != IsViewable)
			continue;
		// The position is that of the border's outer corner while the size leaves the border out:
		// at x 10, with width 100 and border 1, columns 10 to 111 belong to the window.
		const int border = attributes.border_width;
		if (x >= attributes.x && x < attributes.x + attributes.width + 2 * border
			&& y >= attributes.y && y < attributes.y + attributes.height + 2 * border)
			top = child;
	}
	if (children != nullptr)
		XFree(children);
	// Down from it (a manager's frame holds the program's window) to the
	// first that takes drops.
	for (Window at = top; at != None;) {
		// A window without the property reads as 0 and so fails the same test as one with too old
		// a version.
		if (FirstLong(fX, at, fAtoms->aware) >= 3) {
			const Window named = FirstLong(fX, at, fAtoms->proxy);
			*proxy = named != None ? named : at;
			return at;
		}
		int inX = 0;
		int inY = 0;
		Window child = None;
		// Gives the child of this window under the point, one level further down; None at the
		// bottom ends the search.
		if (XTranslateCoordinates(fX, root, at, x, y, &inX, &inY, &child) == 0)
			break;
		at = child;
	}
	return None;
}

void X11DragDrop::_ShowImage()
{
	const DragImage& image = fOutgoing->drag->image;
	// Whole steps only, so that image pixels stay square and even: 1.5 gives 2, and anything below
	// 1 gives 1.
	const int scale = std::max(1, int(std::lround(fScale)));
	const int width = image.width * scale;
	const int height = image.height * scale;
	if (width <= 0 || height <= 0)
		return;
	const int screen = DefaultScreen(fX);
	XSetWindowAttributes attributes{};
	// Keeps the window manager from framing or placing these windows.
	attributes.override_redirect = True;
	attributes.save_under = True;
	auto piece = [&](int x, int y, int w, int h, unsigned long pixel) {
		attributes.background_pixel = pixel;
		const Window window = XCreateWindow(fX, DefaultRootWindow(fX), 0, 0, unsigned(w),
			unsigned(h), 0, CopyFromParent, InputOutput, CopyFromParent,
			CWOverrideRedirect | CWSaveUnder | CWBackPixel, &attributes);
		fOutgoing->image.push_back({window, x, y});
		return window;
	};
	if (image.pixels.empty()) {
		// The rectangle's outline, as four thin windows: what is inside
		// stays in sight.
		const unsigned long black = BlackPixel(fX, screen);
		piece(0, 0, width, scale, black);
		piece(0, height - scale, width, scale, black);
		piece(0, 0, scale, height, black);
		piece(width - scale, 0, scale, height, black);
	} else {
		const Window window = piece(0, 0, width, height, WhitePixel(fX, screen));
		Visual* visual = DefaultVisual(fX, screen);
		const int depth = DefaultDepth(fX, screen);
		XImage* pixels = XCreateImage(fX, visual, unsigned(depth), ZPixmap, 0, nullptr,
			unsigned(width), unsigned(height), 32, 0);
		if (pixels != nullptr) {
			// The line length is known only once the image is made, so its memory follows. It has
			// to come from malloc, because XDestroyImage frees it.
			pixels->data = static_cast<char*>(std::malloc(size_t(pixels->bytes_per_line) * height));
			// Translucent pixels over the panel's grey: the window has no
			// alpha of its own.
			auto channel = [](uint32 pixel, int shift) {
				const uint32 alpha = pixel >> 24;
				// Mixes by alpha: a channel of 255 at alpha 128 gives (255 * 128 + 216 * 127) /
				// 255, which is 235.
				return (((pixel >> shift) & 0xff) * alpha + 216 * (255 - alpha)) / 255;
			};
			for (int y = 0; y < height && pixels->data != nullptr; y++) {
				for (int x = 0; x < width; x++) {
					const uint32 pixel
						= image.pixels[size_t(y / scale) * size_t(image.width) + size_t(x / scale)];
					// Scales the channel to the screen's own mask: 235 under a red mask of 0xf800
					// gives 0xe48c, and the masking below cuts that to 0xe000.
					const unsigned long red = channel(pixel, 16) * visual->red_mask / 255;
					const unsigned long green = channel(pixel, 8) * visual->green_mask / 255;
					const unsigned long blue = channel(pixel, 0) * visual->blue_mask / 255;
					XPutPixel(pixels, x, y,
						(red & visual->red_mask) | (green & visual->green_mask)
							| (blue & visual->blue_mask));
				}
			}
			// Without memory for the pixels the window keeps its plain white background.
			if (pixels->data != nullptr) {
				const Pixmap pixmap
					= XCreatePixmap(fX, window, unsigned(width), unsigned(height), unsigned(depth));
				const GC gc = XCreateGC(fX, pixmap, 0, nullptr);
				XPutImage(fX, pixmap, gc, pixels, 0, 0, 0, 0, unsigned(width), unsigned(height));
				XFreeGC(fX, gc);
				// The server paints it whenever the window shows.
				XSetWindowBackgroundPixmap(fX, window, pixmap);
				// The server keeps the pixmap for as long as the window's background uses it, so
				// our hold on it can go.
				XFreePixmap(fX, pixmap);
			}
			XDestroyImage(pixels);
		}
	}
	// Placed before being mapped, so the windows do not first appear in the screen's corner.
	_MoveImage();
	for (const Outgoing::Piece& part : fOutgoing->image)
		XMapRaised(fX, part.window);
}

void X11DragDrop::_MoveImage()
{
	const DragImage& image = fOutgoing->drag->image;
	const int scale = std::max(1, int(std::lround(fScale)));
	// The offset is the pointer's place within the image: at x 500 with offset 8 and scale 2, the
	// left edge is at 484.
	const int left = fOutgoing->x - int(image.offset.x) * scale;
	const int top = fOutgoing->y - int(image.offset.y) * scale;
	for (const Outgoing::Piece& piece : fOutgoing->image) {
		XMoveWindow(fX, piece.window, left + piece.x, top + piece.y);
		XRaiseWindow(fX, piece.window);
	}
}

std::unique_ptr<BMessage> X11DragDrop::MessageFromDrop(const std::string& type,
	const std::string& bytes, std::string* why, std::vector<std::string>* notes)
{
	// A refusal returns null with the reason in why, while notes tell of single files left out of
	// a drop that may still succeed. Both pointers have to be valid.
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
	// The array starts zeroed and its last byte is held back, so the name stays terminated even if
	// it is cut short.
	gethostname(host, sizeof host - 1);
	const UriList::Paths read = UriList::Read(bytes, host);
	for (const UriList::Refused& refused : read.refused)
		notes->push_back("a dropped " + refused.uri + " was left out: " + refused.reason);
	auto message = std::make_unique<BMessage>(B_SIMPLE_DATA);
	int32 files = 0;
	for (const std::string& path : read.paths) {
		struct stat status;
		entry_ref ref;
		// Looks at the entry itself and not at what it links to, so a link whose target is gone
		// still passes this check.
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
	// One usable file is enough for the drop to go ahead; an empty list ends here too.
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
