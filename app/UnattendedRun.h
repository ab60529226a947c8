#pragma once
// UnattendedRun: the wizard's work without its pages (--no-input). The
// folder step and the generation run are the ones Finish does, with the
// same lines on standard output and the same reports on standard error;
// where the pages would ask before replacing files that hold other
// content, the run refuses unless it was told to replace them. It opens no
// display: it needs no terminal.
#include "ProjectSettings.h"

class UnattendedRun {
public:
	UnattendedRun(const ProjectSettings& settings, bool replace);

	// Returns the exit status: 0 when every file was written, 1 when the
	// folder or a file could not be, or files would have been replaced.
	int Run();

private:
	ProjectSettings fSettings;
	bool fReplace;
};
