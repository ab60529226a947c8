/*
 * Loads an application resource by id or name and has it decoded into a bitmap, which the caller
 * then owns. Both forms of Read end in Translate.
 */
#include "ResourceBitmap.h"

#include <DataIO.h>
#include <TranslationUtils.h>

namespace BPrivate {

BBitmap* ResourceBitmap::Read(
	BResources* resources, uint32 type, int32 id, BTranslatorRoster* roster)
{
	if (resources == nullptr)
		return nullptr;
	size_t size = 0;
	const void* data = resources->LoadResource(type, id, &size);
	return Translate(data, size, roster);
}

BBitmap* ResourceBitmap::Read(
	BResources* resources, uint32 type, const char* name, BTranslatorRoster* roster)
{
	if (resources == nullptr || name == nullptr)
		return nullptr;
	size_t size = 0;
	const void* data = resources->LoadResource(type, name, &size);
	return Translate(data, size, roster);
}

BBitmap* ResourceBitmap::Translate(const void* data, size_t size, BTranslatorRoster* roster)
{
	// A resource that was not found arrives here as null.
	if (data == nullptr)
		return nullptr;
	// BMemoryIO reads the resource's memory in place, so that must stay loaded during the call.
	BMemoryIO stream(data, size);
	return BTranslationUtils::GetBitmap(&stream, roster);
}

}  // namespace BPrivate
