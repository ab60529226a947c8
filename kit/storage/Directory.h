#pragma once
// BDirectory lists a folder; create_directory makes a folder with its missing
// parents. Both take platform paths (see Entry.h for "/boot/home").
#include <Entry.h>
#include <SupportDefs.h>

#include <sys/types.h>

class BDirectory {
public:
	BDirectory();
	BDirectory(const char* path);
	BDirectory(const entry_ref* ref);
	~BDirectory();

	status_t SetTo(const char* path);
	status_t SetTo(const entry_ref* ref);
	void Unset();
	status_t InitCheck() const;

	// The entries in the folder's own order, without "." and "..";
	// B_ENTRY_NOT_FOUND after the last.
	status_t GetNextEntry(BEntry* entry, bool traverse = false);
	status_t Rewind();
	int32 CountEntries();

private:
	BDirectory(const BDirectory&) = delete;
	BDirectory& operator=(const BDirectory&) = delete;

	status_t _Open(const BEntry& folder);

	void* fDir;  // DIR*
	char* fHostPath;
	status_t fStatus;
};

// A folder that already exists is no error.
status_t create_directory(const char* path, mode_t mode);
