/*
 * Draws a window into an image of its own and hands what changed to the display. Damage gathers
 * rectangles in window coordinates, Begin opens a canvas clipped to them, and Finish closes it and
 * presents that part. BeginDirect and FinishDirect draw on the same image outside such a pass, and
 * need an earlier Begin to have made it.
 */
#include "PixelWindowRenderer.h"

#include <Window.h>

#include "PixelDisplay.h"

#include <cmath>

namespace BPrivate {

PixelWindowRenderer::PixelWindowRenderer(PixelDisplay& display, BWindow* window)
	: fDisplay(display),
	  fWindow(window)
{
}

PixelWindowRenderer::~PixelWindowRenderer()
{
	fCanvas.reset();
	if (fSurface != nullptr)
		cairo_surface_destroy(fSurface);
}

void PixelWindowRenderer::Damage(BRect rect)
{
	fChanged = fChanged.IsValid() ? fChanged | rect : rect;
}

void PixelWindowRenderer::DamageAll()
{
	fAllChanged = true;
}

Canvas* PixelWindowRenderer::Begin(BRect)
{
	const BRect bounds = fWindow->Bounds();
	const double scale = fDisplay.Scale();
	// Bounds from 0 to 299 are 300 units, or 450 image pixels at scale 1.5.
	const int width = int(std::lround((bounds.Width() + 1) * scale));
	const int height = int(std::lround((bounds.Height() + 1) * scale));
	if (fSurface == nullptr || scale != fScale || cairo_image_surface_get_width(fSurface) != width
		|| cairo_image_surface_get_height(fSurface) != height) {
		if (fSurface != nullptr)
			cairo_surface_destroy(fSurface);
		fSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
		fScale = scale;
		// A fresh image holds nothing yet, so the whole window must be drawn.
		fAllChanged = true;
	}
	fDrawing = fAllChanged ? bounds : fChanged & bounds;
	// Cleared before drawing starts, so damage reported meanwhile counts for the next pass.
	fChanged = BRect();
	fAllChanged = false;
	if (!fDrawing.IsValid())
		return nullptr;
	fCanvas.emplace(fSurface, fScale);
	fCanvas->PushClip(fDrawing);
	return &*fCanvas;
}

// Rounds outwards to image pixels: units 1 to 2 at scale 1.5 reach from 1.5 to 4.5, so pixels 1 to
// 4 are presented. Without an open canvas it does nothing.
void PixelWindowRenderer::Finish()
{
	if (!fCanvas.has_value())
		return;
	fCanvas.reset();
	cairo_surface_flush(fSurface);
	// The drawn rectangle in image pixels, whole ones.
	const BRect changed(std::floor(fDrawing.left * fScale), std::floor(fDrawing.top * fScale),
		std::ceil((fDrawing.right + 1) * fScale) - 1,
		std::ceil((fDrawing.bottom + 1) * fScale) - 1);
	fDisplay.Present(fWindow,
		reinterpret_cast<const uint32*>(cairo_image_surface_get_data(fSurface)),
		cairo_image_surface_get_width(fSurface), cairo_image_surface_get_height(fSurface),
		size_t(cairo_image_surface_get_stride(fSurface)), changed);
}

Canvas* PixelWindowRenderer::BeginDirect()
{
	if (fSurface == nullptr)
		return nullptr;
	// What the catching up drew, if anything, is shown with it.
	fCanvas.reset();
	fCanvas.emplace(fSurface, fScale);
	return &*fCanvas;
}

void PixelWindowRenderer::FinishDirect(BRect changed)
{
	// Joined to the last pass's rectangle, which fDrawing still holds, so both are presented
	// together.
	if (changed.IsValid())
		fDrawing = fDrawing.IsValid() ? fDrawing | changed : changed;
	if (!fDrawing.IsValid()) {
		fCanvas.reset();
		return;
	}
	Finish();
}

}  // namespace BPrivate
