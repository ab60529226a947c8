#pragma once
// TerminalGuard: gives the terminal back, exactly once, whichever way the
// program leaves while the screen is taken: a normal close, a fatal signal,
// an uncaught exception, abort(), or exit() from anywhere.
//
// Giving back means: the bytes that leave the terminal's modes (alternate
// screen, mouse reporting, bracketed paste, hidden cursor), the saved
// terminal settings, standard output and error pointed back at the
// terminal, and the output captured meanwhile written out. All of it runs
// inside signal handlers too, so it only writes prepared bytes with write(2)
// and calls other async-signal-safe functions.
//
// The guard also turns the signals that concern the screen (a resize, a
// suspend, a continue) into bytes on a pipe that the terminal's thread
// polls. There is one terminal per process, so the guard is process-wide.
#include <string>
#include <string_view>

namespace BPrivate {

class CapturedOutput;

class TerminalGuard {
public:
	// Bytes on SignalPipe().
	enum : char {
		kResized = 'W',
		kSuspend = 'T',
		kContinued = 'C',
	};

	// Saves the terminal's settings and installs the handlers (before
	// anything else can install its own). False, with why, when fd is not
	// a terminal.
	static bool Arm(int fd, std::string& why);
	// What to write to the terminal first when giving it back.
	static void SetLeaveSequence(std::string_view bytes);
	// Where captured output is: the pipe's read end, copies of the original
	// standard output and error (-1 for one not captured), and the log.
	static void SetCapture(int pipe, int savedOutput, int savedError, const CapturedOutput* log);
	// Read end of the pipe that carries kResized, kSuspend and kContinued.
	static int SignalPipe();

	// A thread holds the terminal while it works with it (draws, reads
	// input and output), one thread at a time, and lets go when done.
	// Restore on any other thread waits until it has let go, so that
	// nothing drawn lands on the screen given back. Hold is false once the
	// terminal is given back: from then on it must be left alone.
	static bool Hold();
	static void LetGo();

	// Gives the terminal back unless that was done already.
	// Async-signal-safe.
	static void Restore();
	// After a normal Restore: the signal handlers and the terminate handler
	// as they were before Arm.
	static void Disarm();

	// For a terminal that has hung up or cannot be read any more: ends the
	// process as SIGHUP does (the terminal given back where it still
	// exists, status 128 + SIGHUP), also where SIGHUP is ignored or never
	// comes (under nohup, or a parent that takes the hang-up).
	static void EndAsHangUp();

	// For the terminal's thread, once it has given the screen back: stops
	// the process as a suspend would, and returns when it is continued.
	static void Stop();

	// Writes all the bytes, going on after interruptions and giving up on an
	// error. Async-signal-safe, for the restore path and everyone else.
	static void WriteAll(int fd, const char* data, size_t length);
};

}  // namespace BPrivate
