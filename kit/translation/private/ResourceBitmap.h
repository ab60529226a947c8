#pragma once
// ResourceBitmap: a bitmap translated from a resource of any BResources;
// BTranslationUtils::GetBitmap reads the application's resources with it.
#include <Bitmap.h>
#include <Resources.h>
#include <TranslatorRoster.h>

namespace BPrivate {

class ResourceBitmap {
public:
	// nullptr without resources, without the resource, or when the roster
	// (the default one when nullptr) cannot translate its data.
	static BBitmap* Read(
		BResources* resources, uint32 type, int32 id, BTranslatorRoster* roster = nullptr);
	static BBitmap* Read(
		BResources* resources, uint32 type, const char* name, BTranslatorRoster* roster = nullptr);

private:
	static BBitmap* Translate(const void* data, size_t size, BTranslatorRoster* roster);
};

}  // namespace BPrivate
