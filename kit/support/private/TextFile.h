#pragma once
// Small text files of the system's (/proc), read with plain system calls:
// the C++ streams would bring their locale machinery into every program on
// the kit, and a good part of its start-up memory with it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BPrivate {

// The whole file, or nothing when it cannot be read or holds more than
// limit bytes.
std::optional<std::string> ReadTextFile(const std::string& path, size_t limit = 1024 * 1024);
// Writes all the bytes, however many writes it takes; false, with errno,
// when one fails.
bool WriteFully(int fd, std::string_view bytes);
// The words of a line: what stands between spaces and tabs.
std::vector<std::string_view> Words(std::string_view line);

}  // namespace BPrivate
