#pragma once
// PixelCanvas: the canvas of the window display, drawing with cairo on a
// window's image (ARGB32, one image pixel a window pixel, or more on a
// scaled screen).
//
// Coordinates are the platform's: a pixel's centre lies on whole
// coordinates and a rectangle holds both of its edges, so BRect(0, 0, 9, 9)
// fills ten by ten pixels, and a stroke of pen size 1 runs along the
// centres of the pixels at the shape's edge. Patterns other than solid
// are tiled from their 8 by 8 bits. B_OP_COPY paints the pattern's set
// bits in the high colour and its clear bits in the low one, opaque;
// B_OP_OVER and B_OP_ERASE paint the set bits only, in the high or the low
// colour; B_OP_ALPHA blends the high colour by its alpha; the other modes
// combine with what is there (B_OP_INVERT inverts it, B_OP_SUBTRACT takes
// the high colour from it, B_OP_SELECT swaps the high and low colours). Text is drawn with
// Pango, antialiased, its baseline on the pixel row of the point; in
// B_OP_COPY the low colour fills the text's line behind it first.
// Bitmaps: B_OP_COPY draws their pixels opaque, B_OP_OVER leaves out those
// of B_TRANSPARENT_32_BIT (and, in B_RGBA32, those of alpha 0), B_OP_ALPHA
// blends them by their alpha.
#include "Canvas.h"

#include <cairo.h>

#include <vector>

namespace BPrivate {

class PixelCanvas : public Canvas {
public:
	// Draws on the surface, which outlives the canvas, scale image pixels
	// to a window pixel. The clip starts as the whole surface.
	PixelCanvas(cairo_surface_t* surface, double scale = 1);
	~PixelCanvas() override;

	void PushClip(BRect rect) override;
	void PopClip() override;
	BRect ClipBounds() const override;

	void Fill(const Shape& shape, const Paint& paint) override;
	void Stroke(const Shape& shape, const Paint& paint, float penSize) override;
	void DrawText(
		std::string_view text, BPoint baseline, const BFont& font, const Paint& paint) override;
	// Nearest source pixel for each destination pixel, as the platform
	// draws unfiltered bitmaps.
	void DrawBitmap(
		const BBitmap& bitmap, BRect source, BRect destination, const Paint& paint) override;

	void CopyPixels(BRect source, BRect destination) override;

private:
	PixelCanvas(const PixelCanvas&) = delete;
	PixelCanvas& operator=(const PixelCanvas&) = delete;

	// The shape's outline as a path: for filling, around the pixels it
	// covers; for stroking, through the centres of its edge pixels.
	void _Path(cairo_t* cairo, const Shape& shape, bool fill, float penSize);
	// The modes cairo has no operator for (B_OP_SUBTRACT, B_OP_SELECT),
	// worked out pixel by pixel where the shape covers them.
	static bool _CombinesByPixel(const Paint& paint);
	void _Combine(const Shape& shape, const Paint& paint, bool fill, float penSize);
	// Sets the source and operator for the paint; false when it paints
	// nothing.
	bool _Source(const Paint& paint);

	cairo_t* fCairo;
	std::vector<BRect> fClips;  // the last is the one in force
};

}  // namespace BPrivate
