/*
 * Splits written output into lines at newlines, keeping the newest ones and carrying an unfinished
 * line over to the next call.
 */
#include "OutputStrip.h"

namespace BPrivate {

namespace {

// More than any terminal has rows.
constexpr size_t kKeptLines = 500;

}  // namespace

void OutputStrip::Output(std::string_view bytes)
{
	for (char c : bytes) {
		if (c == '\n') {
			// "ab\ncd" and then "ef\n" give the lines "ab" and "cdef".
			fLines.push_back(std::move(fPartial));
			fPartial.clear();
		} else if (c != '\r') {
			fPartial += c;
		}
	}
	_Trim();
}

std::vector<std::string> OutputStrip::Lines() const
{
	std::vector<std::string> lines(fLines.begin(), fLines.end());
	if (!fPartial.empty())
		lines.push_back(fPartial);
	return lines;
}

void OutputStrip::_Trim()
{
	while (fLines.size() > kKeptLines)
		fLines.pop_front();
}

}  // namespace BPrivate
