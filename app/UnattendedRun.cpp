/*
 * Carries out a whole project generation without asking anything: it prepares the folder, looks
 * for files that would be replaced, generates, and turns the outcome into an exit status. Each
 * early return prints its reason first.
 */
#include "UnattendedRun.h"

#include <Path.h>

#include "DevelopmentKit.h"
#include "GenerationReport.h"
#include "GenerationRun.h"
#include "OutputLine.h"
#include "ProjectFolder.h"

#include <string>
#include <vector>

UnattendedRun::UnattendedRun(const ProjectSettings& settings, bool replace)
	: fSettings(settings),
	  fReplace(replace)
{
}

int UnattendedRun::Run()
{
	BPath folder;
	status_t status = CreateProjectFolder(folder, fSettings.ProjectPath.String());
	if (status != B_OK) {
		PrintReport(FolderFailureText(fSettings.ProjectPath.String(), status));
		return 1;
	}

	// Looked at with --force too: what was seen here is all the run may
	// replace.
	GenerationRun run(fSettings);
	std::vector<BString> names = run.FilesToReplace();
	if (!fReplace && !names.empty()) {
		const bool one = names.size() == 1;
		std::string report = "not replacing " + std::to_string(names.size())
			+ (one ? " file in " : " files in ") + fSettings.ProjectPath.String()
			+ (one ? " that holds" : " that hold") + " other content:";
		for (size_t i = 0; i < names.size(); i++)
			report += std::string(i == 0 ? " " : ", ") + names[i].String();
		report += one ? " (--force replaces it)" : " (--force replaces them)";
		PrintReport(report.c_str());
		return 1;
	}

	// The report is built from the run only after Run has finished, and it alone decides between
	// status 0 and 1, as nothing is taken from the call itself.
	run.Run();
	GenerationReport report(run);
	report.Print(DevelopmentKitFolder().c_str());
	return report.Failed() ? 1 : 0;
}
