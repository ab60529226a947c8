#include "CommandLine.h"
#include "OutputLine.h"
#include "StandardStreams.h"
#include "UnattendedRun.h"
#include "mApp.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Help and version are the answer itself, so an answer that did not reach
// standard output (a full disk) is a failure, said on standard error.
int AnswerWritten()
{
	if (std::fflush(stdout) == 0 && !std::ferror(stdout))
		return 0;
	PrintReport((std::string("write error: ") + std::strerror(errno)).c_str());
	return 1;
}

}  // namespace

int main(int argc, char** argv)
{
	PrepareStandardStreams();

	// Nothing here needs a terminal: the display is opened by the
	// application, which only the wizard makes.
	CommandLine line(argc - 1, argv + 1);
	switch (line.What()) {
		case CommandLine::kShowHelp:
			std::fputs(CommandLine::Usage().c_str(), stdout);
			return AnswerWritten();

		case CommandLine::kShowVersion:
			std::printf("trellwick %s\n", TRELLWICK_VERSION);
			return AnswerWritten();

		case CommandLine::kRefuse:
			PrintReport(line.Problem().c_str());
			std::fputs("Try 'trellwick --help' for more information.\n", stderr);
			return 2;

		case CommandLine::kRunWithoutInput:
			if (const char* option = line.EmptyRequiredOption()) {
				PrintReport((std::string(option) + " must not be empty").c_str());
				return 2;
			}
			return UnattendedRun(line.Settings(), line.Force()).Run();

		case CommandLine::kRunWizard:
			break;
	}

	// The application lives until the process ends.
	mApp* app = new mApp(line.Settings());
	be_app->Run();
	return app->ExitStatus();
}
