/*
 * Lends a 32-bit bitmap's own memory to a canvas between Begin() and Finish(), so that nothing is
 * copied back; the bitmap must outlive the renderer.
 */
#include "PixelBitmapRenderer.h"

#include <Bitmap.h>

namespace BPrivate {

PixelBitmapRenderer::PixelBitmapRenderer(BBitmap& bitmap)
	: fBitmap(bitmap)
{
}

PixelBitmapRenderer::~PixelBitmapRenderer()
{
	Finish();
}

Canvas* PixelBitmapRenderer::Begin()
{
	const color_space space = fBitmap.ColorSpace();
	if (!fBitmap.IsValid() || (space != B_RGB32 && space != B_RGBA32))
		return nullptr;
	const int32 bytesPerRow = fBitmap.BytesPerRow();
	fSurface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(fBitmap.Bits()),
		space == B_RGBA32 ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, bytesPerRow / 4,
		fBitmap.BitsLength() / bytesPerRow, bytesPerRow);
	fCanvas.emplace(fSurface);
	return &*fCanvas;
}

void PixelBitmapRenderer::Finish()
{
	if (fSurface == nullptr)
		return;
	// The canvas holds a cairo context on the surface, so it goes first; the flush then leaves the
	// finished pixels in the bitmap.
	fCanvas.reset();
	cairo_surface_flush(fSurface);
	cairo_surface_destroy(fSurface);
	fSurface = nullptr;
}

}  // namespace BPrivate
