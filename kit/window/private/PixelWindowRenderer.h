#pragma once
// PixelWindowRenderer: how a window draws itself on a pixel display.
//
// The window's image is its own, which the display shows: its thread draws
// on it with cairo what changed since the last render, and the display's
// thread copies that part to the desktop once the drawing is done. The
// image keeps what was drawn before, so a render draws only what changed.
#include "PixelCanvas.h"
#include "WindowHost.h"

#include <cairo.h>

#include <memory>
#include <optional>

class BWindow;

namespace BPrivate {

class PixelDisplay;
struct PixelImage;

class PixelWindowRenderer : public WindowRenderer {
public:
	// The display outlives the renderer.
	PixelWindowRenderer(PixelDisplay& display, BWindow* window);
	~PixelWindowRenderer() override;

	void Damage(BRect rect) override;
	void DamageAll() override;
	Canvas* Begin(BRect focusFrame) override;
	void Finish() override;
	// The surface keeps what is drawn on it.
	Canvas* BeginDirect() override;
	void FinishDirect(BRect changed) override;

private:
	PixelWindowRenderer(const PixelWindowRenderer&) = delete;
	PixelWindowRenderer& operator=(const PixelWindowRenderer&) = delete;

	// Tells the display the image is being drawn on, unless the render
	// under way has.
	void _Start();

	PixelDisplay& fDisplay;
	BWindow* fWindow;
	std::shared_ptr<PixelImage> fImage;
	cairo_surface_t* fSurface = nullptr;  // on fImage's pixels
	bool fStarted = false;
	double fScale = 1;
	std::optional<PixelCanvas> fCanvas;
	BRect fChanged;  // window pixels; invalid for nothing
	bool fAllChanged = true;
	BRect fDrawing;  // what the render under way draws
};

}  // namespace BPrivate
