#pragma once
// entry_ref names an entry by its folder and its leaf name; BEntry is an
// entry of the file system, which need not exist (only its folder must).
//
// Paths given to the storage classes are platform paths: "/boot/home" and
// what lies below it is the user's home folder on this host. Paths handed
// back (GetPath) are the host's own.
#include <Statable.h>
#include <StorageDefs.h>
#include <SupportDefs.h>

#include <sys/types.h>

class BDirectory;
class BPath;

struct entry_ref {
	entry_ref();
	entry_ref(dev_t device, ino_t directory, const char* name);
	entry_ref(const entry_ref& other);
	~entry_ref();
	entry_ref& operator=(const entry_ref& other);

	status_t set_name(const char* name);
	bool operator==(const entry_ref& other) const;
	bool operator!=(const entry_ref& other) const;

	dev_t device;
	ino_t directory;
	char* name;

private:
	friend class BEntry;
	// The host path of the folder that holds the entry: Linux cannot look a
	// folder up by its inode, so the reference carries it along.
	char* fFolder;
};

class BEntry : public BStatable {
public:
	BEntry();
	BEntry(const char* path, bool traverse = false);
	BEntry(const entry_ref* ref, bool traverse = false);
	// A relative path is taken from the folder, an absolute one as it is.
	BEntry(const BDirectory* dir, const char* path, bool traverse = false);
	BEntry(const BEntry& other);
	~BEntry();
	BEntry& operator=(const BEntry& other);

	status_t SetTo(const char* path, bool traverse = false);
	status_t SetTo(const entry_ref* ref, bool traverse = false);
	status_t SetTo(const BDirectory* dir, const char* path, bool traverse = false);
	void Unset();
	status_t InitCheck() const;

	bool Exists() const;
	// The entry's own record: a link's, not its target's.
	status_t GetStat(struct stat* status) const override;

	status_t GetPath(BPath* path) const;
	status_t GetRef(entry_ref* ref) const;
	status_t GetName(char* buffer) const;  // at least B_FILE_NAME_LENGTH bytes
	status_t GetParent(BEntry* parent) const;
	status_t GetParent(BDirectory* parent) const;

	// Moves the entry to the platform path given (a relative one stays in
	// the entry's folder); with clobber, an entry already there is replaced
	// in one step. MoveTo moves it into the folder given, under its own name
	// or the path given (taken from that folder). The entry follows the
	// move. Both stay on one volume: B_CROSS_DEVICE_LINK otherwise.
	status_t Rename(const char* path, bool clobber = false);
	status_t MoveTo(const BDirectory* dir, const char* path = nullptr, bool clobber = false);
	// Removes a file, a link (not its target) or an empty folder.
	status_t Remove();

	// The same entry: the same host path. Entries that are not set are
	// alike.
	bool operator==(const BEntry& other) const;
	bool operator!=(const BEntry& other) const;

protected:
	status_t _SetStat(Change change, const struct stat& status) override;
	std::string _HostPathOfNode() const override;

private:
	friend class BDirectory;

	// Entries read from a folder already carry host paths, which must not be
	// mapped a second time.
	status_t _SetToHostPath(const char* hostPath, bool traverse);
	status_t _Adopt(status_t status, const char* hostPath);
	// Moves the entry to a host path; a relative one is in its folder.
	status_t _MoveToHostPath(const char* hostPath, bool clobber);

	status_t fStatus;
	char* fHostPath;  // absolute, normalised host path of the entry
};

// The reference of the entry at the platform path (the leaf need not
// exist); the error of BEntry's SetTo otherwise.
status_t get_ref_for_path(const char* path, entry_ref* ref);
