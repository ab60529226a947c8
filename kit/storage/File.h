#pragma once
// BFile: an open file, by platform path (see Entry.h for "/boot/home").
#include <StorageDefs.h>
#include <SupportDefs.h>

#include <sys/types.h>

struct entry_ref;

class BFile {
public:
	BFile();
	BFile(const char* path, uint32 openMode);
	BFile(const entry_ref* ref, uint32 openMode);
	~BFile();

	status_t SetTo(const char* path, uint32 openMode);
	status_t SetTo(const entry_ref* ref, uint32 openMode);
	void Unset();
	status_t InitCheck() const;

	// Both return the number of bytes moved, or a negative error. Write goes on
	// until all bytes are written or an error stops it.
	ssize_t Read(void* buffer, size_t size);
	ssize_t Write(const void* buffer, size_t size);

	// Flushes the file to its device; where a write can still fail late (a
	// full disk, a network file system), this is where it is reported.
	status_t Sync();
	status_t GetSize(off_t* size) const;
	status_t GetPermissions(mode_t* permissions) const;
	status_t SetPermissions(mode_t permissions);

private:
	BFile(const BFile&) = delete;
	BFile& operator=(const BFile&) = delete;

	int fFd;
	status_t fStatus;
};
