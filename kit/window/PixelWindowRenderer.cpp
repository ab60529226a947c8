/*
 * Draws one window into an image shared with the display, through a cairo surface laid over the
 * image's pixels. Damage gathers in window coordinates until Begin turns it into a clipped canvas,
 * while BeginDirect draws without waiting for damage. Both ways end in Finish, which hands the
 * changed pixels to the display.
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
	// The canvas goes before its surface. A drawing left open is then ended empty, or the display
	// would hold the image as being drawn.
	fCanvas.reset();
	if (fStarted)
		fDisplay.Present(fWindow, BRect());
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
	// Bounds are inclusive: 0 to 299 at scale 1.5 gives 300 * 1.5 = 450 pixels.
	const int width = int(std::lround((bounds.Width() + 1) * scale));
	const int height = int(std::lround((bounds.Height() + 1) * scale));
	const bool resized = fImage == nullptr || scale != fScale || fImage->width != width
		|| fImage->height != height;
	fDrawing = fAllChanged || resized ? bounds : fChanged & bounds;
	fChanged = BRect();
	fAllChanged = false;
	if (!fDrawing.IsValid())
		return nullptr;
	// Marks the image as being drawn before its size and pixels are replaced below.
	_Start();
	if (resized) {
		// The surface points into the pixels, which assign may move, so it goes first.
		if (fSurface != nullptr)
			cairo_surface_destroy(fSurface);
		fImage->width = width;
		fImage->height = height;
		fImage->pixels.assign(size_t(width) * size_t(height), 0);
		fSurface = cairo_image_surface_create_for_data(
			reinterpret_cast<unsigned char*>(fImage->pixels.data()), CAIRO_FORMAT_ARGB32, width,
			height, width * int(sizeof(uint32)));
		fScale = scale;
	}
	fCanvas.emplace(fSurface, fScale);
	fCanvas->PushClip(fDrawing);
	return &*fCanvas;
}

void PixelWindowRenderer::_Start()
{
	if (fImage == nullptr)
		fImage = std::make_shared<PixelImage>();
	if (!fStarted)
		fDisplay.StartDrawing(fWindow, fImage);
	fStarted = true;
}

void PixelWindowRenderer::Finish()
{
	fCanvas.reset();
	if (!fStarted)
		return;
	fStarted = false;
	BRect changed;
	if (fDrawing.IsValid()) {
		// At scale 1.5, columns 11 to 19 become 16 to 29.
		cairo_surface_flush(fSurface);
		// The drawn rectangle in image pixels, whole ones.
		changed = BRect(std::floor(fDrawing.left * fScale), std::floor(fDrawing.top * fScale),
			std::ceil((fDrawing.right + 1) * fScale) - 1,
			std::ceil((fDrawing.bottom + 1) * fScale) - 1);
	}
	fDisplay.Present(fWindow, changed);
}

Canvas* PixelWindowRenderer::BeginDirect()
{
	// No surface exists until a first Begin has made one.
	if (fSurface == nullptr)
		return nullptr;
	// What the catching up drew, if anything, is shown with it.
	fCanvas.reset();
	_Start();
	fCanvas.emplace(fSurface, fScale);
	return &*fCanvas;
}

void PixelWindowRenderer::FinishDirect(BRect changed)
{
	if (changed.IsValid())
		fDrawing = fDrawing.IsValid() ? fDrawing | changed : changed;
	Finish();
}

}  // namespace BPrivate
