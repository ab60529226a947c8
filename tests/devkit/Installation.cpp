/*
 * Runs cmake's install step through the shell and works out which files it should leave behind.
 * The expected list is built from the kit tree and the reference as they stand in the build
 * folder, so a header added to the kit needs no change here. FilesBelow gives both sides of a
 * comparison the same form, paths relative to their root.
 */
#include "Installation.h"

#include "DevkitProject.h"

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

CommandResult Install(const std::string& prefix, const std::string& component)
{
	std::string command = "cmake --install " + ShellQuoted(TRELLWICK_BINARY_DIR);
	if (!component.empty())
		command += " --component " + ShellQuoted(component);
	return RunCommand(command + " --prefix " + ShellQuoted(prefix));
}

std::set<std::string> FilesBelow(const fs::path& folder)
{
	std::set<std::string> files;
	for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
		if (entry.is_regular_file())
			files.insert(fs::relative(entry.path(), folder).string());
	}
	return files;
}

std::set<std::string> BuiltKitFiles()
{
	std::set<std::string> files;
	for (const std::string& file : FilesBelow(DevkitProject::DevkitHome())) {
		// A name without a slash is taken whole, since find gives npos; lib/libbe.a gives lib.
		const std::string top = file.substr(0, file.find('/'));
		if (top == "headers" || top == "lib" || top == "etc" || top == "bin")
			files.insert(file);
	}
	return files;
}

std::set<std::string> InstalledFiles()
{
	std::set<std::string> files
		= {"bin/trellwick", "share/man/man1/trellwick.1", "share/doc/trellwick/copyright"};
	for (const std::string& file : BuiltKitFiles())
		files.insert(std::string(kInstalledKit) + "/" + file);
	// The kit's reference, once the docs target has made it.
	const fs::path reference = TRELLWICK_BINARY_DIR "/docs/reference/html";
	if (fs::exists(reference / "index.html")) {
		for (const std::string& file : FilesBelow(reference))
			files.insert("share/doc/trellwick/reference/" + file);
	}
	return files;
}

bool HasDebugInformation(const fs::path& file)
{
	std::ifstream in(file, std::ios::binary);
	// The raw bytes are searched, with no parsing of sections; a file that cannot be opened reads
	// as empty and gives false.
	const std::string bytes{std::istreambuf_iterator<char>(in), {}};
	return bytes.find(".debug_info") != std::string::npos;
}
