/*
 * Records what stat says of a path and compares two such records.
 */
#include "FileIdentity.h"

#include <cerrno>

FileIdentity FileIdentity::Of(const char* hostPath)
{
	FileIdentity identity;
	struct stat info;
	if (stat(hostPath, &info) != 0) {
		// Only ENOENT leaves the kind at kNothing; EACCES or ENOTDIR, say, gives kOther.
		if (errno != ENOENT)
			identity.fKind = Kind::kOther;
		return identity;
	}
	if (!S_ISREG(info.st_mode)) {
		identity.fKind = Kind::kOther;
		return identity;
	}
	identity.fKind = Kind::kFile;
	identity.fDevice = info.st_dev;
	identity.fInode = info.st_ino;
	identity.fSize = info.st_size;
	identity.fModified = info.st_mtim;
	return identity;
}

bool FileIdentity::operator==(const FileIdentity& other) const
{
	if (fKind != other.fKind)
		return false;
	// Of fills in the remaining fields for kFile alone, so two kOther identities are equal
	// whatever stands there.
	if (fKind != Kind::kFile)
		return true;
	return fDevice == other.fDevice && fInode == other.fInode && fSize == other.fSize
		&& fModified.tv_sec == other.fModified.tv_sec
		&& fModified.tv_nsec == other.fModified.tv_nsec;
}
