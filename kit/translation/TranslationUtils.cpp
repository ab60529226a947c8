/*
 * Makes a bitmap from a file, a resource or a stream. Files are opened and passed to the stream
 * form, which has the roster write a flat bitmap into a BBitmapStream and then detaches the
 * result.
 */
#include <TranslationUtils.h>

#include <Application.h>
#include <BitmapStream.h>
#include <File.h>
#include <TranslatorFormats.h>
#include <TranslatorRoster.h>

#include "ResourceBitmap.h"

using BPrivate::ResourceBitmap;

BBitmap* BTranslationUtils::GetBitmap(const char* name, BTranslatorRoster* roster)
{
	// The file first, then the application's resource of that name.
	if (BBitmap* bitmap = GetBitmapFile(name, roster))
		return bitmap;
	// A null name comes this far too, and ResourceBitmap::Read answers it with nullptr.
	return GetBitmap(B_TRANSLATOR_BITMAP, name, roster);
}

BBitmap* BTranslationUtils::GetBitmap(uint32 type, int32 id, BTranslatorRoster* roster)
{
	return ResourceBitmap::Read(BApplication::AppResources(), type, id, roster);
}

BBitmap* BTranslationUtils::GetBitmap(uint32 type, const char* name, BTranslatorRoster* roster)
{
	return ResourceBitmap::Read(BApplication::AppResources(), type, name, roster);
}

BBitmap* BTranslationUtils::GetBitmapFile(const char* name, BTranslatorRoster* roster)
{
	if (name == nullptr)
		return nullptr;
	BFile file(name, B_READ_ONLY);
	if (file.InitCheck() != B_OK)
		return nullptr;
	return GetBitmap(&file, roster);
}

BBitmap* BTranslationUtils::GetBitmap(BPositionIO* stream, BTranslatorRoster* roster)
{
	if (stream == nullptr)
		return nullptr;
	if (roster == nullptr)
		roster = BTranslatorRoster::Default();
	BBitmapStream bitmapStream;
	if (roster->Translate(stream, nullptr, nullptr, &bitmapStream, B_TRANSLATOR_BITMAP) != B_OK)
		return nullptr;
	BBitmap* bitmap = nullptr;
	// Detaching passes ownership to the caller; otherwise bitmapStream would delete the bitmap on
	// return. It also fails when the bytes are not a whole bitmap.
	return bitmapStream.DetachBitmap(&bitmap) == B_OK ? bitmap : nullptr;
}
