#pragma once
// XvfbServer: an X server of the test's own (Xvfb, with no window
// manager), on a display number it picks itself, and programs run on it.
//
// Xvfb is started with -displayfd, so it takes a free display number and
// says which; it is ended with the object, or with the test program
// should that die first (its parent-death signal). Programs run with
// DISPLAY set to it, in a folder, their standard output and error in
// files; xdotool drives them, and xwd reads back what their windows show.
#include "XwdImage.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class XvfbServer {
public:
	// screen: its size and depth, as Xvfb takes them.
	explicit XvfbServer(const std::string& screen = "1024x768x24");
	~XvfbServer();

	// Whether the server is up; Problem says why not.
	bool Started() const { return fPid > 0; }
	const std::string& Problem() const { return fProblem; }
	// ":N"
	const std::string& Display() const { return fDisplay; }

	// Runs a shell command on the server and returns its exit status and
	// what it wrote, within the time limit (-1 when it ran over).
	struct Result {
		int status = -1;
		std::string output;
	};
	Result Run(
		const std::string& command, std::chrono::seconds limit = std::chrono::seconds(20)) const;
	// xdotool with the arguments, on the server.
	Result Xdotool(const std::string& arguments) const;

	// What the window shows now, read from the server (xwd); empty, with
	// the reason, when it cannot be read.
	XwdImage Capture(const std::string& window) const;
	// Looks at the window again and again until what it shows satisfies
	// the test or the deadline passes; whether it did. The last look is
	// kept in last, for what a failure reports.
	bool WaitForImage(const std::string& window, const std::function<bool(const XwdImage&)>& test,
		std::chrono::steady_clock::time_point deadline, XwdImage* last = nullptr) const;

private:
	pid_t fPid = -1;
	std::string fDisplay;
	std::string fProblem;
};

// A program started on the server in the background.
class XProgram {
public:
	// The command runs with DISPLAY set, in the folder, with the
	// environment's assignments ("NAME=value", or "-NAME" to unset).
	XProgram(const XvfbServer& server, const std::string& command, const std::string& folder,
		const std::vector<std::string>& environment = {});
	~XProgram();

	// The exit status, once the program has ended within the time;
	// nothing if it is still running then.
	std::optional<int> WaitForExit(std::chrono::seconds limit);
	// Its standard output and error so far; the folder they are in.
	std::string Output() const;
	std::string Errors() const;
	const std::string& Folder() const { return fFolder; }

private:
	std::string fFolder;
	pid_t fPid = -1;
	int fPidFd = -1;
	std::optional<int> fStatus;
};
