#include "StandardStreams.h"

#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

void PrepareStandardStreams()
{
	// A new descriptor takes the lowest free number, so with the lower ones
	// in place the null device lands on the closed one.
	for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
		if (fcntl(fd, F_GETFD) == -1)
			open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
	}
	std::signal(SIGPIPE, SIG_IGN);
	std::signal(SIGXFSZ, SIG_IGN);
}
