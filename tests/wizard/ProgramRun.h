#pragma once
// The trellwick program run as a command: in a session of its own, so that
// it has no terminal to draw on, with HOME set, its standard output and
// error kept, under a watchdog.
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace wizardtest {

struct ProgramRun {
	int status = -1;  // the exit status, or 128 + the signal that ended it
	std::string out;
	std::string err;
};

// A program's output as lines, each without its newline.
inline std::vector<std::string> LinesOf(const std::string& text)
{
	std::vector<std::string> lines;
	std::istringstream in(text);
	for (std::string line; std::getline(in, line);)
		lines.push_back(line);
	return lines;
}

// The files for its output go into the scratch folder; standard output goes
// to the file named instead when one is (and reads back empty then).
inline ProgramRun RunProgram(const std::vector<std::string>& arguments, const std::string& home,
	const std::string& scratch, const char* standardOutput = nullptr)
{
	const std::string out = standardOutput != nullptr ? standardOutput : scratch + "/program-out";
	const std::string err = scratch + "/program-err";
	std::vector<std::string> texts = {TRELLWICK_PROGRAM};
	texts.insert(texts.end(), arguments.begin(), arguments.end());
	std::vector<char*> argv;
	for (std::string& text : texts)
		argv.push_back(text.data());
	argv.push_back(nullptr);

	std::vector<std::string> variables = {"HOME=" + home};
	for (char** variable = environ; *variable != nullptr; variable++) {
		if (std::string_view(*variable).substr(0, 5) != "HOME=")
			variables.push_back(*variable);
	}
	std::vector<char*> envp;
	for (std::string& variable : variables)
		envp.push_back(variable.data());
	envp.push_back(nullptr);

	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
	posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
	posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
	posix_spawnattr_t attributes;
	posix_spawnattr_init(&attributes);
	posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

	ProgramRun run;
	pid_t child = -1;
	const int spawned
		= posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), envp.data());
	posix_spawn_file_actions_destroy(&actions);
	posix_spawnattr_destroy(&attributes);
	if (spawned != 0) {
		ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(spawned);
		return run;
	}
	int status = 0;
	{
		Watchdog dog(std::chrono::seconds(30), "trellwick run as a command");
		if (waitpid(child, &status, 0) != child) {
			ADD_FAILURE() << "lost the program";
			return run;
		}
	}
	run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
	for (auto [path, text] : {std::pair{&out, &run.out}, std::pair{&err, &run.err}}) {
		if (path == &out && standardOutput != nullptr)
			continue;
		std::ifstream in(*path, std::ios::binary);
		std::stringstream content;
		content << in.rdbuf();
		*text = content.str();
	}
	return run;
}

}  // namespace wizardtest
