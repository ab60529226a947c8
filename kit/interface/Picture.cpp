/*
 * Keeps a picture's recorded drawing in a canvas it owns and carries it to and from bytes. Archive
 * flattens the canvas into memory and stores the bytes in the message; the archive constructor
 * unflattens them, so archives and streams share one form. Copying a picture makes a second canvas
 * from the first.
 */
#include <Picture.h>

#include <DataIO.h>
#include <Errors.h>
#include <Message.h>

#include "PictureCanvas.h"

BPicture::BPicture()
	: fRecording(std::make_unique<BPrivate::PictureCanvas>())
{
}

BPicture::BPicture(const BPicture& original)
	: BArchivable(),
	  fRecording(std::make_unique<BPrivate::PictureCanvas>(*original.fRecording))
{
}

BPicture::~BPicture() = default;

status_t BPicture::Flatten(BDataIO* stream)
{
	if (stream == nullptr)
		return B_BAD_VALUE;
	return fRecording->Flatten(*stream);
}

status_t BPicture::Unflatten(BDataIO* stream)
{
	if (stream == nullptr)
		return B_BAD_VALUE;
	return fRecording->Unflatten(*stream);
}

BPicture::BPicture(BMessage* archive)
	: BArchivable(archive),
	  fRecording(std::make_unique<BPrivate::PictureCanvas>())
{
	const void* data = nullptr;
	ssize_t size = 0;
	// With no archive, or none holding "_data", the canvas stays as newly made.
	if (archive != nullptr && archive->FindData("_data", B_RAW_TYPE, &data, &size) == B_OK) {
		BMemoryIO stream(data, size_t(size));
		fRecording->Unflatten(stream);
	}
}

status_t BPicture::Archive(BMessage* into, bool deep) const
{
	status_t status = BArchivable::Archive(into, deep);
	if (status != B_OK)
		return status;
	BMallocIO stream;
	status = fRecording->Flatten(stream);
	// The last argument is false because flattened pictures differ in length, so the field is not
	// one of fixed-size items.
	if (status == B_OK)
		status = into->AddData(
			"_data", B_RAW_TYPE, stream.Buffer(), ssize_t(stream.BufferLength()), false);
	return status;
}

BArchivable* BPicture::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BPicture") ? new BPicture(archive) : nullptr;
}
