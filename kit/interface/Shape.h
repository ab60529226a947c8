#pragma once
// BShape: an outline of straight lines and Bézier curves, in contours that
// each start with MoveTo, which BView strokes or fills (StrokeShape,
// FillShape). An arc (ArcTo) is kept as the Bézier curves that draw it.
// BShapeIterator walks a shape's parts: runs of lines and of curves are
// handed over together.
#include <Archivable.h>
#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>

#include <vector>

class BShape;

class BShapeIterator {
public:
	BShapeIterator();
	virtual ~BShapeIterator();

	virtual status_t IterateMoveTo(BPoint* point);
	virtual status_t IterateLineTo(int32 lineCount, BPoint* linePoints);
	// Each curve is three points: two control points and its end.
	virtual status_t IterateBezierTo(int32 bezierCount, BPoint* bezierPoints);
	virtual status_t IterateClose();

	// Calls the hooks for the shape's parts in order; stops at the first
	// that does not return B_OK and returns what it did.
	status_t Iterate(BShape* shape);
};

class BShape : public BArchivable {
public:
	BShape();
	BShape(const BShape& other);
	// Archives hold the operations ("ops", an int32 each: move, line, curve,
	// close) and their points ("pts"); an archive whose points do not match
	// its operations makes an empty shape.
	BShape(BMessage* archive);
	virtual ~BShape();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	BShape& operator=(const BShape& other);
	bool operator==(const BShape& other) const;
	bool operator!=(const BShape& other) const;

	void Clear();
	// Around every point, control points included; invalid when empty.
	BRect Bounds() const;
	BPoint CurrentPosition() const;
	status_t AddShape(const BShape* other);

	status_t MoveTo(BPoint point);
	status_t LineTo(BPoint point);
	status_t BezierTo(BPoint controlPoints[3]);
	status_t BezierTo(const BPoint& control1, const BPoint& control2, const BPoint& endPoint);
	// An arc of the ellipse of those radii turned by angle degrees, from
	// the current position to the point: the large or the small one of the
	// two, counter-clockwise or not, as in SVG's paths.
	status_t ArcTo(
		float rx, float ry, float angle, bool largeArc, bool counterClockwise, const BPoint& point);
	// Joins the contour back to its start; the next part starts a new one.
	status_t Close();

private:
	friend class BShapeIterator;
	friend class BView;

	enum Op : uint8 { kMoveTo, kLineTo, kBezierTo, kClose };
	// One point for a move or a line, three for a curve, none to close.
	std::vector<Op> fOps;
	std::vector<BPoint> fPoints;
};
