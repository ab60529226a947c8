#pragma once
// Canvas: what a display renders a window's views on.
//
// Views never see it: they draw with BView's calls, which hand each
// primitive on in window content pixels together with the view's state at
// the call (colours, pattern, drawing mode, pen size, font). Each display
// implements it: the cell displays in terminal cells (CellCanvas), a pixel
// display with a path library. The primitives are the ones such a library
// has: a shape's outline that is filled or stroked, text set on a
// baseline, and a stack of clip rectangles.
//
// Rectangles are the platform's: their edges are pixels of them, so
// BRect(0, 0, 9, 9) covers ten by ten pixels.
#include <Font.h>
#include <GraphicsDefs.h>
#include <InterfaceDefs.h>
#include <Rect.h>

#include <algorithm>

class BBitmap;
#include <span>
#include <string_view>

namespace BPrivate {

// How a primitive is painted: the pattern's set bits in the high colour,
// its clear bits in the low one, combined with what is there by the mode.
struct Paint {
	rgb_color high = {0, 0, 0, 255};
	rgb_color low = {255, 255, 255, 255};
	pattern fill = B_SOLID_HIGH;
	drawing_mode mode = B_OP_COPY;
	// How strokes wider than a pixel end and join (views set theirs; the
	// looks' wide lines end square); a stroke of one pixel covers its end
	// pixels whatever the cap.
	cap_mode cap = B_SQUARE_CAP;
	join_mode join = B_MITER_JOIN;
	float miterLimit = B_DEFAULT_MITER_LIMIT;
};

// A run of a path's points: so many of them, the last joined back to the
// first when closed.
struct Contour {
	uint32 count = 0;
	bool closed = false;
};

// An outline in window content pixels.
struct Shape {
	enum Kind : uint8 { kLine, kRect, kRoundRect, kEllipse, kArc, kPolygon, kPath };

	Kind kind = kRect;
	// What a rectangle, round rectangle, ellipse or arc fills; for a
	// polygon, the rectangle around its corners.
	BRect bounds;
	BPoint start;  // a line's ends
	BPoint end;
	float xRadius = 0;  // a round rectangle's corners
	float yRadius = 0;
	// An arc's sweep, in degrees counter-clockwise from three o'clock; a
	// negative sweep turns clockwise. Filled, it is the wedge from the
	// centre.
	float startAngle = 0;
	float arcAngle = 0;
	// A polygon's corners in order, the last joined to the first; a path's
	// points, contour after contour. The caller's: valid only for the call
	// the shape is given to.
	std::span<const BPoint> points;
	// A path's contours. Filled, every contour is closed and a point is
	// inside when a ray from it crosses the contours an odd number of
	// times; stroked, each is a line through its points.
	std::span<const Contour> contours;

	static Shape Line(BPoint start, BPoint end)
	{
		Shape shape;
		shape.kind = kLine;
		shape.start = start;
		shape.end = end;
		shape.bounds = BRect(std::min(start.x, end.x), std::min(start.y, end.y),
			std::max(start.x, end.x), std::max(start.y, end.y));
		return shape;
	}
	static Shape Rect(BRect rect)
	{
		Shape shape;
		shape.bounds = rect;
		return shape;
	}
	static Shape RoundRect(BRect rect, float xRadius, float yRadius)
	{
		Shape shape = Rect(rect);
		shape.kind = kRoundRect;
		shape.xRadius = xRadius;
		shape.yRadius = yRadius;
		return shape;
	}
	static Shape Ellipse(BRect rect)
	{
		Shape shape = Rect(rect);
		shape.kind = kEllipse;
		return shape;
	}
	static Shape Arc(BRect rect, float startAngle, float arcAngle)
	{
		Shape shape = Rect(rect);
		shape.kind = kArc;
		shape.startAngle = startAngle;
		shape.arcAngle = arcAngle;
		return shape;
	}
	static Shape Polygon(std::span<const BPoint> points, BRect bounds)
	{
		Shape shape = Rect(bounds);
		shape.kind = kPolygon;
		shape.points = points;
		return shape;
	}
	static Shape Path(std::span<const BPoint> points, std::span<const Contour> contours)
	{
		Shape shape = Polygon(points);
		shape.kind = kPath;
		shape.contours = contours;
		return shape;
	}
	static Shape Polygon(std::span<const BPoint> points)
	{
		BRect bounds;
		if (!points.empty()) {
			bounds = BRect(points[0], points[0]);
			for (const BPoint& point : points)
				bounds = bounds | BRect(point, point);
		}
		return Polygon(points, bounds);
	}
};

class Canvas {
public:
	virtual ~Canvas() = default;

	// Drawing lands only inside every rectangle pushed and not popped yet.
	virtual void PushClip(BRect rect) = 0;
	virtual void PopClip() = 0;
	// The rectangle around what may still be drawn on; invalid when
	// nothing may.
	virtual BRect ClipBounds() const = 0;

	// A line has no inside: filling one draws nothing.
	virtual void Fill(const Shape& shape, const Paint& paint) = 0;
	// The outline, penSize pixels wide.
	virtual void Stroke(const Shape& shape, const Paint& paint, float penSize) = 0;
	// Text in the paint's high colour (the low colour behind it in
	// B_OP_COPY), the left end of its baseline at the point.
	virtual void DrawText(
		std::string_view text, BPoint baseline, const BFont& font, const Paint& paint)
		= 0;
	// The source rectangle of the bitmap's pixels, scaled to fill the
	// destination, in the paint's mode: B_OP_COPY as they are, B_OP_OVER
	// leaving out B_TRANSPARENT_32_BIT pixels, B_OP_ALPHA by their alpha.
	// A display that cannot show pixels draws nothing.
	virtual void DrawBitmap(
		const BBitmap& /*bitmap*/, BRect /*source*/, BRect /*destination*/, const Paint& /*paint*/)
	{
	}
	// What is drawn in the source rectangle, scaled to the destination
	// (within the clip).
	virtual void CopyPixels(BRect /*source*/, BRect /*destination*/) {}
};

}  // namespace BPrivate
