#pragma once
// TerminalSession: a program run in a real terminal, a tmux pane on a tmux
// server of its own (killed at the end), driven with keys and read back as
// the text the pane shows.
//
// The program runs under a small bash script with job control on, as from
// an interactive shell: it gets the terminal's foreground, so Control-C
// reaches it alone. The script records, in the session's folder, the
// terminal's settings before and after the program ("before", "after",
// from stty -g), the program's process id and its exit status, prints
// "exit status N" and keeps the pane open, so that what the program left
// on the terminal can be read. A program stopped by Control-Z leaves the
// settings in "suspended" and "suspended" on the screen, and goes on after
// Resume.
//
// Waiting never polls: the pane's output is copied into a FIFO and the exit
// status arrives on another, so a wait sleeps in poll() until the program
// writes something or ends, and only then looks at the screen again.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class TerminalSession {
public:
	struct Options {
		// Where the program runs; the session's own folder when empty.
		std::string folder;
		// Exported for the program: "NAME=value".
		std::vector<std::string> environment;
		int columns = 80;
		int rows = 24;
	};

	// Starts the command, a shell command line run with exec (redirections
	// may follow it).
	explicit TerminalSession(const std::string& command);
	TerminalSession(const std::string& command, const Options& options);
	~TerminalSession();
	TerminalSession(const TerminalSession&) = delete;
	TerminalSession& operator=(const TerminalSession&) = delete;

	static std::string Quote(const std::string& text);

	bool Started() const { return fStarted; }
	const std::string& Problem() const { return fProblem; }
	// The session's own files, and the program's folder unless one is given.
	const std::filesystem::path& Folder() const { return fFolder; }

	// tmux's key names ("Tab", "Enter", "BSpace", "C-c", "M-w"), or text as
	// it stands with literal.
	bool SendKeys(const std::string& keys, bool literal = false) const;
	void Press(const std::string& key, int times) const;
	bool Paste(const std::string& text) const;
	bool Resize(int columns, int rows) const;

	// What the pane shows, one line a row, trailing spaces dropped.
	std::string Screen() const;
	// The text that the program last put on the terminal's clipboard (OSC
	// 52), which tmux keeps as a buffer; empty when it put none.
	std::string CopiedText() const;
	// A tmux format for the pane, such as "#{alternate_on}".
	std::string Format(const std::string& format) const;
	// A file in the session's folder.
	std::string Read(const std::string& name) const;
	// Waits until that file holds the text, woken by its writes.
	bool WaitForFileText(const std::string& name, const std::string& text,
		std::chrono::milliseconds timeout = kDefaultWait) const;

	// Waits until the predicate holds for the screen; on a time-out the
	// last screen goes into the test's failure message.
	bool WaitFor(const std::function<bool(const std::string& screen)>& predicate,
		std::chrono::milliseconds timeout = kDefaultWait);
	bool WaitForText(const std::string& text, std::chrono::milliseconds timeout = kDefaultWait);
	bool WaitForNoText(const std::string& text, std::chrono::milliseconds timeout = kDefaultWait);
	// The program's exit status as the shell gives it (128 + N for signal
	// N), or nothing if it is still running after the time-out.
	std::optional<int> WaitForExit(std::chrono::milliseconds timeout = kDefaultWait);

	// Lets a suspended program go on.
	void Resume() const;
	// The program's process id, as the script recorded it.
	pid_t ProgramPid() const;

private:
	static constexpr std::chrono::milliseconds kDefaultWait{10000};

	bool _Tmux(const std::string& arguments) const;
	std::string _TmuxOutput(const std::string& arguments) const;
	// Sleeps until the pane shows more output or the program ends; false
	// at the deadline.
	bool _WaitForEvent(std::chrono::steady_clock::time_point deadline);

	std::string fSocket;
	std::filesystem::path fFolder;
	int fPane = -1;
	int fExit = -1;
	std::optional<int> fStatus;
	bool fStarted = false;
	std::string fProblem;
};
