/*
 * Small helpers for storing colours and nested objects in archive messages and reading them back;
 * the ones that read an archive treat nullptr as having no fields.
 */
#include "ArchiveFields.h"

#include <memory>

namespace BPrivate {

const BMessage& ArchiveFields(const BMessage* archive)
{
	// Static, so that the reference returned stays valid.
	static const BMessage kEmpty;
	return archive != nullptr ? *archive : kEmpty;
}

int32 PackedColor(rgb_color color)
{
	// The colour (255, 128, 0, 255) becomes 0xff8000ff, which is -8388353 as an int32.
	return int32((uint32(color.red) << 24) | (uint32(color.green) << 16) | (uint32(color.blue) << 8)
		| uint32(color.alpha));
}

rgb_color UnpackedColor(int32 packed)
{
	// Shifted as unsigned, so that no sign bits come in from the left.
	const uint32 bits = uint32(packed);
	return rgb_color{uint8(bits >> 24), uint8(bits >> 16), uint8(bits >> 8), uint8(bits)};
}

status_t AddArchive(BMessage* into, const char* name, const BArchivable& object, bool deep)
{
	BMessage archive;
	status_t status = object.Archive(&archive, deep);
	return status == B_OK ? into->AddMessage(name, &archive) : status;
}

BMessage* ArchivedMessage(const BMessage* archive, const char* name)
{
	auto message = std::make_unique<BMessage>();
	if (archive == nullptr || archive->FindMessage(name, message.get()) != B_OK)
		return nullptr;
	return message.release();
}

int32 CountField(const BMessage* archive, const char* name)
{
	type_code type = 0;
	int32 count = 0;
	if (archive == nullptr || archive->GetInfo(name, &type, &count) != B_OK)
		return 0;
	return count;
}

}  // namespace BPrivate
