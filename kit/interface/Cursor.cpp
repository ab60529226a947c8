/*
 * Builds cursors from picture data, from an ID or from an archive, and records in fStatus whether
 * the source was usable. A cursor holds either picture data or an ID, and fHasData says which one
 * counts. Comparison goes through CursorPicture, which reduces a cursor to what it shows.
 */
#include <Cursor.h>

#include <Message.h>

#include "CursorPicture.h"

#include <cstring>

namespace {

const char kDataField[] = "_data";
const char kIdField[] = "_id";

const BCursor kSystemDefault(B_CURSOR_ID_SYSTEM_DEFAULT);
const BCursor kIBeam(B_CURSOR_ID_I_BEAM);

}  // namespace

const BCursor* B_CURSOR_SYSTEM_DEFAULT = &kSystemDefault;
const BCursor* B_CURSOR_I_BEAM = &kIBeam;

BCursor::BCursor(const void* cursorData)
	: fID(B_CURSOR_ID_SYSTEM_DEFAULT),
	  fHasData(false),
	  fData{},
	  fStatus(B_BAD_VALUE)
{
	// Only the header bytes can be checked here; the caller must provide all 68 bytes, as the copy
	// below reads that many.
	const auto* bytes = static_cast<const uint8*>(cursorData);
	// The size, the depth and a hot spot inside the 16 by 16 picture.
	if (bytes == nullptr || bytes[0] != 16 || bytes[1] != 1 || bytes[2] > 15 || bytes[3] > 15)
		return;
	memcpy(fData, bytes, sizeof fData);
	fHasData = true;
	fStatus = B_OK;
}

BCursor::BCursor(BCursorID id)
	: fID(B_CURSOR_ID_SYSTEM_DEFAULT),
	  fHasData(false),
	  fData{},
	  fStatus(B_OK)
{
	// The range test relies on the enum running without gaps from the system default to zoom out,
	// so a new ID belongs between those two.
	if (id < B_CURSOR_ID_SYSTEM_DEFAULT || id > B_CURSOR_ID_ZOOM_OUT)
		fStatus = B_BAD_VALUE;
	else
		fID = id;
}

BCursor::BCursor(const BCursor& other) = default;

BCursor::BCursor(BMessage* archive)
	: BArchivable(archive),
	  fID(B_CURSOR_ID_SYSTEM_DEFAULT),
	  fHasData(false),
	  fData{},
	  fStatus(B_BAD_VALUE)
{
	const void* data = nullptr;
	ssize_t size = 0;
	int32 id = 0;
	if (archive == nullptr)
		return;
	// Picture data is taken only at its exact size; otherwise the ID is tried. Both paths assign
	// from a constructor that validates its input, and with neither field the status stays
	// B_BAD_VALUE.
	if (archive->FindData(kDataField, B_RAW_TYPE, &data, &size) == B_OK
		&& size == ssize_t(sizeof fData)) {
		*this = BCursor(data);
	} else if (archive->FindInt32(kIdField, &id) == B_OK) {
		*this = BCursor(BCursorID(id));
	}
}

BCursor::~BCursor() = default;

status_t BCursor::InitCheck() const
{
	return fStatus;
}

status_t BCursor::Archive(BMessage* archive, bool deep) const
{
	status_t status = BArchivable::Archive(archive, deep);
	if (status != B_OK)
		return status;
	// Just one of the two fields is written, matching the order in which the archive constructor
	// looks for them.
	if (fHasData)
		return archive->AddData(kDataField, B_RAW_TYPE, fData, sizeof fData);
	return archive->AddInt32(kIdField, fID);
}

BArchivable* BCursor::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BCursor"))
		return nullptr;
	return new BCursor(archive);
}

BCursor& BCursor::operator=(const BCursor& other) = default;

bool BCursor::operator==(const BCursor& other) const
{
	// Status is not compared as such: two cursors that both failed InitCheck are equal, whatever
	// they were made from.
	return BPrivate::CursorPicture::Of(this) == BPrivate::CursorPicture::Of(&other);
}

bool BCursor::operator!=(const BCursor& other) const
{
	return !(*this == other);
}

namespace BPrivate {

CursorPicture CursorPicture::Of(const BCursor* cursor)
{
	CursorPicture shape;
	// Null and unusable cursors alike give a default-constructed picture.
	if (cursor == nullptr || cursor->fStatus != B_OK)
		return shape;
	shape.id = cursor->fID;
	shape.hasData = cursor->fHasData;
	if (shape.hasData)
		memcpy(shape.data.data(), cursor->fData, shape.data.size());
	return shape;
}

}  // namespace BPrivate
