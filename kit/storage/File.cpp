/*
 * Opens a node for its data and moves bytes through system calls on the descriptor that BNode
 * holds. Each SetTo turns its arguments into a host path and hands the path and its status to
 * _OpenHostPath, which opens the node or keeps the error. The data calls ask for the descriptor
 * first and answer with InitCheck when there is none, so a failed open is reported again by later
 * reads and writes. Both writes share one loop that finishes partial writes; reads may come back
 * short.
 */
#include <File.h>

#include "HostPathOf.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

status_t LastError()
{
	return B_FROM_POSIX_ERROR(errno);
}

// Writes all bytes, calling writeOnce with the bytes left and the number
// already written until it has moved them all or fails with errno set.
template <typename WriteOnce>
ssize_t WriteAll(const void* buffer, size_t size, WriteOnce writeOnce)
{
	// With 10 bytes to write and a first call that moves 6, the second call gets bytes + 6, 4 left
	// and 6 done. An error at that point returns the error, not the 6 bytes already written.
	const char* bytes = static_cast<const char*>(buffer);
	size_t written = 0;
	while (written < size) {
		ssize_t count = writeOnce(bytes + written, size - written, written);
		if (count < 0) {
			// An interrupted call has moved nothing, so the same piece is tried again.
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

}  // namespace

BFile::BFile() = default;

BFile::BFile(const entry_ref* ref, uint32 openMode)
{
	SetTo(ref, openMode);
}

BFile::BFile(const BEntry* entry, uint32 openMode)
{
	SetTo(entry, openMode);
}

BFile::BFile(const char* path, uint32 openMode)
{
	SetTo(path, openMode);
}

BFile::BFile(const BDirectory* dir, const char* path, uint32 openMode)
{
	SetTo(dir, path, openMode);
}

BFile::~BFile() = default;

// The SetTo overloads here hide those of BNode, so a call on a BFile has to give an open mode. A
// failed path lookup still goes on to _OpenHostPath, which closes the node opened before and keeps
// the error.
status_t BFile::SetTo(const entry_ref* ref, uint32 openMode)
{
	std::string hostPath;
	status_t status = BPrivate::HostPathOf(ref, &hostPath);
	return _OpenHostPath(status, hostPath.c_str(), int(openMode));
}

status_t BFile::SetTo(const BEntry* entry, uint32 openMode)
{
	std::string hostPath;
	status_t status = BPrivate::HostPathOf(entry, &hostPath);
	return _OpenHostPath(status, hostPath.c_str(), int(openMode));
}

status_t BFile::SetTo(const char* path, uint32 openMode)
{
	std::string hostPath;
	status_t status = BPrivate::HostPathOf(path, &hostPath);
	return _OpenHostPath(status, hostPath.c_str(), int(openMode));
}

status_t BFile::SetTo(const BDirectory* dir, const char* path, uint32 openMode)
{
	std::string hostPath;
	status_t status = BPrivate::HostPathOf(dir, path, &hostPath);
	return _OpenHostPath(status, hostPath.c_str(), int(openMode));
}

int BFile::_OpenFlags() const
{
	int fd = _Descriptor();
	return fd >= 0 ? fcntl(fd, F_GETFL) : -1;
}

bool BFile::IsReadable() const
{
	int flags = _OpenFlags();
	// The access mode is a value and not a set of bits (O_RDONLY is 0), so it is masked and
	// compared. The sign test is needed because -1 has every bit set: masked it gives 3, which is
	// not O_WRONLY and would pass as readable.
	return flags >= 0 && (flags & O_ACCMODE) != O_WRONLY;
}

bool BFile::IsWritable() const
{
	int flags = _OpenFlags();
	return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
}

ssize_t BFile::Read(void* buffer, size_t size)
{
	int fd = _Descriptor();
	if (fd < 0)
		return InitCheck();
	// One successful read is the answer: it may hold fewer bytes than asked for, and 0 means the
	// end of the file.
	for (;;) {
		ssize_t count = read(fd, buffer, size);
		if (count >= 0)
			return count;
		if (errno != EINTR)
			return LastError();
	}
}

ssize_t BFile::Write(const void* buffer, size_t size)
{
	int fd = _Descriptor();
	if (fd < 0)
		return InitCheck();
	return WriteAll(buffer, size,
		[fd](const char* bytes, size_t count, size_t) { return write(fd, bytes, count); });
}

ssize_t BFile::ReadAt(off_t position, void* buffer, size_t size)
{
	int fd = _Descriptor();
	if (fd < 0)
		return InitCheck();
	if (position < 0)
		return B_BAD_VALUE;
	for (;;) {
		ssize_t count = pread(fd, buffer, size, position);
		if (count >= 0)
			return count;
		if (errno != EINTR)
			return LastError();
	}
}

ssize_t BFile::WriteAt(off_t position, const void* buffer, size_t size)
{
	int fd = _Descriptor();
	if (fd < 0)
		return InitCheck();
	// Besides being no valid place, -1 would make pwritev2 below use and move the file's own
	// position.
	if (position < 0)
		return B_BAD_VALUE;
	// Linux's pwrite writes at the end of a file opened for appending,
	// whatever the position; RWF_NOAPPEND asks for the position given.
	// Kernels without it say EOPNOTSUPP, which is B_UNSUPPORTED, rather
	// than have the data land elsewhere.
	int flags = _OpenFlags();
	bool appending = flags >= 0 && (flags & O_APPEND) != 0;
	return WriteAll(
		buffer, size, [fd, position, appending](const char* bytes, size_t count, size_t done) {
			off_t at = position + off_t(done);
			if (!appending)
				return pwrite(fd, bytes, count, at);
			iovec piece = {const_cast<char*>(bytes), count};
			return pwritev2(fd, &piece, 1, at, RWF_NOAPPEND);
		});
}

off_t BFile::Seek(off_t position, uint32 seekMode)
{
	int fd = _Descriptor();
	if (fd < 0)
		return InitCheck();
	// Linux's lseek knows further modes, such as SEEK_DATA, which are refused here.
	if (seekMode != SEEK_SET && seekMode != SEEK_CUR && seekMode != SEEK_END)
		return B_BAD_VALUE;
	off_t result = lseek(fd, position, int(seekMode));
	return result >= 0 ? result : LastError();
}

off_t BFile::Position() const
{
	int fd = _Descriptor();
	if (fd < 0)
		return InitCheck();
	off_t result = lseek(fd, 0, SEEK_CUR);
	return result >= 0 ? result : LastError();
}

status_t BFile::GetSize(off_t* size) const
{
	if (size == nullptr)
		return B_BAD_VALUE;
	int fd = _Descriptor();
	if (fd < 0)
		return InitCheck();
	struct stat info;
	if (fstat(fd, &info) != 0)
		return LastError();
	*size = info.st_size;
	return B_OK;
}

status_t BFile::SetSize(off_t size)
{
	int fd = _Descriptor();
	if (fd < 0)
		return InitCheck();
	if (size < 0)
		return B_BAD_VALUE;
	// ftruncate says EINVAL for a file not open for writing; a write would
	// say EBADF, and so does this.
	if (!IsWritable())
		return B_FILE_ERROR;
	for (;;) {
		if (ftruncate(fd, size) == 0)
			return B_OK;
		if (errno != EINTR)
			return LastError();
	}
}
