#pragma once
// The values the generators read, as the wizard's controls held them when
// the run started. Texts are byte strings exactly as typed: possibly empty,
// never trimmed. A flag is set only when its check box's value was exactly 1.
#include <String.h>

struct ProjectSettings {
	BString ProjectPath = "/boot/home/develop/Project1";
	BString ExecutableName = "BeApp";
	BString ProjectName = "Project1";
	bool GenerateWindow = true;
	bool GenerateView = true;
	BString AppClassName = "MyApp";
	BString AppFileName = "App";
	BString AppSignature = "application/x-vnd.WizardApp";
	BString WindowClassName = "MyWindow";
	BString WindowTitle = "Main Window";
	BString WindowFileName = "Window";
	BString ViewClassName = "MyView";
	BString ViewFileName = "View";
};
