#pragma once
// The text of the project's "makefile", from the record alone.
#include <String.h>

#include "ProjectSettings.h"

BString MakefileText(const ProjectSettings& settings);
