#include "UnattendedRun.h"

#include <Path.h>

#include "GenerationReport.h"
#include "GenerationRun.h"
#include "ProjectFolder.h"

#include <cstdio>
#include <vector>

UnattendedRun::UnattendedRun(
	const ProjectSettings& settings, bool replace, const std::string& kitFolder)
	: fSettings(settings),
	  fReplace(replace),
	  fKitFolder(kitFolder)
{
}

int UnattendedRun::Run()
{
	BPath folder;
	status_t status = CreateProjectFolder(folder, fSettings.ProjectPath.String());
	if (status != B_OK) {
		std::fprintf(stderr, "trellwick: %s\n", FolderFailureText(folder, status).String());
		return 1;
	}

	GenerationRun run(fSettings);
	if (!fReplace) {
		std::vector<BString> names = run.FilesToReplace();
		if (!names.empty()) {
			std::fprintf(stderr,
				"trellwick: not replacing %d %s in %s that %s other content:", int(names.size()),
				names.size() == 1 ? "file" : "files", fSettings.ProjectPath.String(),
				names.size() == 1 ? "holds" : "hold");
			for (size_t i = 0; i < names.size(); i++)
				std::fprintf(stderr, "%s %s", i == 0 ? "" : ",", names[i].String());
			std::fprintf(stderr, " (--force replaces %s)\n", names.size() == 1 ? "it" : "them");
			return 1;
		}
	}

	run.Run();
	GenerationReport report(run);
	report.Print(fKitFolder.c_str());
	return report.Failed() ? 1 : 0;
}
