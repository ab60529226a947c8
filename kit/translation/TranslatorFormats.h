#pragma once
// The formats the translation kit knows by code, and the flat form of a
// bitmap that translators read and write (B_TRANSLATOR_BITMAP): this
// header, every field big-endian, then the rows of pixels.
#include <GraphicsDefs.h>
#include <Rect.h>
#include <SupportDefs.h>
#include <TranslationDefs.h>
#include <TranslationErrors.h>

enum {
	B_TRANSLATOR_BITMAP = 'bits',
	B_TRANSLATOR_PICTURE = 'pict',
	B_TRANSLATOR_TEXT = 'TEXT',
	B_TRANSLATOR_SOUND = 'nois',
	B_TRANSLATOR_MIDI = 'midi',
	B_TRANSLATOR_MEDIA = 'mhi!',
	B_TRANSLATOR_NONE = 'none',
	B_TRANSLATOR_ANY_TYPE = 0,
};

enum {
	B_GIF_FORMAT = 'GIF ',
	B_JPEG_FORMAT = 'JPEG',
	B_PNG_FORMAT = 'PNG ',
	B_PPM_FORMAT = 'PPM ',
	B_TGA_FORMAT = 'TGA ',
	B_BMP_FORMAT = 'BMP ',
	B_TIFF_FORMAT = 'TIFF',
	B_WBMP_FORMAT = 'WBMP',
};

struct TranslatorBitmap {
	uint32 magic;  // B_TRANSLATOR_BITMAP
	BRect bounds;
	uint32 rowBytes;
	color_space colors;
	uint32 dataSize;
};
