/*
 * Gives each test a fresh project folder and the means to run the generation and check its
 * results. SetUp fixes the paths that the tests build on; Generate returns what one run printed
 * and whether it failed, and Golden derives the expected text from a stored file.
 */
#include "GenerationTest.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <algorithm>

namespace fs = std::filesystem;

void GenerationTest::SetUp()
{
	fFolder = fHome.Path();
	ASSERT_FALSE(fFolder.empty());

	// The wizard creates the project folder before the run; the run never
	// does.
	fProject = fFolder + "/develop/Project1";
	fs::create_directories(fProject);
}

void GenerationTest::ResetProject()
{
	fs::remove_all(fProject);
	fs::create_directories(fProject);
}

GenerationTest::Run GenerationTest::Generate(GenerationRun& generation)
{
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	generation.Run();
	Run run;
	run.err = testing::internal::GetCapturedStderr();
	run.out = testing::internal::GetCapturedStdout();
	run.failed = generation.Failed();
	return run;
}

GenerationTest::Run GenerationTest::Generate(const ProjectSettings& settings)
{
	GenerationRun generation(settings);
	return Generate(generation);
}

std::string GenerationTest::Echoed(const std::string& prefix, const std::vector<std::string>& names)
{
	std::string lines;
	for (const std::string& name : names)
		lines += prefix + name + "\n";
	return lines;
}

std::string GenerationTest::Golden(
	const std::string& name, const std::vector<std::pair<std::string, std::string>>& replacements)
{
	std::string text
		= ReadFile(std::string(TRELLWICK_SOURCE_DIR) + "/tests/generation/golden/" + name);
	// Applied in order, so a later pair also sees the text that earlier ones inserted.
	for (const auto& [from, to] : replacements) {
		size_t at = text.find(from);
		EXPECT_NE(at, std::string::npos) << "\"" << from << "\" is not in golden file " << name;
		// The search resumes behind the inserted text, so a replacement that contains its own
		// pattern still ends: "a" to "aa" in "ba" goes on at 1 + 2 = 3.
		for (; at != std::string::npos; at = text.find(from, at + to.size()))
			text.replace(at, from.size(), to);
	}
	return text;
}

std::string GenerationTest::ReadFile(const std::string& path)
{
	std::ifstream file(path, std::ios::binary);
	if (!file) {
		// Fails the test but lets it go on with an empty text.
		ADD_FAILURE() << "cannot read " << path;
		return std::string();
	}
	std::ostringstream text;
	text << file.rdbuf();
	return text.str();
}

void GenerationTest::WriteFile(const std::string& path, const std::string& text)
{
	std::ofstream file(path, std::ios::binary | std::ios::trunc);
	file << text;
	ASSERT_TRUE(file.good()) << "cannot write " << path;
}

std::vector<std::string> GenerationTest::Entries(const std::string& folder)
{
	std::vector<std::string> names;
	std::error_code error;
	// With an error code, a missing path gives an empty list instead of an exception.
	if (!fs::is_directory(folder, error))
		return names;
	for (const fs::directory_entry& entry : fs::directory_iterator(folder))
		names.push_back(entry.path().filename().string());
	// Directory order is unspecified; sorting by bytes puts "View.h" before "makefile".
	std::sort(names.begin(), names.end());
	return names;
}
