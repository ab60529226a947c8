#pragma once
// The text of the application class files, from the record alone. Both
// files refer to the window class when GenerateWindow is set.
#include <String.h>

#include "ProjectSettings.h"

// AppFileName + ".cpp": the class's members and main.
BString ApplicationSource(const ProjectSettings& settings);
// AppFileName + ".h": the class's declaration and the signature.
BString ApplicationHeader(const ProjectSettings& settings);
