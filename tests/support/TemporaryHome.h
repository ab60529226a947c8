#pragma once
// A temporary home folder: $HOME points at it while it lives, so that
// "/boot/home/..." lands in it. It stands inside a temporary folder of its
// own, which holds what a test keeps outside the home folder; both go
// afterwards, $HOME back first.
#include "HomeVariable.h"
#include "TemporaryFolder.h"

#include <filesystem>
#include <string>

class TemporaryHome {
public:
	TemporaryHome()
		: fPath(fOutside.Path().empty() ? "" : fOutside / "home"),
		  fVariable(fPath.c_str())
	{
		if (!fPath.empty())
			std::filesystem::create_directory(fPath);
	}

	// The home folder; empty when it could not be made.
	const std::string& Path() const { return fPath; }
	// The folder around it.
	const TemporaryFolder& Outside() const { return fOutside; }

private:
	TemporaryFolder fOutside{"home"};
	std::string fPath;
	HomeVariable fVariable;
};
