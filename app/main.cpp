#include "CommandLine.h"
#include "OutputLine.h"
#include "StandardStreams.h"
#include "UnattendedRun.h"
#include "mApp.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
	PrepareStandardStreams();

	// Nothing here needs a terminal: the display is opened by the
	// application, which only the wizard makes.
	CommandLine line(argc - 1, argv + 1);
	switch (line.What()) {
		case CommandLine::kShowHelp:
			std::fputs(CommandLine::Usage().c_str(), stdout);
			return 0;

		case CommandLine::kShowVersion:
			std::printf("trellwick %s\n", TRELLWICK_VERSION);
			return 0;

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
