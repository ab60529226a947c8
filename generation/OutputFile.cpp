#include "OutputFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>

#include <unistd.h>

namespace {

// Leaves room in a file name for the temporary file's suffix.
const size_t kMaxLeafInTemporaryName = 200;
// How many names to try when another file already holds a temporary name.
const int kTemporaryNameAttempts = 100;

}  // namespace

OutputFile::OutputFile()
	: fOpen(false)
{
}

OutputFile::~OutputFile()
{
	Abandon();
}

status_t OutputFile::Open(const char* path, const FileIdentity* expected)
{
	Abandon();

	// Traversing resolves a chain of links to the file at its end; an entry
	// that does not exist yet is fine as long as its folder does.
	BEntry target(path, true);
	status_t status = target.InitCheck();
	if (status != B_OK)
		return status;
	status = target.GetPath(&fTarget);
	if (status != B_OK)
		return status;
	fExpected = expected != nullptr ? *expected : FileIdentity::Of(fTarget.Path());

	// An existing file is replaced only where an ordinary write could
	// change it. The rename would otherwise get past a file that the user
	// may not write, for as long as its folder is writable. Opened without
	// erasing, the file is not changed by the test.
	if (target.IsFile()) {
		BFile existing(fTarget.Path(), B_WRITE_ONLY);
		status = existing.InitCheck();
		if (status != B_OK)
			return status;
	}

	status = _CreateTemporary();
	if (status != B_OK)
		return status;
	fOpen = true;
	return B_OK;
}

status_t OutputFile::Write(const void* data, size_t size)
{
	if (!fOpen)
		return B_NO_INIT;
	ssize_t written = fFile.Write(data, size);
	if (written < 0)
		return (status_t)written;
	// The file keeps writing until everything is out or an error stops it,
	// so a short count is a failure it could not name.
	if ((size_t)written != size)
		return B_IO_ERROR;
	return B_OK;
}

status_t OutputFile::Commit()
{
	if (!fOpen)
		return B_NO_INIT;

	status_t status = fFile.Sync();
	if (status == B_OK) {
		BEntry target(fTarget.Path());
		mode_t permissions;
		if (target.Exists() && target.GetPermissions(&permissions) == B_OK)
			status = fFile.SetPermissions(permissions);
	}
	if (status == B_OK) {
		fFile.Unset();
		status = _Replace();
	}
	if (status != B_OK) {
		Abandon();
		return status;
	}
	fOpen = false;
	fTemporary.Unset();
	fTarget.Unset();
	return B_OK;
}

void OutputFile::Abandon()
{
	if (!fOpen)
		return;
	fFile.Unset();
	BEntry temporary(fTemporary.Path());
	if (temporary.InitCheck() == B_OK)
		temporary.Remove();
	fOpen = false;
	fTemporary.Unset();
	fTarget.Unset();
}

status_t OutputFile::_Replace()
{
	const char* target = fTarget.Path();
	const char* temporary = fTemporary.Path();
	auto lastError = [] { return B_FROM_POSIX_ERROR(errno); };
	switch (fExpected.What()) {
		case FileIdentity::Kind::kNothing:
			// One step that fails when a file has appeared.
			return BEntry(temporary).Rename(target, false);

		case FileIdentity::Kind::kFile:
			// The two trade places in one step; the file that comes out is
			// then checked, and put back when it is not the one expected.
			if (renameat2(AT_FDCWD, temporary, AT_FDCWD, target, RENAME_EXCHANGE) == 0) {
				if (FileIdentity::Of(temporary) == fExpected)
					return unlink(temporary) == 0 ? B_OK : lastError();
				if (renameat2(AT_FDCWD, temporary, AT_FDCWD, target, RENAME_EXCHANGE) != 0)
					return lastError();
				return B_FILE_EXISTS;
			}
			// Gone meanwhile: nothing is lost where a new file goes.
			if (errno == ENOENT)
				return BEntry(temporary).Rename(target, false);
			// File systems that cannot trade get the check just before
			// the rename.
			if (errno != EINVAL && errno != ENOSYS)
				return lastError();
			if (FileIdentity::Of(target) != fExpected)
				return B_FILE_EXISTS;
			break;

		case FileIdentity::Kind::kOther:
			// Not a file: the rename fails on a folder, and takes the place
			// of anything else, as an ordinary write would.
			break;
	}
	return rename(temporary, target) == 0 ? B_OK : lastError();
}

status_t OutputFile::_CreateTemporary()
{
	BPath folder;
	status_t status = fTarget.GetParent(&folder);
	if (status != B_OK)
		return status;

	// A hidden name in the target's folder, so that the rename stays on one
	// file system; the process id and a counter keep it apart from the
	// temporary files of other runs.
	std::string leaf = fTarget.Leaf() != nullptr ? fTarget.Leaf() : "";
	if (leaf.size() > kMaxLeafInTemporaryName)
		leaf.resize(kMaxLeafInTemporaryName);
	static std::atomic<unsigned> sCounter{0};
	for (int attempt = 0; attempt < kTemporaryNameAttempts; attempt++) {
		std::string name
			= "." + leaf + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(sCounter++);
		status = fTemporary.SetTo(folder.Path(), name.c_str());
		if (status != B_OK)
			return status;
		// Created exclusively: an existing file of that name is never
		// written, not even one that a link points to.
		status = fFile.SetTo(fTemporary.Path(), B_WRITE_ONLY | B_CREATE_FILE | B_FAIL_IF_EXISTS);
		if (status != B_FILE_EXISTS)
			break;
	}
	if (status != B_OK) {
		fFile.Unset();
		fTemporary.Unset();
	}
	return status;
}
