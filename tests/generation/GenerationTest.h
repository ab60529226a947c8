#pragma once
// Runs the generation from a record alone (no window, no application, no
// display) inside a fresh temporary folder, which also stands in for the
// user's home folder, so that "/boot/home/..." lands in it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GenerationRun.h"
#include "ProjectSettings.h"
#include "TemporaryHome.h"

class GenerationTest : public testing::Test {
protected:
	void SetUp() override;

	struct Run {
		std::string out;
		std::string err;
		bool failed;
	};

	// One generation run with these settings.
	static Run Generate(const ProjectSettings& settings);
	// One more run of a run object the caller keeps.
	static Run Generate(GenerationRun& generation);

	// Empties the project folder.
	void ResetProject();

public:
	// The lines a run echoes: each name after the prefix, one a line.
	static std::string Echoed(const std::string& prefix, const std::vector<std::string>& names);

	// A golden file by its name under tests/generation/golden, with each
	// replacement applied to every place where its first text stands.
	static std::string Golden(const std::string& name,
		const std::vector<std::pair<std::string, std::string>>& replacements = {});

	static std::string ReadFile(const std::string& path);
	static void WriteFile(const std::string& path, const std::string& text);
	// The names in a folder, sorted; none for a folder that does not exist.
	static std::vector<std::string> Entries(const std::string& folder);

protected:
	TemporaryHome fHome;
	// The temporary folder, which is also $HOME during the test.
	std::string fFolder;
	// "/boot/home/develop/Project1" on this host.
	std::string fProject;
};
