#pragma once
// BEntryList: a list of entries read one at a time, such as a folder's.
// Every form moves the same place in the list on; Rewind starts it again.
#include <SupportDefs.h>

#include <climits>
#include <cstddef>

class BEntry;
struct dirent;
struct entry_ref;

class BEntryList {
public:
	BEntryList() = default;
	virtual ~BEntryList() = default;

	// B_ENTRY_NOT_FOUND after the last entry.
	virtual status_t GetNextEntry(BEntry* entry, bool traverse = false) = 0;
	virtual status_t GetNextRef(entry_ref* ref) = 0;
	// Fills the buffer with up to count entries, each d_reclen bytes long,
	// and returns how many; 0 after the last. An entry too large for the
	// whole buffer is B_BAD_VALUE and stays the next one.
	virtual int32 GetNextDirents(dirent* buffer, size_t length, int32 count = INT_MAX) = 0;
	virtual status_t Rewind() = 0;
	virtual int32 CountEntries() = 0;

private:
	BEntryList(const BEntryList&) = delete;
	BEntryList& operator=(const BEntryList&) = delete;
};
