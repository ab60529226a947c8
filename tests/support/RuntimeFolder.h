#pragma once
// Points the user's folder of the kit's applications
// ($XDG_RUNTIME_DIR/trellwick: running applications, clipboards) into a
// temporary folder of the test's, and puts the variable back afterwards.
#include "TemporaryFolder.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <sys/types.h>

class RuntimeFolder {
public:
	RuntimeFolder()
	{
		if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
			fOld = old;
		setenv("XDG_RUNTIME_DIR", fRoot.Path().c_str(), 1);
	}
	~RuntimeFolder()
	{
		if (fOld)
			setenv("XDG_RUNTIME_DIR", fOld->c_str(), 1);
		else
			unsetenv("XDG_RUNTIME_DIR");
	}
	RuntimeFolder(const RuntimeFolder&) = delete;
	RuntimeFolder& operator=(const RuntimeFolder&) = delete;

	const TemporaryFolder& Root() const { return fRoot; }
	// The kit's folder in it, which the kit makes when it first needs it.
	std::string Records() const { return fRoot / "trellwick"; }
	std::string Record(pid_t process) const { return Records() + "/" + std::to_string(process); }

private:
	TemporaryFolder fRoot{"runtime"};
	std::optional<std::string> fOld;
};
