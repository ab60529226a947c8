#pragma once
// What stands at a host path, to tell later whether it is still the same:
// nothing, a regular file known by its device, inode, size and modification
// time, or something else (a folder, say). A file that another program
// replaces or rewrites has another identity afterwards.
#include <sys/stat.h>
#include <sys/types.h>

class FileIdentity {
public:
	enum class Kind { kNothing, kFile, kOther };

	FileIdentity() = default;  // nothing there

	// Links are followed. A path that cannot be looked at counts as holding
	// something other than a file, so that nothing takes its place unasked.
	static FileIdentity Of(const char* hostPath);

	Kind What() const { return fKind; }
	bool operator==(const FileIdentity& other) const;

private:
	Kind fKind = Kind::kNothing;
	dev_t fDevice = 0;
	ino_t fInode = 0;
	off_t fSize = 0;
	timespec fModified = {};
};
