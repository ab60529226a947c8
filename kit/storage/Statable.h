#pragma once
// BStatable: what BEntry and BNode share of the file system's record of a
// node (stat(2)): its kind, size, owner, permissions and times. A BEntry
// reports on the entry itself (a link is a link); a BNode on the node it has
// open. Linux keeps no creation time that every file system gives, so
// GetCreationTime is the time the node's record last changed (st_ctime),
// and SetCreationTime is B_NOT_SUPPORTED.
#include <StorageDefs.h>
#include <SupportDefs.h>

#include <ctime>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

class BVolume;

struct node_ref {
	node_ref()
		: device(-1),
		  node(-1)
	{
	}
	bool operator==(const node_ref& other) const
	{
		return device == other.device && node == other.node;
	}
	bool operator!=(const node_ref& other) const { return !(*this == other); }

	dev_t device;
	ino_t node;
};

class BStatable {
public:
	virtual ~BStatable() = default;

	virtual status_t GetStat(struct stat* status) const = 0;

	bool IsFile() const;
	bool IsDirectory() const;
	bool IsSymLink() const;

	status_t GetNodeRef(node_ref* ref) const;
	status_t GetOwner(uid_t* owner) const;
	status_t SetOwner(uid_t owner);
	status_t GetGroup(gid_t* group) const;
	status_t SetGroup(gid_t group);
	status_t GetPermissions(mode_t* permissions) const;
	status_t SetPermissions(mode_t permissions);
	status_t GetSize(off_t* size) const;
	status_t GetModificationTime(time_t* mtime) const;
	status_t SetModificationTime(time_t mtime);
	status_t GetCreationTime(time_t* ctime) const;
	status_t SetCreationTime(time_t ctime);
	status_t GetAccessTime(time_t* atime) const;
	status_t SetAccessTime(time_t atime);
	status_t GetVolume(BVolume* volume) const;

protected:
	// What the setters change, each on the node itself.
	enum class Change { kOwner, kGroup, kPermissions, kModificationTime, kAccessTime };
	virtual status_t _SetStat(Change change, const struct stat& status) = 0;
	// Where the node is on the host, so that a node_ref handed out can be
	// found again from its numbers (the node monitor's watch_node); empty
	// when unknown.
	virtual std::string _HostPathOfNode() const { return {}; }
};
