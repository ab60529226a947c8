/*
 * Runs shell commands through popen, collecting their output and exit status, and quotes text for
 * use in them.
 */
#include "RunCommand.h"

#include <cstdio>
#include <sys/wait.h>

CommandResult RunCommand(const std::string& command)
{
	CommandResult result;
	// The braces make the redirection cover a whole list such as `cd x && make`, not just its last
	// command.
	std::string merged = "{ " + command + " ; } 2>&1";
	FILE* pipe = popen(merged.c_str(), "r");
	if (pipe == nullptr) {
		result.output = "cannot run: " + command;
		return result;
	}
	char buffer[4096];
	size_t count;
	while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0)
		result.output.append(buffer, count);
	int status = pclose(pipe);
	// As in a shell, death by signal 9 becomes status 137.
	if (WIFEXITED(status))
		result.status = WEXITSTATUS(status);
	else if (WIFSIGNALED(status))
		result.status = 128 + WTERMSIG(status);
	return result;
}

std::string ShellQuoted(const std::string& text)
{
	std::string quoted = "'";
	for (char c : text) {
		// A quote cannot be escaped inside single quotes, so it's becomes 'it'\''s'.
		if (c == '\'')
			quoted += "'\\''";
		else
			quoted += c;
	}
	return quoted + "'";
}
