#include "AppRegistry.h"

#include "TeamLinks.h"
#include "TextFile.h"
#include "UserFolder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <mutex>
#include <optional>
#include <strings.h>
#include <unistd.h>

namespace BPrivate {

namespace {

std::mutex sLock;

// Records and signature files are a few hundred bytes; anything larger in
// the folder is no file of ours.
constexpr size_t kMaxFileSize = 64 * 1024;

// This process's record. The process's exit removes it, for programs that
// never delete their application object.
struct Record {
	std::string path;   // empty while there is none
	pid_t process = 0;  // a child that inherited the record does not own it

	~Record() { Remove(); }

	void Remove()
	{
		if (!path.empty() && process == getpid())
			unlink(path.c_str());
		path.clear();
	}
};

Record& OwnRecord()
{
	static Record record;
	return record;
}

// The process's start time, in clock ticks since the host booted, from
// /proc/<pid>/stat: it tells a process from a later one with the same id.
// 0 for a process that is gone or has ended (a zombie).
unsigned long long StartTime(pid_t process)
{
	const std::optional<std::string> stat
		= ReadTextFile("/proc/" + std::to_string(process) + "/stat");
	// The command name, in parentheses, may hold anything; the fields
	// after it are separated by spaces: the state first, the start time
	// the twentieth.
	const size_t end = stat ? stat->rfind(')') : std::string::npos;
	if (end == std::string::npos)
		return 0;
	const std::vector<std::string_view> fields = Words(std::string_view(*stat).substr(end + 1));
	if (fields.size() < 20 || fields[0] == "Z" || fields[0] == "X")
		return 0;
	return std::strtoull(std::string(fields[19]).c_str(), nullptr, 10);
}

std::string ExecutablePath()
{
	char buffer[4096];
	ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
	return length > 0 ? std::string(buffer, size_t(length)) : std::string();
}

// A file's content: its fields, each ended by a NUL, which no signature or
// path holds.
std::string JoinFields(const std::vector<std::string>& fields)
{
	std::string flat;
	for (const std::string& field : fields) {
		flat += field;
		flat += '\0';
	}
	return flat;
}

std::vector<std::string> SplitFields(const std::string& flat)
{
	std::vector<std::string> fields;
	size_t start = 0;
	for (size_t end; (end = flat.find('\0', start)) != std::string::npos; start = end + 1)
		fields.push_back(flat.substr(start, end - start));
	return fields;
}

std::optional<std::vector<std::string>> ReadFields(const UserFolder& folder, const char* name)
{
	std::optional<std::string> content = folder.Read(name, kMaxFileSize);
	if (!content)
		return std::nullopt;
	return SplitFields(*content);
}

bool IsProcessId(const char* name)
{
	if (*name == '\0')
		return false;
	for (const char* c = name; *c != '\0'; c++) {
		if (*c < '0' || *c > '9')
			return false;
	}
	return true;
}

// The name of a signature's file: one name for every spelling of it, and
// never all digits, since a signature starts with "application/".
std::string SignatureFileName(std::string signature)
{
	for (char& c : signature)
		c = char(std::tolower(static_cast<unsigned char>(c)));
	return UserFolder::EscapedName(signature);
}

// The records of the applications running, the oldest first, read from the
// folder, which the caller holds locked; those of processes that are gone
// are removed, with their sockets.
std::vector<RunningApp> Scan(const UserFolder& folder)
{
	std::vector<RunningApp> running;
	int listing = dup(folder.Fd());
	DIR* dir = listing >= 0 ? fdopendir(listing) : nullptr;
	if (dir == nullptr) {
		if (listing >= 0)
			close(listing);
		return running;
	}
	while (dirent* entry = readdir(dir)) {
		if (!IsProcessId(entry->d_name))
			continue;
		pid_t process = pid_t(std::strtol(entry->d_name, nullptr, 10));
		std::optional<std::vector<std::string>> fields = ReadFields(folder, entry->d_name);
		// Records of kits before the launch flags have three fields.
		const bool whole = fields && (fields->size() == 3 || fields->size() == 4);
		unsigned long long start = whole ? std::strtoull((*fields)[2].c_str(), nullptr, 10) : 0;
		if (start != 0 && StartTime(process) == start) {
			uint32 flags = fields->size() == 4
				? uint32(std::strtoul((*fields)[3].c_str(), nullptr, 10))
				: uint32(B_MULTIPLE_LAUNCH);
			running.push_back(RunningApp{process, (*fields)[0], (*fields)[1], start, flags});
		} else {
			// Its process is gone.
			unlinkat(folder.Fd(), entry->d_name, 0);
			unlinkat(folder.Fd(), TeamLinks::SocketName(process).c_str(), 0);
		}
	}
	closedir(dir);
	std::sort(running.begin(), running.end(), [](const RunningApp& a, const RunningApp& b) {
		return a.start != b.start ? a.start < b.start : a.process < b.process;
	});
	return running;
}

}  // namespace

std::string AppRegistry::Folder()
{
	return UserFolder::Location();
}

bool AppRegistry::Register(const std::string& signature, std::string& why, uint32 flags,
	std::optional<RunningApp>* running)
{
	std::lock_guard<std::mutex> lock(sLock);
	Record& record = OwnRecord();
	record.Remove();
	UserFolder folder(UserFolder::kWrite, why);
	if (!folder.IsOpen())
		return false;
	pid_t process = getpid();
	std::string executable = ExecutablePath();
	const uint32 launch = flags & B_LAUNCH_MASK;
	if (launch == B_SINGLE_LAUNCH || launch == B_EXCLUSIVE_LAUNCH) {
		for (const RunningApp& app : Scan(folder)) {
			bool same = launch == B_SINGLE_LAUNCH
				? app.executable == executable
				: strcasecmp(app.signature.c_str(), signature.c_str()) == 0;
			if (same && app.process != process) {
				if (running != nullptr)
					*running = app;
				why = app.signature + " runs already (team " + std::to_string(app.process) + ")";
				return false;
			}
		}
	}
	std::string name = std::to_string(process);
	int error = folder.Write(name,
		JoinFields(
			{signature, executable, std::to_string(StartTime(process)), std::to_string(flags)}));
	if (error != 0) {
		why = folder.Path() + "/" + name + ": " + std::strerror(error);
		return false;
	}
	record.path = folder.Path() + "/" + name;
	record.process = process;
	// Only a help for launching it later: running goes on without it.
	std::string known = SignatureFileName(signature);
	if (!known.empty() && !executable.empty())
		folder.Write(known, JoinFields({signature, executable}));
	return true;
}

void AppRegistry::Unregister()
{
	std::lock_guard<std::mutex> lock(sLock);
	OwnRecord().Remove();
}

std::vector<RunningApp> AppRegistry::Running()
{
	std::lock_guard<std::mutex> lock(sLock);
	std::string why;
	UserFolder folder(UserFolder::kReadLocked, why);
	if (!folder.IsOpen())
		return {};
	return Scan(folder);
}

std::string AppRegistry::KnownExecutable(const std::string& signature)
{
	std::string name = SignatureFileName(signature);
	std::string why;
	UserFolder folder(UserFolder::kRead, why);
	if (name.empty() || !folder.IsOpen())
		return std::string();
	std::optional<std::vector<std::string>> fields = ReadFields(folder, name.c_str());
	if (!fields || fields->size() != 2 || strcasecmp((*fields)[0].c_str(), signature.c_str()) != 0)
		return std::string();
	return (*fields)[1];
}

}  // namespace BPrivate
