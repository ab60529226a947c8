#pragma once
// Sets $HOME (or, given nullptr, unsets it) while it lives and puts the old
// value back. Tests set it before they start threads that may read it.
#include <cstdlib>
#include <optional>
#include <string>

class HomeVariable {
public:
	explicit HomeVariable(const char* value)
	{
		if (const char* old = std::getenv("HOME"))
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

	HomeVariable(const HomeVariable&) = delete;
	HomeVariable& operator=(const HomeVariable&) = delete;

private:
	std::optional<std::string> fOld;
};
