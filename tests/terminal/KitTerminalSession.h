#pragma once
// KitTerminalSession: a program run in a real terminal, a tmux pane of its
// own (a tmux server on a socket of its own, killed at the end), driven with
// keys and read back as the text the pane shows.
//
// The program runs under a small bash script with job control on, as from
// an interactive shell: it gets the terminal's foreground, so Control-C
// reaches it alone. The script records the terminal's settings before and
// after (stty -g) and the exit status, then keeps the pane open so that what
// the program left on the terminal can be read.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

class KitTerminalSession {
public:
	// Starts the command (a shell command line) in an 80 by 24 pane.
	explicit KitTerminalSession(const std::string& command, int columns = 80, int rows = 24)
	{
		static std::atomic<int> sessions{0};
		fSocket = "kit-" + std::to_string(getpid()) + "-" + std::to_string(sessions++);
		fFolder = std::filesystem::temp_directory_path() / fSocket;
		std::filesystem::create_directories(fFolder);
		mkfifo((fFolder / "resume").c_str(), 0600);
		// A program stopped by Control-Z (status 148) is brought back with
		// fg once the test has looked at the terminal and says so.
		std::ofstream script(fFolder / "run.sh");
		// The trap keeps bash going when the program dies of Control-C
		// (without one, a script ends with its child); the program itself
		// starts with the default action, as traps are not inherited.
		script << "set -m\n"
				  "trap true INT QUIT\n"
				  "ulimit -c 0\n"
				  "cd " << Quote(fFolder.string()) << "\n"
				  "stty -g > before\n"
			   << command << "\n"
				  "status=$?\n"
				  "if [ $status = 148 ]; then\n"
				  "  stty -g > suspended\n"
				  "  echo suspended\n"
				  "  read -r line < resume\n"
				  "  fg\n"
				  "  status=$?\n"
				  "fi\n"
				  "stty -g > after\n"
				  "echo \"exit status $status\"\n"
				  "echo $status > status\n"
				  "exec sleep 100000\n";
		script.close();
		fStarted = Tmux("-f /dev/null new-session -d -s main -x " + std::to_string(columns) + " -y "
			+ std::to_string(rows) + " " + Quote("exec bash --norc --noprofile " + Quote((fFolder / "run.sh").string())));
	}

	~KitTerminalSession()
	{
		Tmux("kill-server");
		std::error_code ignored;
		std::filesystem::remove_all(fFolder, ignored);
	}

	static bool Available() { return std::system("tmux -V > /dev/null 2>&1") == 0; }

	bool Started() const { return fStarted; }
	const std::filesystem::path& Folder() const { return fFolder; }

	// tmux's key names: "Tab", "Enter", "C-c", "M-w", or text with literal.
	bool SendKeys(const std::string& keys, bool literal = false)
	{
		return Tmux(std::string("send-keys -t main ") + (literal ? "-l " : "") + Quote(keys));
	}
	bool Resize(int columns, int rows)
	{
		return Tmux("resize-window -t main -x " + std::to_string(columns) + " -y "
			+ std::to_string(rows));
	}
	bool Paste(const std::string& text)
	{
		return Tmux("set-buffer -b kit " + Quote(text)) && Tmux("paste-buffer -p -d -b kit -t main");
	}

	// What the pane shows, one line a row, trailing spaces dropped.
	std::string Screen() { return Output("capture-pane -p -t main"); }
	// A tmux format for the pane, such as "#{alternate_on}".
	std::string Format(const std::string& format)
	{
		std::string text = Output("display-message -p -t main " + Quote(format));
		while (!text.empty() && text.back() == '\n')
			text.pop_back();
		return text;
	}

	// Polls the pane until the predicate holds or the time is up; on a
	// timeout the last screen goes into the test's failure message.
	bool WaitFor(const std::function<bool(const std::string&)>& predicate,
		std::chrono::milliseconds timeout = std::chrono::seconds(10))
	{
		auto deadline = std::chrono::steady_clock::now() + timeout;
		std::string screen;
		for (;;) {
			screen = Screen();
			if (predicate(screen))
				return true;
			if (std::chrono::steady_clock::now() > deadline)
				break;
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
		}
		ADD_FAILURE() << "the terminal never showed what was awaited; last screen:\n" << screen;
		return false;
	}
	bool WaitForText(const std::string& text,
		std::chrono::milliseconds timeout = std::chrono::seconds(10))
	{
		return WaitFor([&](const std::string& screen) { return screen.find(text) != std::string::npos; },
			timeout);
	}
	bool WaitForNoText(const std::string& text)
	{
		return WaitFor([&](const std::string& screen) { return screen.find(text) == std::string::npos; });
	}
	// Waits for the program to end; its exit status as the shell gives it
	// (128 + N for signal N), or -1 if it did not end in time.
	int WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10))
	{
		if (!WaitForText("exit status ", timeout))
			return -1;
		return std::atoi(Read("status").c_str());
	}
	// Polls a file in the session's folder until it holds the text.
	bool WaitForFile(const std::string& name, const std::string& text,
		std::chrono::milliseconds timeout = std::chrono::seconds(10))
	{
		auto deadline = std::chrono::steady_clock::now() + timeout;
		while (Read(name) != text) {
			if (std::chrono::steady_clock::now() > deadline) {
				ADD_FAILURE() << name << " never held what was awaited; it holds:\n" << Read(name);
				return false;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
		}
		return true;
	}
	// Lets a suspended program go on.
	void Resume() { std::ofstream(fFolder / "resume") << "go\n"; }
	// A file the script or the program wrote in the session's folder.
	std::string Read(const std::string& name) const
	{
		std::ifstream file(fFolder / name, std::ios::binary);
		std::stringstream text;
		text << file.rdbuf();
		return text.str();
	}

	// The pid of the program: the pane's shell's one child.
	pid_t ProgramPid()
	{
		std::string shell = Format("#{pane_pid}");
		std::string children = Run("pgrep -P " + shell);
		return std::atoi(children.c_str());
	}

	static std::string Quote(const std::string& text)
	{
		std::string quoted = "'";
		for (char c : text) {
			if (c == '\'')
				quoted += "'\\''";
			else
				quoted += c;
		}
		return quoted + "'";
	}

	static std::string Run(const std::string& command)
	{
		std::string text;
		if (FILE* pipe = popen(command.c_str(), "r")) {
			char buffer[4096];
			size_t length;
			while ((length = fread(buffer, 1, sizeof buffer, pipe)) > 0)
				text.append(buffer, length);
			pclose(pipe);
		}
		return text;
	}

private:
	bool Tmux(const std::string& arguments)
	{
		return std::system(("tmux -L " + fSocket + " " + arguments + " > /dev/null 2>&1").c_str()) == 0;
	}
	std::string Output(const std::string& arguments)
	{
		return Run("tmux -L " + fSocket + " " + arguments + " 2>/dev/null");
	}

	std::string fSocket;
	std::filesystem::path fFolder;
	bool fStarted = false;
};
