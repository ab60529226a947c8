/*
 * Implements byte streams with a position, over a given memory block or a buffer that grows. The
 * base class builds Read and Write from Position, ReadAt or WriteAt, and Seek, so a subclass
 * supplies only those. Both memory streams work out seeks with one shared function and change
 * their position only when it succeeds. A position may lie past the end: reads there return 0, and
 * writes follow each class's own limit.
 */
#include <DataIO.h>

#include <Errors.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// The position a seek asks for, or a negative error; the stream's end is
// given for SEEK_END.
off_t SoughtPosition(off_t position, uint32 seekMode, off_t current, off_t end)
{
	off_t base = 0;
	switch (seekMode) {
		case SEEK_SET:
			break;
		case SEEK_CUR:
			base = current;
			break;
		case SEEK_END:
			base = end;
			break;
		default:
			return B_BAD_VALUE;
	}
	// The sum is tested before it is made, since signed overflow is undefined. The callers' bases
	// are never negative, so only a positive offset can overflow. With the end at 10, SEEK_END
	// with -4 gives 6, and with -11 it is refused.
	if ((position > 0 && base > std::numeric_limits<off_t>::max() - position)
		|| base + position < 0)
		return B_BAD_VALUE;
	return base + position;
}

}  // namespace

BDataIO::BDataIO() = default;

BDataIO::~BDataIO() = default;

BPositionIO::BPositionIO() = default;

BPositionIO::~BPositionIO() = default;

ssize_t BPositionIO::Read(void* buffer, size_t size)
{
	const off_t position = Position();
	const ssize_t read = ReadAt(position, buffer, size);
	// Moves on by the bytes actually read, which may be fewer than asked for. At the end or on an
	// error the position stays.
	if (read > 0)
		Seek(position + read, SEEK_SET);
	return read;
}

ssize_t BPositionIO::Write(const void* buffer, size_t size)
{
	const off_t position = Position();
	const ssize_t written = WriteAt(position, buffer, size);
	// As in Read, a short write advances only by what was written.
	if (written > 0)
		Seek(position + written, SEEK_SET);
	return written;
}

status_t BPositionIO::SetSize(off_t)
{
	// The default for streams of fixed size; those that can be resized override it.
	return B_ERROR;
}

status_t BPositionIO::GetSize(off_t* size) const
{
	if (size == nullptr)
		return B_BAD_VALUE;
	// The end is where a seek to it lands; the position is put back.
	BPositionIO* self = const_cast<BPositionIO*>(this);
	// Seek is not const, so the stream's position really moves for a moment even though this
	// method is const.
	const off_t position = Position();
	const off_t end = self->Seek(0, SEEK_END);
	// Put back before the result is checked, so a failed seek to the end restores the position
	// too.
	self->Seek(position, SEEK_SET);
	if (end < 0)
		return status_t(end);
	*size = end;
	return B_OK;
}

// BMemoryIO

BMemoryIO::BMemoryIO(void* data, size_t length)
	: fData(static_cast<char*>(data)),
	  fLength(length),
	  fCapacity(length),
	  fPosition(0),
	  fReadOnly(false)
{
}

// The const is cast away only to share fData with the writable case; fReadOnly makes WriteAt
// refuse before it touches the block.
BMemoryIO::BMemoryIO(const void* data, size_t length)
	: fData(const_cast<char*>(static_cast<const char*>(data))),
	  fLength(length),
	  fCapacity(length),
	  fPosition(0),
	  fReadOnly(true)
{
}

BMemoryIO::~BMemoryIO() = default;

ssize_t BMemoryIO::ReadAt(off_t position, void* buffer, size_t size)
{
	if (buffer == nullptr || position < 0)
		return B_BAD_VALUE;
	if (off_t(fLength) <= position)
		return 0;
	// The check above guarantees that position is below fLength, so the unsigned subtraction
	// cannot wrap.
	const size_t count = std::min(size, fLength - size_t(position));
	std::memcpy(buffer, fData + position, count);
	return ssize_t(count);
}

ssize_t BMemoryIO::WriteAt(off_t position, const void* buffer, size_t size)
{
	if (fReadOnly)
		return B_NOT_ALLOWED;
	if (buffer == nullptr || position < 0)
		return B_BAD_VALUE;
	// Writing is bounded by the capacity and not by the length, so data can grow again after
	// SetSize has shortened it. In a block of 10 bytes, a write of 5 at position 8 stores 2 and
	// returns 2.
	if (off_t(fCapacity) <= position)
		return 0;
	// What does not fit in the block is not written.
	const size_t count = std::min(size, fCapacity - size_t(position));
	std::memcpy(fData + position, buffer, count);
	// Overwriting bytes inside the data must not shorten it, hence the larger of the two.
	fLength = std::max(fLength, size_t(position) + count);
	return ssize_t(count);
}

off_t BMemoryIO::Seek(off_t position, uint32 seekMode)
{
	const off_t sought = SoughtPosition(position, seekMode, fPosition, off_t(fLength));
	if (sought >= 0)
		fPosition = sought;
	return sought;
}

off_t BMemoryIO::Position() const
{
	return fPosition;
}

status_t BMemoryIO::SetSize(off_t size)
{
	if (fReadOnly || size < 0 || size > off_t(fCapacity))
		return B_NOT_ALLOWED;
	// Only the count of valid bytes changes; the block's contents and the position stay as they
	// are.
	fLength = size_t(size);
	return B_OK;
}

// BMallocIO

BMallocIO::BMallocIO()
	: fPosition(0)
{
}

BMallocIO::~BMallocIO() = default;

ssize_t BMallocIO::ReadAt(off_t position, void* buffer, size_t size)
{
	if (buffer == nullptr || position < 0)
		return B_BAD_VALUE;
	if (off_t(fData.size()) <= position)
		return 0;
	const size_t count = std::min(size, fData.size() - size_t(position));
	std::memcpy(buffer, fData.data() + position, count);
	return ssize_t(count);
}

ssize_t BMallocIO::WriteAt(off_t position, const void* buffer, size_t size)
{
	if (buffer == nullptr || position < 0)
		return B_BAD_VALUE;
	// Returns before the resize below, so an empty write past the end does not lengthen the
	// buffer.
	if (size == 0)
		return 0;
	// A write past the end leaves zeros before it, as a file does.
	const size_t end = size_t(position) + size;
	// With 3 bytes held, a write of 2 at position 5 resizes to 7 and leaves bytes 3 and 4 zero. A
	// write inside the data keeps the size.
	if (end > fData.size())
		fData.resize(end, 0);
	std::memcpy(fData.data() + position, buffer, size);
	return ssize_t(size);
}

off_t BMallocIO::Seek(off_t position, uint32 seekMode)
{
	const off_t sought = SoughtPosition(position, seekMode, fPosition, off_t(fData.size()));
	if (sought >= 0)
		fPosition = sought;
	return sought;
}

off_t BMallocIO::Position() const
{
	return fPosition;
}

status_t BMallocIO::SetSize(off_t size)
{
	if (size < 0)
		return B_BAD_VALUE;
	// Shrinking drops the tail and growing adds zeros. The position is not moved, so it may end up
	// past the end.
	fData.resize(size_t(size), 0);
	return B_OK;
}

void BMallocIO::SetBlockSize(size_t) {}

const void* BMallocIO::Buffer() const
{
	// The pointer is into the vector's storage, so a later write or SetSize that reallocates makes
	// it invalid.
	return fData.empty() ? nullptr : fData.data();
}

size_t BMallocIO::BufferLength() const
{
	return fData.size();
}
