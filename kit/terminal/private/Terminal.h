#pragma once
// Terminal: the controlling terminal, as the output of a cell display: it
// shows the display's screen and hands the display the keys and clicks
// typed on it.
//
// One thread owns the terminal. It sleeps in poll() on the terminal
// (input), an eventfd (the screen changed, or Close), the guard's signal
// pipe (resize, suspend, continue) and the pipe that standard output and
// error are sent to while they would land on the screen. It wakes for
// nothing else: no timers, except a short wait while an escape sequence is
// half read. A window that presents a new image while the thread sleeps
// draws the screen itself, under the screen lock, rather than wake it: a key
// then costs one hand-off between threads, not two.
//
// Output the program writes to the terminal meanwhile shows in the output
// strip and is kept; when the screen is given back, all of it is written
// out, in order, where it would have gone.
//
// It is the desktop's clipboard too, as far as a terminal can be: text
// committed to the "system" clipboard goes to the terminal's by OSC 52
// where the terminal type has it (TerminalScreen::SetClipboard). What others
// put there is never read back: that would mean asking the terminal and
// picking its answer out of the keys, which many terminals refuse anyway.
#include "CapturedOutput.h"
#include "CellDisplay.h"
#include "CellOutput.h"
#include "DesktopClipboard.h"
#include "InputDecoder.h"
#include "TerminalScreen.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace BPrivate {

// For the display chooser: a cell display on the terminal.
std::unique_ptr<DisplayHost> MakeTerminalDisplay();

class Terminal : public CellOutput, public DesktopClipboard {
public:
	Terminal();
	~Terminal() override;

	bool Open(CellDisplay& display, std::string& why) override;
	void Close() override;
	void ScreenChanged() override;
	void MovesWantedChanged() override;
	DesktopClipboard* Clipboard() override;

	void Publish(const std::string& text) override;
	std::optional<std::string> TakeNew() override;

private:
	bool _Open(std::string& why);
	void _Capture();
	void _Run();
	bool _ReadOutput();
	void _ReadSignals();
	void _Resized();
	void _Suspend();
	void _Deliver(const std::vector<InputEvent>& events);
	void _Wake();

	CellDisplay* fDisplay = nullptr;  // from Open on
	int fTty = -1;
	int fWake = -1;
	int fCapture = -1;
	int fSavedOutput = -1;
	int fSavedError = -1;
	bool fOpen = false;
	std::atomic<bool> fWakePending{false};  // the screen changed since the last draw
	std::atomic<bool> fPolling{false};      // the thread is in (or about to enter) poll()
	std::atomic<bool> fQuit{false};
	std::thread fThread;
	CapturedOutput fCaptured;

	// The screen, drawn by the terminal's thread or by a window's thread
	// while the terminal's sleeps. The terminal's thread holds the lock
	// whenever it is awake.
	std::mutex fScreenLock;
	TerminalScreen fScreen;
	ScreenFrame fFrame;  // composed anew for each draw, in the same storage
	bool fScreenOpen = false;
	bool fDraw = true;
	// Whether the terminal reports every move now; it does only while a
	// window wants them, so that an idle pointer sends nothing.
	bool fAllMoves = false;

	// The terminal thread's own.
	InputDecoder fDecoder;
	MouseInput fLastDown;
	std::chrono::steady_clock::time_point fLastDownTime;
};

}  // namespace BPrivate
