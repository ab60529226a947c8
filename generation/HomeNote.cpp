/*
 * Returns an empty string as soon as no note is due, and otherwise looks up the home folder of the
 * process's real user.
 */
#include "HomeNote.h"

#include <Path.h>

#include <cstdlib>
#include <pwd.h>
#include <string_view>
#include <unistd.h>
#include <vector>

BString HomeNote(const char* platformPath)
{
	const char* home = getenv("HOME");
	if (home != nullptr && home[0] != '\0')
		return BString();
	BPath path(platformPath);
	const std::string_view tidy = path.Path() != nullptr ? path.Path() : "";
	const std::string_view platformHome = "/boot/home";
	// The character after the prefix must be a slash or the end: "/boot/home/x" goes on,
	// "/boot/homes" does not.
	if (!tidy.starts_with(platformHome)
		|| (tidy.size() > platformHome.size() && tidy[platformHome.size()] != '/'))
		return BString();

	std::vector<char> buffer(1 << 16);
	passwd entry;
	passwd* found = nullptr;
	BString note(" (HOME is not set: /boot/home is ");
	// getpwuid_r also returns 0 when the user has no entry; only found tells the two apart.
	if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr
		&& found->pw_dir != nullptr && found->pw_dir[0] != '\0')
		note << found->pw_dir << ")";
	else
		note = " (HOME is not set, and the password database names no home folder: /boot/home is "
			   "used as it stands)";
	return note;
}
