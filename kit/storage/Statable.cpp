/*
 * Answers questions about a node, and changes its record, through two virtual calls that the
 * derived classes supply. The getters fetch a fresh stat record with GetStat() on each call and
 * pick out one field, most of them through the Read() helper. The supported setters do the
 * reverse: they fill one field of a zeroed record and name it to _SetStat(). Nothing is cached
 * here.
 */
#include <Statable.h>

#include <Volume.h>

#include "NodePaths.h"

namespace {

// Leaves the output untouched when GetStat() fails. Callers name T outright, because it cannot be
// deduced from a lambda, though a lambda without captures does convert to the function pointer.
template <typename T>
status_t Read(const BStatable& statable, T* out, T (*field)(const struct stat&))
{
	if (out == nullptr)
		return B_BAD_VALUE;
	struct stat status;
	const status_t result = statable.GetStat(&status);
	if (result == B_OK)
		*out = field(status);
	return result;
}

}  // namespace

bool BStatable::IsFile() const
{
	struct stat status;
	// A node whose record cannot be read counts as not a file; the two tests below answer false in
	// the same way.
	return GetStat(&status) == B_OK && S_ISREG(status.st_mode);
}

bool BStatable::IsDirectory() const
{
	struct stat status;
	return GetStat(&status) == B_OK && S_ISDIR(status.st_mode);
}

bool BStatable::IsSymLink() const
{
	struct stat status;
	return GetStat(&status) == B_OK && S_ISLNK(status.st_mode);
}

status_t BStatable::GetNodeRef(node_ref* ref) const
{
	const status_t status = Read<node_ref>(*this, ref, [](const struct stat& s) {
		node_ref found;
		found.device = s.st_dev;
		found.node = s.st_ino;
		return found;
	});
	// Remembered on success only, since the reference is not filled in otherwise.
	if (status == B_OK)
		BPrivate::NodePaths::Remember(*ref, _HostPathOfNode());
	return status;
}

status_t BStatable::GetOwner(uid_t* owner) const
{
	return Read<uid_t>(*this, owner, [](const struct stat& s) { return s.st_uid; });
}

status_t BStatable::GetGroup(gid_t* group) const
{
	return Read<gid_t>(*this, group, [](const struct stat& s) { return s.st_gid; });
}

status_t BStatable::GetPermissions(mode_t* permissions) const
{
	// The mask removes the file type and keeps the set-id and sticky bits: 0104755 gives 04755.
	return Read<mode_t>(
		*this, permissions, [](const struct stat& s) { return mode_t(s.st_mode & 07777); });
}

status_t BStatable::GetSize(off_t* size) const
{
	return Read<off_t>(*this, size, [](const struct stat& s) { return s.st_size; });
}

status_t BStatable::GetModificationTime(time_t* mtime) const
{
	return Read<time_t>(*this, mtime, [](const struct stat& s) { return s.st_mtime; });
}

status_t BStatable::GetCreationTime(time_t* ctime) const
{
	return Read<time_t>(*this, ctime, [](const struct stat& s) { return s.st_ctime; });
}

status_t BStatable::GetAccessTime(time_t* atime) const
{
	return Read<time_t>(*this, atime, [](const struct stat& s) { return s.st_atime; });
}

status_t BStatable::GetVolume(BVolume* volume) const
{
	if (volume == nullptr)
		return B_BAD_VALUE;
	struct stat status;
	const status_t result = GetStat(&status);
	return result == B_OK ? volume->SetTo(status.st_dev) : result;
}

status_t BStatable::SetOwner(uid_t owner)
{
	// The other fields are zeros, not the node's values, so _SetStat() must use just the field
	// that the Change value names.
	struct stat status {};
	status.st_uid = owner;
	return _SetStat(Change::kOwner, status);
}

status_t BStatable::SetGroup(gid_t group)
{
	struct stat status {};
	status.st_gid = group;
	return _SetStat(Change::kGroup, status);
}

status_t BStatable::SetPermissions(mode_t permissions)
{
	struct stat status {};
	status.st_mode = permissions & 07777;
	return _SetStat(Change::kPermissions, status);
}

status_t BStatable::SetModificationTime(time_t mtime)
{
	struct stat status {};
	status.st_mtime = mtime;
	return _SetStat(Change::kModificationTime, status);
}

status_t BStatable::SetCreationTime(time_t)
{
	return B_NOT_SUPPORTED;
}

status_t BStatable::SetAccessTime(time_t atime)
{
	struct stat status {};
	status.st_atime = atime;
	return _SetStat(Change::kAccessTime, status);
}
