#pragma once
// BTranslationUtils: images read into bitmaps in one call.
#include <Bitmap.h>
#include <TranslatorFormats.h>

class BPositionIO;
class BTranslatorRoster;

class BTranslationUtils {
public:
	// The image of the application's resources of that name (of any of
	// the types asked for by type below), else of the file of that name
	// or path; nullptr when none reads. The caller owns the bitmap.
	static BBitmap* GetBitmap(const char* name, BTranslatorRoster* roster = nullptr);
	// The image of the application's resources of that type and id, or
	// name.
	static BBitmap* GetBitmap(uint32 type, int32 id, BTranslatorRoster* roster = nullptr);
	static BBitmap* GetBitmap(uint32 type, const char* name, BTranslatorRoster* roster = nullptr);
	// The image in the file of that name or path.
	static BBitmap* GetBitmapFile(const char* name, BTranslatorRoster* roster = nullptr);
	// The image the stream holds, from its start.
	static BBitmap* GetBitmap(BPositionIO* stream, BTranslatorRoster* roster = nullptr);

private:
	BTranslationUtils() = delete;
};
