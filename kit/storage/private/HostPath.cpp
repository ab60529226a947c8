/*
 * Maps platform paths to host paths and normalises path texts, by the text alone or against the
 * file system. ResolvedPath works on platform paths and sends each prefix through HostPath only
 * for its lstat and readlink calls, so its result keeps the platform's form. A relative text has
 * to go through AbsolutePath first: ResolvedPath splits at slashes and would read "a/b" as "/a/b".
 */
#include "HostPath.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <pwd.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace BPrivate {

namespace {

std::string PasswordHome()
{
	// The size from sysconf is a first guess and may be missing. getpwuid_r answers ERANGE when
	// the buffer is too small, and the buffer doubles for another try as long as it is below 1
	// MiB.
	long size = sysconf(_SC_GETPW_R_SIZE_MAX);
	std::vector<char> buffer(size > 0 ? size_t(size) : 4096);
	for (;;) {
		passwd entry;
		passwd* found = nullptr;
		int error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
		if (error == ERANGE && buffer.size() < (1u << 20)) {
			buffer.resize(buffer.size() * 2);
			continue;
		}
		if (error != 0 || found == nullptr || found->pw_dir == nullptr)
			return std::string();
		return found->pw_dir;
	}
}

// Where the rest of a path begins after its leading "/boot/home", read as
// the file system reads it: repeated slashes and "." are nothing, so
// "//boot/./home//x" leads there too. Null when the path does not begin so.
// What follows is left to the file system, ".." included.
const char* AfterPlatformHome(const char* path)
{
	const char* at = path;
	if (*at != '/')
		return nullptr;
	for (const char* component : {"boot", "home"}) {
		for (;;) {
			while (*at == '/')
				at++;
			// A dot is skipped only as a whole component, so "/.boot/home" keeps its dot and fails
			// the match below.
			if (at[0] == '.' && (at[1] == '/' || at[1] == '\0'))
				at++;
			else
				break;
		}
		size_t length = strlen(component);
		// The component must end here as well: "/boot/homework" matches the letters of "home", but
		// the "w" after them shows that it is another folder.
		if (strncmp(at, component, length) != 0 || (at[length] != '/' && at[length] != '\0'))
			return nullptr;
		at += length;
	}
	return at;
}

}  // namespace

std::string HomeFolder()
{
	const char* home = getenv("HOME");
	if (home != nullptr && home[0] != '\0')
		return home;
	return PasswordHome();
}

std::string TemporaryFolder()
{
	const char* folder = getenv("TMPDIR");
	if (folder == nullptr || folder[0] != '/')
		return "/tmp";
	return NormalizedPath(folder);
}

std::string HostPath(const char* platformPath)
{
	if (platformPath == nullptr)
		return std::string();
	const char* rest = AfterPlatformHome(platformPath);
	if (rest == nullptr)
		return platformPath;

	std::string home = HomeFolder();
	if (home.empty())
		return platformPath;
	// A home of "/" or one given with a trailing slash must not double the
	// slash in front of the rest.
	while (home.size() > 1 && home.back() == '/')
		home.pop_back();
	if (home == "/")
		return rest[0] == '\0' ? home : std::string(rest);
	// The rest is empty or begins with its own slash, so no separator is needed: "/home/u" and
	// "/x" give "/home/u/x".
	return home + rest;
}

std::string NormalizedPath(const std::string& absolutePath)
{
	std::vector<std::string> parts;
	size_t at = 0;
	while (at <= absolutePath.size()) {
		size_t end = absolutePath.find('/', at);
		if (end == std::string::npos)
			end = absolutePath.size();
		std::string part = absolutePath.substr(at, end - at);
		// For "/a//b/../c/" the parts a and b are pushed, ".." takes b away and c follows, which
		// gives "/a/c".
		if (part == "..") {
			if (!parts.empty())
				parts.pop_back();
		} else if (!part.empty() && part != ".") {
			parts.push_back(std::move(part));
		}
		at = end + 1;
	}
	if (parts.empty())
		return "/";
	std::string result;
	for (const std::string& part : parts)
		result.append("/").append(part);
	return result;
}

namespace {

std::deque<std::string> Components(const std::string& path)
{
	std::deque<std::string> parts;
	size_t at = 0;
	while (at <= path.size()) {
		size_t end = path.find('/', at);
		if (end == std::string::npos)
			end = path.size();
		if (end > at)
			parts.push_back(path.substr(at, end - at));
		at = end + 1;
	}
	return parts;
}

std::string Joined(const std::vector<std::string>& parts)
{
	std::string path;
	for (const std::string& part : parts)
		path.append("/").append(part);
	return path.empty() ? "/" : path;
}

// The host has no "/boot"; the platform's home stands for the user's.
bool IsPlatformFolder(const std::string& path)
{
	return path == "/boot" || path == "/boot/home";
}

// Links followed in one ResolvedPath call, counted over the whole path. The 33rd gives
// B_LINK_LIMIT, which is what ends a circle of links.
constexpr int kMaxLinks = 32;

}  // namespace

bool NeedsNormalizing(const char* text)
{
	if (text == nullptr || text[0] != '/')
		return true;
	for (const std::string& part : Components(text)) {
		if (part == "." || part == "..")
			return true;
	}
	return false;
}

status_t ResolvedPath(const std::string& absolutePath, std::string* resolved)
{
	std::deque<std::string> pending = Components(absolutePath);
	std::vector<std::string> done;
	int links = 0;
	while (!pending.empty()) {
		const std::string part = std::move(pending.front());
		pending.pop_front();
		if (part == ".")
			continue;
		// Links followed so far have been replaced by their targets in done, so dropping the last
		// component leads to the real parent folder.
		if (part == "..") {
			if (!done.empty())
				done.pop_back();
			continue;
		}
		done.push_back(part);
		// A trailing "." is still pending here, so "/a/link/." follows the link where "/a/link"
		// keeps it. Only links with more behind them are expanded, so the parts of a target are
		// never the leaf and must exist.
		const bool leaf = pending.empty();
		const std::string path = Joined(done);
		if (IsPlatformFolder(path))
			continue;
		struct stat status;
		if (lstat(HostPath(path.c_str()).c_str(), &status) != 0) {
			if (leaf && errno == ENOENT)
				break;
			return B_FROM_POSIX_ERROR(errno);
		}
		if (S_ISLNK(status.st_mode) && !leaf) {
			if (++links > kMaxLinks)
				return B_LINK_LIMIT;
			char target[PATH_MAX];
			const ssize_t length = readlink(HostPath(path.c_str()).c_str(), target, sizeof target);
			if (length < 0)
				return B_FROM_POSIX_ERROR(errno);
			const std::string text(target, size_t(length));
			// The link's name gives way to its target, which is read from the link's folder, or
			// from the root when absolute. With "/a/l/x" and l holding "../b", done goes back to
			// a, pending becomes "..", b, x, and the result is "/b/x".
			done.pop_back();
			if (!text.empty() && text[0] == '/')
				done.clear();
			std::deque<std::string> parts = Components(text);
			pending.insert(pending.begin(), parts.begin(), parts.end());
			continue;
		}
		if (!leaf && !S_ISDIR(status.st_mode) && !S_ISLNK(status.st_mode))
			return B_NOT_A_DIRECTORY;
	}
	*resolved = Joined(done);
	return B_OK;
}

status_t AbsolutePath(const char* text, std::string* absolute)
{
	if (text == nullptr || text[0] == '\0')
		return B_BAD_VALUE;
	if (text[0] == '/') {
		*absolute = text;
		return B_OK;
	}
	std::vector<char> buffer(256);
	// ERANGE means only that the buffer is too short for the folder's name, so it alone is worth
	// another try.
	while (getcwd(buffer.data(), buffer.size()) == nullptr) {
		if (errno != ERANGE)
			return B_FROM_POSIX_ERROR(errno);
		buffer.resize(buffer.size() * 2);
	}
	*absolute = std::string(buffer.data()) + "/" + text;
	return B_OK;
}

}  // namespace BPrivate
