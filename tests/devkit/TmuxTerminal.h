#pragma once
// TmuxTerminal: one program running in a real 80x24 terminal, a tmux session
// on a server of its own. The program runs through a small shell script that
// records the terminal's modes before and after it, its process id, and its
// exit status.
//
// Waiting never polls: the pane's output is piped into a FIFO and the exit
// status arrives on another, so a wait sleeps in poll() until the program
// writes something or ends, and only then looks at the screen again.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

class TmuxTerminal
{
  public:
	// Starts `program` (a shell command line) in `folder`. `scratch` is an
	// empty folder for the terminal's own files.
	TmuxTerminal(const std::string& scratch, const std::string& folder, const std::string& program);
	~TmuxTerminal();

	bool Started() const { return fStarted; }
	const std::string& Problem() const { return fProblem; }

	// The visible text, one line a row.
	std::string Screen() const;
	// A tmux format evaluated for the pane, e.g. "#{alternate_on}".
	std::string PaneFormat(const std::string& format) const;
	// Keys in tmux's notation, each a separate argument ("M-w", "C-c").
	void SendKeys(const std::string& keys) const;

	// Waits until `condition` holds, for at most `limit`. Gives up early when
	// the program has ended and the condition still fails.
	bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit);
	bool WaitForText(const std::string& text, std::chrono::milliseconds limit);
	// The program's exit status once it has ended (128 + signal when a
	// signal ended it), or nothing when it is still running after `limit`.
	std::optional<int> WaitForExit(std::chrono::milliseconds limit);

	// The program's process id, as it recorded it just before it started.
	int ProgramId() const;
	// Whether the terminal's modes after the program are the ones before.
	bool ModesRestored(std::string& before, std::string& after) const;

  private:
	std::string Tmux(const std::string& arguments) const;
	// Waits for the pane's output or the exit status; false on time-out.
	bool WaitForEvent(std::chrono::steady_clock::time_point deadline);

	std::string fScratch;
	std::string fSocket;
	int fOutput = -1;
	int fExit = -1;
	bool fOutputOpen = true;
	bool fExitOpen = true;
	std::optional<int> fStatus;
	bool fStarted = false;
	std::string fProblem;
};
