/*
 * Runs a program in a detached tmux session so that a test can type into it, read its screen and
 * wait for it. The constructor opens two FIFOs, writes a wrapper script and starts tmux on a
 * private socket, which later queries and key presses also use. One FIFO carries the pane's
 * output, used only as a wake-up; the other carries the exit status. Both kinds of wait go through
 * WaitForEvent, which stores that status in fStatus, and neither blocks once it is set.
 */
#include "TmuxTerminal.h"

#include "RunCommand.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Keeps socket names apart within one process: process 4711 names its first two terminals
// trellwick-devkit-4711-1 and trellwick-devkit-4711-2.
std::atomic<int> sTerminalCount{0};

std::string ReadWhole(const std::string& path)
{
	// A file that cannot be opened gives an empty string, which ProgramId and ModesRestored take
	// as nothing recorded.
	std::ifstream file(path, std::ios::binary);
	std::ostringstream text;
	text << file.rdbuf();
	return text.str();
}

int OpenFifo(const std::string& path, std::string& problem)
{
	if (mkfifo(path.c_str(), 0600) != 0) {
		problem = "mkfifo " + path + ": " + strerror(errno);
		return -1;
	}
	// Opened without waiting for a writer; the writers come and go.
	int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
	if (fd < 0)
		problem = "open " + path + ": " + strerror(errno);
	return fd;
}

} // namespace

TmuxTerminal::TmuxTerminal(const std::string& scratch, const std::string& folder,
                           const std::string& program)
    : fScratch(scratch), fSocket("trellwick-devkit-" + std::to_string(getpid()) + "-" +
                                 std::to_string(++sTerminalCount))
{
	// Both read ends must be open before tmux starts, as a shell redirection into a FIFO blocks
	// until a reader exists.
	fOutput = OpenFifo(fScratch + "/output", fProblem);
	if (fOutput < 0)
		return;
	fExit = OpenFifo(fScratch + "/exit", fProblem);
	if (fExit < 0)
		return;

	std::ofstream script(fScratch + "/run.sh");
	// The inner sh writes its own process id and then becomes the program through exec, so the id
	// is the program's. The modes are saved before EXIT is sent, so ModesRestored can compare them
	// once WaitForExit has a status.
	script << "cd " << ShellQuoted(folder) << " || { echo EXIT=126 > "
	       << ShellQuoted(fScratch + "/exit") << "; exit 1; }\n"
	       << "stty -g > " << ShellQuoted(fScratch + "/modes-before")
	       << "\n"
	       // Ctrl-C interrupts the program, not the script that reports on
	       // it: a trap with a handler is not inherited by the program.
	       << "trap : INT\n"
	       << "sh -c 'echo $$ > \"$1\"; shift; exec \"$@\"' sh " << ShellQuoted(fScratch + "/pid")
	       << " " << program << "\n"
	       << "status=$?\n"
	       << "stty -g > " << ShellQuoted(fScratch + "/modes-after") << "\n"
	       << "echo \"EXIT=$status\" > " << ShellQuoted(fScratch + "/exit") << "\n";
	script.close();
	if (!script) {
		fProblem = "cannot write " + fScratch + "/run.sh";
		return;
	}

	// The pane stays after the program ends, so that the screen it leaves
	// behind can be read; its output is piped from the start.
	std::string command = "-f /dev/null new-session -d -s main -x 80 -y 24 " +
	                      ShellQuoted("sh " + ShellQuoted(fScratch + "/run.sh")) +
	                      " \\; set-option -g remain-on-exit on" + " \\; pipe-pane -o -t main " +
	                      ShellQuoted("cat >> " + ShellQuoted(fScratch + "/output"));
	// The script path is quoted twice, for the shell that tmux starts and for the one that runs
	// this command.
	CommandResult started = RunCommand("env -u TMUX tmux -L " + fSocket + " " + command);
	if (started.status != 0) {
		fProblem = "tmux did not start: " + started.output;
		return;
	}
	fStarted = true;
}

TmuxTerminal::~TmuxTerminal()
{
	RunCommand("env -u TMUX tmux -L " + fSocket + " kill-server");
	if (fOutput >= 0)
		close(fOutput);
	if (fExit >= 0)
		close(fExit);
}

std::string TmuxTerminal::Tmux(const std::string& arguments) const
{
	return RunCommand("env -u TMUX tmux -L " + fSocket + " " + arguments).output;
}

std::string TmuxTerminal::Screen() const
{
	return Tmux("capture-pane -p -t main");
}

std::string TmuxTerminal::PaneFormat(const std::string& format) const
{
	std::string value = Tmux("display-message -p -t main " + ShellQuoted(format));
	while (!value.empty() && value.back() == '\n')
		value.pop_back();
	return value;
}

void TmuxTerminal::SendKeys(const std::string& keys) const
{
	Tmux("send-keys -t main " + keys);
}

bool TmuxTerminal::WaitForEvent(std::chrono::steady_clock::time_point deadline)
{
	// poll() skips a negative descriptor. A FIFO whose writers are gone would otherwise report
	// POLLHUP at once and turn the waits into busy loops.
	pollfd fds[2] = {{fExitOpen ? fExit : -1, POLLIN, 0}, {fOutputOpen ? fOutput : -1, POLLIN, 0}};
	auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
	    deadline - std::chrono::steady_clock::now());
	if (left.count() <= 0)
		return false;
	int ready = poll(fds, 2, int(left.count()));
	if (ready <= 0)
		return false;
	if (fds[1].revents & POLLIN) {
		char buffer[4096];
		// Drained because leftover bytes would wake the next poll() at once.
		while (read(fOutput, buffer, sizeof buffer) > 0) {
		}
	} else if (fds[1].revents & POLLHUP) {
		// The pane's pipe is gone; only the exit status can wake us now.
		fOutputOpen = false;
	}
	if (fds[0].revents & (POLLIN | POLLHUP)) {
		std::string text;
		char buffer[256];
		ssize_t count;
		while ((count = read(fExit, buffer, sizeof buffer)) > 0)
			text.append(buffer, size_t(count));
		// A program ended by Ctrl-C gives "EXIT=130" (128 + 2), and the number is read from behind
		// the five-character mark.
		size_t at = text.find("EXIT=");
		if (at != std::string::npos)
			fStatus = std::stoi(text.substr(at + 5));
		else if (!(fds[0].revents & POLLIN))
			fExitOpen = false; // a writer that wrote nothing
	}
	return true;
}

bool TmuxTerminal::WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
	auto deadline = std::chrono::steady_clock::now() + limit;
	while (true) {
		if (condition())
			return true;
		// The last check catches a change made between the failed check and the exit or time-out.
		if (fStatus.has_value() || !WaitForEvent(deadline))
			return condition();
	}
}

bool TmuxTerminal::WaitForText(const std::string& text, std::chrono::milliseconds limit)
{
	return WaitFor([&] { return Screen().find(text) != std::string::npos; }, limit);
}

std::optional<int> TmuxTerminal::WaitForExit(std::chrono::milliseconds limit)
{
	auto deadline = std::chrono::steady_clock::now() + limit;
	// Output wakes this loop too, but the deadline is fixed beforehand, so a busy program cannot
	// extend it.
	while (!fStatus.has_value() && WaitForEvent(deadline)) {
	}
	return fStatus;
}

int TmuxTerminal::ProgramId() const
{
	std::string text = ReadWhole(fScratch + "/pid");
	return text.empty() ? -1 : std::stoi(text);
}

bool TmuxTerminal::ModesRestored(std::string& before, std::string& after) const
{
	before = ReadWhole(fScratch + "/modes-before");
	after = ReadWhole(fScratch + "/modes-after");
	return !before.empty() && before == after;
}
