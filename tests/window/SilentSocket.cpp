/*
 * Binds and listens on a stream socket but does not accept, so a client's connect succeeds into
 * the kernel's queue and its reads then wait. Both factories give the descriptor to the object
 * only once listen() has succeeded; until then fFd stays -1 and fProblem says what failed. The
 * object owns the descriptor until it is moved from or destroyed.
 */
#include "SilentSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

SilentSocket SilentSocket::AtPath(const std::string& path)
{
	SilentSocket silent;
	silent.fName = path;
	sockaddr_un address{};
	address.sun_family = AF_UNIX;
	// Equal length is refused too, since strcpy also writes the closing NUL: an array of 108 bytes
	// holds 107 characters.
	if (path.size() >= sizeof(address.sun_path)) {
		silent.fProblem = path + ": too long for a socket's path";
		return silent;
	}
	std::strcpy(address.sun_path, path.c_str());
	const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
	if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
		|| listen(fd, 16) != 0) {
		silent.fProblem = path + ": " + std::strerror(errno);
		if (fd >= 0)
			close(fd);
		return silent;
	}
	silent.fFd = fd;
	return silent;
}

SilentSocket SilentSocket::XDisplay()
{
	SilentSocket silent;
	const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
	if (fd < 0) {
		silent.fProblem = std::string("socket: ") + std::strerror(errno);
		return silent;
	}
	// Numbers far above the ones servers take, from a start of this
	// process's own, so that test programs side by side seldom meet.
	const int first = 2000 + int(getpid() % 20000);
	// A failed bind leaves the socket unbound, so one descriptor serves all the tries. The highest
	// port is 6000 + 21999 + 199 = 28198, which fits uint16_t.
	for (int number = first; number < first + 200; number++) {
		sockaddr_in address{};
		address.sin_family = AF_INET;
		address.sin_port = htons(uint16_t(6000 + number));
		address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
			continue;
		if (listen(fd, 16) != 0)
			break;
		silent.fFd = fd;
		silent.fName = "127.0.0.1:" + std::to_string(number);
		return silent;
	}
	// The message is built before close(), which may change errno.
	silent.fProblem
		= std::string("no free display number on the loopback: ") + std::strerror(errno);
	close(fd);
	return silent;
}

SilentSocket::SilentSocket(SilentSocket&& other) noexcept
	: fFd(std::exchange(other.fFd, -1)),
	  fName(std::move(other.fName)),
	  fProblem(std::move(other.fProblem))
{
}

SilentSocket::~SilentSocket()
{
	if (fFd >= 0)
		close(fFd);
}
