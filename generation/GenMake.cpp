// The makefile of the new project, for the platform's makefile-engine. It
// lists the source file of every class the run generates.
#include "mWindow.h"

void mWindow::GenMake()
{
	const ProjectSettings& s = mSettings;

	WriteOutputFile("makefile", [this, &s] {
		mCode += "NAME= ../";
		mCode += s.ExecutableName;
		mCode += "\nTYPE= APP\nSRCS= ";
		mCode += s.AppFileName;
		mCode += ".cpp";
		// Each flag is tested by itself: a view without a window is still
		// listed, right after the application.
		if (s.GenerateWindow) {
			mCode += " \\\n\t";
			mCode += s.WindowFileName;
			mCode += ".cpp";
		}
		if (s.GenerateView) {
			mCode += " \\\n\t";
			mCode += s.ViewFileName;
			mCode += ".cpp";
		}
		mCode += "\nRSRCS= \nLIBS= root \\\n\tbe \\\n\tstdc++.r4";
		mCode += "\nDEFINES= \nLIBPATHS= \n\nSYSTEM_INCLUDE_PATHS = \nLOCAL_INCLUDE_PATHS = "
				 "\nDRIVER_PATH = ";
		mCode += "\n\nAPP_VERSION = \nDEBUGGER = \nLINKER_FLAGS = \nCOMPILER_FLAGS = \nSYMBOLS = "
				 "\nWARNINGS = \n\n";
		mCode += "## include the makefile-engine\ninclude $(BUILDHOME)/etc/makefile-engine\n\n";
	});
}
