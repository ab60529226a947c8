#include "LaunchMessages.h"

#include "MessageFormat.h"
#include "TextFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BPrivate {

namespace {

constexpr char kName[] = "trellwick-launch";
// Far beyond what a launch carries; more is not read.
constexpr off_t kMaxSize = 16 * 1024 * 1024;

// Whether the descriptor is an anonymous file of ours, not whatever else a
// program may have open under that number.
bool IsOurs(int fd)
{
	char link[64];
	std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
	char target[PATH_MAX];
	ssize_t length = readlink(link, target, sizeof target - 1);
	if (length <= 0)
		return false;
	target[length] = '\0';
	const std::string expected = std::string("/memfd:") + kName;
	struct stat info;
	return std::strncmp(target, expected.c_str(), expected.size()) == 0 && fstat(fd, &info) == 0
		&& S_ISREG(info.st_mode) && info.st_size <= kMaxSize;
}

}  // namespace

int LaunchMessages::Write(const std::vector<BMessage>& messages)
{
	std::string bytes;
	for (const BMessage& message : messages)
		MessageFormat::Flatten(message, bytes);
	int fd = memfd_create(kName, MFD_CLOEXEC);
	if (fd < 0)
		return -1;
	if (!WriteFully(fd, bytes) || lseek(fd, 0, SEEK_SET) != 0) {
		int error = errno;
		close(fd);
		errno = error;
		return -1;
	}
	return fd;
}

std::vector<BMessage> LaunchMessages::Take()
{
	std::vector<BMessage> messages;
	const char* variable = std::getenv(kVariable);
	if (variable == nullptr)
		return messages;
	char* end = nullptr;
	long number = std::strtol(variable, &end, 10);
	unsetenv(kVariable);
	if (end == variable || *end != '\0' || number < 0 || number > INT_MAX)
		return messages;
	const int fd = int(number);
	if (!IsOurs(fd))
		return messages;
	std::string bytes;
	char buffer[64 * 1024];
	for (ssize_t length; (length = read(fd, buffer, sizeof buffer)) != 0;) {
		if (length < 0 && errno == EINTR)
			continue;
		if (length < 0 || bytes.size() + size_t(length) > size_t(kMaxSize))
			break;
		bytes.append(buffer, size_t(length));
	}
	close(fd);
	// One flattened message after the other; the first that is not one
	// ends the list.
	for (size_t at = 0; at < bytes.size();) {
		size_t size = MessageFormat::SizeAt(bytes.data() + at, bytes.size() - at);
		BMessage message;
		if (size == 0 || MessageFormat::Unflatten(bytes.data() + at, size, &message) != B_OK)
			break;
		messages.push_back(std::move(message));
		at += size;
	}
	return messages;
}

}  // namespace BPrivate
