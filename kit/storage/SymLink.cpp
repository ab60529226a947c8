/*
 * Opens a symbolic link as a node of its own and reads the text stored in it. Each SetTo turns its
 * argument into a host path and hands it, with the status of that step, to _Open, which checks
 * that the path is a link and keeps it. The readers go through _Text, which runs readlink on the
 * kept path at every call, so a link replaced at that path after SetTo is read as it is now.
 */
#include <SymLink.h>

#include <Directory.h>
#include <Entry.h>
#include <Path.h>

#include "HostPathOf.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

BSymLink::BSymLink() = default;

BSymLink::BSymLink(const entry_ref* ref)
{
	SetTo(ref);
}

BSymLink::BSymLink(const BEntry* entry)
{
	SetTo(entry);
}

BSymLink::BSymLink(const char* path)
{
	SetTo(path);
}

BSymLink::BSymLink(const BDirectory* dir, const char* path)
{
	SetTo(dir, path);
}

BSymLink::~BSymLink() = default;

status_t BSymLink::SetTo(const entry_ref* ref)
{
	std::string hostPath;
	const status_t status = BPrivate::HostPathOf(ref, &hostPath);
	return _Open(status, hostPath);
}

status_t BSymLink::SetTo(const BEntry* entry)
{
	std::string hostPath;
	const status_t status = BPrivate::HostPathOf(entry, &hostPath);
	return _Open(status, hostPath);
}

status_t BSymLink::SetTo(const char* path)
{
	std::string hostPath;
	const status_t status = BPrivate::HostPathOf(path, &hostPath);
	return _Open(status, hostPath);
}

status_t BSymLink::SetTo(const BDirectory* dir, const char* path)
{
	std::string hostPath;
	const status_t status = BPrivate::HostPathOf(dir, path, &hostPath);
	return _Open(status, hostPath);
}

status_t BSymLink::_Open(status_t status, const std::string& hostPath)
{
	// Cleared first, so that a failed SetTo leaves no path of an earlier link behind.
	fHostPath.clear();
	struct stat info;
	// lstat judges the link itself, so a link whose target is missing passes too.
	if (status == B_OK && lstat(hostPath.c_str(), &info) != 0)
		status = B_FROM_POSIX_ERROR(errno);
	else if (status == B_OK && !S_ISLNK(info.st_mode))
		status = B_BAD_VALUE;
	// The link itself: opened for its record only, never followed.
	status = _OpenHostPath(status, hostPath.c_str(), O_PATH | O_NOFOLLOW);
	if (status == B_OK)
		fHostPath = hostPath;
	return status;
}

status_t BSymLink::_Text(std::string* text) const
{
	if (InitCheck() != B_OK)
		return InitCheck();
	char buffer[PATH_MAX];
	const ssize_t length = readlink(fHostPath.c_str(), buffer, sizeof buffer);
	if (length < 0)
		return B_FROM_POSIX_ERROR(errno);
	// readlink writes no NUL, so its result is the only mark of where the text ends.
	text->assign(buffer, size_t(length));
	return B_OK;
}

ssize_t BSymLink::ReadLink(char* buffer, size_t size)
{
	if (buffer == nullptr || size == 0)
		return B_BAD_VALUE;
	std::string text;
	const status_t status = _Text(&text);
	if (status != B_OK)
		return status;
	// Only the copy is cut: a text of 10 bytes read into a buffer of 4 gives 3 bytes and the NUL,
	// yet 10 is returned. A result of size or more therefore tells the caller that text was lost.
	const size_t copied = std::min(text.size(), size - 1);
	std::memcpy(buffer, text.data(), copied);
	buffer[copied] = '\0';
	return ssize_t(text.size());
}

ssize_t BSymLink::MakeLinkedPath(const char* dirPath, BPath* path)
{
	if (dirPath == nullptr || path == nullptr)
		return B_BAD_VALUE;
	std::string text;
	status_t status = _Text(&text);
	if (status != B_OK)
		return status;
	// An absolute text stands by itself and dirPath plays no part. The length returned is that of
	// the finished path, not of the link's text.
	status = text[0] == '/' ? path->SetTo(text.c_str()) : path->SetTo(dirPath, text.c_str());
	return status == B_OK ? ssize_t(strlen(path->Path())) : ssize_t(status);
}

ssize_t BSymLink::MakeLinkedPath(const BDirectory* dir, BPath* path)
{
	if (dir == nullptr || path == nullptr)
		return B_BAD_VALUE;
	BEntry folder;
	BPath folderPath;
	status_t status = dir->GetEntry(&folder);
	if (status == B_OK)
		status = folder.GetPath(&folderPath);
	return status == B_OK ? MakeLinkedPath(folderPath.Path(), path) : ssize_t(status);
}

bool BSymLink::IsAbsolute()
{
	std::string text;
	return _Text(&text) == B_OK && !text.empty() && text[0] == '/';
}
