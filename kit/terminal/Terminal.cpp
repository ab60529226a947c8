#include "Terminal.h"

#include "TerminalGuard.h"

#include "InputState.h"
#include "SignalStack.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace BPrivate {

namespace {

// How long the rest of an escape sequence may take to arrive before the
// bytes so far count on their own (a lone Escape, or Alt and a key).
constexpr int kEscapeWaitMilliseconds = 25;
// Presses on the same cell closer together than this are a double click.
constexpr auto kClickInterval = std::chrono::milliseconds(400);

// Set on the terminal's thread, which draws before it sleeps and so never
// needs to draw when told of a change.
thread_local bool tOnTerminalThread = false;

void WriteAll(int fd, const char* text)
{
	TerminalGuard::WriteAll(fd, text, std::strlen(text));
}

}  // namespace

Terminal::Terminal() = default;

Terminal::~Terminal()
{
	Close();
	if (fWake >= 0)
		close(fWake);
}

bool Terminal::Open(CellDisplay& display, std::string& why)
{
	InputState::SetClickSpeed(
		std::chrono::duration_cast<std::chrono::microseconds>(kClickInterval).count());
	if (fOpen)
		return true;
	fDisplay = &display;
	std::string reason;
	if (_Open(reason))
		return true;
	why = std::string(program_invocation_short_name) + ": cannot draw: " + reason;
	return false;
}

bool Terminal::_Open(std::string& why)
{
	fTty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
	if (fTty < 0) {
		why = std::string("no terminal (/dev/tty: ") + std::strerror(errno) + ")";
		return false;
	}
	if (fWake < 0)
		fWake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
	std::string reason;
	if (fWake < 0) {
		why = std::string("no eventfd (") + std::strerror(errno) + ")";
	} else if (!TerminalGuard::Arm(fTty, reason)) {
		why = "/dev/tty: " + reason;
	} else {
		std::string note;
		if (fScreen.Start(fTty, reason, note)) {
			TerminalGuard::SetLeaveSequence(fScreen.LeaveSequence());
			_Resized();
			_Capture();
			// On standard error, as the program's own messages go: shown in
			// the output strip, and left on the terminal at the end.
			if (!note.empty())
				std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, note.c_str());
			WriteAll(fTty, TerminalScreen::InputModesOn());
			fOpen = true;
			fQuit.store(false);
			fDraw = true;
			fScreenOpen = true;
			fThread = std::thread(&Terminal::_Run, this);
			return true;
		}
		why = reason;
		// Nothing was drawn: this only puts the settings back.
		TerminalGuard::Restore();
		TerminalGuard::Disarm();
	}
	close(fTty);
	fTty = -1;
	return false;
}

void Terminal::_Capture()
{
	// The descriptor of /dev/tty says nothing of which terminal it is, but
	// only the controlling terminal has our session.
	pid_t session = tcgetsid(fTty);
	auto isTerminal
		= [session](int fd) { return session >= 0 && isatty(fd) && tcgetsid(fd) == session; };
	bool output = isTerminal(STDOUT_FILENO);
	bool error = isTerminal(STDERR_FILENO);
	if (!output && !error)
		return;
	// One pipe for both keeps their bytes in the order they were written.
	int ends[2];
	if (pipe2(ends, O_CLOEXEC) != 0)
		return;
	fcntl(ends[0], F_SETFL, O_NONBLOCK);
	// Room for a burst of output while the screen is being drawn.
	fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);
	std::fflush(stdout);
	std::fflush(stderr);
	fSavedOutput = output ? fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3) : -1;
	fSavedError = error ? fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3) : -1;
	TerminalGuard::SetCapture(ends[0], fSavedOutput, fSavedError, &fCaptured);
	if (output) {
		dup2(ends[1], STDOUT_FILENO);
		// Standard output on a pipe would be fully buffered; lines should
		// show as they are written.
		std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
	}
	if (error)
		dup2(ends[1], STDERR_FILENO);
	close(ends[1]);
	fCapture = ends[0];
}

void Terminal::Close()
{
	if (!fOpen)
		return;
	fOpen = false;
	{
		std::lock_guard<std::mutex> lock(fScreenLock);
		fScreenOpen = false;
	}
	fQuit.store(true);
	_Wake();
	if (fThread.joinable())
		fThread.join();
	TerminalGuard::Restore();
	TerminalGuard::Disarm();
	fScreen.End();
	for (int* fd : {&fCapture, &fSavedOutput, &fSavedError, &fTty}) {
		if (*fd >= 0)
			close(*fd);
		*fd = -1;
	}
}

DesktopClipboard* Terminal::Clipboard()
{
	return this;
}

void Terminal::Publish(const std::string& text)
{
	// Among the frames, never inside one.
	std::lock_guard<std::mutex> lock(fScreenLock);
	if (fScreenOpen && TerminalGuard::Hold()) {
		fScreen.SetClipboard(text);
		TerminalGuard::LetGo();
	}
}

std::optional<std::string> Terminal::TakeNew()
{
	return std::nullopt;
}

void Terminal::ScreenChanged()
{
	// A window that has just presented a new image draws it itself when
	// the terminal's thread is asleep: waking that thread to do it would
	// cost as much again as the drawing. When the terminal's thread is
	// busy, or this is it, the thread draws before it sleeps.
	if (!tOnTerminalThread && fScreenLock.try_lock()) {
		std::lock_guard<std::mutex> lock(fScreenLock, std::adopt_lock);
		if (fScreenOpen && TerminalGuard::Hold()) {
			fDisplay->ComposeChanges(fFrame);
			fScreen.Draw(fFrame);
			TerminalGuard::LetGo();
		}
		return;
	}
	// The thread looks at fWakePending before it sleeps, so the eventfd is
	// written only when it may be asleep already: a change that comes in
	// while it is busy (handing a key to a window, say) costs no system
	// call on either side. Both flags are sequentially consistent: of this
	// store and the thread's, at least one side sees the other's.
	if (!fWakePending.exchange(true) && fPolling.load())
		_Wake();
}

void Terminal::MovesWantedChanged()
{
	// The terminal's thread switches the reports, before it sleeps.
	if (!fWakePending.exchange(true) && fPolling.load())
		_Wake();
}

void Terminal::_Wake()
{
	if (fWake < 0)
		return;
	uint64_t one = 1;
	if (write(fWake, &one, sizeof one) < 0) {
		// The counter is full: a wake-up is due anyway.
	}
}

void Terminal::_Run()
{
	SignalStack::ProvideForThisThread();
	tOnTerminalThread = true;
	bool terminalOpen = true;
	bool captureOpen = fCapture >= 0;
	std::vector<InputEvent> events;
	while (!fQuit.load()) {
		// The thread holds the terminal except while it sleeps. Once the
		// guard has given it back (a signal, or exit() on another thread),
		// nothing more may be drawn or read; the thread waits for the end,
		// so that it is still there to be joined.
		std::unique_lock<std::mutex> screen(fScreenLock);
		bool held = TerminalGuard::Hold();
		if (!held)
			terminalOpen = false;
		if (fWakePending.exchange(false))
			fDraw = true;
		if (fDraw && held) {
			fDraw = false;
			fDisplay->ComposeChanges(fFrame);
			fScreen.Draw(fFrame);
		}
		if (held && fDisplay->MovesWanted() != fAllMoves) {
			fAllMoves = !fAllMoves;
			WriteAll(
				fTty, fAllMoves ? TerminalScreen::AllMovesOn() : TerminalScreen::AllMovesOff());
		}

		enum { kTerminal, kWake, kSignals, kOutput };
		pollfd fds[4] = {
			{terminalOpen ? fTty : -1, POLLIN, 0},
			{fWake, POLLIN, 0},
			{held ? TerminalGuard::SignalPipe() : -1, POLLIN, 0},
			{captureOpen && held ? fCapture : -1, POLLIN, 0},
		};
		int timeout = fDecoder.Pending() ? kEscapeWaitMilliseconds : -1;
		if (held)
			TerminalGuard::LetGo();
		screen.unlock();
		fPolling.store(true);
		if (fWakePending.load()) {
			fPolling.store(false);
			continue;  // changed since the draw above
		}
		int ready = poll(fds, 4, timeout);
		fPolling.store(false);
		if (ready < 0) {
			if (errno == EINTR)
				continue;
			break;
		}
		if (fds[kWake].revents != 0) {
			uint64_t count;
			if (read(fWake, &count, sizeof count) < 0) {
				// Someone else's read reset it: the wake-up still counts.
			}
		}
		screen.lock();
		if (!TerminalGuard::Hold())
			continue;
		if (ready == 0)
			fDecoder.Expire(events);
		if (fds[kSignals].revents != 0)
			_ReadSignals();
		if (fds[kOutput].revents != 0)
			captureOpen = _ReadOutput();
		if (fds[kTerminal].revents != 0) {
			char buffer[4096];
			ssize_t length = read(fTty, buffer, sizeof buffer);
			if (length > 0)
				fDecoder.Feed(std::string_view(buffer, length), events);
			else if (length == 0 || (errno != EINTR && errno != EAGAIN))
				TerminalGuard::EndAsHangUp();
		}
		TerminalGuard::LetGo();
		screen.unlock();
		_Deliver(events);
		events.clear();
	}
}

bool Terminal::_ReadOutput()
{
	char buffer[8192];
	ssize_t length = read(fCapture, buffer, sizeof buffer);
	if (length > 0) {
		fCaptured.Append(buffer, length);
		fDisplay->Output(std::string_view(buffer, length));
		return true;
	}
	return length < 0 && (errno == EAGAIN || errno == EINTR);
}

void Terminal::_ReadSignals()
{
	char bytes[64];
	ssize_t length = read(TerminalGuard::SignalPipe(), bytes, sizeof bytes);
	bool resized = false;
	bool suspend = false;
	bool continued = false;
	for (ssize_t i = 0; i < length; i++) {
		resized |= bytes[i] == TerminalGuard::kResized;
		suspend |= bytes[i] == TerminalGuard::kSuspend;
		continued |= bytes[i] == TerminalGuard::kContinued;
	}
	if (suspend) {
		_Suspend();
	} else if (continued) {
		// Stopped from outside (SIGSTOP): the shell has had the terminal
		// since, so take it again as after a suspend.
		WriteAll(fTty, TerminalScreen::InputModesOff());
		fAllMoves = false;
		fScreen.Suspend();
		fScreen.Resume();
		WriteAll(fTty, TerminalScreen::InputModesOn());
		resized = true;
	}
	if (resized)
		_Resized();
	fDraw = true;
}

void Terminal::_Suspend()
{
	WriteAll(fTty, TerminalScreen::InputModesOff());
	fAllMoves = false;
	fScreen.Suspend();
	TerminalGuard::Stop();
	// Continued: take the screen again and paint all of it, at the size the
	// terminal has now.
	fScreen.Resume();
	WriteAll(fTty, TerminalScreen::InputModesOn());
	char bytes[64];
	while (read(TerminalGuard::SignalPipe(), bytes, sizeof bytes) > 0) {
	}
	_Resized();
}

void Terminal::_Resized()
{
	winsize size;
	if (ioctl(fTty, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
		return;
	fScreen.Resize(size.ws_col, size.ws_row);
	fDisplay->Resize(size.ws_col, size.ws_row);
	fDraw = true;
}

void Terminal::_Deliver(const std::vector<InputEvent>& events)
{
	for (const InputEvent& event : events) {
		if (event.kind == InputEvent::kKey) {
			fDisplay->Key(event.key);
			continue;
		}
		MouseInput mouse = event.mouse;
		if (mouse.kind == MouseInput::kDown) {
			auto now = std::chrono::steady_clock::now();
			bool again = fLastDown.kind == MouseInput::kDown && fLastDown.buttons == mouse.buttons
				&& fLastDown.column == mouse.column && fLastDown.row == mouse.row
				&& now - fLastDownTime < kClickInterval;
			mouse.clicks = again ? fLastDown.clicks + 1 : 1;
			fLastDown = mouse;
			fLastDownTime = now;
		}
		fDisplay->Mouse(mouse);
	}
}

std::unique_ptr<DisplayHost> MakeTerminalDisplay()
{
	return std::make_unique<CellDisplay>(std::make_unique<Terminal>());
}

}  // namespace BPrivate
