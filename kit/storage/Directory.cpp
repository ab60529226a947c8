#include <Directory.h>

#include <Path.h>

#include "HostPath.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>

namespace {

status_t LastError()
{
	return B_FROM_POSIX_ERROR(errno);
}

bool IsDotEntry(const char* name)
{
	return strcmp(name, ".") == 0 || strcmp(name, "..") == 0;
}

}  // namespace

BDirectory::BDirectory()
	: fDir(nullptr),
	  fHostPath(nullptr),
	  fStatus(B_NO_INIT)
{
}

BDirectory::BDirectory(const char* path)
	: fDir(nullptr),
	  fHostPath(nullptr),
	  fStatus(B_NO_INIT)
{
	SetTo(path);
}

BDirectory::BDirectory(const entry_ref* ref)
	: fDir(nullptr),
	  fHostPath(nullptr),
	  fStatus(B_NO_INIT)
{
	SetTo(ref);
}

BDirectory::~BDirectory()
{
	Unset();
}

status_t BDirectory::SetTo(const char* path)
{
	Unset();
	if (path == nullptr || path[0] == '\0') {
		fStatus = B_BAD_VALUE;
		return fStatus;
	}
	BEntry folder;
	folder._SetToHostPath(BPrivate::HostPath(path).c_str(), true);
	return _Open(folder);
}

status_t BDirectory::SetTo(const entry_ref* ref)
{
	Unset();
	BEntry folder(ref, true);
	return _Open(folder);
}

status_t BDirectory::_Open(const BEntry& folder)
{
	// The entries are read back by host path, so keep the folder's resolved
	// host path rather than the text given.
	BPath path;
	fStatus = folder.GetPath(&path);
	if (fStatus != B_OK)
		return fStatus;
	DIR* dir = opendir(path.Path());
	if (dir == nullptr) {
		fStatus = LastError();
		return fStatus;
	}
	fHostPath = strdup(path.Path());
	if (fHostPath == nullptr) {
		closedir(dir);
		fStatus = B_NO_MEMORY;
		return fStatus;
	}
	fDir = dir;
	return fStatus;
}

void BDirectory::Unset()
{
	if (fDir != nullptr)
		closedir(static_cast<DIR*>(fDir));
	fDir = nullptr;
	free(fHostPath);
	fHostPath = nullptr;
	fStatus = B_NO_INIT;
}

status_t BDirectory::InitCheck() const
{
	return fStatus;
}

status_t BDirectory::GetNextEntry(BEntry* entry, bool traverse)
{
	if (entry == nullptr)
		return B_BAD_VALUE;
	if (fDir == nullptr)
		return fStatus;
	for (;;) {
		// readdir tells the end from an error only through errno.
		errno = 0;
		dirent* found = readdir(static_cast<DIR*>(fDir));
		if (found == nullptr)
			return errno != 0 ? LastError() : B_ENTRY_NOT_FOUND;
		if (IsDotEntry(found->d_name))
			continue;
		std::string path(fHostPath);
		if (path != "/")
			path += "/";
		path += found->d_name;
		return entry->_SetToHostPath(path.c_str(), traverse);
	}
}

status_t BDirectory::Rewind()
{
	if (fDir == nullptr)
		return fStatus;
	rewinddir(static_cast<DIR*>(fDir));
	return B_OK;
}

int32 BDirectory::CountEntries()
{
	if (fDir == nullptr)
		return fStatus;
	DIR* dir = static_cast<DIR*>(fDir);
	rewinddir(dir);
	int32 count = 0;
	for (;;) {
		errno = 0;
		dirent* found = readdir(dir);
		if (found == nullptr)
			break;
		if (!IsDotEntry(found->d_name))
			count++;
	}
	status_t status = errno != 0 ? LastError() : B_OK;
	rewinddir(dir);
	return status != B_OK ? status : count;
}

status_t create_directory(const char* path, mode_t mode)
{
	if (path == nullptr || path[0] == '\0')
		return B_BAD_VALUE;
	std::string host = BPrivate::HostPath(path);

	// Each folder on the way is made in turn. Looking before making keeps an
	// existing folder from being reported as an error where the user may not
	// write (mkdir may say EACCES or EROFS there instead of EEXIST).
	size_t at = 0;
	while (at < host.size()) {
		size_t end = host.find('/', at);
		if (end == std::string::npos)
			end = host.size();
		if (end == at) {
			at = end + 1;
			continue;
		}
		std::string prefix = host.substr(0, end);
		bool last = host.find_first_not_of('/', end) == std::string::npos;
		struct stat info;
		if (stat(prefix.c_str(), &info) != 0) {
			if (errno != ENOENT)
				return LastError();
			// Another process may make the folder in between: that is fine.
			if (mkdir(prefix.c_str(), mode) != 0 && errno != EEXIST)
				return LastError();
			if (stat(prefix.c_str(), &info) != 0)
				return LastError();
		}
		if (!S_ISDIR(info.st_mode))
			return last ? B_FILE_EXISTS : B_NOT_A_DIRECTORY;
		at = end + 1;
	}
	return B_OK;
}
