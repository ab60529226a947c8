#pragma once
// X11Selection: reads the X desktop's clipboard (the CLIPBOARD selection)
// as UTF-8 text, of any size: a big text comes in pieces (the INCR
// protocol), which SDL's clipboard does not take, giving nothing instead.
//
// It keeps an X connection and a window of its own, made on the first
// read, so that the selection's events never mix with SDL's, and SDL's
// thread stays free to answer when the clip is the program's own. One
// thread at a time.
#include <chrono>
#include <optional>
#include <string>

typedef struct _XDisplay Display;

namespace BPrivate {

class X11Selection {
public:
	X11Selection() = default;
	~X11Selection();
	X11Selection(const X11Selection&) = delete;
	X11Selection& operator=(const X11Selection&) = delete;

	// The clipboard's text; nothing when it holds none, its owner does not
	// answer within the time, or there is no X server.
	std::optional<std::string> ReadClipboard(std::chrono::milliseconds timeout);

private:
	bool _Connect();
	// Waits for the next event of the connection until the deadline.
	bool _NextEvent(void* event, std::chrono::steady_clock::time_point deadline);

	Display* fDisplay = nullptr;
	unsigned long fWindow = 0;
};

}  // namespace BPrivate
