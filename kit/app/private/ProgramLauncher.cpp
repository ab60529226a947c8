#include "ProgramLauncher.h"

#include "LaunchMessages.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace BPrivate {

namespace {

// What the two forked processes tell the caller: the program's process id,
// or the error that stopped it.
struct Report {
	pid_t process;
	int error;  // 0 once the program runs
};

ssize_t ReadFully(int fd, void* buffer, size_t size)
{
	size_t done = 0;
	while (done < size) {
		ssize_t length = read(fd, static_cast<char*>(buffer) + done, size - done);
		if (length < 0 && errno == EINTR)
			continue;
		if (length <= 0)
			break;
		done += size_t(length);
	}
	return ssize_t(done);
}

// In the forked processes: only calls that are safe after fork in a program
// with threads, and no allocation.
[[noreturn]] void RunProgram(
	const char* path, char* const* argv, char* const* envp, int input, int messages, int errorPipe)
{
	sigset_t none;
	sigemptyset(&none);
	sigprocmask(SIG_SETMASK, &none, nullptr);
	// Ignored signals would stay ignored across exec; caught ones go back to
	// their defaults there anyway.
	struct sigaction fresh = {};
	fresh.sa_handler = SIG_DFL;
	for (int signal = 1; signal < NSIG; signal++)
		sigaction(signal, &fresh, nullptr);
	if (messages >= 0)
		fcntl(messages, F_SETFD, 0);  // kept open across the exec
	if (dup2(input, STDIN_FILENO) >= 0)
		execve(path, argv, envp);
	int error = errno;
	ssize_t ignored = write(errorPipe, &error, sizeof error);
	static_cast<void>(ignored);
	_exit(127);
}

}  // namespace

status_t LaunchProgram(const std::string& path, const std::vector<std::string>& arguments,
	pid_t* process, int messages)
{
	// Everything the forked processes need is made here, before the fork.
	std::vector<std::string> strings;
	strings.push_back(path);
	strings.insert(strings.end(), arguments.begin(), arguments.end());
	std::vector<char*> argv;
	for (std::string& string : strings)
		argv.push_back(string.data());
	argv.push_back(nullptr);
	// The caller's environment, with the launch's messages named or none.
	const std::string variable = std::string(LaunchMessages::kVariable) + "=";
	std::string named = variable + std::to_string(messages);
	std::vector<char*> envp;
	for (char** entry = environ; *entry != nullptr; entry++) {
		if (std::strncmp(*entry, variable.c_str(), variable.size()) != 0)
			envp.push_back(*entry);
	}
	if (messages >= 0)
		envp.push_back(named.data());
	envp.push_back(nullptr);

	int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
	if (input < 0)
		return B_FROM_POSIX_ERROR(errno);
	// The process id comes on one pipe, from the middle process; an exec's
	// failure on the other, which closes unwritten when the exec succeeds.
	int idPipe[2];
	int errorPipe[2];
	if (pipe2(idPipe, O_CLOEXEC) != 0) {
		int error = errno;
		close(input);
		return B_FROM_POSIX_ERROR(error);
	}
	if (pipe2(errorPipe, O_CLOEXEC) != 0) {
		int error = errno;
		close(input);
		close(idPipe[0]);
		close(idPipe[1]);
		return B_FROM_POSIX_ERROR(error);
	}

	pid_t middle = fork();
	if (middle == 0) {
		// The middle process only starts the program and ends, so that the
		// program is nobody's child but init's.
		setsid();
		Report report{fork(), 0};
		if (report.process == 0)
			RunProgram(argv[0], argv.data(), envp.data(), input, messages, errorPipe[1]);
		if (report.process < 0)
			report.error = errno;
		ssize_t ignored = write(idPipe[1], &report, sizeof report);
		static_cast<void>(ignored);
		_exit(0);
	}
	Report report{-1, middle < 0 ? errno : 0};
	close(input);
	close(idPipe[1]);
	close(errorPipe[1]);
	if (middle > 0) {
		while (waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
		}
		if (ReadFully(idPipe[0], &report, sizeof report) != sizeof report)
			report = Report{-1, ECHILD};
		// Written only when the exec failed; end of file once it ran.
		int execError = 0;
		if (report.error == 0
			&& ReadFully(errorPipe[0], &execError, sizeof execError) == sizeof execError)
			report.error = execError;
	}
	close(idPipe[0]);
	close(errorPipe[0]);

	struct stat info;
	if (report.error == ENOEXEC || (report.error == ENOENT && stat(path.c_str(), &info) == 0))
		return B_LAUNCH_FAILED_EXECUTABLE;  // not a program, or its interpreter is missing
	if (report.error != 0)
		return B_FROM_POSIX_ERROR(report.error);
	if (process != nullptr)
		*process = report.process;
	return B_OK;
}

}  // namespace BPrivate
