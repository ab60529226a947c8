#pragma once
// BDirectory: an open folder, a node that lists its entries and makes new
// ones; create_directory makes a folder with its missing parents. Both take
// platform paths (see Entry.h for "/boot/home"), and a relative path given
// with a BDirectory is taken from that folder.
#include <Entry.h>
#include <EntryList.h>
#include <Node.h>
#include <StorageDefs.h>
#include <SupportDefs.h>

#include <memory>
#include <string>
#include <sys/types.h>

class BFile;
class BSymLink;
struct entry_ref;

class BDirectory : public BNode, public BEntryList {
public:
	BDirectory();
	BDirectory(const entry_ref* ref);
	// A folder by its node: found where the kit last saw it (see
	// NodeMonitor.h), B_ENTRY_NOT_FOUND otherwise.
	BDirectory(const node_ref* ref);
	BDirectory(const BEntry* entry);
	BDirectory(const char* path);
	BDirectory(const BDirectory* dir, const char* path);
	~BDirectory() override;

	// A link to a folder opens the folder.
	status_t SetTo(const entry_ref* ref);
	status_t SetTo(const node_ref* ref);
	status_t SetTo(const BEntry* entry);
	status_t SetTo(const char* path);
	status_t SetTo(const BDirectory* dir, const char* path);
	void Unset();

	status_t GetEntry(BEntry* entry) const;
	// The entry at path, which must exist.
	status_t FindEntry(const char* path, BEntry* entry, bool traverse = false) const;
	// Whether the entry exists, lies in this folder or below it, and is of
	// one of the node flavours given (links are not followed; every node
	// that is neither a folder nor a link is a file).
	bool Contains(const char* path, int32 nodeFlags = B_ANY_NODE) const;
	bool Contains(const BEntry* entry, int32 nodeFlags = B_ANY_NODE) const;
	// Whether this folder is the root of its volume.
	bool IsRootDirectory() const;

	// The entries in the folder's own order, without "." and "..".
	// CountEntries counts them all and starts the list again.
	status_t GetNextEntry(BEntry* entry, bool traverse = false) override;
	status_t GetNextRef(entry_ref* ref) override;
	int32 GetNextDirents(dirent* buffer, size_t length, int32 count = INT_MAX) override;
	status_t Rewind() override;
	int32 CountEntries() override;

	// A new file, open for reading and writing; a file already there is
	// emptied, or with failIfExists left alone and B_FILE_EXISTS returned.
	// A new folder gets 0777 less the umask. file and dir may be null.
	status_t CreateFile(const char* path, BFile* file, bool failIfExists = false);
	status_t CreateDirectory(const char* path, BDirectory* dir);
	// A link at the path holding the text linkToPath (taken as it is: a
	// relative text names a path from the link's folder).
	status_t CreateSymLink(const char* path, const char* linkToPath, BSymLink* link);
	// The record of the entry at the path, a link's own for a link; a
	// relative path from this folder.
	status_t GetStatFor(const char* path, struct stat* status) const;

private:
	friend class BVolume;

	BDirectory(const BDirectory&) = delete;
	BDirectory& operator=(const BDirectory&) = delete;

	status_t _SetToHostPath(status_t status, const std::string& hostPath);

	struct Listing;
	std::unique_ptr<Listing> fListing;  // while the folder is open
};

// A folder that already exists is no error.
status_t create_directory(const char* path, mode_t mode);
