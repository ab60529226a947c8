#pragma once
// Where a window's content shows on the headless screen, and the text of a
// stretch of cells there, for tests that check what a view draws where.
// The cells are read a character each: the text drawn in them must not hold
// wide characters.
#include <HeadlessDisplay.h>

#include <string>
#include <string_view>
#include <vector>

struct WindowCells {
	int column = -1;  // the screen cell of the content's (0, 0)
	int row = -1;

	// Found by the window's title row, " [x] Title".
	static WindowCells Of(const BPrivate::HeadlessDisplay& screen, const std::string& title)
	{
		WindowCells cells;
		if (screen.Find("[x] " + title, &cells.column, &cells.row)) {
			cells.column -= 1;
			cells.row += 1;
		}
		return cells;
	}

	// The characters of the count cells from the content's cell (column,
	// row) on.
	std::string Text(
		const BPrivate::HeadlessDisplay& screen, int atColumn, int atRow, int count) const
	{
		const std::vector<std::string> rows = screen.Rows();
		const size_t index = static_cast<size_t>(row + atRow);
		if (row < 0 || index >= rows.size())
			return std::string();
		const std::string_view line = rows[index];
		std::string text;
		int cell = 0;
		for (size_t offset = 0; offset < line.size() && cell < column + atColumn + count;) {
			size_t length = 1;
			while (offset + length < line.size() && (line[offset + length] & 0xC0) == 0x80)
				length++;
			if (cell >= column + atColumn)
				text.append(line.substr(offset, length));
			offset += length;
			cell++;
		}
		return text;
	}
};
