#pragma once
// The text of the view class files, from the record alone.
#include <String.h>

#include "ProjectSettings.h"

// ViewFileName + ".cpp": the class's members.
BString ViewSource(const ProjectSettings& settings);
// ViewFileName + ".h": the class's declaration.
BString ViewHeader(const ProjectSettings& settings);
