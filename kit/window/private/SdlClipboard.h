#pragma once
// SdlClipboard: the desktop's clipboard, through SDL, for SdlDisplay.
//
// SDL's clipboard is the display thread's, as all of SDL is: Publish and
// TakeNew, called from any thread, leave their request with this object,
// wake that thread with a user event and wait until it has carried the
// request out, so that a commit is on the desktop when it returns. They
// wait under this object's own lock, which the display's thread holds only
// to pick requests up and hand answers back, never while it calls SDL; it
// takes no window's lock and no clipboard's.
//
// What the desktop's clipboard holds counts as new unless the kit's own
// "system" clip already holds that text: then it is this program's last
// commit, or another kit program's, whose clip (with whatever else it
// holds) is to stay as it is.
#include "DesktopClipboard.h"
#include "X11Selection.h"

#include <SDL.h>

#include <condition_variable>
#include <mutex>

namespace BPrivate {

class SdlClipboard : public DesktopClipboard {
public:
	// The code of the user event that brings requests.
	static constexpr Sint32 kRequest = 3;

	// For any thread but the display's.
	void Publish(const std::string& text) override;
	std::optional<std::string> TakeNew() override;

	// On the display's thread: SDL is up, and requests come as user
	// events of the type; Serve carries out those made so far; Stop,
	// before SDL quits, lets whoever waits go with nothing done and takes
	// no more requests.
	void Start(Uint32 eventType);
	void Serve();
	void Stop();

private:
	// What the desktop's clipboard holds that the kit's does not.
	std::optional<std::string> _DesktopNews();
	// With fLock held: wakes the display's thread for the request just
	// made and waits until it is carried out; false when it will not be.
	bool _Carry(std::unique_lock<std::mutex>& lock);

	std::mutex fAskLock;  // one TakeNew at a time: the answer is its own
	std::mutex fLock;
	std::condition_variable fServedChanged;
	bool fRunning = false;
	Uint32 fEventType = 0;
	bool fWakePending = false;
	uint64_t fRequests = 0;  // made so far
	uint64_t fServed = 0;    // carried out so far
	std::optional<std::string> fToPublish;
	bool fAsked = false;
	std::optional<std::string> fAnswer;
	X11Selection fSelection;  // under fAskLock
};

}  // namespace BPrivate
