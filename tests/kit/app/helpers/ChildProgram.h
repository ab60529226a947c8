#pragma once
// One run of the roster's child program (helpers/RosterChild.cpp), which
// the roster's and the messenger's tests start and talk to.
#include <Entry.h>
#include <Roster.h>

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

inline constexpr int kChildWaitMilliseconds = 10000;

inline const std::string kChildProgram = TRELLWICK_ROSTER_CHILD;

inline entry_ref RefOf(const std::string& path)
{
	entry_ref ref;
	EXPECT_EQ(BEntry(path.c_str()).GetRef(&ref), B_OK) << path;
	return ref;
}

// One run of the child program (or a copy of it) in a folder of its own,
// which holds its signature and its FIFOs. Waits
// sleep in poll() on the FIFO and on the process itself (a pidfd), so that
// a child that dies early fails the test at once; one still running at the
// end is killed.
class Child {
public:
	explicit Child(const std::string& signature, std::string program = kChildProgram)
		: fProgram(std::move(program))
	{
		fFolder.MakeFile("signature", signature + "\n");
		EXPECT_EQ(mkfifo((fFolder / "report").c_str(), 0600), 0);
		EXPECT_EQ(mkfifo((fFolder / "hold").c_str(), 0600), 0);
		// Both ends held here, so that neither open blocks nor ends early.
		fReport = open((fFolder / "report").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
		fHold = open((fFolder / "hold").c_str(), O_RDWR | O_CLOEXEC);
	}

	~Child()
	{
		if (!fEnded)
			Kill();
		for (int fd : {fReport, fHold, fProcess}) {
			if (fd >= 0)
				close(fd);
		}
	}

	Child(const Child&) = delete;
	Child& operator=(const Child&) = delete;

	const TemporaryFolder& Folder() const { return fFolder; }

	// The command line the program needs, without its name, then more.
	std::vector<std::string> Arguments(const std::vector<std::string>& more = {}) const
	{
		std::vector<std::string> arguments = {fFolder.Path()};
		arguments.insert(arguments.end(), more.begin(), more.end());
		return arguments;
	}

	// Launches the program by its executable.
	status_t Launch(const std::vector<std::string>& more = {})
	{
		std::vector<std::string> strings = Arguments(more);
		std::vector<const char*> args;
		for (const std::string& string : strings)
			args.push_back(string.c_str());
		entry_ref program = RefOf(fProgram);
		return Launch([&](team_id* team) {
			return be_roster->Launch(&program, int(args.size()), args.data(), team);
		});
	}

	// Launches it the test's own way, which gives the team it started.
	status_t Launch(const std::function<status_t(team_id* team)>& launch)
	{
		team_id team = -1;
		status_t status = launch(&team);
		if (status == B_OK && team > 0) {
			fTeam = team;
			fProcess = int(syscall(SYS_pidfd_open, team, 0));
		}
		EXPECT_TRUE(status != B_OK || fProcess >= 0) << "no pidfd for team " << team;
		return status;
	}

	team_id Team() const { return fTeam; }

	// What the child's ArgvReceived got, one argument a line; empty when it
	// ended or did not say in time.
	std::string Report()
	{
		std::string text;
		while (text.size() < 4 || text.compare(text.size() - 4, 4, "end\n") != 0) {
			pollfd fds[2] = {{fReport, POLLIN, 0}, {fProcess, POLLIN, 0}};
			if (poll(fds, 2, kChildWaitMilliseconds) <= 0 || fds[1].revents != 0)
				return std::string();
			char buffer[512];
			ssize_t length = read(fReport, buffer, sizeof buffer);
			if (length > 0)
				text.append(buffer, size_t(length));
		}
		return text.substr(0, text.size() - 4);
	}

	// What Report gives for a launch with these arguments.
	std::string Expected(const std::vector<std::string>& arguments) const
	{
		std::string text = "argv\n" + fProgram + "\n";
		for (const std::string& argument : arguments)
			text += argument + "\n";
		return text;
	}

	// Lets it quit and waits until it has ended.
	bool Quit()
	{
		EXPECT_EQ(write(fHold, "q", 1), 1);
		return WaitForEnd();
	}

	// Through the pidfd, which names this process and no other.
	bool Kill()
	{
		return fProcess >= 0 && syscall(SYS_pidfd_send_signal, fProcess, SIGKILL, nullptr, 0) == 0;
	}

	bool WaitForEnd()
	{
		pollfd fd = {fProcess, POLLIN, 0};
		fEnded = fProcess >= 0 && poll(&fd, 1, kChildWaitMilliseconds) == 1;
		return fEnded;
	}

private:
	std::string fProgram;
	TemporaryFolder fFolder{"roster-child"};
	int fReport = -1;
	int fHold = -1;
	int fProcess = -1;  // pidfd
	team_id fTeam = -1;
	bool fEnded = false;
};
