/*
 * Turns a folder kind into a path through one table, and makes the folder if the caller wants it.
 * Both public forms check their arguments, then hand the kind to FindFolder, which looks up the
 * row and lets its place decide how the path is found and whether the folder may be made. The
 * forms differ only in how they deliver the path, one into a caller's buffer and one into a BPath.
 * Either can deliver a path together with an error, so the status has to be checked even when a
 * path came back.
 */
#include <FindDirectory.h>

#include <Directory.h>
#include <Path.h>
#include <Volume.h>

#include "HostPath.h"
#include "Trash.h"

#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

// Chooses both the source of the path and what createIt may do. A new value needs its own handling
// in FindFolder, where whatever is not kTrash or kSystem is made on request.
enum class Place {
	kHome,       // below /boot/home: the user's, made when asked for
	kSystem,     // the platform's own: never made here
	kTemporary,  // the host's temporary folder
	kTrash,      // the desktops' trash (Trash.h), the user's
};

struct Folder {
	directory_which which;
	Place place;
	// Null in the rows for kTemporary and kTrash, whose paths are worked out at run time, so the
	// place must be tested before this is used.
	const char* path;
};

// Each kind has one row, but several kinds may share a path: B_COMMON_SETTINGS_DIRECTORY and
// B_USER_SETTINGS_DIRECTORY both give /boot/home/config/settings. A kind without a row is
// B_BAD_VALUE to callers.
const Folder kFolders[] = {
	{B_DESKTOP_DIRECTORY, Place::kHome, "/boot/home/Desktop"},
	{B_TRASH_DIRECTORY, Place::kTrash, nullptr},

	{B_BEOS_DIRECTORY, Place::kSystem, "/boot/beos"},
	{B_BEOS_SYSTEM_DIRECTORY, Place::kSystem, "/boot/beos/system"},
	{B_BEOS_ADDONS_DIRECTORY, Place::kSystem, "/boot/beos/system/add-ons"},
	{B_BEOS_BOOT_DIRECTORY, Place::kSystem, "/boot/beos/system/boot"},
	{B_BEOS_FONTS_DIRECTORY, Place::kSystem, "/boot/beos/etc/fonts"},
	{B_BEOS_LIB_DIRECTORY, Place::kSystem, "/boot/beos/system/lib"},
	{B_BEOS_SERVERS_DIRECTORY, Place::kSystem, "/boot/beos/system/servers"},
	{B_BEOS_APPS_DIRECTORY, Place::kSystem, "/boot/beos/apps"},
	{B_BEOS_BIN_DIRECTORY, Place::kSystem, "/boot/beos/bin"},
	{B_BEOS_ETC_DIRECTORY, Place::kSystem, "/boot/beos/etc"},
	{B_BEOS_DOCUMENTATION_DIRECTORY, Place::kSystem, "/boot/beos/documentation"},
	{B_BEOS_PREFERENCES_DIRECTORY, Place::kSystem, "/boot/beos/preferences"},
	{B_BEOS_TRANSLATORS_DIRECTORY, Place::kSystem, "/boot/beos/system/add-ons/Translators"},
	{B_BEOS_MEDIA_NODES_DIRECTORY, Place::kSystem, "/boot/beos/system/add-ons/media"},
	{B_BEOS_SOUNDS_DIRECTORY, Place::kSystem, "/boot/beos/etc/sounds"},
	{B_SYSTEM_TEMP_DIRECTORY, Place::kTemporary, nullptr},

	{B_COMMON_DIRECTORY, Place::kHome, "/boot/home"},
	{B_COMMON_SYSTEM_DIRECTORY, Place::kHome, "/boot/home/config"},
	{B_COMMON_ADDONS_DIRECTORY, Place::kHome, "/boot/home/config/add-ons"},
	{B_COMMON_BOOT_DIRECTORY, Place::kHome, "/boot/home/config/boot"},
	{B_COMMON_FONTS_DIRECTORY, Place::kHome, "/boot/home/config/fonts"},
	{B_COMMON_LIB_DIRECTORY, Place::kHome, "/boot/home/config/lib"},
	{B_COMMON_SERVERS_DIRECTORY, Place::kHome, "/boot/home/config/servers"},
	{B_COMMON_BIN_DIRECTORY, Place::kHome, "/boot/home/config/bin"},
	{B_COMMON_ETC_DIRECTORY, Place::kHome, "/boot/home/config/etc"},
	{B_COMMON_DOCUMENTATION_DIRECTORY, Place::kHome, "/boot/home/config/documentation"},
	{B_COMMON_SETTINGS_DIRECTORY, Place::kHome, "/boot/home/config/settings"},
	{B_COMMON_DEVELOP_DIRECTORY, Place::kSystem, "/boot/develop"},
	{B_COMMON_LOG_DIRECTORY, Place::kSystem, "/boot/var/log"},
	{B_COMMON_SPOOL_DIRECTORY, Place::kSystem, "/boot/var/spool"},
	{B_COMMON_TEMP_DIRECTORY, Place::kTemporary, nullptr},
	{B_COMMON_VAR_DIRECTORY, Place::kSystem, "/boot/var"},
	{B_COMMON_TRANSLATORS_DIRECTORY, Place::kHome, "/boot/home/config/add-ons/Translators"},
	{B_COMMON_MEDIA_NODES_DIRECTORY, Place::kHome, "/boot/home/config/add-ons/media"},
	{B_COMMON_SOUNDS_DIRECTORY, Place::kHome, "/boot/home/config/sounds"},

	{B_USER_DIRECTORY, Place::kHome, "/boot/home"},
	{B_USER_CONFIG_DIRECTORY, Place::kHome, "/boot/home/config"},
	{B_USER_ADDONS_DIRECTORY, Place::kHome, "/boot/home/config/add-ons"},
	{B_USER_BOOT_DIRECTORY, Place::kHome, "/boot/home/config/boot"},
	{B_USER_FONTS_DIRECTORY, Place::kHome, "/boot/home/config/fonts"},
	{B_USER_LIB_DIRECTORY, Place::kHome, "/boot/home/config/lib"},
	{B_USER_SETTINGS_DIRECTORY, Place::kHome, "/boot/home/config/settings"},
	{B_USER_DESKBAR_DIRECTORY, Place::kHome, "/boot/home/config/be"},
	{B_USER_PRINTERS_DIRECTORY, Place::kHome, "/boot/home/config/settings/printers"},
	{B_USER_TRANSLATORS_DIRECTORY, Place::kHome, "/boot/home/config/add-ons/Translators"},
	{B_USER_MEDIA_NODES_DIRECTORY, Place::kHome, "/boot/home/config/add-ons/media"},
	{B_USER_SOUNDS_DIRECTORY, Place::kHome, "/boot/home/config/sounds"},

	{B_APPS_DIRECTORY, Place::kSystem, "/boot/apps"},
	{B_PREFERENCES_DIRECTORY, Place::kSystem, "/boot/preferences"},
	{B_UTILITIES_DIRECTORY, Place::kSystem, "/boot/utilities"},
};

// The path of a kind of folder, made when asked for. The path is given
// even when the folder cannot be made, for the message that says so.
status_t FindFolder(directory_which which, bool createIt, std::string* path)
{
	const Folder* folder = nullptr;
	// The search runs to the end without stopping, so if a kind were listed twice the later row
	// would win.
	for (const Folder& candidate : kFolders) {
		if (candidate.which == which)
			folder = &candidate;
	}
	if (folder == nullptr)
		return B_BAD_VALUE;
	// The trash has its own code for making its folder, so it leaves here, before the null path of
	// its row could be copied into the string.
	if (folder->place == Place::kTrash) {
		*path = BPrivate::Trash::FilesFolder();
		return createIt ? BPrivate::Trash::Make() : B_OK;
	}
	*path = folder->place == Place::kTemporary ? BPrivate::TemporaryFolder() : folder->path;
	if (!createIt)
		return B_OK;
	if (folder->place != Place::kSystem)
		return create_directory(path->c_str(), 0755);
	// A system folder is only looked for. If something other than a folder has that path, it
	// counts as missing.
	struct stat info;
	if (stat(path->c_str(), &info) == 0 && S_ISDIR(info.st_mode))
		return B_OK;
	return B_NOT_ALLOWED;
}

}  // namespace

status_t find_directory(
	directory_which which, dev_t volume, bool createIt, char* returnedPath, int32 pathLength)
{
	if (returnedPath == nullptr || pathLength <= 0 || BVolume(volume).InitCheck() != B_OK)
		return B_BAD_VALUE;
	// FindFolder runs before the length is checked, so with createIt the folder may already exist
	// when B_BUFFER_OVERFLOW is returned.
	std::string path;
	status_t status = FindFolder(which, createIt, &path);
	// An unknown kind leaves the path empty; the caller's buffer is then not touched.
	if (path.empty())
		return status;
	// The terminating null needs a byte too: "/boot/home" has 10 characters, so a pathLength of 10
	// is refused and 11 is enough.
	if (path.size() >= size_t(pathLength))
		return B_BUFFER_OVERFLOW;
	memcpy(returnedPath, path.c_str(), path.size() + 1);
	return status;
}

status_t find_directory(directory_which which, BPath* path, bool createIt, BVolume* volume)
{
	// The volume is optional here: null skips the check, while one that is given must be set.
	if (path == nullptr || (volume != nullptr && volume->InitCheck() != B_OK))
		return B_BAD_VALUE;
	std::string found;
	status_t status = FindFolder(which, createIt, &found);
	if (found.empty()) {
		path->Unset();
		return status;
	}
	status_t set = path->SetTo(found.c_str());
	// A failure to set the BPath comes first, since the caller then has no path; otherwise
	// FindFolder's own result is passed on.
	return set != B_OK ? set : status;
}
