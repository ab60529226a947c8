/*
 * Forks a child that becomes weston, then holds the constructor until weston's socket appears in
 * the runtime folder, the child ends or 30 seconds pass. fPid is set only on success, so a failed
 * start leaves the reason in fProblem, no child behind and nothing for the destructor to end.
 */
#include "WestonServer.h"

#include "FolderWatch.h"
#include "XvfbServer.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

WestonServer::WestonServer(const std::string& runtimeFolder, const XvfbServer* nested)
	: fLog(runtimeFolder + "/weston.log")
{
	const std::string socketPath = runtimeFolder + "/" + fSocket;
	std::vector<std::string> arguments
		= {"weston", "--no-config", "--idle-time=0", "--socket=" + fSocket, "--log=" + fLog,
			nested != nullptr ? "--backend=x11-backend.so" : "--backend=headless-backend.so",
			"--use-pixman", "--width=1024", "--height=768"};
	// Made before the child, which may only call what is safe after fork.
	std::vector<char*> argv;
	// argv points into the strings of arguments, so that vector must stay unchanged until the
	// exec.
	for (std::string& argument : arguments)
		argv.push_back(argument.data());
	argv.push_back(nullptr);
	const std::string display = nested != nullptr ? nested->Display() : "";
	FolderWatch watch(runtimeFolder);
	const pid_t parent = getpid();
	const pid_t pid = fork();
	if (pid == 0) {
		prctl(PR_SET_PDEATHSIG, SIGTERM);
		// The death signal covers only a parent that dies after prctl. If it died earlier, the
		// child already has another parent and must leave by itself.
		if (getppid() != parent)
			_exit(1);
		const int null = open("/dev/null", O_RDWR);
		dup2(null, STDIN_FILENO);
		dup2(null, STDOUT_FILENO);
		dup2(null, STDERR_FILENO);
		setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
		unsetenv("WAYLAND_DISPLAY");
		unsetenv("WAYLAND_SOCKET");
		if (display.empty())
			unsetenv("DISPLAY");
		else
			setenv("DISPLAY", display.c_str(), 1);
		execvp("weston", argv.data());
		_exit(127);
	}
	if (pid < 0) {
		fProblem = std::string("fork: ") + std::strerror(errno);
		return;
	}
	// It listens once its socket is in the folder, or it has ended.
	bool ended = false;
	const bool listening = watch.WaitUntil(
		[&] {
			// waitpid gives 0 while weston runs and its pid once it has ended. That also reaps it,
			// so the pid must not be signalled afterwards.
			ended = waitpid(pid, nullptr, WNOHANG) == pid;
			return ended || std::filesystem::exists(socketPath);
		},
		std::chrono::steady_clock::now() + std::chrono::seconds(30));
	if (!listening || ended) {
		if (!ended) {
			kill(pid, SIGTERM);
			waitpid(pid, nullptr, 0);
		}
		fProblem = std::string("weston did not start") + (ended ? "" : " within 30 seconds")
			+ "; its log:\n" + Log();
		return;
	}
	fPid = pid;
}

WestonServer::~WestonServer()
{
	// With -1, kill would signal every process the user may signal.
	if (fPid <= 0)
		return;
	kill(fPid, SIGTERM);
	waitpid(fPid, nullptr, 0);
}

std::string WestonServer::Log() const
{
	std::ifstream in(fLog);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}
