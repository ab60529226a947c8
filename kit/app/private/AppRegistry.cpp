#include "AppRegistry.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <sstream>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// The records' folder, open, and while it is, locked against the other
// processes when asked to be. Not open, with why, when it is missing (and
// not to be made) or may not be used.
class RecordsFolder {
public:
	enum Use { kRead, kReadLocked, kWrite };

	RecordsFolder(Use use, std::string& why)
		: fPath(AppRegistry::Folder())
	{
		if (use == kWrite && mkdir(fPath.c_str(), 0700) != 0 && errno != EEXIST) {
			why = fPath + ": " + std::strerror(errno);
			return;
		}
		// Not through a link: the folder itself must be checked.
		fFd = open(fPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
		if (fFd < 0) {
			int error = errno;
			why = fPath
				+ (error == ELOOP || error == ENOTDIR
						? ": not a folder of its own (a link, or a file)"
						: std::string(": ") + std::strerror(error));
			return;
		}
		struct stat info;
		if (fstat(fFd, &info) != 0) {
			why = fPath + ": " + std::strerror(errno);
		} else if (info.st_uid != geteuid()) {
			why = fPath + ": belongs to another user";
		} else if ((info.st_mode & 077) != 0) {
			char mode[8];
			std::snprintf(mode, sizeof mode, "%03o", unsigned(info.st_mode & 0777));
			why = fPath + ": others may use it (mode " + mode + ")";
		} else {
			if (use != kRead) {
				while (flock(fFd, LOCK_EX) != 0 && errno == EINTR) {
				}
			}
			return;
		}
		close(fFd);
		fFd = -1;
	}

	// Closing it gives the lock back.
	~RecordsFolder()
	{
		if (fFd >= 0)
			close(fFd);
	}

	RecordsFolder(const RecordsFolder&) = delete;
	RecordsFolder& operator=(const RecordsFolder&) = delete;

	bool IsOpen() const { return fFd >= 0; }
	int Fd() const { return fFd; }
	const std::string& Path() const { return fPath; }

private:
	std::string fPath;
	int fFd = -1;
};

// The process's start time, in clock ticks since the host booted, from
// /proc/<pid>/stat: it tells a process from a later one with the same id.
// 0 for a process that is gone or has ended (a zombie).
unsigned long long StartTime(pid_t process)
{
	std::ifstream file("/proc/" + std::to_string(process) + "/stat");
	std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
	// The command name, in parentheses, may hold anything; the fields
	// after it are separated by spaces: the state first, the start time
	// the twentieth.
	size_t end = stat.rfind(')');
	if (end == std::string::npos)
		return 0;
	std::istringstream fields(stat.substr(end + 1));
	std::string state;
	fields >> state;
	if (state == "Z" || state == "X")
		return 0;
	std::string field;
	for (int i = 0; i < 19 && fields >> field; i++) {
	}
	return fields ? std::strtoull(field.c_str(), nullptr, 10) : 0;
}

std::string ExecutablePath()
{
	char buffer[4096];
	ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
	return length > 0 ? std::string(buffer, size_t(length)) : std::string();
}

// A file's content: its fields, each ended by a NUL, which no signature or
// path holds.
std::string Flatten(const std::vector<std::string>& fields)
{
	std::string flat;
	for (const std::string& field : fields) {
		flat += field;
		flat += '\0';
	}
	return flat;
}

std::vector<std::string> Fields(const std::string& flat)
{
	std::vector<std::string> fields;
	size_t start = 0;
	for (size_t end; (end = flat.find('\0', start)) != std::string::npos; start = end + 1)
		fields.push_back(flat.substr(start, end - start));
	return fields;
}

bool WriteAll(int fd, const std::string& bytes)
{
	size_t done = 0;
	while (done < bytes.size()) {
		ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
		if (written < 0 && errno == EINTR)
			continue;
		if (written <= 0)
			return false;
		done += size_t(written);
	}
	return true;
}

// The fields of a plain file in the folder; nothing for a link, a folder or
// a file too large to be ours.
std::optional<std::vector<std::string>> ReadFields(int folder, const char* name)
{
	int fd = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
	if (fd < 0)
		return std::nullopt;
	struct stat info;
	std::string bytes;
	bool plain
		= fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && size_t(info.st_size) <= kMaxFileSize;
	char buffer[4096];
	ssize_t length = 0;
	while (plain && bytes.size() <= kMaxFileSize
		&& ((length = read(fd, buffer, sizeof buffer)) > 0 || (length < 0 && errno == EINTR))) {
		if (length > 0)
			bytes.append(buffer, size_t(length));
	}
	close(fd);
	if (!plain || length < 0 || bytes.size() > kMaxFileSize)
		return std::nullopt;
	return Fields(bytes);
}

// Writes the file aside and renames it into place, so that a reader never
// sees half of it. 0, or the error.
int WriteFields(int folder, const std::string& name, const std::vector<std::string>& fields)
{
	std::string partial = "." + name + ".new";
	int fd = openat(
		folder, partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
	if (fd < 0)
		return errno;
	int error = WriteAll(fd, Flatten(fields)) ? 0 : errno;
	if (close(fd) != 0 && error == 0)
		error = errno;
	if (error == 0 && renameat(folder, partial.c_str(), folder, name.c_str()) != 0)
		error = errno;
	if (error != 0)
		unlinkat(folder, partial.c_str(), 0);
	return error;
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
// never all digits, since a signature starts with "application/". Empty
// when it would be too long for a file name.
std::string SignatureFileName(const std::string& signature)
{
	std::string name;
	for (unsigned char c : signature) {
		c = static_cast<unsigned char>(std::tolower(c));
		if (std::isalnum(c) || std::strchr(".+-_", c) != nullptr) {
			name += char(c);
		} else {
			char escaped[4];
			std::snprintf(escaped, sizeof escaped, "%%%02X", unsigned(c));
			name += escaped;
		}
	}
	return name.empty() || name.size() > NAME_MAX ? std::string() : name;
}

}  // namespace

std::string AppRegistry::Folder()
{
	const char* runtime = std::getenv("XDG_RUNTIME_DIR");
	if (runtime != nullptr && runtime[0] == '/')
		return std::string(runtime) + "/trellwick";
	return "/tmp/trellwick-" + std::to_string(geteuid());
}

bool AppRegistry::Register(const std::string& signature, std::string& why)
{
	std::lock_guard<std::mutex> lock(sLock);
	Record& record = OwnRecord();
	record.Remove();
	RecordsFolder folder(RecordsFolder::kWrite, why);
	if (!folder.IsOpen())
		return false;
	pid_t process = getpid();
	std::string name = std::to_string(process);
	std::string executable = ExecutablePath();
	int error = WriteFields(
		folder.Fd(), name, {signature, executable, std::to_string(StartTime(process))});
	if (error != 0) {
		why = folder.Path() + "/" + name + ": " + std::strerror(error);
		return false;
	}
	record.path = folder.Path() + "/" + name;
	record.process = process;
	// Only a help for launching it later: running goes on without it.
	std::string known = SignatureFileName(signature);
	if (!known.empty() && !executable.empty())
		WriteFields(folder.Fd(), known, {signature, executable});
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
	std::vector<RunningApp> running;
	std::string why;
	RecordsFolder folder(RecordsFolder::kReadLocked, why);
	if (!folder.IsOpen())
		return running;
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
		std::optional<std::vector<std::string>> fields = ReadFields(folder.Fd(), entry->d_name);
		unsigned long long start
			= fields && fields->size() == 3 ? std::strtoull((*fields)[2].c_str(), nullptr, 10) : 0;
		if (start != 0 && StartTime(process) == start)
			running.push_back(RunningApp{process, (*fields)[0], (*fields)[1], start});
		else
			unlinkat(folder.Fd(), entry->d_name, 0);  // its process is gone
	}
	closedir(dir);
	std::sort(running.begin(), running.end(), [](const RunningApp& a, const RunningApp& b) {
		return a.start != b.start ? a.start < b.start : a.process < b.process;
	});
	return running;
}

std::string AppRegistry::KnownExecutable(const std::string& signature)
{
	std::string name = SignatureFileName(signature);
	std::string why;
	RecordsFolder folder(RecordsFolder::kRead, why);
	if (name.empty() || !folder.IsOpen())
		return std::string();
	std::optional<std::vector<std::string>> fields = ReadFields(folder.Fd(), name.c_str());
	if (!fields || fields->size() != 2 || strcasecmp((*fields)[0].c_str(), signature.c_str()) != 0)
		return std::string();
	return (*fields)[1];
}

}  // namespace BPrivate
