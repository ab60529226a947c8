#pragma once
// The program itself in a real terminal, for the tests that drive it there.
// TRELLWICK_PROGRAM is the program's path, as the test programs are built.
#include "TerminalSession.h"

#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

// The program in a pane of its own, HOME pointing at a folder of the
// test's own, standard error kept in a file and standard output too, unless
// the test redirects it elsewhere.
class WizardSession : public TerminalSession {
public:
	explicit WizardSession(const std::filesystem::path& home,
		const std::string& output = "> out.txt", const std::string& arguments = "")
		: TerminalSession(Quote(TRELLWICK_PROGRAM) + " " + arguments + " " + output + " 2> err.txt",
			Options{"", {"HOME=" + home.string()}}),
		  fHome(home)
	{
	}

	const std::filesystem::path& Home() const { return fHome; }

	// Keys in tmux's names, one a call, in order.
	void Keys(std::initializer_list<const char*> keys) const
	{
		for (const char* key : keys)
			SendKeys(key);
	}
	// Text, sent as it stands.
	void Type(const std::string& text) const { SendKeys(text, true); }

	// What the program wrote to standard output, as lines.
	std::vector<std::string> OutputLines() const
	{
		std::vector<std::string> lines;
		std::istringstream text(Read("out.txt"));
		for (std::string line; std::getline(text, line);)
			lines.push_back(line);
		return lines;
	}
	std::string Errors() const { return Read("err.txt"); }

private:
	std::filesystem::path fHome;
};
