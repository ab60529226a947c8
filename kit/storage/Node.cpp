/*
 * Keeps one file descriptor per node and carries out the node's calls on it, so a later rename of
 * the path does not matter. Each SetTo form turns its argument into a host path and goes through
 * _OpenHostPath, which closes the old node first. While no descriptor is open, fStatus holds an
 * error, and most calls simply return it. Attribute calls share ReadStored and WriteStored, which
 * alone know how the type code and the data are packed into one value.
 */
#include <Node.h>

#include <String.h>

#include "HostPathOf.h"
#include "NodePaths.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/limits.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

const char kUserNamespace[] = "user.";
// Without the terminating null: sizeof gives 6, so the length is 5.
const size_t kUserNamespaceLength = sizeof(kUserNamespace) - 1;
const size_t kTypeSize = 4;
const type_code kRawType = 'RAWT';
const type_code kStringType = 'CSTR';

// A plain node is opened for reading only and without blocking, so that
// opening a FIFO or a device has no effect of its own.
const int kNodeFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY;

// Must be called straight after the failed call, before another one can change errno.
status_t LastError()
{
	return B_FROM_POSIX_ERROR(errno);
}

// The platform's words for what extended attribute calls report.
status_t AttrError(int error)
{
	switch (error) {
		case ENODATA:
			return B_ENTRY_NOT_FOUND;
		case ENOTSUP:
			return B_UNSUPPORTED;
		case E2BIG:
			// The value is larger than the file system keeps.
			return B_DEVICE_FULL;
		default:
			return B_FROM_POSIX_ERROR(error);
	}
}

status_t FullName(const char* name, std::string* full)
{
	if (name == nullptr || name[0] == '\0')
		return B_BAD_VALUE;
	// Linux counts the prefix in its limit of 255 bytes, which leaves 250 for the caller's name.
	if (kUserNamespaceLength + strlen(name) > XATTR_NAME_MAX)
		return B_NAME_TOO_LONG;
	*full = std::string(kUserNamespace) + name;
	return B_OK;
}

// An attribute's type and data, as they are stored.
struct Attr {
	type_code type = kRawType;
	std::vector<char> data;
};

status_t ReadStored(int fd, const char* name, Attr* attr)
{
	std::string full;
	status_t status = FullName(name, &full);
	if (status != B_OK)
		return status;
	// Most values are small; a larger one is read again into room for the
	// largest value Linux allows, so that it cannot have grown in between.
	std::vector<char> value(256);
	// ERANGE means that the value does not fit in the 256 bytes offered; other errors are final.
	ssize_t size = fgetxattr(fd, full.c_str(), value.data(), value.size());
	if (size < 0 && errno == ERANGE) {
		value.resize(XATTR_SIZE_MAX);
		size = fgetxattr(fd, full.c_str(), value.data(), value.size());
	}
	if (size < 0)
		return AttrError(errno);
	value.resize(size_t(size));
	// Fewer than four bytes cannot hold a type code, so the whole value is data. Exactly four
	// bytes are a type with empty data.
	if (value.size() < kTypeSize) {
		attr->type = kRawType;
		attr->data = std::move(value);
		return B_OK;
	}
	// Builds the code from the first byte down: 01 02 03 04 becomes 0x01020304. The cast to
	// unsigned char keeps bytes of 0x80 and above from being sign-extended over the rest.
	attr->type = 0;
	for (size_t i = 0; i < kTypeSize; i++)
		attr->type = (attr->type << 8) | static_cast<unsigned char>(value[i]);
	attr->data.assign(value.begin() + kTypeSize, value.end());
	return B_OK;
}

status_t WriteStored(int fd, const char* name, const Attr& attr)
{
	std::string full;
	status_t status = FullName(name, &full);
	if (status != B_OK)
		return status;
	std::vector<char> value(kTypeSize);
	// The reverse of the loop in ReadStored, with shifts of 24, 16, 8 and 0. The two must change
	// together, or stored types are misread.
	for (size_t i = 0; i < kTypeSize; i++)
		value[i] = char(attr.type >> (8 * (kTypeSize - 1 - i)));
	value.insert(value.end(), attr.data.begin(), attr.data.end());
	// Flags of 0 create the attribute or replace the one there.
	if (fsetxattr(fd, full.c_str(), value.data(), value.size(), 0) != 0)
		return AttrError(errno);
	return B_OK;
}

}  // namespace

// A snapshot of the names with the place reached in it. The type is complete only in this file, so
// whatever destroys a BNode's fAttrNames has to be defined here, the destructor included.
struct BNode::AttrNames {
	std::vector<std::string> names;
	size_t next = 0;
};

BNode::BNode()
	: fFd(-1),
	  fStatus(B_NO_INIT),
	  fLocked(false)
{
}

// The default constructor runs first and sets fFd to -1; SetTo begins by closing what is open and
// would otherwise act on an unset number. The other constructors do the same.
BNode::BNode(const entry_ref* ref)
	: BNode()
{
	SetTo(ref);
}

BNode::BNode(const BEntry* entry)
	: BNode()
{
	SetTo(entry);
}

BNode::BNode(const char* path)
	: BNode()
{
	SetTo(path);
}

BNode::BNode(const BDirectory* dir, const char* path)
	: BNode()
{
	SetTo(dir, path);
}

BNode::~BNode()
{
	Unset();
}

status_t BNode::SetTo(const entry_ref* ref)
{
	std::string hostPath;
	status_t status = BPrivate::HostPathOf(ref, &hostPath);
	return _OpenHostPath(status, hostPath.c_str(), kNodeFlags);
}

status_t BNode::SetTo(const BEntry* entry)
{
	std::string hostPath;
	status_t status = BPrivate::HostPathOf(entry, &hostPath);
	return _OpenHostPath(status, hostPath.c_str(), kNodeFlags);
}

status_t BNode::SetTo(const char* path)
{
	std::string hostPath;
	status_t status = BPrivate::HostPathOf(path, &hostPath);
	return _OpenHostPath(status, hostPath.c_str(), kNodeFlags);
}

// The host path is worked out before _OpenHostPath closes the current node.
status_t BNode::SetTo(const BDirectory* dir, const char* path)
{
	std::string hostPath;
	status_t status = BPrivate::HostPathOf(dir, path, &hostPath);
	return _OpenHostPath(status, hostPath.c_str(), kNodeFlags);
}

// The old node is given up even when the status passed in is already an error, so a failed SetTo
// never leaves the earlier node open. fStatus is set last because Unset overwrites it.
status_t BNode::_OpenHostPath(status_t status, const char* hostPath, int flags)
{
	Unset();
	if (status == B_OK) {
		// New files get 0666 and the umask decides, as with fopen.
		fFd = open(hostPath, flags | O_CLOEXEC, 0666);
		if (fFd < 0)
			status = LastError();
	}
	fStatus = status;
	return status;
}

int BNode::_Descriptor() const
{
	return fFd;
}

// Closing also drops a lock taken with Lock, unless a descriptor from Dup still shares it. Calling
// this twice does no harm, as fFd is -1 after the first time.
void BNode::Unset()
{
	if (fFd >= 0)
		close(fFd);
	fFd = -1;
	fStatus = B_NO_INIT;
	fLocked = false;
	fAttrNames.reset();
}

status_t BNode::InitCheck() const
{
	return fStatus;
}

status_t BNode::GetStat(struct stat* status) const
{
	if (status == nullptr)
		return B_BAD_VALUE;
	if (fFd < 0)
		return fStatus;
	return fstat(fFd, status) == 0 ? B_OK : LastError();
}

status_t BNode::_SetStat(Change change, const struct stat& status)
{
	if (fFd < 0)
		return fStatus;
	int result = 0;
	switch (change) {
		case Change::kOwner:
			// An id of -1 tells fchown to leave that one as it is, so owner and group change
			// separately.
			result = fchown(fFd, status.st_uid, gid_t(-1));
			break;
		case Change::kGroup:
			result = fchown(fFd, uid_t(-1), status.st_gid);
			break;
		case Change::kPermissions:
			// Keeps the permission bits and drops the file type: 0100644 becomes 0644.
			result = fchmod(fFd, status.st_mode & 07777);
			break;
		case Change::kModificationTime:
		case Change::kAccessTime: {
			// The first element is the access time, the second the modification time. UTIME_OMIT
			// leaves the other one alone, and the time set is in whole seconds.
			timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
			if (change == Change::kAccessTime)
				times[0] = {status.st_atime, 0};
			else
				times[1] = {status.st_mtime, 0};
			result = futimens(fFd, times);
			break;
		}
	}
	return result == 0 ? B_OK : LastError();
}

status_t BNode::Lock()
{
	if (fFd < 0)
		return fStatus;
	// LOCK_NB makes a held lock an immediate B_BUSY instead of a wait.
	if (flock(fFd, LOCK_EX | LOCK_NB) != 0)
		return errno == EWOULDBLOCK ? B_BUSY : LastError();
	fLocked = true;
	return B_OK;
}

status_t BNode::Unlock()
{
	if (fFd < 0)
		return fStatus;
	// flock would report success for unlocking a node that is not locked, so fLocked is what tells
	// the cases apart.
	if (!fLocked)
		return B_BAD_VALUE;
	flock(fFd, LOCK_UN);
	fLocked = false;
	return B_OK;
}

status_t BNode::Sync()
{
	if (fFd < 0)
		return fStatus;
	return fsync(fFd) == 0 ? B_OK : LastError();
}

std::string BNode::_HostPathOfNode() const
{
	return fFd < 0 ? std::string() : BPrivate::NodePaths::PathOfDescriptor(fFd).value_or("");
}

int BNode::Dup()
{
	if (fFd < 0)
		return fStatus;
	// The copy shares the file position and any lock with this node, and is closed on exec.
	int copy = fcntl(fFd, F_DUPFD_CLOEXEC, 0);
	return copy >= 0 ? copy : LastError();
}

ssize_t BNode::WriteAttr(
	const char* name, type_code type, off_t offset, const void* buffer, size_t length)
{
	if (fFd < 0)
		return fStatus;
	if (offset < 0 || (buffer == nullptr && length > 0))
		return B_BAD_VALUE;
	// Linux keeps no value larger than this; saying so here keeps the
	// offset arithmetic below in range.
	if (offset > XATTR_SIZE_MAX || length > XATTR_SIZE_MAX)
		return B_DEVICE_FULL;

	Attr attr;
	// Extended attributes can only be written whole, so a later offset means read, change and
	// write back, which is not atomic. With "abcdef" stored, writing "XY" at 2 cuts the data to
	// "ab" and stores "abXY". A missing attribute counts as empty.
	if (offset > 0) {
		status_t status = ReadStored(fFd, name, &attr);
		if (status != B_OK && status != B_ENTRY_NOT_FOUND)
			return status;
		attr.data.resize(size_t(offset));
	}
	// The new type replaces the stored one, even when earlier data is kept.
	attr.type = type;
	const char* bytes = static_cast<const char*>(buffer);
	attr.data.insert(attr.data.end(), bytes, bytes + length);
	status_t status = WriteStored(fFd, name, attr);
	return status == B_OK ? ssize_t(length) : status;
}

ssize_t BNode::ReadAttr(
	const char* name, type_code /*type*/, off_t offset, void* buffer, size_t length) const
{
	if (fFd < 0)
		return fStatus;
	if (offset < 0 || (buffer == nullptr && length > 0))
		return B_BAD_VALUE;
	Attr attr;
	status_t status = ReadStored(fFd, name, &attr);
	if (status != B_OK)
		return status;
	// An offset at or past the end reads nothing; this also keeps the subtraction below from
	// wrapping. With 10 bytes stored, offset 7 and length 8 give 3.
	if (uint64(offset) >= attr.data.size())
		return 0;
	size_t count = std::min(length, attr.data.size() - size_t(offset));
	if (count > 0)
		memcpy(buffer, attr.data.data() + offset, count);
	return ssize_t(count);
}

status_t BNode::RemoveAttr(const char* name)
{
	if (fFd < 0)
		return fStatus;
	std::string full;
	status_t status = FullName(name, &full);
	if (status != B_OK)
		return status;
	return fremovexattr(fFd, full.c_str()) == 0 ? B_OK : AttrError(errno);
}

status_t BNode::GetAttrInfo(const char* name, attr_info* info) const
{
	if (fFd < 0)
		return fStatus;
	if (info == nullptr)
		return B_BAD_VALUE;
	Attr attr;
	status_t status = ReadStored(fFd, name, &attr);
	if (status != B_OK)
		return status;
	info->type = attr.type;
	// The size of the data alone, without the four bytes of the type code.
	info->size = off_t(attr.data.size());
	return B_OK;
}

status_t BNode::WriteAttrString(const char* name, const BString* data)
{
	if (data == nullptr)
		return B_BAD_VALUE;
	// The added byte is the terminating null. WriteAttr checks that the node is open.
	ssize_t written = WriteAttr(name, kStringType, 0, data->String(), size_t(data->Length()) + 1);
	return written < 0 ? status_t(written) : B_OK;
}

status_t BNode::ReadAttrString(const char* name, BString* result) const
{
	if (result == nullptr)
		return B_BAD_VALUE;
	if (fFd < 0)
		return fStatus;
	Attr attr;
	status_t status = ReadStored(fFd, name, &attr);
	if (status != B_OK)
		return status;
	// The text ends at the terminating null, or where the data does.
	result->SetTo(attr.data.data(), int32(attr.data.size()));
	return B_OK;
}

status_t BNode::GetNextAttrName(char* buffer)
{
	if (buffer == nullptr)
		return B_BAD_VALUE;
	if (fFd < 0)
		return fStatus;
	if (!fAttrNames) {
		// Room for the longest list Linux gives, so one call reads it all.
		std::vector<char> list(XATTR_LIST_MAX);
		ssize_t size = flistxattr(fFd, list.data(), list.size());
		if (size < 0)
			return AttrError(errno);
		auto names = std::make_unique<AttrNames>();
		// The list is names back to back, each ending in a null. For "user.a" the length is 6, the
		// name kept is "a", and the next one starts 7 bytes on. Names in other namespaces are
		// skipped.
		for (ssize_t at = 0; at < size;) {
			const char* name = list.data() + at;
			size_t length = strnlen(name, size_t(size - at));
			if (strncmp(name, kUserNamespace, kUserNamespaceLength) == 0)
				names->names.emplace_back(
					name + kUserNamespaceLength, length - kUserNamespaceLength);
			at += ssize_t(length) + 1;
		}
		fAttrNames = std::move(names);
	}
	if (fAttrNames->next == fAttrNames->names.size())
		return B_ENTRY_NOT_FOUND;
	const std::string& name = fAttrNames->names[fAttrNames->next++];
	memcpy(buffer, name.c_str(), name.size() + 1);
	return B_OK;
}

status_t BNode::RewindAttrs()
{
	if (fFd < 0)
		return fStatus;
	// Dropping the snapshot makes the next GetNextAttrName read the list afresh.
	fAttrNames.reset();
	return B_OK;
}

bool BNode::operator==(const BNode& other) const
{
	if (fFd < 0 || other.fFd < 0)
		return fFd < 0 && other.fFd < 0;
	struct stat mine, theirs;
	// If either record cannot be read, the nodes count as different.
	if (fstat(fFd, &mine) != 0 || fstat(other.fFd, &theirs) != 0)
		return false;
	return mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
}

bool BNode::operator!=(const BNode& other) const
{
	return !(*this == other);
}
