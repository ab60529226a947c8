/*
 * Draws for one view in surface cells. Cells, CellsOf and CellAt add fOrigin to view pixels and
 * convert them to cells; Fill, Print and SetCursor take cells and hold them to fClip. Frame is
 * built on Print and narrows fClip for a while to cut its label.
 */
#include "Painter.h"

#include <View.h>

#include <algorithm>
#include <cmath>

namespace BPrivate {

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
	// Qualified to reach the free function; the plain name would find this member.
	return BPrivate::CellsOf(viewRect.OffsetByCopy(fOrigin.x, fOrigin.y));
}

void Painter::CellAt(BPoint viewPoint, int* column, int* row) const
{
	BPrivate::CellAt(viewPoint + fOrigin, column, row);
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
	// A cell rectangle's right and bottom lie just past its last cells.
	const int right = rect.right - 1;
	const int bottom = rect.bottom - 1;
	// One row or one column has no room for corners, so it becomes a plain line.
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
		// For a frame over columns 0 to 9 this leaves 1 to 8, so a label of up to six cells keeps
		// both its spaces.
		fClip = fClip.Intersect(CellRect{rect.left + 1, rect.top, right, rect.top + 1});
		int column = Print(rect.left + 1, rect.top, " ", style);
		column = Print(column, rect.top, label, style);
		Print(column, rect.top, " ", style);
		fClip = saved;
	}
}

void Painter::SetCursor(int column, int row)
{
	// A position outside the clip leaves the earlier cursor, or none, in place.
	if (!fClip.Contains(column, row))
		return;
	fCursorColumn = column;
	fCursorRow = row;
}

}  // namespace BPrivate
