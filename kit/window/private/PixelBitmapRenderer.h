#pragma once
// PixelBitmapRenderer: how views attached to a bitmap draw on the window
// display: with the pixel canvas, straight on the bitmap's bits (cairo's
// own layout for B_RGB32 and, unpremultiplied colours aside, B_RGBA32).
#include "PixelCanvas.h"
#include "WindowHost.h"

#include <cairo.h>

#include <optional>

class BBitmap;

namespace BPrivate {

class PixelBitmapRenderer : public BitmapRenderer {
public:
	explicit PixelBitmapRenderer(BBitmap& bitmap);
	~PixelBitmapRenderer() override;

	Canvas* Begin() override;
	void Finish() override;

private:
	PixelBitmapRenderer(const PixelBitmapRenderer&) = delete;
	PixelBitmapRenderer& operator=(const PixelBitmapRenderer&) = delete;

	BBitmap& fBitmap;
	cairo_surface_t* fSurface = nullptr;
	std::optional<PixelCanvas> fCanvas;
};

}  // namespace BPrivate
