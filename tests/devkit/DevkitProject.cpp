#include "DevkitProject.h"

#include <gtest/gtest.h>

#include "mWindow.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/utsname.h>

namespace fs = std::filesystem;

DevkitProject::DevkitProject(const std::string& projectName)
{
	if (fRoot.Path().empty())
		return;
	fFolder = fRoot / projectName;
	fs::create_directories(fFolder);
}

std::string DevkitProject::DevkitHome()
{
	return std::string(TRELLWICK_BINARY_DIR) + "/devkit";
}

bool DevkitProject::Exists(const std::string& name) const
{
	std::error_code error;
	return fs::exists(Path(name), error);
}

void DevkitProject::Write(const std::string& name, const std::string& text) const
{
	fs::path path = Path(name);
	fs::create_directories(path.parent_path());
	std::ofstream file(path, std::ios::binary | std::ios::trunc);
	file << text;
	EXPECT_TRUE(file.good()) << "cannot write " << path;
}

std::string DevkitProject::Read(const std::string& name) const
{
	std::ifstream file(Path(name), std::ios::binary);
	std::ostringstream text;
	text << file.rdbuf();
	return text.str();
}

void DevkitProject::Generate(ProjectSettings settings) const
{
	settings.ProjectPath = fFolder.c_str();
	mWindow* window = new mWindow("Trellwick");
	window->mSettings = settings;
	testing::internal::CaptureStdout();
	window->GenerateCode();
	std::string echoed = testing::internal::GetCapturedStdout();
	EXPECT_FALSE(window->GenerationFailed()) << echoed;
	// A window whose loop never ran is deleted by Quit, with the quit
	// request the run queued.
	window->Quit();
}

void DevkitProject::Touch(const std::string& name) const
{
	// Everything else gets a time two seconds ago and the file the current
	// time: it is newer than all that was built from it whatever the file
	// system's timestamp granularity, and what the next build writes is not
	// older than it. Nothing of the project may become older than the kit it
	// includes, or a kit built moments ago would rebuild it all.
	const fs::file_time_type now = fs::file_time_type::clock::now();
	fs::file_time_type before = now - std::chrono::seconds(2);
	for (const fs::directory_entry& entry : fs::recursive_directory_iterator(DevkitHome())) {
		if (entry.is_regular_file())
			before = std::max(before, entry.last_write_time());
	}
	for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fRoot.Path())) {
		if (entry.is_regular_file() && !entry.is_symlink())
			fs::last_write_time(entry.path(), before);
	}
	fs::last_write_time(Path(name), now);
}

CommandResult DevkitProject::Make(const std::string& arguments, const std::string& buildHome) const
{
	std::string command = "cd " + ShellQuoted(fFolder)
		+ " && env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL -u MAKEFILES -u BUILDHOME"
		  " -u CXX -u CXXFLAGS -u CPPFLAGS -u LDFLAGS LC_ALL=C make";
	if (!buildHome.empty())
		command += " BUILDHOME=" + ShellQuoted(buildHome);
	if (!arguments.empty())
		command += " " + arguments;
	return RunCommand(command);
}

std::vector<std::string> DevkitProject::Warnings(const std::string& output)
{
	static const std::regex located(R"(^(?:.*/)?([^/:]+):[0-9]+:(?:[0-9]+:)? warning: (.*)$)");
	std::vector<std::string> warnings;
	std::istringstream lines(output);
	std::string line;
	while (std::getline(lines, line)) {
		if (line.find("warning:") == std::string::npos)
			continue;
		std::smatch match;
		if (std::regex_match(line, match, located))
			warnings.push_back(match[1].str() + ": " + match[2].str());
		else
			warnings.push_back(line);
	}
	return warnings;
}

std::set<std::string> DevkitProject::Compiled(const std::string& output)
{
	static const std::regex compile(R"( -c (\S+) -o )");
	std::set<std::string> sources;
	std::istringstream lines(output);
	std::string line;
	while (std::getline(lines, line)) {
		std::smatch match;
		if (std::regex_search(line, match, compile))
			sources.insert(match[1].str());
	}
	return sources;
}

bool DevkitProject::Linked(const std::string& output)
{
	// The link command names the objects and the program, and compiles
	// nothing.
	std::istringstream lines(output);
	std::string line;
	while (std::getline(lines, line)) {
		if (line.find(" -c ") == std::string::npos && line.find(" -o ") != std::string::npos
			&& line.find(ObjectFolder() + "/") != std::string::npos)
			return true;
	}
	return false;
}

std::string DevkitProject::Listed(std::vector<std::string> lines)
{
	std::sort(lines.begin(), lines.end());
	std::string text;
	for (const std::string& line : lines)
		text += "  " + line + "\n";
	return text;
}

std::string DevkitProject::Listed(const std::set<std::string>& lines)
{
	return Listed(std::vector<std::string>(lines.begin(), lines.end()));
}

std::string DevkitProject::ObjectFolder()
{
	utsname machine;
	uname(&machine);
	return std::string("obj.") + machine.machine;
}
