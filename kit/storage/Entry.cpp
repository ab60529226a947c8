#include <Entry.h>

#include <Directory.h>
#include <Path.h>

#include "HostPath.h"
#include "HostPathOf.h"
#include "NodePaths.h"
#include "Trash.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Linux gives up after 40 links in one lookup; following them one at a time
// we stop at the same depth.
const int kMaxLinks = 40;

char* Duplicate(const char* text)
{
	// The copy comes from malloc and must be released with free. Null for text that is not null
	// means that memory ran out.
	return text != nullptr ? strdup(text) : nullptr;
}

status_t LastError()
{
	// To be called straight after the failing call, before anything else can set errno.
	return B_FROM_POSIX_ERROR(errno);
}

// The folder part of an absolute, resolved entry path.
std::string FolderOf(const std::string& path)
{
	// "/home/user" gives "/home"; for "/etc" the slash is at 0 and cutting there would leave an
	// empty string, hence "/".
	size_t slash = path.rfind('/');
	return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string LeafOf(const std::string& path)
{
	return path == "/" ? path : path.substr(path.rfind('/') + 1);
}

status_t RealPath(const std::string& path, std::string* real)
{
	// Given no buffer, realpath allocates the result itself, so it is freed here. The whole path
	// has to exist.
	char* resolved = realpath(path.c_str(), nullptr);
	if (resolved == nullptr)
		return LastError();
	*real = resolved;
	free(resolved);
	return B_OK;
}

// Finds the entry a host path names without following a link in its last
// component: the folder is resolved by the file system (so links and ".."
// in it mean what the kernel says), the leaf is kept as written. Only the
// folder has to exist.
status_t Locate(const std::string& hostText, std::string* located)
{
	std::string absolute;
	status_t status = BPrivate::AbsolutePath(hostText.c_str(), &absolute);
	if (status != B_OK)
		return status;
	// "/a/b//" becomes "/a/b", since a trailing slash would leave an empty leaf. The size check
	// keeps the root's own slash.
	while (absolute.size() > 1 && absolute.back() == '/')
		absolute.pop_back();
	if (absolute == "/") {
		*located = absolute;
		return B_OK;
	}

	size_t slash = absolute.rfind('/');
	std::string leaf = absolute.substr(slash + 1);
	// These name a folder by its position and are no leaf to keep: "/a/b/.." has to become the
	// folder it leads to.
	if (leaf == "." || leaf == "..")
		return RealPath(absolute, located);
	// B_FILE_NAME_LENGTH counts the terminating null, so a name that passes fits a buffer of that
	// size in GetName.
	if (leaf.size() >= B_FILE_NAME_LENGTH)
		return B_NAME_TOO_LONG;

	std::string folder;
	status = RealPath(slash == 0 ? std::string("/") : absolute.substr(0, slash), &folder);
	if (status != B_OK)
		return status;
	struct stat info;
	if (stat(folder.c_str(), &info) != 0)
		return LastError();
	// realpath also resolves plain files, so a path such as "/etc/passwd/x" gets this far and is
	// refused here.
	if (!S_ISDIR(info.st_mode))
		return B_NOT_A_DIRECTORY;
	*located = (folder == "/" ? std::string() : folder) + "/" + leaf;
	return B_OK;
}

// Replaces a located path by the final target of its links. A link that
// leads nowhere still gives an entry, as long as its target's folder exists.
status_t FollowLinks(std::string* path)
{
	for (int hops = 0;; hops++) {
		struct stat info;
		if (lstat(path->c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
			return B_OK;
		// Checked only when the path is still a link: 40 links are followed and the 41st is
		// refused.
		if (hops == kMaxLinks)
			return B_LINK_LIMIT;
		std::string target(PATH_MAX, '\0');
		ssize_t length = readlink(path->c_str(), target.data(), target.size());
		if (length < 0)
			return LastError();
		// readlink writes no terminating null; its return value is the only sign of where the
		// target ends.
		target.resize(size_t(length));
		if (target.empty())
			return B_ENTRY_NOT_FOUND;
		// A relative target counts from the folder that holds the link: "../b" read from "/a/link"
		// becomes "/a/../b", which Locate resolves.
		if (target[0] != '/')
			target = FolderOf(*path) + "/" + target;
		status_t status = Locate(target, path);
		if (status != B_OK)
			return status;
	}
}

}  // namespace

// entry_ref

entry_ref::entry_ref()
	: device(-1),
	  directory(-1),
	  name(nullptr),
	  fFolder(nullptr)
{
}

// Leaves the folder path empty, so BEntry::SetTo answers such a reference with B_ENTRY_NOT_FOUND
// even when device and directory are right.
entry_ref::entry_ref(dev_t device, ino_t directory, const char* name)
	: device(device),
	  directory(directory),
	  name(Duplicate(name)),
	  fFolder(nullptr)
{
}

entry_ref::entry_ref(const entry_ref& other)
	: device(other.device),
	  directory(other.directory),
	  name(Duplicate(other.name)),
	  fFolder(Duplicate(other.fFolder))
{
}

entry_ref::~entry_ref()
{
	free(name);
	free(fFolder);
}

entry_ref& entry_ref::operator=(const entry_ref& other)
{
	if (this == &other)
		return *this;
	char* newName = Duplicate(other.name);
	char* newFolder = Duplicate(other.fFolder);
	free(name);
	free(fFolder);
	device = other.device;
	directory = other.directory;
	name = newName;
	fFolder = newFolder;
	return *this;
}

status_t entry_ref::set_name(const char* newName)
{
	// Copied before the old name is freed, so newName may point into it, and the old name survives
	// when memory runs out.
	char* copy = Duplicate(newName);
	if (newName != nullptr && copy == nullptr)
		return B_NO_MEMORY;
	free(name);
	name = copy;
	return B_OK;
}

bool entry_ref::operator==(const entry_ref& other) const
{
	// A reference is its folder's identity and a name; the folder's path is
	// only how this host finds it again.
	if (device != other.device || directory != other.directory)
		return false;
	// strcmp must not see null; two references without a name are equal if their folders are.
	if (name == nullptr || other.name == nullptr)
		return name == other.name;
	return strcmp(name, other.name) == 0;
}

bool entry_ref::operator!=(const entry_ref& other) const
{
	return !(*this == other);
}

// BEntry

BEntry::BEntry()
	: fStatus(B_NO_INIT),
	  fHostPath(nullptr)
{
}

BEntry::BEntry(const char* path, bool traverse)
	: fStatus(B_NO_INIT),
	  fHostPath(nullptr)
{
	// fHostPath has to be null by now, because _Adopt frees whatever it holds.
	SetTo(path, traverse);
}

BEntry::BEntry(const entry_ref* ref, bool traverse)
	: fStatus(B_NO_INIT),
	  fHostPath(nullptr)
{
	SetTo(ref, traverse);
}

BEntry::BEntry(const BDirectory* dir, const char* path, bool traverse)
	: fStatus(B_NO_INIT),
	  fHostPath(nullptr)
{
	SetTo(dir, path, traverse);
}

BEntry::BEntry(const BEntry& other)
	: fStatus(B_NO_INIT),
	  fHostPath(nullptr)
{
	*this = other;
}

BEntry::~BEntry()
{
	Unset();
}

BEntry& BEntry::operator=(const BEntry& other)
{
	// The status is copied as well, so a copy of a failed entry reports the same error. If the
	// path cannot be copied, this entry gets B_NO_MEMORY.
	if (this != &other)
		_Adopt(other.fStatus, other.fHostPath);
	return *this;
}

status_t BEntry::SetTo(const char* path, bool traverse)
{
	if (path == nullptr || path[0] == '\0')
		return _Adopt(B_BAD_VALUE, nullptr);
	return _SetToHostPath(BPrivate::HostPath(path).c_str(), traverse);
}

status_t BEntry::SetTo(const entry_ref* ref, bool traverse)
{
	if (ref == nullptr || ref->name == nullptr || ref->name[0] == '\0'
		|| strchr(ref->name, '/') != nullptr)
		return _Adopt(B_BAD_VALUE, nullptr);
	// Linux cannot open a folder by its inode, so the reference's folder path
	// is used, but only while it still leads to the folder the reference
	// was made for.
	// A reference made from its numbers alone (a node monitor's message)
	// takes the folder's path from where the kit last saw that folder.
	node_ref folderRef;
	folderRef.device = ref->device;
	folderRef.node = ref->directory;
	std::string folder;
	if (ref->fFolder != nullptr)
		folder = ref->fFolder;
	else if (std::optional<std::string> seen = BPrivate::NodePaths::Find(folderRef))
		folder = *seen;
	else
		return _Adopt(B_ENTRY_NOT_FOUND, nullptr);
	struct stat info;
	if (stat(folder.c_str(), &info) != 0)
		return _Adopt(LastError(), nullptr);
	if (!S_ISDIR(info.st_mode))
		return _Adopt(B_NOT_A_DIRECTORY, nullptr);
	if (info.st_dev != ref->device || info.st_ino != ref->directory)
		return _Adopt(B_ENTRY_NOT_FOUND, nullptr);
	return _SetToHostPath((folder + "/" + ref->name).c_str(), traverse);
}

status_t BEntry::SetTo(const BDirectory* dir, const char* path, bool traverse)
{
	std::string hostPath;
	status_t status = BPrivate::HostPathOf(dir, path, &hostPath);
	if (status != B_OK)
		return _Adopt(status, nullptr);
	return _SetToHostPath(hostPath.c_str(), traverse);
}

status_t BEntry::_SetToHostPath(const char* hostPath, bool traverse)
{
	std::string located;
	status_t status = Locate(hostPath, &located);
	if (status == B_OK && traverse)
		status = FollowLinks(&located);
	// A failure also drops the old path, so the entry never goes on naming its former place.
	return _Adopt(status, status == B_OK ? located.c_str() : nullptr);
}

status_t BEntry::_Adopt(status_t status, const char* hostPath)
{
	// The copy is made before the old path is freed, so hostPath may be this entry's own text.
	char* copy = Duplicate(hostPath);
	if (hostPath != nullptr && copy == nullptr)
		status = B_NO_MEMORY;
	free(fHostPath);
	fHostPath = copy;
	fStatus = status;
	return status;
}

void BEntry::Unset()
{
	_Adopt(B_NO_INIT, nullptr);
}

status_t BEntry::InitCheck() const
{
	return fStatus;
}

bool BEntry::Exists() const
{
	struct stat info;
	// The status is tested first because fHostPath may be null without B_OK. lstat looks at the
	// link itself, so a link that leads nowhere exists.
	return fStatus == B_OK && lstat(fHostPath, &info) == 0;
}

status_t BEntry::GetStat(struct stat* status) const
{
	if (status == nullptr)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	return lstat(fHostPath, status) == 0 ? B_OK : LastError();
}

status_t BEntry::_SetStat(Change change, const struct stat& status)
{
	if (fStatus != B_OK)
		return fStatus;
	int result = 0;
	switch (change) {
		case Change::kOwner:
			result = lchown(fHostPath, status.st_uid, gid_t(-1));
			break;
		case Change::kGroup:
			result = lchown(fHostPath, uid_t(-1), status.st_gid);
			break;
		case Change::kPermissions:
			// Linux gives links no permissions of their own.
			if (IsSymLink())
				return B_NOT_SUPPORTED;
			result = chmod(fHostPath, status.st_mode);
			break;
		case Change::kModificationTime:
		case Change::kAccessTime: {
			timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
			if (change == Change::kAccessTime)
				times[0] = {status.st_atime, 0};
			else
				times[1] = {status.st_mtime, 0};
			result = utimensat(AT_FDCWD, fHostPath, times, AT_SYMLINK_NOFOLLOW);
			break;
		}
	}
	return result == 0 ? B_OK : LastError();
}

status_t BEntry::GetPath(BPath* path) const
{
	if (path == nullptr)
		return B_BAD_VALUE;
	if (fStatus != B_OK) {
		path->Unset();
		return fStatus;
	}
	return path->SetTo(fHostPath);
}

status_t BEntry::GetRef(entry_ref* ref) const
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	std::string path(fHostPath);
	// The root has no folder above it; it is "." in itself.
	std::string folder = path == "/" ? path : FolderOf(path);
	std::string leaf = path == "/" ? std::string(".") : LeafOf(path);
	struct stat info;
	if (stat(folder.c_str(), &info) != 0)
		return LastError();
	char* name = Duplicate(leaf.c_str());
	char* folderCopy = Duplicate(folder.c_str());
	if (name == nullptr || folderCopy == nullptr) {
		free(name);
		free(folderCopy);
		return B_NO_MEMORY;
	}
	node_ref folderRef;
	folderRef.device = info.st_dev;
	folderRef.node = info.st_ino;
	BPrivate::NodePaths::Remember(folderRef, folder);
	free(ref->name);
	free(ref->fFolder);
	ref->device = info.st_dev;
	ref->directory = info.st_ino;
	ref->name = name;
	ref->fFolder = folderCopy;
	return B_OK;
}

std::string BEntry::_HostPathOfNode() const
{
	return fHostPath != nullptr ? fHostPath : "";
}

status_t BEntry::GetName(char* buffer) const
{
	if (buffer == nullptr)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	std::string leaf = LeafOf(fHostPath);
	// The buffer's size is not known here: the caller must provide B_FILE_NAME_LENGTH bytes.
	memcpy(buffer, leaf.c_str(), leaf.size() + 1);
	return B_OK;
}

status_t BEntry::GetParent(BEntry* parent) const
{
	if (parent == nullptr)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	if (strcmp(fHostPath, "/") == 0)
		return B_ENTRY_NOT_FOUND;
	// FolderOf returns a string of its own, so parent may be this same entry.
	return parent->_SetToHostPath(FolderOf(fHostPath).c_str(), false);
}

status_t BEntry::GetParent(BDirectory* parent) const
{
	if (parent == nullptr)
		return B_BAD_VALUE;
	BEntry folder;
	const status_t status = GetParent(&folder);
	if (status != B_OK) {
		parent->Unset();
		return status;
	}
	return parent->SetTo(&folder);
}

status_t BEntry::Rename(const char* path, bool clobber)
{
	if (fStatus != B_OK)
		return fStatus;
	if (path == nullptr || path[0] == '\0')
		return B_BAD_VALUE;
	return _MoveToHostPath(BPrivate::HostPath(path).c_str(), clobber);
}

status_t BEntry::MoveTo(const BDirectory* dir, const char* path, bool clobber)
{
	if (fStatus != B_OK)
		return fStatus;
	if (dir == nullptr)
		return B_BAD_VALUE;
	std::string hostPath;
	// A null path keeps the present leaf name. The temporary string from LeafOf lives until the
	// call has returned.
	status_t status
		= BPrivate::HostPathOf(dir, path != nullptr ? path : LeafOf(fHostPath).c_str(), &hostPath);
	if (status != B_OK)
		return status;
	return _MoveToHostPath(hostPath.c_str(), clobber);
}

status_t BEntry::_MoveToHostPath(const char* hostPath, bool clobber)
{
	// A relative path stays in the entry's own folder.
	std::string text(hostPath);
	if (text[0] != '/')
		text = FolderOf(fHostPath) + "/" + text;
	std::string target;
	status_t status = Locate(text, &target);
	if (status != B_OK)
		return status;
	if (target == fHostPath)
		return B_OK;
	// Into the trash, the move is recorded first; the record goes again
	// when the move fails.
	std::string info;
	status = BPrivate::Trash::Arriving(fHostPath, target, &info);
	if (status != B_OK)
		return status;
	auto forget = [&info] {
		if (!info.empty())
			unlink(info.c_str());
	};

	int result;
	if (clobber) {
		result = rename(fHostPath, target.c_str());
	} else {
		// RENAME_NOREPLACE makes the check and the move one step; file
		// systems without it get the check just before the move.
		result = renameat2(AT_FDCWD, fHostPath, AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
		if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
			struct stat there;
			if (lstat(target.c_str(), &there) == 0) {
				forget();
				return B_FILE_EXISTS;
			}
			result = rename(fHostPath, target.c_str());
		}
	}
	if (result != 0) {
		status = LastError();
		forget();
		return status;
	}
	BPrivate::Trash::Left(fHostPath);
	return _Adopt(B_OK, target.c_str());
}

status_t BEntry::Remove()
{
	if (fStatus != B_OK)
		return fStatus;
	struct stat info;
	if (lstat(fHostPath, &info) != 0)
		return LastError();
	// rmdir removes only an empty folder, and a link is unlinked without touching its target. The
	// entry keeps its path and status, so afterwards InitCheck still gives B_OK while Exists gives
	// false.
	int result = S_ISDIR(info.st_mode) ? rmdir(fHostPath) : unlink(fHostPath);
	return result == 0 ? B_OK : LastError();
}

bool BEntry::operator==(const BEntry& other) const
{
	// Two entries without a path are equal whatever their statuses. Otherwise the paths are
	// compared as text, so two hard links to one file differ.
	if (fHostPath == nullptr || other.fHostPath == nullptr)
		return fHostPath == other.fHostPath;
	return strcmp(fHostPath, other.fHostPath) == 0;
}

bool BEntry::operator!=(const BEntry& other) const
{
	return !(*this == other);
}

status_t get_ref_for_path(const char* path, entry_ref* ref)
{
	if (path == nullptr || ref == nullptr)
		return B_BAD_VALUE;
	BEntry entry(path);
	const status_t status = entry.InitCheck();
	return status == B_OK ? entry.GetRef(ref) : status;
}
