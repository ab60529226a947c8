#pragma once
// Installing the build into a folder of the test's own, and the files that
// an installation or the build's kit tree holds.
#include <filesystem>
#include <set>
#include <string>

#include "RunCommand.h"

// Runs `cmake --install` on this build into `prefix`: every component, or
// only `component` when one is given.
CommandResult Install(const std::string& prefix, const std::string& component = "");

// Where installing puts the development kit, below the prefix.
inline constexpr const char* kInstalledKit = "lib/trellwick/devkit";

// The regular files below `folder`, as paths relative to it.
std::set<std::string> FilesBelow(const std::filesystem::path& folder);

// The files of the kit tree that the build lays out, without the ones
// CMake keeps in the same folder for its own use.
std::set<std::string> BuiltKitFiles();

// Every file that installing writes, relative to the prefix: the program,
// its manual page, its copyright file, the kit, and the kit's reference
// when it was made.
std::set<std::string> InstalledFiles();

// Whether the object file or archive carries debugging information: its
// section names list it when it does.
bool HasDebugInformation(const std::filesystem::path& file);
