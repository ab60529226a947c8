#include "Trash.h"

#include "HostPath.h"
#include "TextFile.h"

#include <Directory.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace BPrivate {

namespace {

// As a platform path: under /boot/home unless the environment puts it
// elsewhere.
std::string TrashFolder()
{
	const char* data = std::getenv("XDG_DATA_HOME");
	if (data != nullptr && data[0] == '/')
		return std::string(data) + "/Trash";
	return "/boot/home/.local/share/Trash";
}

// The folder a path's entry is in, resolved; empty when it cannot be.
std::string ResolvedFolderOf(const std::string& path)
{
	const size_t slash = path.rfind('/');
	const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
	char resolved[PATH_MAX];
	return realpath(folder.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

std::string Resolved(const std::string& path)
{
	char resolved[PATH_MAX];
	return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

// The info file of an entry of the name in the trash.
std::string InfoOf(const std::string& name)
{
	return HostPath((TrashFolder() + "/info/" + name + ".trashinfo").c_str());
}

std::string LeafOf(const std::string& path)
{
	return path.substr(path.rfind('/') + 1);
}

bool InTrash(const std::string& path)
{
	const std::string files = Resolved(HostPath(Trash::FilesFolder().c_str()));
	return !files.empty() && ResolvedFolderOf(path) == files;
}

}  // namespace

std::string Trash::FilesFolder()
{
	return TrashFolder() + "/files";
}

status_t Trash::Make()
{
	// Only the user's: what was thrown away is nobody else's business.
	for (const std::string& folder : {TrashFolder(), FilesFolder(), TrashFolder() + "/info"}) {
		status_t status = create_directory(folder.c_str(), 0700);
		if (status != B_OK)
			return status;
	}
	return B_OK;
}

status_t Trash::Arriving(const std::string& from, const std::string& target, std::string* info)
{
	info->clear();
	if (!InTrash(target))
		return B_OK;
	const std::string path = InfoOf(LeafOf(target));
	// Made only when new: the name is the trash's key to the entry.
	int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
	if (fd < 0)
		return errno == EEXIST ? B_FILE_EXISTS : B_FROM_POSIX_ERROR(errno);
	char when[32];
	std::time_t now = std::time(nullptr);
	std::tm local;
	std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", localtime_r(&now, &local));
	// Its folder resolved, its own name as it is (a link stays the link).
	const std::string folder = ResolvedFolderOf(from);
	const std::string original = folder.empty() ? from : folder + "/" + LeafOf(from);
	const std::string text
		= "[Trash Info]\nPath=" + Escaped(original) + "\nDeletionDate=" + when + "\n";
	const bool written = WriteFully(fd, text);
	const int error = errno;
	close(fd);
	if (!written) {
		unlink(path.c_str());
		return B_FROM_POSIX_ERROR(error);
	}
	*info = path;
	return B_OK;
}

void Trash::Left(const std::string& from)
{
	if (InTrash(from))
		unlink(InfoOf(LeafOf(from)).c_str());
}

std::string Trash::Escaped(const std::string& path)
{
	std::string escaped;
	for (unsigned char c : path) {
		const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
			|| (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
		if (plain) {
			escaped += char(c);
		} else {
			char hex[4];
			std::snprintf(hex, sizeof hex, "%%%02X", unsigned(c));
			escaped += hex;
		}
	}
	return escaped;
}

}  // namespace BPrivate
