#pragma once
// A fresh folder for one test, removed with all it holds afterwards. Its
// path is resolved, so that it compares equal to the host paths the kit
// hands back even where the temporary folder is reached through a link.
// Should the folder not be made, the test fails and Path() is empty.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TemporaryFolder {
public:
	explicit TemporaryFolder(const std::string& prefix = "trellwick")
	{
		const std::filesystem::path base = testing::TempDir();
		std::string pattern = (base / (prefix + "-XXXXXX")).string();
		if (mkdtemp(pattern.data()) == nullptr) {
			ADD_FAILURE() << "cannot make a temporary folder like " << pattern;
			return;
		}
		fPath = std::filesystem::canonical(pattern).string();
	}

	~TemporaryFolder()
	{
		if (fPath.empty())
			return;
		// A test may have taken away the rights needed to empty it.
		std::error_code ignored;
		for (auto& entry : std::filesystem::recursive_directory_iterator(fPath, ignored)) {
			if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
				std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
					std::filesystem::perm_options::add, ignored);
		}
		std::filesystem::remove_all(fPath, ignored);
	}

	TemporaryFolder(const TemporaryFolder&) = delete;
	TemporaryFolder& operator=(const TemporaryFolder&) = delete;

	const std::string& Path() const { return fPath; }
	std::string operator/(const std::string& relative) const { return fPath + "/" + relative; }

	void MakeFolder(const std::string& relative) const
	{
		std::filesystem::create_directories(*this / relative);
	}

	void MakeFile(const std::string& relative, const std::string& content = "") const
	{
		std::ofstream(*this / relative) << content;
	}

	void MakeLink(const std::string& relative, const std::string& target) const
	{
		std::filesystem::create_symlink(target, *this / relative);
	}

	std::string Read(const std::string& relative) const
	{
		std::ifstream in(*this / relative);
		return std::string(std::istreambuf_iterator<char>(in), {});
	}

private:
	std::string fPath;
};
