#pragma once
// CommandLine: what the program was asked to do. Each field of the wizard
// has an option that sets its starting value (--project-path and so on),
// given as "--option value" or "--option=value" and taken byte for byte,
// empty included; --no-window and --no-view clear the check boxes, and
// clearing the window clears the view, as on the project page. --no-input
// runs without pages; --force lets such a run replace files that hold
// other content. --help (-h) and --version (-V) say what they say and end.
// Options are neither abbreviated nor bundled; "--" ends them, and as the
// program takes no operands nothing may follow it.
#include <String.h>

#include "ProjectSettings.h"

#include <string>

class CommandLine {
public:
	enum Action {
		kRunWizard,
		kRunWithoutInput,
		kShowHelp,
		kShowVersion,
		kRefuse,  // Problem says why
	};

	// The arguments after the program's name.
	CommandLine(int count, const char* const* arguments);

	Action What() const { return fAction; }
	// The record the pages start from, or that a run without pages uses.
	const ProjectSettings& Settings() const { return fSettings; }
	bool Force() const { return fForce; }
	// One line, without a newline, naming the argument that was refused.
	const std::string& Problem() const { return fProblem; }

	// The option of the first field that the pages would not let go on
	// empty, in the order the pages check them; nullptr when every such
	// field holds something.
	const char* EmptyRequiredOption() const;

	// The text of --help, ending with a newline.
	static std::string Usage();

private:
	void _Refuse(const std::string& problem);

	Action fAction;
	ProjectSettings fSettings;
	bool fForce;
	std::string fProblem;
};
