#pragma once
// BTranslatorRoster: the translators of the system. The kit's default
// roster holds two, built in: PNG and JPEG (through libpng and libjpeg),
// each read into and written from the flat bitmap (B_TRANSLATOR_BITMAP).
// Add-on translators are not loaded.
#include <TranslationDefs.h>
#include <TranslatorFormats.h>

class BMessage;
class BPositionIO;

class BTranslatorRoster {
public:
	BTranslatorRoster();
	virtual ~BTranslatorRoster();

	// The application's roster, made at the first call.
	static BTranslatorRoster* Default();

	// What the source holds (its format and group); B_NO_TRANSLATOR when
	// no translator reads it. The source is read from its start and left
	// where it was.
	virtual status_t Identify(BPositionIO* source, BMessage* ioExtension, translator_info* info,
		uint32 hintType = 0, const char* hintMIME = nullptr, uint32 wantType = 0);
	// Writes the source, from its start, into the destination in the
	// format wanted (0: the flat bitmap for an image). The info and the
	// extension may be nullptr; the extension's settings are ignored.
	virtual status_t Translate(BPositionIO* source, const translator_info* info,
		BMessage* ioExtension, BPositionIO* destination, uint32 wantOutType, uint32 hintType = 0,
		const char* hintMIME = nullptr);
};
