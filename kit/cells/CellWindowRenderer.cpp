#include "CellWindowRenderer.h"

#include <Window.h>

#include <algorithm>
#include <cmath>

namespace BPrivate {

namespace {

constexpr rgb_color kBlack = {0, 0, 0, 255};

// Widens an area of the image over the wide characters that its edges cut,
// so that blanking it to draw leaves no half of one outside.
CellRect OverWideCharacters(const CellGrid& surface, CellRect area)
{
	for (bool widened = !area.IsEmpty(); widened;) {
		widened = false;
		for (int row = area.top; row < area.bottom; row++) {
			if (area.left > 0 && surface.At(area.left, row).IsContinuation()) {
				area.left--;
				widened = true;
			}
			if (area.right < surface.Columns() && surface.At(area.right, row).IsContinuation()) {
				area.right++;
				widened = true;
			}
		}
	}
	return area;
}

}  // namespace

CellWindowRenderer::CellWindowRenderer(CellDisplay& display, BWindow* window)
	: fDisplay(display),
	  fWindow(window)
{
}

void CellWindowRenderer::CellsFor(BRect frame, int* columns, int* rows)
{
	*columns = std::max(1, static_cast<int>(std::lround(frame.Width() / kColumnWidth)));
	*rows = std::max(1, static_cast<int>(std::lround(frame.Height() / kRowHeight)));
}

void CellWindowRenderer::Damage(BRect rect)
{
	fChanged = fChanged.Union(CellsOf(rect));
}

void CellWindowRenderer::DamageAll()
{
	fAllChanged = true;
}

void CellWindowRenderer::FocusChanged()
{
	// The new focus shows its caret, if it has one, when it draws.
	fCursorColumn = -1;
	fCursorRow = -1;
}

Canvas* CellWindowRenderer::Begin(BRect focusFrame)
{
	WindowImage& image = fImage;
	// The window may have been resized since: a new size is a new image.
	CellsFor(fWindow->Frame(), &fColumns, &fRows);
	const int rows = fRows + kTitleRows;
	const CellRect content{0, kTitleRows, fColumns, rows};
	const CellStyle panel = StyleOf(kBlack, ui_color(B_PANEL_BACKGROUND_COLOR));

	// Only what changed is drawn again, unless the window itself changed
	// or the image is new.
	const bool all = fAllChanged || fLastAllChanged || image.surface.Columns() != fColumns
		|| image.surface.Rows() != rows;
	CellRect area = content;
	if (!all) {
		area = fChanged.Union(fLastChanged).Intersect(content);
		if (focusFrame.IsValid()) {
			const CellRect focusArea = CellsOf(focusFrame);
			if (!focusArea.Intersect(area).IsEmpty())
				area = area.Union(focusArea).Intersect(content);
		}
		area = OverWideCharacters(image.surface, area);
	}
	// What differs from the image shown now: what changed for this render.
	image.changed = all ? CellRect{0, 0, fColumns, rows} : fChanged;
	fLastChanged = fChanged;
	fLastAllChanged = fAllChanged;
	fChanged = CellRect{};
	fAllChanged = false;

	if (all) {
		image.surface.Resize(fColumns, rows, panel);
		fCursorColumn = -1;
		fCursorRow = -1;
		_DrawTitle();
	} else {
		image.surface.Fill(area, panel);
	}
	fCanvas.reset();
	if (area.IsEmpty())
		return nullptr;
	fCanvas.emplace(image.surface);
	fCanvas->PushClip(area);
	return &*fCanvas;
}

void CellWindowRenderer::ViewBegins(bool focus)
{
	if (focus) {
		fCursorColumn = -1;
		fCursorRow = -1;
	}
	fCanvas->ClearCursor();
}

void CellWindowRenderer::ViewDrawn(bool focus)
{
	// The focus view's caret is the one the window shows.
	if (focus && fCanvas->HasCursor()) {
		fCursorColumn = fCanvas->CursorColumn();
		fCursorRow = fCanvas->CursorRow();
	}
	fCanvas->ClearCursor();
}

void CellWindowRenderer::Finish()
{
	fCanvas.reset();
	fImage.cursorColumn = fCaretShown ? fCursorColumn : -1;
	fImage.cursorRow = fCaretShown ? fCursorRow : -1;
	fDisplay.Exchange(fWindow, fImage);
}

Canvas* CellWindowRenderer::BeginDirect()
{
	fCanvas.reset();
	fCanvas.emplace(fImage.surface);
	fCanvas->PushClip(CellRect{0, kTitleRows, fColumns, fRows + kTitleRows});
	return &*fCanvas;
}

void CellWindowRenderer::FinishDirect(BRect changed)
{
	fCanvas.reset();
	WindowImage shown = fImage;
	shown.changed = fImage.changed.Union(CellsOf(changed));
	shown.cursorColumn = fCaretShown ? fCursorColumn : -1;
	shown.cursorRow = fCaretShown ? fCursorRow : -1;
	fDisplay.Exchange(fWindow, shown);
	// What is drawn into next is what is shown: nothing to catch up.
	fLastChanged = CellRect{};
	fLastAllChanged = false;
}

void CellWindowRenderer::_DrawTitle()
{
	// The title row: a tab with the close box and the title, the rest of
	// the row showing the desktop, as the platform's windows look.
	CellGrid& surface = fImage.surface;
	fImage.closeBoxColumn = -1;
	const CellRect titleRow{0, 0, fColumns, 1};
	surface.Fill(titleRow, StyleOf(kBlack, ui_color(B_DESKTOP_COLOR)));
	// Windows without a tab leave the row to the desktop.
	if (!ShowsTab(fWindow))
		return;
	const CellStyle tab = StyleOf(kBlack,
		ui_color(fWindow->IsActive() ? B_WINDOW_TAB_COLOR : B_WINDOW_INACTIVE_TAB_COLOR), kBold);
	int column = surface.Print(0, 0, " ", tab, titleRow);
	if ((fWindow->Flags() & B_NOT_CLOSABLE) == 0) {
		fImage.closeBoxColumn = column;
		column = surface.Print(column, 0, "[x] ", tab, titleRow);
	}
	column = surface.Print(column, 0, fWindow->Title(), tab, titleRow);
	surface.Print(column, 0, " ", tab, titleRow);
}

}  // namespace BPrivate
