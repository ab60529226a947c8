#pragma once
// OutputStrip: what the program writes to standard output or error while
// the screen is the display's, a line each; the last ones are kept, to be
// shown under the windows.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace BPrivate {

class OutputStrip {
public:
	// A newline ends a line; carriage returns are dropped.
	void Output(std::string_view bytes);

	// The lines kept, the unfinished one last.
	size_t Count() const { return fLines.size() + (fPartial.empty() ? 0 : 1); }
	// 0 is the oldest kept.
	const std::string& Line(size_t index) const
	{
		return index < fLines.size() ? fLines[index] : fPartial;
	}
	std::vector<std::string> Lines() const;

private:
	void _Trim();

	std::deque<std::string> fLines;  // complete lines
	std::string fPartial;
};

}  // namespace BPrivate
