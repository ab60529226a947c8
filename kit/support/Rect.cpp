/*
 * Does the geometry on four edges that are all part of the rectangle. The BPoint overloads unpack
 * into the float ones, the Copy forms run the changing form on a copy, and OffsetTo is an OffsetBy
 * over the distance from the current corner.
 */
#include <Rect.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

void BRect::PrintToStream() const
{
	std::printf("BRect(l:%.1f, t:%.1f, r:%.1f, b:%.1f)\n", left, top, right, bottom);
	std::fflush(stdout);
}

// Negative values grow the rectangle. Too large an inset crosses the edges: (0, 0, 4, 4) inset by
// 3 becomes (3, 3, 1, 1), which is not valid.
BRect& BRect::InsetBy(float dx, float dy)
{
	left += dx;
	top += dy;
	right -= dx;
	bottom -= dy;
	return *this;
}

BRect& BRect::InsetBy(BPoint inset)
{
	return InsetBy(inset.x, inset.y);
}

BRect BRect::InsetByCopy(BPoint inset) const
{
	return InsetByCopy(inset.x, inset.y);
}

BRect BRect::OffsetByCopy(BPoint delta) const
{
	return OffsetByCopy(delta.x, delta.y);
}

BRect BRect::OffsetToCopy(BPoint where) const
{
	return OffsetToCopy(where.x, where.y);
}

// A width of 10.2 gives 11.
int32 BRect::IntegerWidth() const
{
	return int32(std::ceil(right - left));
}

int32 BRect::IntegerHeight() const
{
	return int32(std::ceil(bottom - top));
}

BSize BRect::Size() const
{
	return BSize(Width(), Height());
}

BRect& BRect::OffsetBy(float dx, float dy)
{
	left += dx;
	top += dy;
	right += dx;
	bottom += dy;
	return *this;
}

BRect& BRect::OffsetBy(BPoint delta)
{
	return OffsetBy(delta.x, delta.y);
}

BRect& BRect::OffsetTo(float x, float y)
{
	return OffsetBy(x - left, y - top);
}

BRect& BRect::OffsetTo(BPoint where)
{
	return OffsetTo(where.x, where.y);
}

BRect BRect::InsetByCopy(float dx, float dy) const
{
	BRect copy = *this;
	return copy.InsetBy(dx, dy);
}

BRect BRect::OffsetByCopy(float dx, float dy) const
{
	BRect copy = *this;
	return copy.OffsetBy(dx, dy);
}

BRect BRect::OffsetToCopy(float x, float y) const
{
	BRect copy = *this;
	return copy.OffsetTo(x, y);
}

bool BRect::Contains(BPoint point) const
{
	return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
}

bool BRect::Contains(BRect rect) const
{
	return IsValid() && rect.IsValid() && rect.left >= left && rect.right <= right
		&& rect.top >= top && rect.bottom <= bottom;
}

// Edges that merely touch count: (0, 0, 5, 5) and (5, 5, 9, 9) intersect.
bool BRect::Intersects(BRect rect) const
{
	return IsValid() && rect.IsValid() && left <= rect.right && rect.left <= right
		&& top <= rect.bottom && rect.top <= bottom;
}

// Rectangles that lie apart give an invalid result, so check IsValid before using it.
BRect BRect::operator&(BRect other) const
{
	return BRect(std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
		std::min(bottom, other.bottom));
}

// An invalid side adds nothing, so a default-made BRect can be the start of a running union.
BRect BRect::operator|(BRect other) const
{
	if (!IsValid())
		return other;
	if (!other.IsValid())
		return *this;
	return BRect(std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
		std::max(bottom, other.bottom));
}
