#pragma once
// PixelWindowRenderer: how a window draws itself on a pixel display.
//
// The window's image is a cairo image surface of its own, on which its
// thread draws what changed since the last render and from which the
// display copies that part; the display's thread only shows it. The
// surface keeps what was drawn before, so a render draws only what
// changed.
#include "PixelCanvas.h"
#include "WindowHost.h"

#include <cairo.h>

#include <optional>

class BWindow;

namespace BPrivate {

class PixelDisplay;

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

	PixelDisplay& fDisplay;
	BWindow* fWindow;
	cairo_surface_t* fSurface = nullptr;
	double fScale = 1;
	std::optional<PixelCanvas> fCanvas;
	BRect fChanged;  // window pixels; invalid for nothing
	bool fAllChanged = true;
	BRect fDrawing;  // what the render under way draws
};

}  // namespace BPrivate
