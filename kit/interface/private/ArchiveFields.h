#pragma once
// What the interface kit's archives share: colours as one number, and the
// objects kept as archives nested in an archive.
#include <Archivable.h>
#include <GraphicsDefs.h>
#include <Message.h>

namespace BPrivate {

// The archive's fields, or an empty message for none, so that an archive
// constructor given nullptr makes the object with its defaults.
const BMessage& ArchiveFields(const BMessage* archive);

// A colour as one int32: red in the highest byte, alpha in the lowest.
int32 PackedColor(rgb_color color);
rgb_color UnpackedColor(int32 packed);

// Adds the object's archive as one more value of the name.
status_t AddArchive(BMessage* into, const char* name, const BArchivable& object, bool deep);

// The object made from the index-th archive of the name when it is a T;
// nullptr (and nothing left over) when there is none or it is another kind.
template <typename T>
T* InstantiateField(const BMessage* archive, const char* name, int32 index)
{
	BMessage nested;
	if (archive == nullptr || archive->FindMessage(name, index, &nested) != B_OK)
		return nullptr;
	BArchivable* object = instantiate_object(&nested);
	T* typed = dynamic_cast<T*>(object);
	if (typed == nullptr)
		delete object;
	return typed;
}

// A copy of the message kept under the name, for the object to take
// over; nullptr when there is none.
BMessage* ArchivedMessage(const BMessage* archive, const char* name);

// How many values the name has in the archive; 0 for none.
int32 CountField(const BMessage* archive, const char* name);

}  // namespace BPrivate
