#include "DevelopmentKit.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

// These are the machine's own paths, not the platform's: the kit is found
// where the build or `cmake --install` put it, and make is handed the same
// path, so nothing here goes through the kit's path mapping.
std::string DevelopmentKitFolder()
{
	std::error_code error;
	fs::path program = fs::read_symlink("/proc/self/exe", error);
	if (error)
		return "";
	return DevelopmentKitFolder(program.string());
}

std::string DevelopmentKitFolder(const std::string& programPath)
{
	std::error_code error;
	fs::path program = fs::weakly_canonical(programPath, error);
	if (error || !program.has_parent_path())
		return "";
	const fs::path above = program.parent_path().parent_path();
	for (const fs::path& kit : {above / "devkit", above / "lib/trellwick/devkit"}) {
		if (fs::is_regular_file(kit / "etc/makefile-engine", error))
			return kit.string();
	}
	return "";
}
