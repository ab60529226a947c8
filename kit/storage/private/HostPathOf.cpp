/*
 * Reduces each way of naming an entry to one host path text. Platform path texts go through
 * HostPath, while references, entries and folders go through BEntry::GetPath, whose result is used
 * without further mapping. The result string is written only on success.
 */
#include "HostPathOf.h"

#include <Directory.h>
#include <Entry.h>
#include <Path.h>

#include "HostPath.h"

namespace BPrivate {

status_t HostPathOf(const char* path, std::string* hostPath)
{
	if (path == nullptr || path[0] == '\0')
		return B_BAD_VALUE;
	*hostPath = HostPath(path);
	return B_OK;
}

status_t HostPathOf(const entry_ref* ref, std::string* hostPath)
{
	BEntry entry(ref);
	return HostPathOf(&entry, hostPath);
}

status_t HostPathOf(const BEntry* entry, std::string* hostPath)
{
	if (entry == nullptr)
		return B_BAD_VALUE;
	BPath path;
	status_t status = entry->GetPath(&path);
	if (status == B_OK)
		*hostPath = path.Path();
	return status;
}

status_t HostPathOf(const BDirectory* dir, const char* path, std::string* hostPath)
{
	if (path == nullptr || path[0] == '\0')
		return B_BAD_VALUE;
	// An absolute path ignores the folder, so dir may then be null.
	if (path[0] == '/')
		return HostPathOf(path, hostPath);
	if (dir == nullptr)
		return B_BAD_VALUE;
	BEntry folder;
	status_t status = dir->GetEntry(&folder);
	if (status != B_OK)
		return status;
	status = HostPathOf(&folder, hostPath);
	// A folder of "/" already ends in the separator, so "etc" gives "/etc" and not "//etc". The
	// joined path is not normalised.
	if (status == B_OK)
		hostPath->append(*hostPath == "/" ? "" : "/").append(path);
	return status;
}

}  // namespace BPrivate
