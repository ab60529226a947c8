/*
 * Tests whether the process can open its controlling terminal for reading and writing, and hands
 * out the display behind the DisplayHost interface.
 */
#include "TerminalDisplay.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace BPrivate {

TerminalDisplay::TerminalDisplay() = default;

TerminalDisplay::~TerminalDisplay()
{
	Close();
}

bool
TerminalDisplay::Open(std::string& why)
{
	int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
	if (fd < 0) {
		why = std::string("trellwick: cannot draw: no terminal (/dev/tty: ") + strerror(errno) + ")";
		return false;
	}
	// Opening was only the test, so no descriptor outlives the call; why stays untouched on
	// success.
	close(fd);
	return true;
}

void
TerminalDisplay::Close()
{
}

void
TerminalDisplay::ScreenChanged()
{
}

std::unique_ptr<DisplayHost>
MakeTerminalDisplay()
{
	return std::make_unique<TerminalDisplay>();
}

}  // namespace BPrivate
