/*
 * Reads and writes through plain file descriptors, retrying calls that a signal interrupted, and
 * splits lines into words.
 */
#include "TextFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace BPrivate {

bool WriteFully(int fd, std::string_view bytes)
{
	while (!bytes.empty()) {
		const ssize_t written = write(fd, bytes.data(), bytes.size());
		if (written < 0 && errno == EINTR)
			continue;
		if (written <= 0)
			return false;
		bytes.remove_prefix(size_t(written));
	}
	return true;
}

std::optional<std::string> ReadTextFile(const std::string& path, size_t limit)
{
	const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return std::nullopt;
	std::string text;
	char buffer[4096];
	for (;;) {
		const ssize_t count = read(fd, buffer, sizeof buffer);
		if (count < 0 && errno == EINTR)
			continue;
		// End of file, an error and too much text all leave here, so one close serves them; only a
		// count of 0 returns the text.
		if (count <= 0 || text.size() + size_t(count) > limit) {
			close(fd);
			if (count != 0)
				return std::nullopt;
			return text;
		}
		text.append(buffer, size_t(count));
	}
}

std::vector<std::string_view> Words(std::string_view line)
{
	std::vector<std::string_view> words;
	size_t start = line.find_first_not_of(" \t");
	while (start != std::string_view::npos) {
		const size_t end = line.find_first_of(" \t", start);
		// For a last word that ends the line, end is npos: substr clips the length, and the next
		// search finds nothing. The views point into the caller's text.
		words.push_back(line.substr(start, end - start));
		start = line.find_first_not_of(" \t", end);
	}
	return words;
}

}  // namespace BPrivate
