/*
 * Converts between a list of file URIs, one to a line, and plain paths. Read takes a line at a
 * time, checks scheme and host, then has PercentDecoded turn the rest into a path; a line that
 * fails goes to the refused list with a reason, and reading goes on. Write does the reverse,
 * escaping each byte outside a small set and ending each URI with CR LF.
 */
#include "UriList.h"

#include <cctype>

namespace BPrivate {

namespace {

int HexValue(char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	if (c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	return -1;
}

// The bytes the percent signs stand for; false on a sign not followed by
// two hexadecimal digits, or one that stands for a NUL, which no path holds.
bool PercentDecoded(std::string_view text, std::string* decoded)
{
	decoded->clear();
	for (size_t at = 0; at < text.size(); at++) {
		if (text[at] != '%') {
			decoded->push_back(text[at]);
			continue;
		}
		// A digit past the end counts as -1, so "%4" at the end of the text is refused, while
		// "%41" gives 4 * 16 + 1 = 65, an 'A'.
		const int high = at + 1 < text.size() ? HexValue(text[at + 1]) : -1;
		const int low = at + 2 < text.size() ? HexValue(text[at + 2]) : -1;
		if (high < 0 || low < 0 || (high == 0 && low == 0))
			return false;
		decoded->push_back(char(high * 16 + low));
		at += 2;
	}
	return true;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
	if (a.size() != b.size())
		return false;
	for (size_t i = 0; i < a.size(); i++) {
		if (std::tolower(static_cast<unsigned char>(a[i]))
			!= std::tolower(static_cast<unsigned char>(b[i])))
			return false;
	}
	return true;
}

}  // namespace

UriList::Paths UriList::Read(std::string_view text, std::string_view host)
{
	Paths result;
	while (!text.empty()) {
		// Without a newline, end is npos: the line is all that is left and text becomes empty,
		// which ends the loop.
		size_t end = text.find('\n');
		std::string_view line = text.substr(0, end);
		text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
		while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
			line.remove_suffix(1);
		if (line.empty() || line.front() == '#')
			continue;
		// Copied before the prefix is cut off, so a refusal reports the whole URI.
		const std::string uri(line);
		constexpr std::string_view kScheme = "file://";
		if (line.size() < kScheme.size() || !EqualNoCase(line.substr(0, kScheme.size()), kScheme)) {
			result.refused.push_back({uri, "not a file"});
			continue;
		}
		line.remove_prefix(kScheme.size());
		const size_t slash = line.find('/');
		if (slash == std::string_view::npos) {
			result.refused.push_back({uri, "no path"});
			continue;
		}
		const std::string_view authority = line.substr(0, slash);
		if (!authority.empty() && !EqualNoCase(authority, "localhost")
			&& !EqualNoCase(authority, host)) {
			result.refused.push_back({uri, "a file of another machine"});
			continue;
		}
		// A query or a fragment is no part of a file's name.
		std::string_view path = line.substr(slash);
		path = path.substr(0, path.find_first_of("?#"));
		std::string decoded;
		if (!PercentDecoded(path, &decoded)) {
			result.refused.push_back({uri, "a badly encoded name"});
			continue;
		}
		result.paths.push_back(std::move(decoded));
	}
	return result;
}

std::string UriList::Write(const std::vector<std::string>& paths)
{
	static constexpr char kHex[] = "0123456789ABCDEF";
	std::string list;
	for (const std::string& path : paths) {
		list += "file://";
		for (const char c : path) {
			// Unsigned, so the shift below gives 0 to 15 even for bytes above 127; a space, 0x20,
			// becomes "%20".
			const auto byte = static_cast<unsigned char>(c);
			// Unreserved characters and the path's slashes stand as they are.
			const bool alphanumeric
				= (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
			if (alphanumeric || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
				list.push_back(c);
			} else {
				list.push_back('%');
				list.push_back(kHex[byte >> 4]);
				list.push_back(kHex[byte & 15]);
			}
		}
		list += "\r\n";
	}
	return list;
}

}  // namespace BPrivate
