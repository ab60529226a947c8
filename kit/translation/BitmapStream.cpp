/*
 * Keeps a bitmap's flat bytes in fData beside the BBitmap they came from. Writing or resizing
 * drops that BBitmap, and DetachBitmap then builds a new one from the bytes. Once detached, the
 * stream can still be read but no longer changed.
 */
#include <BitmapStream.h>

#include "FlatBitmap.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

BBitmapStream::BBitmapStream(BBitmap* bitmap)
	: fBitmap(bitmap)
{
	// The pixels are copied, so later drawing into the bitmap does not show in the stream.
	if (bitmap != nullptr)
		fData = BPrivate::FlatBitmap::Flatten(*bitmap);
}

BBitmapStream::~BBitmapStream()
{
	if (!fDetached)
		delete fBitmap;
}

ssize_t BBitmapStream::ReadAt(off_t position, void* buffer, size_t size)
{
	if (buffer == nullptr || position < 0)
		return B_BAD_VALUE;
	if (position >= off_t(fData.size()))
		return 0;
	const size_t count = std::min(size, fData.size() - size_t(position));
	std::memcpy(buffer, fData.data() + position, count);
	return ssize_t(count);
}

ssize_t BBitmapStream::WriteAt(off_t position, const void* buffer, size_t size)
{
	if (buffer == nullptr || position < 0 || fDetached)
		return B_BAD_VALUE;
	if (size == 0)
		return 0;
	// Writing past the end fills the gap with zeros: 4 bytes at position 10 of an 8-byte stream
	// make it 14 long, with bytes 8 and 9 zero.
	if (size_t(position) + size > fData.size())
		fData.resize(size_t(position) + size);
	std::memcpy(fData.data() + position, buffer, size);
	// What is written is a bitmap of its own now.
	if (fBitmap != nullptr) {
		// Cleared as well as deleted, or the destructor would delete it again.
		delete fBitmap;
		fBitmap = nullptr;
	}
	return ssize_t(size);
}

off_t BBitmapStream::Seek(off_t position, uint32 seekMode)
{
	off_t to = position;
	if (seekMode == SEEK_CUR)
		to += fPosition;
	else if (seekMode == SEEK_END)
		to += off_t(fData.size());
	// Positions beyond the end are allowed; reading there gives 0 bytes.
	if (to < 0)
		return B_BAD_VALUE;
	fPosition = to;
	return fPosition;
}

off_t BBitmapStream::Position() const
{
	return fPosition;
}

off_t BBitmapStream::Size() const
{
	return off_t(fData.size());
}

status_t BBitmapStream::SetSize(off_t size)
{
	if (size < 0 || fDetached)
		return B_BAD_VALUE;
	fData.resize(size_t(size));
	if (fBitmap != nullptr) {
		delete fBitmap;
		fBitmap = nullptr;
	}
	return B_OK;
}

status_t BBitmapStream::DetachBitmap(BBitmap** bitmap)
{
	if (bitmap == nullptr)
		return B_BAD_VALUE;
	if (fDetached)
		return B_ERROR;
	if (fBitmap == nullptr) {
		std::unique_ptr<BBitmap> made = BPrivate::FlatBitmap::Unflatten(fData);
		if (made == nullptr)
			return B_ERROR;
		fBitmap = made.release();
	}
	*bitmap = fBitmap;
	fDetached = true;
	return B_OK;
}
