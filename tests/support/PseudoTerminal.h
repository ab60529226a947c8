#pragma once
// A pseudo-terminal for one test: the code under test writes to its
// terminal side, and the test reads back on the other side what reached the
// terminal. Should it not open, the test fails and Terminal() is -1.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <string>
#include <unistd.h>

class PseudoTerminal {
public:
	PseudoTerminal()
	{
		if (openpty(&fController, &fTerminal, nullptr, nullptr, nullptr) != 0) {
			ADD_FAILURE() << "cannot open a pseudo-terminal: " << std::strerror(errno);
			fController = fTerminal = -1;
			return;
		}
		// Reading takes what has arrived, and never waits for more.
		fcntl(fController, F_SETFL, fcntl(fController, F_GETFL) | O_NONBLOCK);
	}

	~PseudoTerminal()
	{
		if (fTerminal >= 0)
			close(fTerminal);
		if (fController >= 0)
			close(fController);
	}

	PseudoTerminal(const PseudoTerminal&) = delete;
	PseudoTerminal& operator=(const PseudoTerminal&) = delete;

	int Terminal() const { return fTerminal; }

	// What reached the terminal since the last call: a write to the terminal
	// side is readable here as soon as it returns.
	std::string Written() const
	{
		std::string bytes;
		char buffer[4096];
		ssize_t length;
		while ((length = read(fController, buffer, sizeof buffer)) > 0)
			bytes.append(buffer, size_t(length));
		return bytes;
	}

private:
	int fController = -1;
	int fTerminal = -1;
};
