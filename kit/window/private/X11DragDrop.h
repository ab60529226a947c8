#pragma once
// X11DragDrop: drag and drop between the display's windows and other
// programs on an X desktop (the XDND protocol, version 5), for SdlDisplay.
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
//
// A window's drag that leaves it is offered to the window under the
// pointer, of this program or another: as the kit's message, as
// "text/plain" when the message carries text as "text/plain" data, and as
// text/uri-list when it carries "refs". The dragged image (or the
// rectangle's outline) follows the pointer all the while, in small
// windows of its own over the others, until the buttons are let go.
#include <SupportDefs.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

typedef struct _XDisplay Display;
union _XEvent;
class BMessage;

namespace BPrivate {

class PixelDisplay;
struct DeskDrag;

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

	// The display's desktop window (an X window, made on the connection)
	// for the kit's window id takes drops from now on, or is gone. From the display's thread.
	void AddWindow(uint64 id, Display* connection, unsigned long xWindow);
	void RemoveWindow(uint64 id);

	// A window's drag, from the display's thread: the pointer is at the
	// point of the screen (in desktop pixels) with the buttons held, or
	// they were let go. Beyond the window, where SDL tells nothing of the
	// pointer, the thread follows it itself (the X server's raw events,
	// XInput 2.2), and the window hears of the release from it.
	void Dragging(uint64 id, std::shared_ptr<const DeskDrag> drag, int rootX, int rootY);
	void Released(uint64 id);
	// A button went down in the window; the release of the buttons is told
	// the window once, by the caller of TakeRelease that gets true.
	void Pressed(uint64 id);
	bool TakeRelease(uint64 id);

	// The message a drop of these bytes of the type makes; nullptr, with
	// the reason, when it makes none. Lines of a uri-list that are not
	// taken are added to notes.
	static std::unique_ptr<BMessage> MessageFromDrop(const std::string& type,
		const std::string& bytes, std::string* why, std::vector<std::string>* notes);

private:
	struct Incoming;
	struct Outgoing;
	struct Atoms;
	// The latest of a drag's requests, from the display's thread.
	struct DragRequest {
		uint64 id = 0;
		std::shared_ptr<const DeskDrag> drag;
		bool moved = false;
		int x = 0;
		int y = 0;
		bool released = false;
	};

	void _Run();
	void _Wake();
	// The requests made by other threads since the last call: the windows
	// added and removed, and the rest.
	void _TakeWindows();
	void _TakeRequests();
	void _Handle(_XEvent& event);
	void _Enter(_XEvent& event);
	void _Position(_XEvent& event);
	void _Drop(_XEvent& event);
	void _DataArrived(_XEvent& event);
	void _PieceArrived();
	// The drop ends: its data made into a message for the window, or not.
	void _Finish(bool delivered);

	// The outgoing side.
	void _Drag(const DragRequest& request);
	void _Begin(uint64 id, std::shared_ptr<const DeskDrag> drag);
	// Finds the window under the pointer and tells it where the drag is.
	void _Track();
	void _SendPosition();
	// Whether the X server's raw events of the pointer come; the pointer
	// moved, or a button was let go.
	void _Follow(bool follow);
	void _Followed(bool released);
	void _Release();
	void _Status(_XEvent& event);
	void _Answer(_XEvent& event);
	void _EndOutgoing();
	// The window that takes drops under the point, passing over the drag's
	// image; its proxy and version.
	unsigned long _AwareAt(int x, int y, unsigned long* proxy);
	void _ShowImage();
	void _MoveImage();
	void _Send(unsigned long to, unsigned long about, unsigned long type, long l0, long l1, long l2,
		long l3, long l4);
	void _Say(const std::string& line) const;

	PixelDisplay& fDisplay;
	Display* fX = nullptr;
	unsigned long fWindow = 0;
	int fInputOpcode = -1;  // XInput's, when the server has 2.2
	std::unique_ptr<Atoms> fAtoms;
	double fScale = 1;
	int fWake = -1;
	std::thread fThread;

	// Requests for the thread, under fLock.
	std::mutex fLock;
	bool fStopping = false;
	std::vector<std::pair<uint64, unsigned long>> fAdded;
	std::vector<uint64> fRemoved;
	std::optional<DragRequest> fDragRequest;
	uint64 fDragging = 0;  // the window whose drag is followed
	uint64 fPressed = 0;
	bool fReleaseTaken = false;
	bool fFollowWanted = false;

	// The thread's own.
	std::unordered_map<unsigned long, uint64> fWindows;  // X window to id
	std::unique_ptr<Incoming> fIncoming;
	std::unique_ptr<Outgoing> fOutgoing;
	bool fFollowing = false;
};

}  // namespace BPrivate
