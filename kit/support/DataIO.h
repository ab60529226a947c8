#pragma once
// BDataIO: a stream of bytes that can be read and written. BPositionIO is
// one with a position, which Read and Write move and ReadAt and WriteAt
// leave; its Read and Write are made of the others. BMemoryIO reads and
// writes a block of memory it is given, no larger than it was; BMallocIO a
// block of its own, which grows as it is written.
//
// The reads and writes return the number of bytes moved, or a negative
// error. Seek takes SEEK_SET, SEEK_CUR or SEEK_END and returns the new
// position, or a negative error.
#include <SupportDefs.h>

#include <sys/types.h>

#include <vector>

class BDataIO {
public:
	BDataIO();
	virtual ~BDataIO();

	virtual ssize_t Read(void* buffer, size_t size) = 0;
	virtual ssize_t Write(const void* buffer, size_t size) = 0;

private:
	BDataIO(const BDataIO&) = delete;
	BDataIO& operator=(const BDataIO&) = delete;
};

class BPositionIO : public BDataIO {
public:
	BPositionIO();
	~BPositionIO() override;

	ssize_t Read(void* buffer, size_t size) override;
	ssize_t Write(const void* buffer, size_t size) override;

	virtual ssize_t ReadAt(off_t position, void* buffer, size_t size) = 0;
	virtual ssize_t WriteAt(off_t position, const void* buffer, size_t size) = 0;

	virtual off_t Seek(off_t position, uint32 seekMode) = 0;
	virtual off_t Position() const = 0;

	// B_ERROR for a stream whose size cannot change.
	virtual status_t SetSize(off_t size);
	virtual status_t GetSize(off_t* size) const;
};

class BMemoryIO : public BPositionIO {
public:
	BMemoryIO(void* data, size_t length);
	// Read only: every write is refused with B_NOT_ALLOWED.
	BMemoryIO(const void* data, size_t length);
	~BMemoryIO() override;

	ssize_t ReadAt(off_t position, void* buffer, size_t size) override;
	ssize_t WriteAt(off_t position, const void* buffer, size_t size) override;

	off_t Seek(off_t position, uint32 seekMode) override;
	off_t Position() const override;

	// Within the block it was given: B_NOT_ALLOWED for more, or when read
	// only.
	status_t SetSize(off_t size) override;

private:
	char* fData;
	size_t fLength;  // how much of the block holds data
	size_t fCapacity;
	off_t fPosition;
	bool fReadOnly;
};

class BMallocIO : public BPositionIO {
public:
	BMallocIO();
	~BMallocIO() override;

	ssize_t ReadAt(off_t position, void* buffer, size_t size) override;
	ssize_t WriteAt(off_t position, const void* buffer, size_t size) override;

	off_t Seek(off_t position, uint32 seekMode) override;
	off_t Position() const override;

	status_t SetSize(off_t size) override;

	// How much the buffer grows by at a time. The buffer here grows
	// geometrically on its own, so the block size changes nothing.
	void SetBlockSize(size_t blockSize);
	const void* Buffer() const;
	size_t BufferLength() const;

private:
	std::vector<char> fData;
	off_t fPosition;
};
