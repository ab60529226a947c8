#pragma once
// BBitmap: a rectangle of pixels in memory, which views draw with
// DrawBitmap. The kit keeps B_RGB32, B_RGBA32, B_RGB16, B_RGB15, B_RGBA15,
// B_CMAP8 (the system palette's indices) and B_GRAY8 pixels, rows
// BytesPerRow() bytes apart (whole 32-bit words); a bitmap of another
// colour space is not valid.
//
// A bitmap made with acceptsViews takes views, which draw into its pixels
// with the display's canvas (on the cell displays, in cells of the
// bitmap's own, whose grounds become its pixels): lock the bitmap, call the
// views' drawing calls, and Sync (or Flush, or Unlock) leaves what they drew
// in the bits. Its views are never asked to Draw.
#include <Archivable.h>
#include <GraphicsDefs.h>
#include <Rect.h>

#include <memory>
#include <vector>

class BView;

namespace BPrivate {
class BitmapDrawing;
class BitmapRenderer;
}  // namespace BPrivate

class BBitmap : public BArchivable {
public:
	// The bounds' edges are pixels of the bitmap: BRect(0, 0, 9, 9) is ten
	// by ten. The pixels start transparent black.
	BBitmap(
		BRect bounds, color_space space, bool acceptsViews = false, bool needsContiguous = false);
	// Archives hold the bounds ("_frame"), the colour space ("_cspace"),
	// "_bmflags" (2 for a bitmap that accepts views), the row length
	// ("_rowbytes"), the bits ("_data") and, archived deep, the views'
	// archives under "_views".
	BBitmap(BMessage* archive);
	virtual ~BBitmap();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	status_t InitCheck() const;
	bool IsValid() const;

	void* Bits() const;
	int32 BitsLength() const;
	int32 BytesPerRow() const;
	BRect Bounds() const;
	color_space ColorSpace() const;

	// Copies length bytes of pixels in the bitmap's layout into it from
	// offset bytes on; the space must be the bitmap's (any 32-bit one for
	// a 32-bit bitmap).
	void SetBits(const void* data, int32 length, int32 offset, color_space space);
	// Copies rows of bytesPerRow bytes (B_ANY_BYTES_PER_ROW: packed) in, from offset bytes on; from
	// B_RGB32, the pixels come in opaque. Pixels of another space are converted through their
	// colours (to B_CMAP8: the palette's nearest; a transparent pixel stays transparent).
	status_t ImportBits(
		const void* data, int32 length, int32 bytesPerRow, int32 offset, color_space space);
	// From a bitmap of the same size.
	status_t ImportBits(const BBitmap* bitmap);

	// For a bitmap that accepts views: its views, their frames in its
	// coordinates. AddChild calls the view's AttachedToWindow and
	// AllAttached; the bitmap deletes the views it still has when it goes.
	void AddChild(BView* view);
	bool RemoveChild(BView* view);
	int32 CountChildren() const;
	BView* ChildAt(int32 index) const;
	BView* FindView(const char* name) const;
	BView* FindView(BPoint point) const;
	bool IsLocked() const;
	bool Lock();
	// Leaves what the views drew in the bits.
	void Unlock();

	// For the kit: what the bitmap's views draw with, nullptr for a bitmap
	// that takes none or whose views have not drawn yet.
	const BPrivate::BitmapRenderer* _Renderer() const;

private:
	BBitmap(const BBitmap&) = delete;
	BBitmap& operator=(const BBitmap&) = delete;
	status_t _Convert(
		const void* data, int32 length, int32 bytesPerRow, int32 offset, color_space space);

	BRect fBounds;
	color_space fSpace;
	int32 fWidth = 0;
	int32 fHeight = 0;
	int32 fBytesPerRow = 0;
	std::vector<uint8> fBits;
	std::unique_ptr<BPrivate::BitmapDrawing> fDrawing;
};

enum {
	B_ANY_BYTES_PER_ROW = -1,
};
