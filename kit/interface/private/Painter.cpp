#include "Painter.h"

#include <View.h>

#include <algorithm>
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

CellStyle StyleOf(rgb_color fore, rgb_color back, uint8 attributes)
{
	fore.alpha = 255;
	back.alpha = 255;
	return CellStyle{fore, back, attributes};
}

Painter::Painter(Surface& surface, BView* view, BPoint origin, const CellRect& clip)
	: fSurface(surface),
	  fView(view),
	  fOrigin(origin),
	  fClip(clip)
{
}

CellRect Painter::Cells() const
{
	if (fView == nullptr)
		return fClip;
	return CellsOf(fView->Bounds());
}

CellRect Painter::CellsOf(BRect viewRect) const
{
	return BPrivate::CellsOf(viewRect.OffsetByCopy(fOrigin.x, fOrigin.y));
}

void Painter::CellAt(BPoint viewPoint, int* column, int* row) const
{
	*column = static_cast<int>(std::floor((viewPoint.x + fOrigin.x) / kColumnWidth));
	*row = static_cast<int>(std::floor((viewPoint.y + fOrigin.y) / kRowHeight)) + kTitleRows;
}

void Painter::Fill(const CellRect& rect, const CellStyle& style)
{
	fSurface.Fill(rect.Intersect(fClip), style);
}

int Painter::Print(int column, int row, std::string_view text, const CellStyle& style)
{
	return fSurface.Print(column, row, text, style, fClip);
}

void Painter::Frame(
	const CellRect& rect, const CellStyle& style, bool fancy, std::string_view label)
{
	if (rect.IsEmpty())
		return;
	const char* horizontal = fancy ? "━" : "─";
	const char* vertical = fancy ? "┃" : "│";
	const int right = rect.right - 1;
	const int bottom = rect.bottom - 1;
	if (rect.Height() == 1) {
		for (int column = rect.left; column <= right; column++)
			Print(column, rect.top, horizontal, style);
	} else if (rect.Width() == 1) {
		for (int row = rect.top; row <= bottom; row++)
			Print(rect.left, row, vertical, style);
	} else {
		for (int column = rect.left + 1; column < right; column++) {
			Print(column, rect.top, horizontal, style);
			Print(column, bottom, horizontal, style);
		}
		for (int row = rect.top + 1; row < bottom; row++) {
			Print(rect.left, row, vertical, style);
			Print(right, row, vertical, style);
		}
		Print(rect.left, rect.top, fancy ? "┏" : "┌", style);
		Print(right, rect.top, fancy ? "┓" : "┐", style);
		Print(rect.left, bottom, fancy ? "┗" : "└", style);
		Print(right, bottom, fancy ? "┛" : "┘", style);
	}
	if (!label.empty() && rect.Width() > 2) {
		// The label sits in the top edge after one line cell, with a space on
		// either side, and is cut where the corner begins.
		const CellRect saved = fClip;
		fClip = fClip.Intersect(CellRect{rect.left + 1, rect.top, right, rect.top + 1});
		int column = Print(rect.left + 1, rect.top, " ", style);
		column = Print(column, rect.top, label, style);
		Print(column, rect.top, " ", style);
		fClip = saved;
	}
}

void Painter::SetCursor(int column, int row)
{
	if (!fClip.Contains(column, row))
		return;
	fCursorColumn = column;
	fCursorRow = row;
}

}  // namespace BPrivate
