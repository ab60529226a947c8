/*
 * Works out where each visible window goes and how many rows the output strip gets, from its
 * arguments alone. The front windows' needs fix the strip's height first, as placing depends on
 * the rows left above it. Ordinary windows are then placed before modal ones, which are centred
 * over them.
 */
#include "ScreenLayout.h"

#include <algorithm>

namespace BPrivate {

ScreenLayout LayOutScreen(
	int columns, int rows, size_t outputLines, std::span<const LayoutWindow> windows)
{
	ScreenLayout layout;
	const LayoutWindow* frontOrdinary = nullptr;
	const LayoutWindow* frontModal = nullptr;
	for (const LayoutWindow& window : windows) {
		if (!window.visible)
			continue;
		(window.modal ? frontModal : frontOrdinary) = &window;
	}
	// Only the front ordinary and front modal window must fit; larger ones behind them do not make
	// the screen too small.
	for (const LayoutWindow* window : {frontOrdinary, frontModal}) {
		if (window != nullptr) {
			layout.neededColumns = std::max(layout.neededColumns, window->columns);
			layout.neededRows = std::max(layout.neededRows, window->rows);
		}
	}
	layout.tooSmall = layout.neededColumns > columns || layout.neededRows > rows;
	// With 24 rows, 20 of them needed, 10 lines of output get a strip of 4 rows.
	layout.stripRows = static_cast<int>(
		std::min(outputLines, static_cast<size_t>(std::max(rows - layout.neededRows, 0))));
	const int areaRows = rows - layout.stripRows;

	auto keepOn = [&](Placement& placement) {
		// A window larger than the room goes to 0, as std::clamp needs an upper bound not below
		// the lower.
		placement.column
			= std::clamp(placement.column, 0, std::max(columns - placement.columns, 0));
		placement.row = std::clamp(placement.row, 0, std::max(areaRows - placement.rows, 0));
	};
	auto fits = [&](const LayoutWindow& window) {
		return window.column >= 0 && window.row >= 0 && window.column + window.columns <= columns
			&& window.row + window.rows <= areaRows;
	};
	for (size_t i = 0; i < windows.size(); i++) {
		const LayoutWindow& window = windows[i];
		if (!window.visible)
			continue;
		Placement placement{i, 0, 0, window.columns, window.rows};
		if (fits(window)) {
			placement.column = window.column;
			placement.row = window.row;
		} else if (!window.modal) {
			// Windows that do not fit where they ask cascade by sequence, not by stacking order,
			// so raising one does not move it. On 80 columns, a 40 wide window of rank 1 starts at
			// 20 + 2 = 22.
			int rank = 0;
			for (const LayoutWindow& other : windows) {
				if (other.visible && !other.modal && other.sequence < window.sequence
					&& !fits(other))
					rank++;
			}
			placement.column = (columns - window.columns) / 2 + 2 * rank;
			placement.row = (areaRows - window.rows) / 2 + rank;
			keepOn(placement);
		}
		layout.placements.push_back(placement);
	}

	// Modal windows go over their parents, now that those are placed.
	for (Placement& placement : layout.placements) {
		const LayoutWindow& window = windows[placement.window];
		if (!window.modal || fits(window))
			continue;
		// A hidden or modal parent is not found here, and the window is then centred in the whole
		// area above the strip.
		auto parent = std::find_if(
			layout.placements.begin(), layout.placements.end(), [&](const Placement& other) {
				return static_cast<int>(other.window) == window.parent
					&& !windows[other.window].modal;
			});
		int left = 0;
		int top = 0;
		int width = columns;
		int height = areaRows;
		if (parent != layout.placements.end()) {
			left = parent->column;
			top = parent->row;
			width = parent->columns;
			height = parent->rows;
		}
		placement.column = left + (width - window.columns) / 2;
		placement.row = top + (height - window.rows) / 2;
		keepOn(placement);
	}
	return layout;
}

}  // namespace BPrivate
