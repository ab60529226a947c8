#pragma once
// Where the development kit that belongs to this program is: the kit that
// the program's generated projects build against (make BUILDHOME=<folder>).
#include <string>

// The kit's folder beside the running program: <build>/devkit for a program
// in its build tree (<build>/app/trellwick), <prefix>/lib/trellwick/devkit
// for an installed one (<prefix>/bin/trellwick). A folder is the kit when it
// holds etc/makefile-engine. Empty when there is none.
std::string DevelopmentKitFolder();

// The same for the program at `programPath`, following links to it as the
// running program's own path does.
std::string DevelopmentKitFolder(const std::string& programPath);
