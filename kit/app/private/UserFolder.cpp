/*
 * Opens the user's shared folder, checks it, and then works on it through the descriptor alone.
 * The constructor sets fFd only when the checks have passed, so IsOpen tells whether Read and
 * Write may be used. Both open names relative to that descriptor, so a path changed later cannot
 * lead them elsewhere.
 */
#include "UserFolder.h"

#include "TextFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BPrivate {

UserFolder::UserFolder(Use use, std::string& why)
	: fPath(Location())
{
	if (use == kWrite && mkdir(fPath.c_str(), 0700) != 0 && errno != EEXIST) {
		why = fPath + ": " + std::strerror(errno);
		return;
	}
	// Not through a link: the folder itself must be checked.
	int fd = open(fPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
	if (fd < 0) {
		int error = errno;
		why = fPath
			+ (error == ELOOP || error == ENOTDIR ? ": not a folder of its own (a link, or a file)"
												  : std::string(": ") + std::strerror(error));
		return;
	}
	struct stat info;
	if (fstat(fd, &info) != 0) {
		why = fPath + ": " + std::strerror(errno);
	} else if (info.st_uid != geteuid()) {
		why = fPath + ": belongs to another user";
	} else if ((info.st_mode & 077) != 0) {
		// One bit for group or others is enough to refuse: 0750 & 077 leaves 050, and the message
		// shows 750.
		char mode[8];
		std::snprintf(mode, sizeof mode, "%03o", unsigned(info.st_mode & 0777));
		why = fPath + ": others may use it (mode " + mode + ")";
	} else {
		fFd = fd;
		// Waits without limit; the lock lasts until the destructor closes the descriptor.
		if (use != kRead) {
			while (flock(fFd, LOCK_EX) != 0 && errno == EINTR) {
			}
		}
		return;
	}
	close(fd);
}

UserFolder::~UserFolder()
{
	if (fFd >= 0)
		close(fFd);
}

std::optional<std::string> UserFolder::Read(const char* name, size_t maxSize) const
{
	// O_NONBLOCK keeps the open from hanging on a FIFO, which S_ISREG then refuses.
	int fd = openat(fFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
	if (fd < 0)
		return std::nullopt;
	struct stat info;
	bool plain = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && size_t(info.st_size) <= maxSize;
	std::string bytes;
	char buffer[4096];
	ssize_t length = 0;
	// The file may grow after fstat, so the size is checked again: with maxSize 5000, a file grown
	// to 9000 stops the loop at 8192 bytes and yields nothing.
	while (plain && bytes.size() <= maxSize
		&& ((length = read(fd, buffer, sizeof buffer)) > 0 || (length < 0 && errno == EINTR))) {
		if (length > 0)
			bytes.append(buffer, size_t(length));
	}
	close(fd);
	if (!plain || length < 0 || bytes.size() > maxSize)
		return std::nullopt;
	return bytes;
}

int UserFolder::Write(const std::string& name, const std::string& content) const
{
	// Writers of one name share this partial file, so the caller must hold the lock.
	std::string partial = "." + name + ".new";
	int fd
		= openat(fFd, partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
	if (fd < 0)
		return errno;
	int error = WriteFully(fd, content) ? 0 : errno;
	if (close(fd) != 0 && error == 0)
		error = errno;
	if (error == 0 && renameat(fFd, partial.c_str(), fFd, name.c_str()) != 0)
		error = errno;
	if (error != 0)
		unlinkat(fFd, partial.c_str(), 0);
	return error;
}

std::string UserFolder::Location()
{
	const char* runtime = std::getenv("XDG_RUNTIME_DIR");
	if (runtime != nullptr && runtime[0] == '/')
		return std::string(runtime) + "/trellwick";
	return "/tmp/trellwick-" + std::to_string(geteuid());
}

std::string UserFolder::EscapedName(const std::string& text)
{
	std::string name;
	for (unsigned char c : text) {
		// ASCII alone, whatever the locale, so that every process agrees.
		bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
			|| (c != '\0' && std::strchr(".+-_", c) != nullptr);
		// strchr also finds the closing zero, hence the test for '\0' above. '%' is not plain, so
		// "a/b" gives a%2Fb but "a%2Fb" gives a%252Fb.
		if (plain) {
			name += char(c);
		} else {
			char escaped[4];
			std::snprintf(escaped, sizeof escaped, "%%%02X", unsigned(c));
			name += escaped;
		}
	}
	// "." and ".." would name folders.
	if (name.empty() || name == "." || name == ".." || name.size() > NAME_MAX)
		return std::string();
	return name;
}

}  // namespace BPrivate
