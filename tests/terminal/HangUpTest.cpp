// The wizard on a terminal that goes away (its window closed, the ssh
// connection dropped): the program ends as SIGHUP ends it, also when it does
// not get SIGHUP itself (started with nohup, or under a parent that takes
// the hang-up), instead of sleeping for ever on a dead terminal.
//
// The terminal is a pseudo-terminal of the test's own, the program's
// controlling terminal; closing its master side hangs it up.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

struct HangUpCase {
	const char* name;
	bool ignoresHangUp;  // as under nohup
};

class HangUpTest : public testing::TestWithParam<HangUpCase> {};

// How long a wait goes on before the test gives up: a watchdog, never a
// pace.
constexpr int kGiveUpMilliseconds = 20000;

// Reads the master side until the text has come, or the program has gone.
bool ReadUntil(int master, const std::string& text, std::string& seen)
{
	for (;;) {
		if (seen.find(text) != std::string::npos)
			return true;
		pollfd fd = {master, POLLIN, 0};
		int ready = poll(&fd, 1, kGiveUpMilliseconds);
		if (ready == 0 || (ready < 0 && errno != EINTR))
			return false;
		char buffer[4096];
		ssize_t got = read(master, buffer, sizeof buffer);
		if (got == 0 || (got < 0 && errno != EINTR))
			return false;
		if (got > 0)
			seen.append(buffer, size_t(got));
	}
}

TEST_P(HangUpTest, ClosedTerminalEndsTheProgramAsSIGHUPDoes)
{
	const int master = posix_openpt(O_RDWR | O_NOCTTY);
	ASSERT_GE(master, 0) << std::strerror(errno);
	ASSERT_EQ(grantpt(master), 0);
	ASSERT_EQ(unlockpt(master), 0);
	const std::string slave = ptsname(master);
	winsize size = {24, 80, 0, 0};
	ASSERT_EQ(ioctl(master, TIOCSWINSZ, &size), 0);

	std::vector<std::string> texts
		= {"TERM=xterm-256color", "TRELLWICK_DISPLAY=terminal", "HOME=/nonexistent"};
	for (char** variable = environ; *variable != nullptr; variable++) {
		const std::string text = *variable;
		if (text.rfind("TERM=", 0) != 0 && text.rfind("TRELLWICK_DISPLAY=", 0) != 0
			&& text.rfind("HOME=", 0) != 0 && text.rfind("DISPLAY=", 0) != 0
			&& text.rfind("WAYLAND_DISPLAY=", 0) != 0)
			texts.push_back(text);
	}
	std::vector<char*> envp;
	for (std::string& text : texts)
		envp.push_back(text.data());
	envp.push_back(nullptr);
	char* argv[] = {const_cast<char*>(TRELLWICK_PROGRAM), nullptr};

	std::fflush(stdout);
	std::fflush(stderr);
	const pid_t child = fork();
	ASSERT_NE(child, -1);
	if (child == 0) {
		// A session of its own, the pseudo-terminal its controlling
		// terminal; standard output and error go nowhere.
		if (setsid() < 0)
			_exit(100);
		const int tty = open(slave.c_str(), O_RDWR);
		const int null = open("/dev/null", O_RDWR);
		if (tty < 0 || null < 0 || dup2(tty, STDIN_FILENO) < 0 || dup2(null, STDOUT_FILENO) < 0
			|| dup2(null, STDERR_FILENO) < 0)
			_exit(101);
		close(master);
		if (GetParam().ignoresHangUp)
			signal(SIGHUP, SIG_IGN);
		execve(argv[0], argv, envp.data());
		_exit(102);
	}

	std::string seen;
	EXPECT_TRUE(ReadUntil(master, "Welcome to Trellwick", seen)) << seen;
	close(master);
	// The program's end, or the give-up: then it is killed, so that it
	// does not outlive the test.
	const int ended = int(syscall(SYS_pidfd_open, child, 0));
	ASSERT_GE(ended, 0) << std::strerror(errno);
	pollfd fd = {ended, POLLIN, 0};
	const bool gone = poll(&fd, 1, kGiveUpMilliseconds) == 1;
	close(ended);
	if (!gone)
		kill(child, SIGKILL);
	int status = 0;
	ASSERT_EQ(waitpid(child, &status, 0), child);
	ASSERT_TRUE(gone) << "still running on the closed terminal";
	ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
	EXPECT_EQ(WTERMSIG(status), SIGHUP);
}

INSTANTIATE_TEST_SUITE_P(Hangups, HangUpTest,
	testing::Values(HangUpCase{"GetsSIGHUP", false}, HangUpCase{"IgnoresSIGHUP", true}),
	[](const testing::TestParamInfo<HangUpCase>& info) { return info.param.name; });

}  // namespace
