#pragma once
// The program's command line as main was given it. BApplication's
// constructor is given only a signature, so the arguments are taken before
// main runs: the C library hands them to the functions that start the
// program (glibc calls the initialisers of .init_array with argc, argv and
// envp), and one of those keeps a copy, untouched by anything main does to
// its argv.
#include <string>
#include <vector>

namespace BPrivate {

// The arguments, the program's name first; empty when the C library passed
// none.
std::vector<std::string> ProgramArguments();
// Replaces them, for tests that launch an application as if from a command
// line of their own.
void SetProgramArguments(const std::vector<std::string>& arguments);

}  // namespace BPrivate
