/*
 * Opens folders by path, reference, node or entry, lists what they hold and makes new files,
 * folders and links in them. The SetTo forms turn their argument into a host path and a status,
 * and _SetToHostPath takes both, so a failed lookup also closes what was open before. A set
 * fListing is what marks the folder as listable, and most methods test it first. The listing calls
 * share one read position, so mixing them continues from where the last one stopped.
 * create_directory stands apart and works on paths alone.
 */
#include <Directory.h>

#include <SymLink.h>

#include <File.h>
#include <Path.h>

#include "HostPath.h"
#include "HostPathOf.h"
#include "NodePaths.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads errno, so call it before anything else that may change errno, such as close or rewinddir.
status_t LastError()
{
	return B_FROM_POSIX_ERROR(errno);
}

bool IsDotEntry(const char* name)
{
	return strcmp(name, ".") == 0 || strcmp(name, "..") == 0;
}

}  // namespace

struct BDirectory::Listing {
	// Takes over dir: the destructor's closedir also closes the descriptor beneath it, which is
	// why copying is ruled out.
	Listing(DIR* dir, std::string hostPath)
		: dir(dir),
		  hostPath(std::move(hostPath))
	{
	}
	~Listing() { closedir(dir); }
	Listing(const Listing&) = delete;
	Listing& operator=(const Listing&) = delete;

	DIR* dir;
	// The folder's host path with its links resolved: the entries are found
	// again by host path.
	std::string hostPath;

	// The next entry other than "." and "..", or null after the last (errno
	// then tells an error from the end).
	dirent* Next()
	{
		// readdir returns null both at the end and on an error, and leaves errno alone at the end,
		// so errno is cleared before each read.
		for (;;) {
			errno = 0;
			dirent* found = readdir(dir);
			if (found == nullptr || !IsDotEntry(found->d_name))
				return found;
		}
	}

	std::string PathOf(const char* name) const
	{
		// The root is dropped before joining, so "etc" in "/" gives "/etc" and not "//etc".
		return (hostPath == "/" ? std::string() : hostPath) + "/" + name;
	}
};

// Defined in this file, as the destructor is, because the unique_ptr needs the complete Listing to
// delete it.
BDirectory::BDirectory() = default;

BDirectory::BDirectory(const entry_ref* ref)
{
	SetTo(ref);
}

BDirectory::BDirectory(const node_ref* ref)
{
	SetTo(ref);
}

BDirectory::BDirectory(const BEntry* entry)
{
	SetTo(entry);
}

BDirectory::BDirectory(const char* path)
{
	SetTo(path);
}

BDirectory::BDirectory(const BDirectory* dir, const char* path)
{
	SetTo(dir, path);
}

BDirectory::~BDirectory() = default;

status_t BDirectory::SetTo(const entry_ref* ref)
{
	std::string hostPath;
	status_t status = BPrivate::HostPathOf(ref, &hostPath);
	return _SetToHostPath(status, hostPath);
}

status_t BDirectory::SetTo(const node_ref* ref)
{
	if (ref == nullptr)
		return _SetToHostPath(B_BAD_VALUE, "");
	const std::optional<std::string> path = BPrivate::NodePaths::Find(*ref);
	status_t status = _SetToHostPath(path ? B_OK : B_ENTRY_NOT_FOUND, path.value_or(""));
	// The folder opened must be that node still.
	node_ref opened;
	// The remembered path may by now lead to another folder, so the opened node's identity is
	// compared with the one asked for; a mismatch closes the folder again.
	if (status == B_OK && (GetNodeRef(&opened) != B_OK || opened != *ref))
		status = _SetToHostPath(B_ENTRY_NOT_FOUND, "");
	return status;
}

status_t BDirectory::SetTo(const BEntry* entry)
{
	std::string hostPath;
	status_t status = BPrivate::HostPathOf(entry, &hostPath);
	return _SetToHostPath(status, hostPath);
}

status_t BDirectory::SetTo(const char* path)
{
	std::string hostPath;
	status_t status = BPrivate::HostPathOf(path, &hostPath);
	return _SetToHostPath(status, hostPath);
}

status_t BDirectory::SetTo(const BDirectory* dir, const char* path)
{
	std::string hostPath;
	status_t status = BPrivate::HostPathOf(dir, path, &hostPath);
	return _SetToHostPath(status, hostPath);
}

status_t BDirectory::_SetToHostPath(status_t status, const std::string& hostPath)
{
	// Dropped first, so that no failure below leaves the old folder's entries listed under a new
	// status.
	fListing.reset();
	BPath resolved;
	if (status == B_OK) {
		// Traversing makes the entry the final target of any links, and its path is what the
		// listing later joins names to.
		BEntry folder;
		status = folder._SetToHostPath(hostPath.c_str(), true);
		if (status == B_OK)
			status = folder.GetPath(&resolved);
	}
	status = _OpenHostPath(status, resolved.Path(), O_RDONLY | O_DIRECTORY);
	if (status != B_OK)
		return status;

	// The listing reads through a descriptor of its own, which it closes.
	int listed = Dup();
	// fdopendir owns the descriptor only when it succeeds; on failure it is closed here, after
	// errno has been read. A negative result from Dup is itself the status.
	DIR* dir = listed >= 0 ? fdopendir(listed) : nullptr;
	if (dir == nullptr) {
		status = listed >= 0 ? LastError() : listed;
		if (listed >= 0)
			close(listed);
		// Closes the node and keeps the reason.
		return _OpenHostPath(status, nullptr, 0);
	}
	fListing = std::make_unique<Listing>(dir, resolved.Path());
	return B_OK;
}

void BDirectory::Unset()
{
	fListing.reset();
	BNode::Unset();
}

status_t BDirectory::GetEntry(BEntry* entry) const
{
	if (entry == nullptr)
		return B_BAD_VALUE;
	if (!fListing) {
		entry->Unset();
		return InitCheck() != B_OK ? InitCheck() : B_NO_INIT;
	}
	return entry->_SetToHostPath(fListing->hostPath.c_str(), false);
}

status_t BDirectory::FindEntry(const char* path, BEntry* entry, bool traverse) const
{
	if (entry == nullptr)
		return B_BAD_VALUE;
	std::string hostPath;
	status_t status = BPrivate::HostPathOf(this, path, &hostPath);
	if (status == B_OK)
		status = entry->_SetToHostPath(hostPath.c_str(), traverse);
	// Setting an entry needs only its folder to exist, not the leaf, so existence is checked
	// separately. With traverse, a link that leads nowhere fails here; without it, the link itself
	// counts as existing.
	if (status == B_OK && !entry->Exists())
		status = B_ENTRY_NOT_FOUND;
	if (status != B_OK)
		entry->Unset();
	return status;
}

bool BDirectory::Contains(const char* path, int32 nodeFlags) const
{
	std::string hostPath;
	if (BPrivate::HostPathOf(this, path, &hostPath) != B_OK)
		return false;
	BEntry entry;
	return entry._SetToHostPath(hostPath.c_str(), false) == B_OK && Contains(&entry, nodeFlags);
}

bool BDirectory::Contains(const BEntry* entry, int32 nodeFlags) const
{
	if (!fListing || entry == nullptr)
		return false;
	BPath path;
	if (entry->GetPath(&path) != B_OK)
		return false;
	const std::string& folder = fListing->hostPath;
	// The closing slash keeps siblings out: for "/data/a" the prefix is "/data/a/", which
	// "/data/ab" does not match. For the root the prefix is "/" itself, so the comparison with
	// folder is what excludes the root from its own contents.
	std::string inside = folder == "/" ? folder : folder + "/";
	if (strncmp(path.Path(), inside.c_str(), inside.size()) != 0 || path == folder.c_str())
		return false;
	struct stat info;
	if (lstat(path.Path(), &info) != 0)
		return false;
	int32 flavor = S_ISDIR(info.st_mode) ? B_DIRECTORY_NODE
		: S_ISLNK(info.st_mode)          ? B_SYMLINK_NODE
										 : B_FILE_NODE;
	return (nodeFlags & flavor) != 0;
}

bool BDirectory::IsRootDirectory() const
{
	if (!fListing)
		return false;
	// The root of a volume is on another device than its parent, or is its
	// own parent.
	struct stat self, parent;
	if (stat(fListing->hostPath.c_str(), &self) != 0
		|| stat(fListing->PathOf("..").c_str(), &parent) != 0)
		return false;
	return self.st_dev != parent.st_dev || self.st_ino == parent.st_ino;
}

status_t BDirectory::GetNextEntry(BEntry* entry, bool traverse)
{
	if (entry == nullptr)
		return B_BAD_VALUE;
	if (!fListing)
		return InitCheck() != B_OK ? InitCheck() : B_NO_INIT;
	// The record belongs to the DIR and may be overwritten by the next read, so its name is used
	// at once. At the end of the list, entry keeps what it held.
	dirent* found = fListing->Next();
	if (found == nullptr)
		return errno != 0 ? LastError() : B_ENTRY_NOT_FOUND;
	return entry->_SetToHostPath(fListing->PathOf(found->d_name).c_str(), traverse);
}

status_t BDirectory::GetNextRef(entry_ref* ref)
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	BEntry entry;
	status_t status = GetNextEntry(&entry);
	return status == B_OK ? entry.GetRef(ref) : status;
}

// Packs records one after another into buffer and returns how many fit; 0 means the end of the
// list, or a count of 0 or less.
int32 BDirectory::GetNextDirents(dirent* buffer, size_t length, int32 count)
{
	if (buffer == nullptr)
		return B_BAD_VALUE;
	if (!fListing)
		return InitCheck() != B_OK ? InitCheck() : B_NO_INIT;
	char* bytes = reinterpret_cast<char*>(buffer);
	size_t used = 0;
	int32 filled = 0;
	while (filled < count) {
		// Taken before reading, so a record that does not fit can be put back; any dot entries
		// skipped in between are simply skipped again.
		long before = telldir(fListing->dir);
		dirent* found = fListing->Next();
		if (found == nullptr) {
			// An error after some records were filled is not returned by this call; the caller
			// gets the records gathered so far.
			if (errno != 0 && filled == 0)
				return LastError();
			break;
		}
		size_t nameLength = strlen(found->d_name);
		size_t size = offsetof(dirent, d_name) + nameLength + 1;
		// Rounds up so that the next record starts aligned. With d_name at offset 19 and an
		// alignment of 8, "notes" needs 19 + 5 + 1 = 25 bytes and takes 32.
		size = (size + alignof(dirent) - 1) / alignof(dirent) * alignof(dirent);
		// used never exceeds length, so the unsigned subtraction cannot wrap.
		if (length - used < size) {
			// The entry is read again next time.
			seekdir(fListing->dir, before);
			if (filled == 0)
				return B_BAD_VALUE;
			break;
		}
		dirent* record = reinterpret_cast<dirent*>(bytes + used);
		memcpy(record, found, offsetof(dirent, d_name));
		// Replaces the length copied from the system's record with the packed size, the distance
		// to the next record in buffer.
		record->d_reclen = static_cast<unsigned short>(size);
		memcpy(record->d_name, found->d_name, nameLength + 1);
		used += size;
		filled++;
	}
	return filled;
}

status_t BDirectory::Rewind()
{
	if (!fListing)
		return InitCheck() != B_OK ? InitCheck() : B_NO_INIT;
	rewinddir(fListing->dir);
	return B_OK;
}

int32 BDirectory::CountEntries()
{
	if (!fListing)
		return InitCheck() != B_OK ? InitCheck() : B_NO_INIT;
	rewinddir(fListing->dir);
	int32 count = 0;
	while (fListing->Next() != nullptr)
		count++;
	// Saved before the second rewind, which could change errno; Next left it at 0 if the list
	// simply ended.
	status_t status = errno != 0 ? LastError() : B_OK;
	rewinddir(fListing->dir);
	return status != B_OK ? status : count;
}

status_t BDirectory::CreateFile(const char* path, BFile* file, bool failIfExists)
{
	BFile local;
	// Without a file from the caller, the new one is opened in local and let go on return.
	BFile* target = file != nullptr ? file : &local;
	uint32 mode = B_READ_WRITE | B_CREATE_FILE | (failIfExists ? B_FAIL_IF_EXISTS : B_ERASE_FILE);
	return target->SetTo(this, path, mode);
}

status_t BDirectory::CreateDirectory(const char* path, BDirectory* dir)
{
	std::string hostPath;
	status_t status = BPrivate::HostPathOf(this, path, &hostPath);
	if (status == B_OK && mkdir(hostPath.c_str(), 0777) != 0)
		status = LastError();
	if (dir == nullptr)
		return status;
	// A failed status is passed on too, so dir is closed rather than left on its former folder.
	// CreateSymLink differs: on failure it leaves link untouched.
	return dir->_SetToHostPath(status, hostPath);
}

status_t BDirectory::CreateSymLink(const char* path, const char* linkToPath, BSymLink* link)
{
	if (linkToPath == nullptr)
		return B_BAD_VALUE;
	std::string hostPath;
	status_t status = BPrivate::HostPathOf(this, path, &hostPath);
	if (status == B_OK && symlink(linkToPath, hostPath.c_str()) != 0)
		status = LastError();
	if (link == nullptr || status != B_OK)
		return status;
	return link->SetTo(this, path);
}

status_t BDirectory::GetStatFor(const char* path, struct stat* status) const
{
	if (status == nullptr)
		return B_BAD_VALUE;
	std::string hostPath;
	const status_t result = BPrivate::HostPathOf(this, path, &hostPath);
	if (result != B_OK)
		return result;
	return lstat(hostPath.c_str(), status) == 0 ? B_OK : LastError();
}

status_t create_directory(const char* path, mode_t mode)
{
	if (path == nullptr || path[0] == '\0')
		return B_BAD_VALUE;
	std::string host = BPrivate::HostPath(path);

	// Each folder on the way is made in turn. Looking before making keeps an
	// existing folder from being reported as an error where the user may not
	// write (mkdir may say EACCES or EROFS there instead of EEXIST).
	size_t at = 0;
	while (at < host.size()) {
		size_t end = host.find('/', at);
		if (end == std::string::npos)
			end = host.size();
		// An empty component, from a leading or doubled slash, is stepped over. "/a//b/" makes
		// "/a", then "/a//b", and the slash after b still leaves b as the last component.
		if (end == at) {
			at = end + 1;
			continue;
		}
		std::string prefix = host.substr(0, end);
		bool last = host.find_first_not_of('/', end) == std::string::npos;
		struct stat info;
		// stat follows links, so a link to a folder serves as a folder on the way. Folders already
		// made stay when a later one fails.
		if (stat(prefix.c_str(), &info) != 0) {
			if (errno != ENOENT)
				return LastError();
			// Another process may make the folder in between: that is fine.
			if (mkdir(prefix.c_str(), mode) != 0 && errno != EEXIST)
				return LastError();
			// Fills info for the type check below, whoever made the folder. It also catches a link
			// that leads nowhere, where mkdir says EEXIST but stat still fails.
			if (stat(prefix.c_str(), &info) != 0)
				return LastError();
		}
		if (!S_ISDIR(info.st_mode))
			return last ? B_FILE_EXISTS : B_NOT_A_DIRECTORY;
		at = end + 1;
	}
	return B_OK;
}
