#pragma once
// A fresh folder for one storage test, removed with all it holds afterwards.
// Its path is resolved, so that it compares equal to the host paths the
// storage classes hand back even where the temporary folder is reached
// through a link.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

class StorageTestFolder {
public:
	StorageTestFolder()
	{
		std::string pattern = testing::TempDir() + "storage-XXXXXX";
		if (mkdtemp(pattern.data()) == nullptr)
			ADD_FAILURE() << "mkdtemp failed for " << pattern;
		fPath = std::filesystem::canonical(pattern).string();
	}

	~StorageTestFolder()
	{
		// A test may have taken away the rights needed to empty it.
		std::error_code ignored;
		for (auto& entry : std::filesystem::recursive_directory_iterator(fPath, ignored)) {
			if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
				std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
					std::filesystem::perm_options::add, ignored);
		}
		std::filesystem::remove_all(fPath, ignored);
	}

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

// Sets $HOME for one test and puts the old value back. Tests set it before
// they start threads that may read it.
class HomeVariable {
public:
	explicit HomeVariable(const char* value)
	{
		const char* old = getenv("HOME");
		if (old != nullptr)
			fOld = old;
		if (value != nullptr)
			setenv("HOME", value, 1);
		else
			unsetenv("HOME");
	}
	~HomeVariable()
	{
		if (fOld)
			setenv("HOME", fOld->c_str(), 1);
		else
			unsetenv("HOME");
	}

private:
	std::optional<std::string> fOld;
};
