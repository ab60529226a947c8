/*
 * Starts Xvfb as a child, learns its display number through a pipe and runs shell commands against
 * that display. Short commands go through Run, which waits for them; Capture builds on it to get a
 * window's pixels, and WaitForImage repeats Capture until a test holds. XProgram instead starts a
 * program in the background and follows it through a process descriptor. Both classes reap their
 * child once, in the destructor at the latest.
 */
#include "XvfbServer.h"

#include "RunCommand.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Reads from the descriptor until a newline or the deadline.
std::string ReadLine(int fd, std::chrono::milliseconds limit)
{
	std::string line;
	const auto deadline = std::chrono::steady_clock::now() + limit;
	// The deadline is fixed before the loop and each poll gets only the time left, so output that
	// comes in pieces cannot stretch the limit. On a timeout, an error or end of file, what was
	// read so far is returned.
	while (line.find('\n') == std::string::npos) {
		const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
			deadline - std::chrono::steady_clock::now());
		if (left.count() <= 0)
			break;
		pollfd p{fd, POLLIN, 0};
		if (poll(&p, 1, int(left.count())) <= 0)
			break;
		char buffer[64];
		const ssize_t got = read(fd, buffer, sizeof(buffer));
		if (got <= 0)
			break;
		line.append(buffer, size_t(got));
	}
	return line;
}

// A file that cannot be opened reads as empty text.
std::string ReadFile(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}

// Waits for the process behind the descriptor to end, within the time.
bool WaitForEnd(int pidFd, std::chrono::milliseconds limit)
{
	// A process descriptor turns readable when its process ends. This does not reap it; the caller
	// still has to call waitpid.
	pollfd p{pidFd, POLLIN, 0};
	return poll(&p, 1, int(limit.count())) == 1;
}

}  // namespace

XvfbServer::XvfbServer(const std::string& screen)
{
	int pipeFds[2];
	if (pipe(pipeFds) != 0) {
		fProblem = std::string("pipe: ") + std::strerror(errno);
		return;
	}
	const pid_t parent = getpid();
	const pid_t pid = fork();
	if (pid == 0) {
		// Ends with the test program, however that ends.
		prctl(PR_SET_PDEATHSIG, SIGTERM);
		if (getppid() != parent)
			_exit(1);
		close(pipeFds[0]);
		const int null = open("/dev/null", O_RDWR);
		dup2(null, STDIN_FILENO);
		dup2(null, STDOUT_FILENO);
		dup2(null, STDERR_FILENO);
		// The pipe's write end stays open across the exec, and Xvfb is told its number as text.
		const std::string fd = std::to_string(pipeFds[1]);
		execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
			"-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
		_exit(127);
	}
	// While the parent held a write end too, the pipe would never reach end of file, and an Xvfb
	// that died at once would cost the whole 10 seconds.
	close(pipeFds[1]);
	if (pid < 0) {
		close(pipeFds[0]);
		fProblem = std::string("fork: ") + std::strerror(errno);
		return;
	}
	const std::string number = ReadLine(pipeFds[0], std::chrono::seconds(10));
	close(pipeFds[0]);
	if (number.empty() || number.find_first_not_of("0123456789\n") != std::string::npos) {
		kill(pid, SIGTERM);
		waitpid(pid, nullptr, 0);
		fProblem = "Xvfb did not say which display it took";
		return;
	}
	fPid = pid;
	// "99\n" becomes ":99".
	fDisplay = ":" + number.substr(0, number.find('\n'));
}

XvfbServer::~XvfbServer()
{
	if (fPid <= 0)
		return;
	kill(fPid, SIGTERM);
	waitpid(fPid, nullptr, 0);
}

XvfbServer::Result XvfbServer::Run(const std::string& command, std::chrono::seconds limit) const
{
	// The command is quoted into a single word for sh -c, so its pipes and redirections all run
	// under the time limit and with DISPLAY set.
	const CommandResult result = RunCommand("DISPLAY=" + fDisplay + " timeout "
		+ std::to_string(limit.count()) + " sh -c " + ShellQuoted(command));
	// timeout ends with 124 when the limit was reached.
	return Result{result.status == 124 ? -1 : result.status, result.output};
}

XvfbServer::Result XvfbServer::Xdotool(const std::string& arguments) const
{
	return Run("xdotool " + arguments);
}

XwdImage XvfbServer::Capture(const std::string& window) const
{
	// Only the dump on standard output: its errors would be taken for
	// pixels.
	const Result dump = Run("xwd -silent -id " + ShellQuoted(window) + " 2>/dev/null");
	if (dump.status != 0)
		return XwdImage::Failed("xwd ended with status " + std::to_string(dump.status));
	return XwdImage::FromDump(dump.output);
}

bool XvfbServer::WaitForImage(const std::string& window,
	const std::function<bool(const XwdImage&)>& test,
	std::chrono::steady_clock::time_point deadline, XwdImage* last) const
{
	// Without the X libraries the test cannot have the server tell it when
	// the window's pixels change, so each look is a fresh dump. The pause
	// between looks leaves the processor to the program being watched: on
	// a loaded machine, dumps back to back would slow the very drawing
	// waited for.
	constexpr auto kPause = std::chrono::milliseconds(20);
	for (;;) {
		XwdImage image = Capture(window);
		// The test is never given an empty image, so it may read pixels without checking; a failed
		// capture counts as not shown yet. This must come before the move into last.
		const bool shown = !image.Empty() && test(image);
		if (last != nullptr)
			*last = std::move(image);
		if (shown)
			return true;
		// Checked after the look, so there is at least one even when the deadline has already
		// passed. It gives up early if the pause would reach the deadline.
		if (std::chrono::steady_clock::now() + kPause >= deadline)
			return false;
		std::this_thread::sleep_for(kPause);
	}
}

XProgram::XProgram(const XvfbServer& server, const std::string& command, const std::string& folder,
	const std::vector<std::string>& environment)
	: fFolder(folder)
{
	// env takes what it unsets before what it sets.
	std::string unset;
	std::string set;
	bool display = true;
	for (const std::string& assignment : environment) {
		if (!assignment.empty() && assignment[0] == '-') {
			unset += " -u " + ShellQuoted(assignment.substr(1));
			display = display && assignment != "-DISPLAY";
		} else {
			// These follow DISPLAY on env's command line, so a "DISPLAY=..." of the caller's wins
			// over the server's. Quoting aside, {"-A", "B=1"} on display :99 gives "env -u A
			// DISPLAY=:99 B=1".
			set += " " + ShellQuoted(assignment);
		}
	}
	const std::string prefix
		= "env" + unset + (display ? " DISPLAY=" + server.Display() : std::string()) + set;
	// Through exec, the shell and then env are replaced by the program, so fPid, its signals and
	// its exit status are the program's own. The command goes in unquoted, for the shell to split
	// into arguments.
	const std::string line = "cd " + ShellQuoted(folder) + " && exec " + prefix + " " + command
		+ " > out.txt 2> err.txt < /dev/null";
	const pid_t parent = getpid();
	fPid = fork();
	if (fPid == 0) {
		prctl(PR_SET_PDEATHSIG, SIGTERM);
		if (getppid() != parent)
			_exit(1);
		execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
		_exit(127);
	}
	// The descriptor gives WaitForExit a wait with a time limit, which waitpid lacks. If it cannot
	// be had, fPidFd is negative and WaitForExit returns nothing.
	if (fPid > 0)
		fPidFd = int(syscall(SYS_pidfd_open, fPid, 0));
}

XProgram::~XProgram()
{
	// A status means the child was already reaped, and its pid may by now belong to another
	// process.
	if (fPid > 0 && !fStatus.has_value()) {
		kill(fPid, SIGTERM);
		waitpid(fPid, nullptr, 0);
	}
	if (fPidFd >= 0)
		close(fPidFd);
}

std::optional<int> XProgram::WaitForExit(std::chrono::seconds limit)
{
	if (fStatus.has_value() || fPid <= 0)
		return fStatus;
	if (fPidFd < 0 || !WaitForEnd(fPidFd, limit))
		return std::nullopt;
	int status = 0;
	if (waitpid(fPid, &status, 0) != fPid)
		return std::nullopt;
	// A death by signal is reported as shells do: SIGTERM, 15, gives 143.
	fStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
	return fStatus;
}

std::string XProgram::Output() const
{
	return ReadFile(fFolder + "/out.txt");
}

std::string XProgram::Errors() const
{
	return ReadFile(fFolder + "/err.txt");
}
