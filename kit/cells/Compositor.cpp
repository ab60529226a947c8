/*
 * Keeps the latest image of each window and builds the terminal's screen from them, with shadows,
 * the output strip and the cursor. Windows hand in images through Present or Exchange, and Damage
 * gathers what must be redrawn. ComposeChanges uses up that damage to redraw only those rows of a
 * frame kept from before, while Compose draws a whole frame and leaves the damage alone. Both end
 * in _Compose, which does the drawing.
 */
#include "Compositor.h"

#include <InterfaceDefs.h>

#include "CellCanvas.h"
#include "OutputStrip.h"
#include "WindowStack.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace BPrivate {

namespace {

CellStyle DesktopStyle()
{
	return StyleOf(rgb_color{255, 255, 255, 255}, ui_color(B_DESKTOP_COLOR));
}

// Breaks the text at spaces into lines no wider than width; a word that is
// wider on its own is cut.
std::vector<std::string> Wrap(const std::string& text, int width)
{
	std::vector<std::string> lines;
	// A width of 0 would cut nothing off a word, so the inner loop would never end. Widths count
	// bytes, which match columns for the plain ASCII message wrapped here.
	if (width <= 0)
		return lines;
	std::string line;
	size_t start = 0;
	while (start < text.size()) {
		size_t end = text.find(' ', start);
		if (end == std::string::npos)
			end = text.size();
		std::string word = text.substr(start, end - start);
		start = end + 1;
		// With width 5, "Terminal" gives the line "Termi" and leaves "nal" to start the next. The
		// pending line goes out first to keep the order.
		while (static_cast<int>(word.size()) > width) {
			if (!line.empty()) {
				lines.push_back(line);
				line.clear();
			}
			lines.push_back(word.substr(0, width));
			word.erase(0, width);
		}
		if (word.empty())
			continue;
		if (line.empty())
			line = word;
		else if (static_cast<int>(line.size() + 1 + word.size()) <= width)
			line += " " + word;
		else {
			lines.push_back(line);
			line = word;
		}
	}
	if (!line.empty())
		lines.push_back(line);
	return lines;
}

// Shades the column right of the window and the row under it, each starting one cell in: a window
// of 20 by 4 at (10, 5) darkens column 30 in rows 6 to 9, and row 9 in columns 11 to 29. Only
// styles change, so the characters beneath stay.
void CastShadow(CellGrid& screen, int column, int row, int columns, int rows, const CellRect& clip)
{
	const rgb_color shade = {64, 64, 64, 255};
	auto darken = [&](int x, int y) {
		if (x < 0 || y < 0 || x >= screen.Columns() || y >= screen.Rows() || !clip.Contains(x, y))
			return;
		Cell& cell = screen.At(x, y);
		cell.style.back = shade;
		cell.style.fore = {160, 160, 160, 255};
		cell.style.attributes |= kDim;
	};
	for (int y = row + 1; y <= row + rows; y++)
		darken(column + columns, y);
	for (int x = column + 1; x < column + columns; x++)
		darken(x, row + rows);
}

}  // namespace

void Compositor::Present(const BWindow* window, WindowImage image)
{
	fImages[window] = std::move(image);
}

// Swaps rather than copies, so the caller gets the replaced image back, an empty one the first
// time. The area returned is in the image's own cells, not the screen's.
CellRect Compositor::Exchange(const BWindow* window, WindowImage& image)
{
	auto found = fImages.find(window);
	const bool first = found == fImages.end();
	if (first)
		found = fImages.emplace(window, WindowImage()).first;
	WindowImage& shown = found->second;
	std::swap(shown, image);
	const CellGrid& surface = shown.surface;
	const bool resized
		= surface.Columns() != image.surface.Columns() || surface.Rows() != image.surface.Rows();
	const CellRect whole{0, 0, surface.Columns(), surface.Rows()};
	// The shadow lies one column and one row beyond the image, so 20 by 10 cells give an area of
	// 21 by 11.
	if (first || resized)
		return CellRect{0, 0, whole.right + 1, whole.bottom + 1};
	return shown.changed.Intersect(whole);
}

// Images are keyed by address, so one left behind could be shown for a later window at the same
// address.
void Compositor::Forget(const BWindow* window)
{
	fImages.erase(window);
}

const WindowImage* Compositor::ImageOf(const BWindow* window) const
{
	auto found = fImages.find(window);
	return found != fImages.end() ? &found->second : nullptr;
}

void Compositor::Damage(const CellRect& area, int columns)
{
	// An empty area that still has rows would otherwise be widened into full ones.
	if (area.IsEmpty())
		return;
	// Whole rows, so that composing them never cuts a wide character in
	// two.
	fDamage = fDamage.Union(CellRect{0, area.top, columns, area.bottom});
}

void Compositor::Compose(ScreenFrame& frame, const Scene& scene) const
{
	frame.screen.Resize(scene.columns, scene.rows, DesktopStyle());
	frame.changed = CellRect{0, 0, scene.columns, scene.rows};
	_Compose(frame, frame.changed, scene);
}

void Compositor::ComposeChanges(ScreenFrame& frame, const Scene& scene)
{
	const CellRect screen{0, 0, scene.columns, scene.rows};
	if (fDamageAll || frame.screen.Columns() != scene.columns
		|| frame.screen.Rows() != scene.rows) {
		frame.screen.Resize(scene.columns, scene.rows, DesktopStyle());
		frame.changed = screen;
	} else {
		// Rows outside the damage keep what the frame already holds, so it must be the frame of
		// the last call. The damaged rows are blanked first, so that cells a window has left show
		// the desktop.
		frame.changed = fDamage.Intersect(screen);
		frame.screen.Fill(frame.changed, DesktopStyle());
	}
	fDamage = CellRect{};
	fDamageAll = false;
	_Compose(frame, frame.changed, scene);
}

void Compositor::_Compose(ScreenFrame& frame, const CellRect& area, const Scene& scene) const
{
	// A reused frame may hold an old cursor, and the too-small case returns before one is set.
	frame.cursorColumn = -1;
	frame.cursorRow = -1;
	const int columns = scene.columns;
	const int rows = scene.rows;
	const CellRect screen{0, 0, columns, rows};
	const ScreenLayout& layout = scene.layout;
	if (layout.tooSmall) {
		// The message takes the whole screen, whatever changed.
		frame.screen.Fill(screen, DesktopStyle());
		frame.changed = screen;
		char text[128];
		std::snprintf(text, sizeof(text), "Terminal too small: %d x %d needed, %d x %d here",
			layout.neededColumns, layout.neededRows, columns, rows);
		std::vector<std::string> lines = Wrap(text, columns);
		if (static_cast<int>(lines.size()) > rows)
			lines.resize(rows);
		const int top = (rows - static_cast<int>(lines.size())) / 2;
		for (size_t i = 0; i < lines.size(); i++) {
			const int left = (columns - static_cast<int>(lines[i].size())) / 2;
			frame.screen.Print(left, top + static_cast<int>(i), lines[i], DesktopStyle(), screen);
		}
		return;
	}

	auto imageAt = [&](const Placement& placement) {
		return ImageOf(scene.stack.Windows()[placement.window]->window);
	};
	// Placements run from back to front, so later windows overwrite earlier ones.
	for (size_t i = 0; i < layout.placements.size(); i++) {
		const Placement& placement = layout.placements[i];
		const WindowImage* image = imageAt(placement);
		if (image == nullptr)
			continue;
		frame.screen.Blit(image->surface, placement.column, placement.row, area);
		// A window over another casts a shadow on it, right and below, so
		// the two stay apart where their colours are the same.
		if (i > 0)
			CastShadow(frame.screen, placement.column, placement.row, image->surface.Columns(),
				image->surface.Rows(), area);
	}

	const int stripTop = rows - layout.stripRows;
	const CellRect strip = CellRect{0, stripTop, columns, rows}.Intersect(area);
	// Filled after the windows, so that a shadow falling on the strip's top row is wiped out.
	frame.screen.Fill(strip, DesktopStyle());
	// The last lines, read in place, as the strip keeps many more lines
	// than it shows.
	const size_t lineCount = scene.output.Count();
	const size_t shown = std::min(lineCount, static_cast<size_t>(layout.stripRows));
	for (size_t i = 0; i < shown; i++) {
		frame.screen.Print(0, stripTop + static_cast<int>(i),
			scene.output.Line(lineCount - shown + i), DesktopStyle(), strip);
	}

	if (!layout.placements.empty()) {
		const Placement& front = layout.placements.back();
		const WindowImage* image = imageAt(front);
		if (image != nullptr && image->cursorColumn >= 0 && image->cursorRow >= 0) {
			const int column = front.column + image->cursorColumn;
			const int row = front.row + image->cursorRow;
			if (column >= 0 && column < columns && row >= 0 && row < stripTop) {
				frame.cursorColumn = column;
				frame.cursorRow = row;
			}
		}
	}
}

}  // namespace BPrivate
