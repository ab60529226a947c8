#pragma once
// Trash: the user's trash as the desktops of this host keep it (the
// freedesktop.org trash): $XDG_DATA_HOME/Trash, else
// ~/.local/share/Trash, with the trashed entries in "files" and, for each,
// an "info" file that says where it came from and when it was trashed, so
// that a desktop's file manager can put it back. find_directory's
// B_TRASH_DIRECTORY is the "files" folder; BEntry's moves into it write the
// info file, and moves out of it take the info file away.
#include <SupportDefs.h>

#include <string>

namespace BPrivate {

class Trash {
public:
	// The "files" folder, as a platform path (under /boot/home unless
	// $XDG_DATA_HOME says otherwise).
	static std::string FilesFolder();
	// Makes the trash, "files" and "info", where they are missing.
	static status_t Make();

	// Before an entry at the host path from moves to target: when target
	// is in the trash's files folder, the info file that records the move,
	// made now, with its path in *info (empty for any other target).
	// B_FILE_EXISTS when the trash has an entry of that name already.
	static status_t Arriving(const std::string& from, const std::string& target, std::string* info);
	// After the entry at the host path from has moved away: when it was in
	// the trash's files folder, its info file goes.
	static void Left(const std::string& from);

	// A path as the info file writes it: every byte but letters, digits,
	// "/" and "-_.~" as %XX.
	static std::string Escaped(const std::string& path);
};

}  // namespace BPrivate
