#pragma once
// SilentSocket: a desktop's socket that takes connections and never says a
// word, as a server that hangs (or a stopped one whose socket outlived it)
// does: the kernel accepts on its behalf, and nothing is ever read or
// written. A Wayland socket at a path, or an X display on the loopback
// (TCP port 6000 + its number), which leaves the machine's shared
// /tmp/.X11-unix alone.
#include <string>

class SilentSocket {
public:
	// A socket at the path; Listening() says whether it is.
	static SilentSocket AtPath(const std::string& path);
	// An X display on 127.0.0.1 of a number no one else listens on.
	static SilentSocket XDisplay();

	SilentSocket(SilentSocket&& other) noexcept;
	SilentSocket& operator=(SilentSocket&&) = delete;
	~SilentSocket();

	bool Listening() const { return fFd >= 0; }
	const std::string& Problem() const { return fProblem; }
	// The path, or the X display's name ("127.0.0.1:N").
	const std::string& Name() const { return fName; }

private:
	SilentSocket() = default;

	int fFd = -1;
	std::string fName;
	std::string fProblem;
};
