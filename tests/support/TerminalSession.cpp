/*
 * Runs a shell command inside a private, detached tmux server so that a test can type into it,
 * read its screen and wait for what it does. The constructor prepares a folder with FIFOs and a
 * bash script, then has tmux run that script. The script copies the pane's output into one FIFO,
 * runs the command and writes its exit status into another. The waiting methods sleep in poll on
 * those FIFOs and look again after each wake-up, so they need no fixed sleeps. A constructor step
 * that fails leaves its reason in fProblem.
 */
#include "TerminalSession.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

TerminalSession::TerminalSession(const std::string& command)
	: TerminalSession(command, Options())
{
}

TerminalSession::TerminalSession(const std::string& command, const Options& options)
{
	// A folder of the session's own, named by the system: one that a
	// process of the same id left behind (a test that was killed) is no
	// other session's. The tmux server's socket takes its name.
	std::string made = (std::filesystem::temp_directory_path() / "trellwick-XXXXXX").string();
	if (mkdtemp(made.data()) == nullptr) {
		fProblem = "mkdtemp " + made + ": " + std::strerror(errno);
		return;
	}
	fFolder = made;
	// Sessions that run side by side each get a server of their own through this name. While it is
	// empty, the destructor has no server to kill.
	fSocket = fFolder.filename().string();
	const std::string pane = (fFolder / "pane").string();
	const std::string exit = (fFolder / "exit").string();
	// Not opened below: the script's read from it has to block until Resume writes.
	const std::string resume = (fFolder / "resume").string();
	for (const std::string& fifo : {pane, exit, resume}) {
		if (mkfifo(fifo.c_str(), 0600) != 0) {
			fProblem = "mkfifo " + fifo + ": " + std::strerror(errno);
			return;
		}
	}
	// Opened for writing too, so that neither open waits for a writer and
	// neither end sees end-of-file while tmux or the shell reopen theirs.
	fPane = open(pane.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
	fExit = open(exit.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
	if (fPane < 0 || fExit < 0) {
		fProblem = std::string("cannot open the FIFOs: ") + std::strerror(errno);
		return;
	}

	const std::string folder = options.folder.empty() ? fFolder.string() : options.folder;
	std::ofstream script(fFolder / "run.sh");
	// The trap keeps bash going when the program dies of Control-C (without
	// one, a script ends with its child); the program itself starts with
	// the default action, as traps are not inherited. The program starts
	// only once the pane's output is being copied.
	script << "set -m\n"
			  "trap true INT QUIT\n"
			  "ulimit -c 0\n"
			  "cd "
		   << Quote(fFolder.string()) << "\n"
		   << "tmux -L " << fSocket << " pipe-pane -t main " << Quote("cat >> " + Quote(pane))
		   << "\n"
			  "stty -g > before\n";
	// Quoted as a whole, so NAME=a b exports the value "a b" and bash expands nothing in it.
	for (const std::string& variable : options.environment)
		script << "export " << Quote(variable) << "\n";
	// exec keeps the subshell's process id, so the id written to the pid file is the program's
	// when command is a simple command. The cd stays inside the subshell, which leaves the script
	// in the session's folder for its relative names (suspended, resume, after). The closing sleep
	// keeps the pane open, so the last screen can still be read after the program ends.
	script << "(echo $BASHPID > " << Quote((fFolder / "pid").string()) << "; cd " << Quote(folder)
		   << " && exec " << command << ")\n"
		   << "status=$?\n"
			  // 148: stopped by Control-Z; brought back with fg once the
			  // test has looked at the terminal and says so.
			  "if [ $status = 148 ]; then\n"
			  "  stty -g > suspended\n"
			  "  echo suspended\n"
			  "  read -r line < resume\n"
			  "  fg\n"
			  "  status=$?\n"
			  "fi\n"
			  "stty -g > after\n"
			  "echo \"exit status $status\"\n"
			  "echo $status > "
		   << Quote(exit) << "\n"
		   << "exec sleep 100000\n";
	script.close();
	// Tested after close, so that a failure to flush the last bytes counts too.
	if (!script) {
		fProblem = "cannot write " + (fFolder / "run.sh").string();
		return;
	}
	// -f /dev/null keeps the user's tmux configuration out. The script's path is quoted twice
	// because two shells parse it: the one behind _Tmux, then the one tmux starts.
	fStarted = _Tmux("-f /dev/null new-session -d -s main -x " + std::to_string(options.columns)
		+ " -y " + std::to_string(options.rows) + " "
		+ Quote("exec bash --norc --noprofile " + Quote((fFolder / "run.sh").string())));
	// Copies that the program sends the terminal become tmux's buffers,
	// for CopiedText.
	if (fStarted)
		fStarted = _Tmux("set-option -g set-clipboard on");
	if (!fStarted)
		fProblem = "tmux did not start";
}

TerminalSession::~TerminalSession()
{
	// The server goes first, as its shell still uses the FIFOs and the folder.
	if (!fSocket.empty())
		_Tmux("kill-server");
	if (fPane >= 0)
		close(fPane);
	if (fExit >= 0)
		close(fExit);
	std::error_code ignored;
	std::filesystem::remove_all(fFolder, ignored);
}

// Makes one shell word of the text. A single quote closes the string, adds an escaped quote and
// reopens it: it's becomes 'it'\''s'.
std::string TerminalSession::Quote(const std::string& text)
{
	std::string quoted = "'";
	for (char c : text)
		quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
	return quoted + "'";
}

// Without literal, tmux looks the text up as a key name: "Enter" presses the key, while with
// literal it types five letters.
bool TerminalSession::SendKeys(const std::string& keys, bool literal) const
{
	return _Tmux(std::string("send-keys -t main ") + (literal ? "-l " : "") + Quote(keys));
}

void TerminalSession::Press(const std::string& key, int times) const
{
	for (int i = 0; i < times; i++)
		SendKeys(key);
}

bool TerminalSession::Paste(const std::string& text) const
{
	// Through a file: a command's argument could not hold a long paste.
	const std::filesystem::path file = fFolder / "paste";
	// The temporary stream closes at the end of this statement, so the file is complete before
	// tmux loads it.
	std::ofstream(file, std::ios::binary) << text;
	return _Tmux("load-buffer -b session " + Quote(file.string()))
		&& _Tmux("paste-buffer -p -d -b session -t main");
}

bool TerminalSession::Resize(int columns, int rows) const
{
	return _Tmux(
		"resize-window -t main -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

// Empty when nothing was copied, since tmux then fails and its error text is discarded.
std::string TerminalSession::CopiedText() const
{
	return _TmuxOutput("show-buffer");
}

std::string TerminalSession::Screen() const
{
	return _TmuxOutput("capture-pane -p -t main");
}

std::string TerminalSession::Format(const std::string& format) const
{
	std::string text = _TmuxOutput("display-message -p -t main " + Quote(format));
	// tmux ends its answer with a newline: "80\n" becomes "80".
	while (!text.empty() && text.back() == '\n')
		text.pop_back();
	return text;
}

// A file that does not exist yet reads as empty, which lets WaitForFileText start before it is
// made.
std::string TerminalSession::Read(const std::string& name) const
{
	std::ifstream file(fFolder / name, std::ios::binary);
	std::stringstream text;
	text << file.rdbuf();
	return text.str();
}

bool TerminalSession::WaitForFileText(
	const std::string& name, const std::string& text, std::chrono::milliseconds timeout) const
{
	const auto deadline = std::chrono::steady_clock::now() + timeout;
	const int events = inotify_init1(IN_CLOEXEC);
	if (events < 0 || inotify_add_watch(events, fFolder.c_str(), IN_MODIFY | IN_CLOSE_WRITE) < 0) {
		ADD_FAILURE() << "cannot watch " << fFolder << ": " << std::strerror(errno);
		if (events >= 0)
			close(events);
		return false;
	}
	// Watched before the first look, so no write between the two is missed.
	bool found = false;
	for (;;) {
		found = Read(name).find(text) != std::string::npos;
		const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
			deadline - std::chrono::steady_clock::now());
		if (found || left.count() <= 0)
			break;
		pollfd ready = {events, POLLIN, 0};
		if (poll(&ready, 1, int(left.count())) > 0) {
			// The events are read only to empty the queue, or poll would return at once each time.
			// Which file they concern does not matter, as the loop reads the named one again.
			char buffer[4096];
			if (read(events, buffer, sizeof buffer) < 0 && errno != EINTR)
				break;
		}
	}
	close(events);
	if (!found)
		ADD_FAILURE() << name << " never held \"" << text << "\": \"" << Read(name) << "\"";
	return found;
}

bool TerminalSession::WaitFor(const std::function<bool(const std::string& screen)>& predicate,
	std::chrono::milliseconds timeout)
{
	const auto deadline = std::chrono::steady_clock::now() + timeout;
	for (;;) {
		// Looked at before waiting: output that arrives after this stays in the FIFO and ends the
		// next poll at once.
		const std::string screen = Screen();
		if (predicate(screen))
			return true;
		if (!_WaitForEvent(deadline)) {
			ADD_FAILURE() << "the terminal never showed what was awaited; last screen:\n"
						  << Screen();
			return false;
		}
	}
}

bool TerminalSession::WaitForText(const std::string& text, std::chrono::milliseconds timeout)
{
	return WaitFor(
		[&](const std::string& screen) { return screen.find(text) != std::string::npos; }, timeout);
}

// Returns at once if the text is not on the screen yet, so wait for it to appear before waiting
// for it to go.
bool TerminalSession::WaitForNoText(const std::string& text, std::chrono::milliseconds timeout)
{
	return WaitFor(
		[&](const std::string& screen) { return screen.find(text) == std::string::npos; }, timeout);
}

std::optional<int> TerminalSession::WaitForExit(std::chrono::milliseconds timeout)
{
	const auto deadline = std::chrono::steady_clock::now() + timeout;
	// An earlier WaitFor may have taken the status from the FIFO already; it is kept in fStatus,
	// so this then returns without waiting. On timeout the result is empty and no test failure is
	// recorded.
	while (!fStatus && _WaitForEvent(deadline)) {
	}
	return fStatus;
}

// Opening a FIFO for writing blocks until it has a reader, so call this once the program has been
// suspended.
void TerminalSession::Resume() const
{
	std::ofstream(fFolder / "resume") << "go\n";
}

// 0 until the script has written the file; kill would take that as the caller's own process group.
pid_t TerminalSession::ProgramPid() const
{
	return std::atoi(Read("pid").c_str());
}

// True means "look again", not that anything awaited has happened; false means the deadline passed
// or poll failed.
bool TerminalSession::_WaitForEvent(std::chrono::steady_clock::time_point deadline)
{
	const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
		deadline - std::chrono::steady_clock::now());
	if (left.count() <= 0)
		return false;
	pollfd fds[2] = {{fPane, POLLIN, 0}, {fExit, POLLIN, 0}};
	const int ready = poll(fds, 2, static_cast<int>(left.count()));
	// An interrupted poll counts as a wake-up; the deadline still bounds the caller's loop.
	if (ready <= 0)
		return ready < 0 && errno == EINTR;
	char buffer[4096];
	if (fds[0].revents & POLLIN) {
		// The bytes are dropped, since Screen asks tmux for the rendered text. Draining them lets
		// the next poll sleep and keeps the copying cat from blocking on a full FIFO.
		while (read(fPane, buffer, sizeof buffer) > 0) {
		}
	}
	if (fds[1].revents & POLLIN) {
		std::string text;
		ssize_t length;
		while ((length = read(fExit, buffer, sizeof buffer)) > 0)
			text.append(buffer, static_cast<size_t>(length));
		if (!text.empty())
			fStatus = std::atoi(text.c_str());
	}
	return true;
}

// The arguments pass through a shell, so callers quote whatever is not fixed text.
bool TerminalSession::_Tmux(const std::string& arguments) const
{
	return std::system(("tmux -L " + fSocket + " " + arguments + " > /dev/null 2>&1").c_str()) == 0;
}

std::string TerminalSession::_TmuxOutput(const std::string& arguments) const
{
	std::string text;
	const std::string command = "tmux -L " + fSocket + " " + arguments + " 2>/dev/null";
	if (FILE* pipe = popen(command.c_str(), "r")) {
		char buffer[4096];
		size_t length;
		while ((length = fread(buffer, 1, sizeof buffer, pipe)) > 0)
			text.append(buffer, length);
		pclose(pipe);
	}
	return text;
}
