#pragma once
// Runs a shell command and collects what it writes to standard output and
// standard error, in the order written.
#include <string>

struct CommandResult {
	// The exit status, or 128 + the signal that ended the command.
	int status = -1;
	std::string output;
};

CommandResult RunCommand(const std::string& command);

// The text in single quotes, safe as one word of a shell command.
std::string ShellQuoted(const std::string& text);
