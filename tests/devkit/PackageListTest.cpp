// debian-packages.txt against this machine: every program the tests and the
// benchmarks run (tests/support/ExternalPrograms.h) comes from a package on
// the list, or from one that such a package depends on, so that a tool
// added without its package fails here and not on a fresh machine.
#include <gtest/gtest.h>

#include "ExternalPrograms.h"
#include "RunCommand.h"
#include "TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Where Debian's packages put programs, whatever PATH puts before them.
constexpr const char* kSystemPath = "/usr/sbin:/usr/bin:/sbin:/bin";

std::vector<std::string> Words(const std::string& text, const std::string& separators)
{
	std::vector<std::string> words;
	size_t start = text.find_first_not_of(separators);
	while (start != std::string::npos) {
		const size_t end = text.find_first_of(separators, start);
		words.push_back(text.substr(start, end - start));
		start = text.find_first_not_of(separators, end);
	}
	return words;
}

// A package name without its architecture ("libc6:amd64").
std::string Bare(const std::string& package)
{
	return package.substr(0, package.find(':'));
}

// The installed packages and what each depends on (every alternative),
// with the packages that provide a virtual one, as dpkg knows them.
class InstalledPackages {
public:
	InstalledPackages()
	{
		const CommandResult query = RunCommand("dpkg-query -W -f='${db:Status-Status} ${Package}"
											   "|${Depends}, ${Pre-Depends}|${Provides}\\n'");
		EXPECT_EQ(query.status, 0) << query.output;
		std::istringstream lines(query.output);
		for (std::string line; std::getline(lines, line);) {
			const std::vector<std::string> fields = Words(line, "|");
			const std::vector<std::string> head = Words(fields.empty() ? "" : fields[0], " ");
			if (head.size() != 2 || head[0] != "installed")
				continue;
			const std::string& package = head[1];
			std::set<std::string>& needs = fNeeds[package];
			if (fields.size() > 1)
				needs = Names(fields[1]);
			if (fields.size() > 2) {
				for (const std::string& name : Names(fields[2]))
					fProviders[name].insert(package);
			}
		}
	}

	// Whether `owner` is `package` or what it depends on, however deep.
	bool Brings(const std::string& package, const std::string& owner) const
	{
		std::set<std::string> seen;
		std::vector<std::string> next{package};
		while (!next.empty()) {
			const std::string name = next.back();
			next.pop_back();
			if (!seen.insert(name).second)
				continue;
			if (name == owner)
				return true;
			if (auto needs = fNeeds.find(name); needs != fNeeds.end())
				next.insert(next.end(), needs->second.begin(), needs->second.end());
			if (auto providers = fProviders.find(name); providers != fProviders.end())
				next.insert(next.end(), providers->second.begin(), providers->second.end());
		}
		return false;
	}

private:
	// The package names of a relation field: "a (>= 1) | b, c:any".
	static std::set<std::string> Names(const std::string& field)
	{
		std::set<std::string> names;
		for (const std::string& relation : Words(field, ",|")) {
			const std::vector<std::string> words = Words(relation, " ");
			if (!words.empty())
				names.insert(Bare(words[0]));
		}
		return names;
	}

	std::map<std::string, std::set<std::string>> fNeeds;
	std::map<std::string, std::set<std::string>> fProviders;
};

// The packages that dpkg says the file came from; none when it knows of
// none. Merged /usr leaves a program at one path and dpkg's record at the
// other, so both are asked, of the path and of where its links lead.
std::set<std::string> Owners(const fs::path& path)
{
	std::set<fs::path> candidates{path, fs::canonical(path)};
	for (const fs::path& candidate : std::set<fs::path>(candidates)) {
		const std::string text = candidate.string();
		if (text.rfind("/usr/", 0) == 0)
			candidates.insert(text.substr(4));
		else
			candidates.insert("/usr" + text);
	}
	// dpkg answers for each path it knows and fails for the others.
	std::string command = "dpkg -S";
	for (const fs::path& candidate : candidates)
		command += " " + ShellQuoted(candidate);
	const CommandResult search = RunCommand(command + " 2>/dev/null");
	std::set<std::string> owners;
	std::istringstream lines(search.output);
	for (std::string line; std::getline(lines, line);) {
		const size_t colon = line.find(": /");
		if (line.rfind("diversion ", 0) == 0 || colon == std::string::npos)
			continue;
		for (const std::string& owner : Words(line.substr(0, colon), ", "))
			owners.insert(Bare(owner));
	}
	return owners;
}

template <typename Names>
std::string Joined(const Names& names)
{
	std::string joined;
	for (const std::string& name : names)
		joined += (joined.empty() ? "" : ", ") + name;
	return joined;
}

std::set<std::string> ListedPackages()
{
	const CommandResult listed
		= RunCommand("bash " + ShellQuoted(TRELLWICK_SOURCE_DIR "/.ci/packages"));
	EXPECT_EQ(listed.status, 0) << listed.output;
	const std::vector<std::string> names = Words(listed.output, "\n");
	return {names.begin(), names.end()};
}

TEST(PackageListTest, EveryProgramTheTestsAndBenchmarksRunComesFromAListedPackage)
{
	NEED_PROGRAMS("dpkg", "dpkg-query");
	const std::set<std::string> listed = ListedPackages();
	ASSERT_FALSE(listed.empty());
	const InstalledPackages installed;

	struct Table {
		const char* what;
		const ExternalProgram* begin;
		const ExternalProgram* end;
		bool installedUnderCI;
	};
	const Table tables[] = {
		{"the tests", std::begin(kTestPrograms), std::end(kTestPrograms), true},
		{"the benchmarks", std::begin(kBenchmarkPrograms), std::end(kBenchmarkPrograms), false},
	};
	std::vector<std::string> unchecked;
	for (const Table& table : tables) {
		for (const ExternalProgram* program = table.begin; program != table.end; ++program) {
			const std::string name = program->name;
			EXPECT_TRUE(listed.count(program->package))
				<< name << ", which " << table.what << " run, comes from " << program->package
				<< ", which debian-packages.txt does not list";
			const std::string path = ProgramOnPath(name, kSystemPath);
			if (path.empty()) {
				if (UnderCI() && table.installedUnderCI)
					ADD_FAILURE() << name << " (" << program->package
								  << ") is not installed under CI";
				unchecked.push_back(name + " (" + program->package + ")");
				continue;
			}
			const std::set<std::string> owners = Owners(path);
			bool brought = false;
			for (const std::string& owner : owners)
				brought = brought || installed.Brings(program->package, owner);
			EXPECT_TRUE(brought) << name << " (" << path << ") comes from "
								 << (owners.empty() ? "no package dpkg knows" : Joined(owners))
								 << ", not from " << program->package << " or what it depends on";
		}
	}
	// Not installed here, so dpkg cannot say where they come from.
	if (!unchecked.empty())
		std::printf("not installed, not checked against dpkg: %s\n", Joined(unchecked).c_str());
}

// Sets a variable of the environment (unsets it, given nullptr) while it
// lives.
class ScopedVariable {
public:
	ScopedVariable(const char* name, const char* value)
		: fName(name)
	{
		if (const char* old = std::getenv(name))
			fOld = old;
		Set(value);
	}
	~ScopedVariable() { Set(fOld ? fOld->c_str() : nullptr); }
	ScopedVariable(const ScopedVariable&) = delete;
	ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
	void Set(const char* value)
	{
		if (value != nullptr)
			setenv(fName, value, 1);
		else
			unsetenv(fName);
	}

	const char* fName;
	std::optional<std::string> fOld;
};

// What NEED_PROGRAMS says of a program on the search path or not, in the
// tables or not, under CI or not.
TEST(PackageListTest, NeededProgramsSkipNamingThePackageAndFailUnderCI)
{
	TemporaryFolder bin;
	bin.MakeFile("tmux");
	fs::permissions(bin / "tmux", fs::perms::owner_exec, fs::perm_options::add);
	const std::string none = bin / "none";
	struct Case {
		const char* name;
		std::string path;
		const char* ci;
		bool fatal;
		const char* message;  // a part of it; "" for none at all
	} cases[] = {
		{"installed", bin.Path(), nullptr, false, ""},
		{"installed, under CI", bin.Path(), "true", false, ""},
		{"absent", none, nullptr, false, "tmux (Debian package tmux) is not installed"},
		{"absent, CI not true", none, "false", false,
			"tmux (Debian package tmux) is not installed"},
		{"absent under CI", none, "true", true,
			"tmux (Debian package tmux) is not installed, though under CI"},
	};
	for (const Case& c : cases) {
		ScopedVariable path("PATH", c.path.c_str());
		ScopedVariable ci("CI", c.ci);
		const ProgramCheck check = CheckPrograms({"tmux"});
		EXPECT_EQ(check.fatal, c.fatal) << c.name;
		if (*c.message == '\0')
			EXPECT_EQ(check.message, "") << c.name;
		else
			EXPECT_NE(check.message.find(c.message), std::string::npos)
				<< c.name << ": " << check.message;
	}

	// A name the tables lack fails the test that asks for it, CI or not:
	// its package would be on no list.
	const ProgramCheck unknown = CheckPrograms({"no-such-program-of-the-tests"});
	EXPECT_TRUE(unknown.fatal);
	EXPECT_NE(unknown.message.find("no-such-program-of-the-tests is not in the tables"),
		std::string::npos)
		<< unknown.message;
}

}  // namespace
