#pragma once
// The text of the window class files, from the record alone. Both files
// refer to the view class when GenerateView is set.
#include <String.h>

#include "ProjectSettings.h"

// WindowFileName + ".cpp": the class's members.
BString WindowSource(const ProjectSettings& settings);
// WindowFileName + ".h": the class's declaration.
BString WindowHeader(const ProjectSettings& settings);
