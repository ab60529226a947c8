#pragma once
// The programs from outside the project that the tests and the benchmarks
// run, each with the Debian package that brings it (a package of
// debian-packages.txt, or one such a package depends on: PackageListTest
// checks both).
//
// A test that needs some says so first with NEED_PROGRAMS("xwd", ...):
// when one is not installed the test is skipped with a line naming the
// program and its package, except under CI (CI=true), where .ci/run has
// installed the list and an absent program is a fault of the list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unistd.h>

struct ExternalProgram {
	const char* name;
	const char* package;
};

// What the tests run, directly or through the test command's own tools.
inline constexpr ExternalProgram kTestPrograms[] = {
	{"c++", "g++"},
	{"ar", "g++"},
	{"make", "make"},
	{"cmake", "cmake"},
	{"cpack", "cmake"},
	{"bash", "bash"},
	{"cat", "coreutils"},
	{"env", "coreutils"},
	{"mkdir", "coreutils"},
	{"stdbuf", "coreutils"},
	{"timeout", "coreutils"},
	{"touch", "coreutils"},
	{"setsid", "util-linux"},
	{"tmux", "tmux"},
	{"man", "man-db"},
	{"lexgrog", "man-db"},
	{"groff", "groff-base"},
	{"python3", "python3"},
	{"Xvfb", "xvfb"},
	{"xdotool", "xdotool"},
	{"xwd", "x11-apps"},
	{"xprop", "x11-utils"},
	{"xwininfo", "x11-utils"},
	{"xrdb", "x11-xserver-utils"},
	{"xclip", "xclip"},
	{"openbox", "openbox"},
	{"icewm", "icewm"},
	{"wmctrl", "wmctrl"},
	{"tesseract", "tesseract-ocr"},
	{"weston", "weston"},
	{"dpkg", "dpkg"},
	{"dpkg-deb", "dpkg"},
	{"dpkg-query", "dpkg"},
	{"dpkg-shlibdeps", "dpkg-dev"},
	{"file", "file"},
	{"strip", "binutils"},
	{"git", "git"},
};

// What bench/ runs besides those; CI does not install them.
inline constexpr ExternalProgram kBenchmarkPrograms[] = {
	{"dialog", "dialog"},
	{"xmessage", "x11-utils"},
	{"yad", "yad"},
	{"zenity", "zenity"},
};

// The program's entry in either table; nullptr when it is in neither.
inline const ExternalProgram* FindExternalProgram(std::string_view name)
{
	for (const ExternalProgram& program : kTestPrograms) {
		if (name == program.name)
			return &program;
	}
	for (const ExternalProgram& program : kBenchmarkPrograms) {
		if (name == program.name)
			return &program;
	}
	return nullptr;
}

// Where the program is found on the search path (PATH when none is
// given); empty when it is not.
inline std::string ProgramOnPath(std::string_view name, const char* path = nullptr)
{
	if (path == nullptr)
		path = std::getenv("PATH");
	std::string_view folders = path != nullptr ? path : "";
	while (!folders.empty()) {
		const size_t end = folders.find(':');
		std::string_view folder = folders.substr(0, end);
		folders = end == std::string_view::npos ? "" : folders.substr(end + 1);
		if (folder.empty())
			continue;
		const std::string candidate = std::string(folder) + "/" + std::string(name);
		if (access(candidate.c_str(), X_OK) == 0)
			return candidate;
	}
	return {};
}

// Whether the tests run under CI, where every package on the list is
// installed.
inline bool UnderCI()
{
	const char* ci = std::getenv("CI");
	return ci != nullptr && std::string_view(ci) == "true";
}

// What NEED_PROGRAMS found: nothing to say when every program is there.
struct ProgramCheck {
	std::string message;
	bool fatal = false;
};

inline ProgramCheck CheckPrograms(std::initializer_list<std::string_view> names)
{
	ProgramCheck check;
	for (std::string_view name : names) {
		const ExternalProgram* program = FindExternalProgram(name);
		std::string problem;
		if (program == nullptr) {
			problem = std::string(name)
				+ " is not in the tables of tests/support/ExternalPrograms.h, which name the "
				  "package that brings each program";
			check.fatal = true;
		} else if (ProgramOnPath(name).empty()) {
			problem
				= std::string(name) + " (Debian package " + program->package + ") is not installed";
			if (UnderCI()) {
				problem += ", though under CI every package of debian-packages.txt is";
				check.fatal = true;
			}
		}
		if (!problem.empty())
			check.message += (check.message.empty() ? "" : "; ") + problem;
	}
	return check;
}

// Skips the test, or fails it (see above), unless every program named is
// installed. For a test's body or its fixture's SetUp.
#define NEED_PROGRAMS(...)                                                                         \
	do {                                                                                           \
		const ProgramCheck programCheck_ = CheckPrograms({__VA_ARGS__});                           \
		if (programCheck_.fatal)                                                                   \
			GTEST_FAIL() << programCheck_.message;                                                 \
		if (!programCheck_.message.empty())                                                        \
			GTEST_SKIP() << programCheck_.message;                                                 \
	} while (false)
