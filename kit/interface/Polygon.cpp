/*
 * Gathers points in a vector and works on them in place, finding their bounds or mapping them
 * between rectangles.
 */
#include <Polygon.h>

#include <algorithm>
#include <cstdio>

BPolygon::BPolygon(const BPoint* points, int32 count)
{
	AddPoints(points, count);
}

BPolygon::BPolygon() = default;

BPolygon::BPolygon(const BPolygon* polygon)
{
	if (polygon != nullptr)
		fPoints = polygon->fPoints;
}

BPolygon::~BPolygon() = default;

BRect BPolygon::Frame() const
{
	if (fPoints.empty())
		return BRect();
	// Starting from a real point, not from zero, keeps the origin out of the result.
	BRect frame(fPoints[0], fPoints[0]);
	for (const BPoint& point : fPoints) {
		frame.left = std::min(frame.left, point.x);
		frame.top = std::min(frame.top, point.y);
		frame.right = std::max(frame.right, point.x);
		frame.bottom = std::max(frame.bottom, point.y);
	}
	return frame;
}

void BPolygon::AddPoints(const BPoint* points, int32 count)
{
	// The constructor relies on this check too: a null array or a count below one adds nothing.
	if (points != nullptr && count > 0)
		fPoints.insert(fPoints.end(), points, points + count);
}

int32 BPolygon::CountPoints() const
{
	return int32(fPoints.size());
}

void BPolygon::MapTo(BRect source, BRect destination)
{
	// A source without width or height maps every point to the
	// destination's edge.
	const float xScale = source.Width() != 0 ? destination.Width() / source.Width() : 0;
	const float yScale = source.Height() != 0 ? destination.Height() / source.Height() : 0;
	// With a source from 0 to 10 and a destination from 100 to 120 the scale is 2, so x 5 lands at
	// 110; points outside the source are not clamped.
	for (BPoint& point : fPoints) {
		point.x = destination.left + (point.x - source.left) * xScale;
		point.y = destination.top + (point.y - source.top) * yScale;
	}
}

void BPolygon::PrintToStream() const
{
	for (const BPoint& point : fPoints)
		std::printf("BPoint(x:%.0f, y:%.0f)\n", point.x, point.y);
}
