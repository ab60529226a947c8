#pragma once
// X11DragDrop: drops from other programs on an X desktop (the XDND
// protocol, version 5), for SdlDisplay.
//
// It keeps an X connection, a window and a thread of its own. Each desktop
// window of the display says that it takes drops (XdndAware) and that the
// conversation goes to this object's window (XdndProxy), so that it never
// mixes with SDL's events: SDL's own drop handling stays off. The thread
// sleeps in poll on the connection and on a wake-up of its own; only while
// a drop's data is on its way does it wait with a deadline.
//
// A drop is taken as the kit's own message when the source offers one
// (kMessageType: a flattened BMessage, from another window or program on
// the kit), else as files (text/uri-list), which arrive as the platform
// sends them: B_SIMPLE_DATA with an entry_ref "refs" for each file. The
// bytes come from another program: their size is bounded, a message that
// does not unflatten is refused, and what is left out of a drop is said on
// standard error.
#include <SupportDefs.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

typedef struct _XDisplay Display;
union _XEvent;
class BMessage;

namespace BPrivate {

class PixelDisplay;

class X11DragDrop {
public:
	// The type a kit message goes by between programs, and the most bytes
	// of a drop that are taken.
	static constexpr const char* kMessageType = "application/x-vnd.Be-message";
	static constexpr size_t kLargestDrop = 64 * 1024 * 1024;

	explicit X11DragDrop(PixelDisplay& display);
	~X11DragDrop();
	X11DragDrop(const X11DragDrop&) = delete;
	X11DragDrop& operator=(const X11DragDrop&) = delete;

	// Connects to the X server (DISPLAY) and starts the thread; false when
	// there is none. scale: desktop pixels to a window pixel.
	bool Start(double scale);
	void Stop();

	// The display's desktop window (an X window) for the kit's window id
	// takes drops from now on, or is gone. From the thread that started it.
	void AddWindow(uint64 id, unsigned long xWindow);
	void RemoveWindow(uint64 id);

	// The message a drop of these bytes of the type makes; nullptr, with
	// the reason, when it makes none. Lines of a uri-list that are not
	// taken are added to notes.
	static std::unique_ptr<BMessage> MessageFromDrop(const std::string& type,
		const std::string& bytes, std::string* why, std::vector<std::string>* notes);

private:
	struct Incoming;
	struct Atoms;

	void _Run();
	void _Wake();
	// The requests made by other threads since the last call.
	void _TakeRequests();
	void _Handle(_XEvent& event);
	void _Enter(_XEvent& event);
	void _Position(_XEvent& event);
	void _Drop(_XEvent& event);
	void _DataArrived(_XEvent& event);
	void _PieceArrived(_XEvent& event);
	// The drop ends: its data made into a message for the window, or not.
	void _Finish(bool delivered);
	void _Say(const std::string& line) const;

	PixelDisplay& fDisplay;
	Display* fX = nullptr;
	unsigned long fWindow = 0;
	std::unique_ptr<Atoms> fAtoms;
	double fScale = 1;
	int fWake = -1;
	std::thread fThread;

	// Requests for the thread, under fLock.
	std::mutex fLock;
	bool fStopping = false;
	std::vector<std::pair<uint64, unsigned long>> fAdded;
	std::vector<uint64> fRemoved;

	// The thread's own.
	std::unordered_map<unsigned long, uint64> fWindows;  // X window to id
	std::unique_ptr<Incoming> fIncoming;
};

}  // namespace BPrivate
