#include <Picture.h>

#include <Errors.h>

#include "PictureCanvas.h"

BPicture::BPicture()
	: fRecording(std::make_unique<BPrivate::PictureCanvas>())
{
}

BPicture::BPicture(const BPicture& original)
	: fRecording(std::make_unique<BPrivate::PictureCanvas>(*original.fRecording))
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
