#include <File.h>

#include <Entry.h>
#include <Path.h>

#include "HostPath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

status_t LastError()
{
	return B_FROM_POSIX_ERROR(errno);
}

}  // namespace

BFile::BFile()
	: fFd(-1),
	  fStatus(B_NO_INIT)
{
}

BFile::BFile(const char* path, uint32 openMode)
	: fFd(-1),
	  fStatus(B_NO_INIT)
{
	SetTo(path, openMode);
}

BFile::BFile(const entry_ref* ref, uint32 openMode)
	: fFd(-1),
	  fStatus(B_NO_INIT)
{
	SetTo(ref, openMode);
}

BFile::~BFile()
{
	Unset();
}

status_t BFile::SetTo(const char* path, uint32 openMode)
{
	Unset();
	if (path == nullptr || path[0] == '\0') {
		fStatus = B_BAD_VALUE;
		return fStatus;
	}
	// New files get 0666 and the umask decides, as with fopen.
	fFd = open(BPrivate::HostPath(path).c_str(), int(openMode) | O_CLOEXEC, 0666);
	fStatus = fFd >= 0 ? B_OK : LastError();
	return fStatus;
}

status_t BFile::SetTo(const entry_ref* ref, uint32 openMode)
{
	Unset();
	BEntry entry(ref);
	BPath path;
	status_t status = entry.GetPath(&path);
	if (status != B_OK) {
		fStatus = status;
		return status;
	}
	// The entry's path is a host path already: open it without mapping.
	fFd = open(path.Path(), int(openMode) | O_CLOEXEC, 0666);
	fStatus = fFd >= 0 ? B_OK : LastError();
	return fStatus;
}

void BFile::Unset()
{
	if (fFd >= 0)
		close(fFd);
	fFd = -1;
	fStatus = B_NO_INIT;
}

status_t BFile::InitCheck() const
{
	return fStatus;
}

ssize_t BFile::Read(void* buffer, size_t size)
{
	if (fFd < 0)
		return fStatus;
	for (;;) {
		ssize_t count = read(fFd, buffer, size);
		if (count >= 0)
			return count;
		if (errno != EINTR)
			return LastError();
	}
}

ssize_t BFile::Write(const void* buffer, size_t size)
{
	if (fFd < 0)
		return fStatus;
	const char* bytes = static_cast<const char*>(buffer);
	size_t written = 0;
	while (written < size) {
		ssize_t count = write(fFd, bytes + written, size - written);
		if (count < 0) {
			if (errno == EINTR)
				continue;
			return LastError();
		}
		// A write that moves nothing would never finish the loop.
		if (count == 0)
			return B_IO_ERROR;
		written += size_t(count);
	}
	return ssize_t(written);
}

status_t BFile::Sync()
{
	if (fFd < 0)
		return fStatus;
	return fsync(fFd) == 0 ? B_OK : LastError();
}

status_t BFile::GetSize(off_t* size) const
{
	if (size == nullptr)
		return B_BAD_VALUE;
	if (fFd < 0)
		return fStatus;
	struct stat info;
	if (fstat(fFd, &info) != 0)
		return LastError();
	*size = info.st_size;
	return B_OK;
}

status_t BFile::GetPermissions(mode_t* permissions) const
{
	if (permissions == nullptr)
		return B_BAD_VALUE;
	if (fFd < 0)
		return fStatus;
	struct stat info;
	if (fstat(fFd, &info) != 0)
		return LastError();
	*permissions = info.st_mode & 07777;
	return B_OK;
}

status_t BFile::SetPermissions(mode_t permissions)
{
	if (fFd < 0)
		return fStatus;
	return fchmod(fFd, permissions & 07777) == 0 ? B_OK : LastError();
}
