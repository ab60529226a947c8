#include "LaunchArguments.h"

#include <mutex>

namespace {

std::mutex sLock;

// Built on first use: the initialiser below may run before this file's
// other static objects are constructed.
std::vector<std::string>& Stored()
{
	static std::vector<std::string> arguments;
	return arguments;
}

void Capture(int argc, char** argv, char** /*environment*/)
{
	if (argv == nullptr)
		return;
	std::vector<std::string> arguments;
	for (int i = 0; i < argc && argv[i] != nullptr; i++)
		arguments.emplace_back(argv[i]);
	BPrivate::SetProgramArguments(arguments);
}

// Run by the C library before main, with main's own arguments.
__attribute__((section(".init_array"), used)) void (*const kCaptureArguments)(int, char**, char**)
	= &Capture;

}  // namespace

std::vector<std::string> BPrivate::ProgramArguments()
{
	std::lock_guard<std::mutex> lock(sLock);
	return Stored();
}

void BPrivate::SetProgramArguments(const std::vector<std::string>& arguments)
{
	std::lock_guard<std::mutex> lock(sLock);
	Stored() = arguments;
}
