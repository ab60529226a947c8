#pragma once
// UserFolder: the folder where the user's kit applications share what they
// keep while the user is logged in: the records of running applications
// (AppRegistry) and the clipboards (ClipboardStore).
//
// It is $XDG_RUNTIME_DIR/trellwick, or /tmp/trellwick-<uid> where that is
// not set. It is made with mode 0700 and used only while it is a real
// folder (not a link) that the user owns and nobody else may enter, so that
// no other user can plant or read what is in it. Its files are written
// aside and renamed into place, so that a reader never sees half of one.
//
// An object holds the folder open, and while it does, locked against the
// user's other processes when asked to be: whoever changes what others
// read, or removes what they may be replacing, holds the lock.
#include <optional>
#include <string>

namespace BPrivate {

class UserFolder {
public:
	enum Use {
		kRead,        // as it is, missing or not
		kReadLocked,  // locked
		kWrite,       // locked, and made when missing
	};

	// Not open, with why (the folder and the reason), when it is missing
	// and not to be made, or may not be used.
	UserFolder(Use use, std::string& why);
	// Closing it gives the lock back.
	~UserFolder();
	UserFolder(const UserFolder&) = delete;
	UserFolder& operator=(const UserFolder&) = delete;

	bool IsOpen() const { return fFd >= 0; }
	// The folder's descriptor, for the *at calls.
	int Fd() const { return fFd; }
	const std::string& Path() const { return fPath; }

	// The content of a plain file in the folder; nothing for a missing
	// file, a link, a folder or a file larger than maxSize.
	std::optional<std::string> Read(const char* name, size_t maxSize) const;
	// Replaces the file, mode 0600. 0, or the error.
	int Write(const std::string& name, const std::string& content) const;

	// Where the folder is, as the environment says now.
	static std::string Location();
	// A file name for the text, unlike any other text's: letters, digits
	// and ".+-_" stay, every other byte is written as %XX. Empty when it
	// would be too long for a file name.
	static std::string EscapedName(const std::string& text);

private:
	std::string fPath;
	int fFd = -1;
};

}  // namespace BPrivate
