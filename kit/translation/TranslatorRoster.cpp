/*
 * Recognises PNG, JPEG and flat bitmap data by its first bytes and converts between the three.
 * Identify and Translate both read the whole source into memory and ask FormatOf; Translate then
 * decodes to a BBitmap and encodes that in the wanted format. The source's position is put back,
 * so one stream can be identified first and translated after.
 */
#include <TranslatorRoster.h>

#include <DataIO.h>

#include "FlatBitmap.h"
#include "JpegCodec.h"
#include "PngCodec.h"

#include <cstring>
#include <vector>

namespace {

// The whole stream from its start; its position is put back.
bool ReadAll(BPositionIO* source, std::vector<uint8>* bytes)
{
	const off_t kept = source->Position();
	bytes->clear();
	uint8 chunk[65536];
	off_t at = 0;
	for (;;) {
		// ReadAt is given its own offset, so reading starts at 0 wherever the stream stands. A
		// short read is no end; 0 is.
		const ssize_t read = source->ReadAt(at, chunk, sizeof chunk);
		if (read < 0) {
			source->Seek(kept, SEEK_SET);
			return false;
		}
		if (read == 0)
			break;
		bytes->insert(bytes->end(), chunk, chunk + read);
		at += read;
	}
	source->Seek(kept, SEEK_SET);
	return true;
}

// Looks at the signature alone, so damaged data can still be given a format. 0 stands for none.
uint32 FormatOf(const std::vector<uint8>& bytes)
{
	if (BPrivate::PngCodec::Starts(bytes))
		return B_PNG_FORMAT;
	if (BPrivate::JpegCodec::Starts(bytes))
		return B_JPEG_FORMAT;
	if (BPrivate::FlatBitmap::Starts(bytes))
		return B_TRANSLATOR_BITMAP;
	return 0;
}

void Describe(uint32 format, translator_info* info)
{
	// Zeroing first keeps both strings terminated, since strncpy is told to leave the last byte
	// alone.
	std::memset(info, 0, sizeof *info);
	info->type = format;
	info->group = B_TRANSLATOR_BITMAP;
	info->quality = 0.8f;
	info->capability = 0.8f;
	const char* name = format == B_PNG_FORMAT ? "PNG image"
		: format == B_JPEG_FORMAT             ? "JPEG image"
											  : "Bitmap image";
	const char* mime = format == B_PNG_FORMAT ? "image/png"
		: format == B_JPEG_FORMAT             ? "image/jpeg"
											  : "image/x-be-bitmap";
	info->translator = format == B_PNG_FORMAT ? 1 : format == B_JPEG_FORMAT ? 2 : 0;
	std::strncpy(info->name, name, sizeof info->name - 1);
	std::strncpy(info->MIME, mime, sizeof info->MIME - 1);
}

}  // namespace

BTranslatorRoster::BTranslatorRoster() = default;

BTranslatorRoster::~BTranslatorRoster() = default;

// Made at the first call and shared by all callers, who must not delete it.
BTranslatorRoster* BTranslatorRoster::Default()
{
	static BTranslatorRoster roster;
	return &roster;
}

status_t BTranslatorRoster::Identify(
	BPositionIO* source, BMessage*, translator_info* info, uint32, const char*, uint32 wantType)
{
	if (source == nullptr || info == nullptr)
		return B_BAD_VALUE;
	std::vector<uint8> bytes;
	if (!ReadAll(source, &bytes))
		return B_IO_ERROR;
	const uint32 format = FormatOf(bytes);
	// A wanted type does not have to match the data: it is enough that Translate could produce it.
	if (format == 0
		|| (wantType != 0 && wantType != B_TRANSLATOR_BITMAP && wantType != B_PNG_FORMAT
			&& wantType != B_JPEG_FORMAT))
		return B_NO_TRANSLATOR;
	Describe(format, info);
	return B_OK;
}

status_t BTranslatorRoster::Translate(BPositionIO* source, const translator_info*, BMessage*,
	BPositionIO* destination, uint32 wantOutType, uint32, const char*)
{
	if (source == nullptr || destination == nullptr)
		return B_BAD_VALUE;
	std::vector<uint8> bytes;
	if (!ReadAll(source, &bytes))
		return B_IO_ERROR;
	const uint32 format = FormatOf(bytes);
	if (format == 0)
		return B_NO_TRANSLATOR;
	const uint32 wanted = wantOutType == 0 ? uint32(B_TRANSLATOR_BITMAP) : wantOutType;
	if (wanted != B_TRANSLATOR_BITMAP && wanted != B_PNG_FORMAT && wanted != B_JPEG_FORMAT)
		return B_NO_TRANSLATOR;

	std::vector<uint8> out;
	// Data already in the wanted format is passed on undecoded, so damage in it is not noticed
	// here. For a flat bitmap, BBitmapStream finds it on detaching.
	if (wanted == format) {
		out = std::move(bytes);
	} else {
		// Through a bitmap.
		std::unique_ptr<BBitmap> bitmap = format == B_PNG_FORMAT ? BPrivate::PngCodec::Read(bytes)
			: format == B_JPEG_FORMAT                            ? BPrivate::JpegCodec::Read(bytes)
									  : BPrivate::FlatBitmap::Unflatten(bytes);
		if (bitmap == nullptr)
			return B_ILLEGAL_DATA;
		out = wanted == B_PNG_FORMAT  ? BPrivate::PngCodec::Write(*bitmap)
			: wanted == B_JPEG_FORMAT ? BPrivate::JpegCodec::Write(*bitmap)
									  : BPrivate::FlatBitmap::Flatten(*bitmap);
		// The PNG and JPEG writers return nothing for a bitmap they cannot take, such as one that
		// is not 32-bit.
		if (out.empty())
			return B_NO_TRANSLATOR;
	}
	// Writes from the destination's current position, not from its start.
	const ssize_t written = destination->Write(out.data(), out.size());
	if (written < 0)
		return status_t(written);
	// A write that stops short is an error, as the destination then holds part of an image.
	return size_t(written) == out.size() ? B_OK : B_IO_ERROR;
}
