#pragma once
// Starts a program on its own, the way the roster launches one: it is not
// the caller's child (nobody needs to wait for it, and it leaves no zombie
// behind), it runs in a session of its own without the caller's terminal
// (two programs drawing on one terminal would garble each other), reads
// nothing (standard input is /dev/null) and writes where the caller's
// standard output and error go. Its signals are as a fresh program's.
//
// The program is executed directly, never through a shell, so no argument
// is ever read as a command.
#include <SupportDefs.h>

#include <string>
#include <sys/types.h>
#include <vector>

namespace BPrivate {

// Runs the executable at the host path with the arguments (the path is
// argv[0]). B_OK with the new process's id once the program runs; an error
// when it could not be started: B_LAUNCH_FAILED_EXECUTABLE for a file that
// is no program the host can run, else what the host said. With messages
// (a LaunchMessages file), the program inherits that descriptor, named in
// its environment.
status_t LaunchProgram(const std::string& path, const std::vector<std::string>& arguments,
	pid_t* process, int messages = -1);

}  // namespace BPrivate
