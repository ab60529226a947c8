#pragma once
// BBitmap: a rectangle of pixels in memory, which views draw with
// DrawBitmap. The kit keeps 32-bit pixels (B_RGB32 and B_RGBA32), rows
// BytesPerRow() bytes apart; a bitmap of another colour space is not
// valid. Views do not draw into bitmaps here: a bitmap takes no views.
#include <GraphicsDefs.h>
#include <Rect.h>

#include <vector>

class BBitmap {
public:
	// The bounds' edges are pixels of the bitmap: BRect(0, 0, 9, 9) is ten
	// by ten. The pixels start transparent black.
	BBitmap(
		BRect bounds, color_space space, bool acceptsViews = false, bool needsContiguous = false);
	virtual ~BBitmap();

	status_t InitCheck() const;
	bool IsValid() const;

	void* Bits() const;
	int32 BitsLength() const;
	int32 BytesPerRow() const;
	BRect Bounds() const;
	color_space ColorSpace() const;

	// Copies length bytes of pixels in the bitmap's layout into it from
	// offset bytes on; the space must be one of the bitmap's 32-bit ones.
	void SetBits(const void* data, int32 length, int32 offset, color_space space);
	// Copies rows of bytesPerRow bytes (B_ANY_BYTES_PER_ROW: packed) in,
	// from offset bytes on; from B_RGB32, the pixels come in opaque.
	status_t ImportBits(
		const void* data, int32 length, int32 bytesPerRow, int32 offset, color_space space);
	// From a bitmap of the same size.
	status_t ImportBits(const BBitmap* bitmap);

private:
	BBitmap(const BBitmap&) = delete;
	BBitmap& operator=(const BBitmap&) = delete;

	BRect fBounds;
	color_space fSpace;
	int32 fWidth = 0;
	int32 fHeight = 0;
	std::vector<uint8> fBits;
};

enum {
	B_ANY_BYTES_PER_ROW = -1,
};
