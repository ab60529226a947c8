#pragma once
// BFile: a node opened for its data, by platform path (see Entry.h for
// "/boot/home"). The open modes are those in StorageDefs.h; a file opened
// with B_OPEN_AT_END writes at its end with Write, and where WriteAt says.
// It is a BPositionIO, so whatever reads or writes a stream takes a file.
#include <DataIO.h>
#include <Node.h>
#include <StorageDefs.h>
#include <SupportDefs.h>

#include <sys/types.h>

class BDirectory;
class BEntry;
struct entry_ref;

class BFile : public BNode, public BPositionIO {
public:
	BFile();
	BFile(const entry_ref* ref, uint32 openMode);
	BFile(const BEntry* entry, uint32 openMode);
	BFile(const char* path, uint32 openMode);
	BFile(const BDirectory* dir, const char* path, uint32 openMode);
	~BFile() override;

	status_t SetTo(const entry_ref* ref, uint32 openMode);
	status_t SetTo(const BEntry* entry, uint32 openMode);
	status_t SetTo(const char* path, uint32 openMode);
	status_t SetTo(const BDirectory* dir, const char* path, uint32 openMode);

	bool IsReadable() const;
	bool IsWritable() const;

	// All return the number of bytes moved, or a negative error. Read and
	// Write move the file's position; ReadAt and WriteAt leave it. The
	// writes go on until all bytes are written or an error stops them.
	ssize_t Read(void* buffer, size_t size) override;
	ssize_t Write(const void* buffer, size_t size) override;
	ssize_t ReadAt(off_t position, void* buffer, size_t size) override;
	ssize_t WriteAt(off_t position, const void* buffer, size_t size) override;

	// seekMode is SEEK_SET, SEEK_CUR or SEEK_END; the new position comes
	// back, or a negative error. A position past the end is allowed: what a
	// write leaves between reads as zeros.
	off_t Seek(off_t position, uint32 seekMode) override;
	off_t Position() const override;

	// SetSize cuts the file or makes it longer with zeros.
	status_t GetSize(off_t* size) const override;
	status_t SetSize(off_t size) override;

private:
	BFile(const BFile&) = delete;
	BFile& operator=(const BFile&) = delete;

	int _OpenFlags() const;
};
