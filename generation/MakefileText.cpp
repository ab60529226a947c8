// The makefile of the new project, for the platform's makefile-engine. It
// lists the source file of every class the run generates.
#include "MakefileText.h"

BString MakefileText(const ProjectSettings& s)
{
	BString code;
	code += "NAME= ../";
	code += s.ExecutableName;
	code += "\nTYPE= APP\nSRCS= ";
	code += s.AppFileName;
	code += ".cpp";
	// Each flag is tested by itself: a view without a window is still
	// listed, right after the application.
	if (s.GenerateWindow) {
		code += " \\\n\t";
		code += s.WindowFileName;
		code += ".cpp";
	}
	if (s.GenerateView) {
		code += " \\\n\t";
		code += s.ViewFileName;
		code += ".cpp";
	}
	code += "\nRSRCS= \nLIBS= root \\\n\tbe \\\n\tstdc++.r4";
	code += "\nDEFINES= \nLIBPATHS= \n\nSYSTEM_INCLUDE_PATHS = \nLOCAL_INCLUDE_PATHS = "
			"\nDRIVER_PATH = ";
	code += "\n\nAPP_VERSION = \nDEBUGGER = \nLINKER_FLAGS = \nCOMPILER_FLAGS = \nSYMBOLS = "
			"\nWARNINGS = \n\n";
	code += "## include the makefile-engine\ninclude $(BUILDHOME)/etc/makefile-engine\n\n";
	return code;
}
