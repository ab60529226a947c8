#include <TranslationUtils.h>

#include <BitmapStream.h>
#include <File.h>
#include <TranslatorRoster.h>

BBitmap* BTranslationUtils::GetBitmap(const char* name, BTranslatorRoster* roster)
{
	// The kit reads no resources yet: the file.
	return GetBitmapFile(name, roster);
}

BBitmap* BTranslationUtils::GetBitmap(uint32, int32, BTranslatorRoster*)
{
	return nullptr;
}

BBitmap* BTranslationUtils::GetBitmap(uint32, const char*, BTranslatorRoster*)
{
	return nullptr;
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
	return bitmapStream.DetachBitmap(&bitmap) == B_OK ? bitmap : nullptr;
}
