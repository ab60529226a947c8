#include "CellGeometry.h"

#include <cmath>

namespace BPrivate {

namespace {

// The cells along one axis whose centres lie in [low, high], as a half-open
// range; an extent too thin for any centre gets the cell holding its middle.
void Span(float low, float high, float size, int* first, int* end)
{
	const float half = size / 2;
	*first = static_cast<int>(std::ceil((low - half) / size));
	const int last = static_cast<int>(std::floor((high - half) / size));
	if (last < *first) {
		*first = static_cast<int>(std::floor((low + high) / 2 / size));
		*end = *first + 1;
	} else {
		*end = last + 1;
	}
}

}  // namespace

CellRect CellRect::Intersect(const CellRect& o) const
{
	CellRect result{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
		std::min(bottom, o.bottom)};
	if (result.IsEmpty())
		return CellRect{};
	return result;
}

CellRect CellRect::Union(const CellRect& o) const
{
	if (IsEmpty())
		return o;
	if (o.IsEmpty())
		return *this;
	return CellRect{std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
		std::max(bottom, o.bottom)};
}

CellRect CellRect::Offset(int columns, int rows) const
{
	return CellRect{left + columns, top + rows, right + columns, bottom + rows};
}

CellRect CellsOf(BRect windowRect)
{
	if (!windowRect.IsValid())
		return CellRect{};
	CellRect cells;
	Span(windowRect.left, windowRect.right, kColumnWidth, &cells.left, &cells.right);
	Span(windowRect.top, windowRect.bottom, kRowHeight, &cells.top, &cells.bottom);
	return cells.Offset(0, kTitleRows);
}

BPoint PixelAt(int column, int row)
{
	return BPoint(
		column * kColumnWidth + kColumnWidth / 2, (row - kTitleRows) * kRowHeight + kRowHeight / 2);
}

BRect PixelsOf(const CellRect& cells)
{
	if (cells.IsEmpty())
		return BRect();
	// A cell's pixels run from its left edge to one before the next cell's,
	// as a rectangle's edges are pixels of it.
	return BRect(cells.left * kColumnWidth, (cells.top - kTitleRows) * kRowHeight,
		cells.right * kColumnWidth - 1, (cells.bottom - kTitleRows) * kRowHeight - 1);
}

void CellAt(BPoint windowPoint, int* column, int* row)
{
	*column = static_cast<int>(std::floor(windowPoint.x / kColumnWidth));
	*row = static_cast<int>(std::floor(windowPoint.y / kRowHeight)) + kTitleRows;
}

}  // namespace BPrivate
