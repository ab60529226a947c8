#pragma once
// OutputFile: one generated file on its way to the disk. The text goes into
// a new temporary file beside the target, and only a complete, flushed file
// is renamed over the target, so the target is replaced whole or not at all.
// A target that is a symbolic link is replaced at the link's final target,
// so the link itself survives. A target that the user may not write is
// refused, as an ordinary write would refuse it. The target is replaced
// only while it is what the caller saw there: a new file takes its place
// only where no file has appeared meanwhile, and a file is replaced only
// while it is the one seen, so that another program's file is never lost.
#include <Entry.h>
#include <File.h>
#include <Path.h>
#include <SupportDefs.h>

#include "FileIdentity.h"

#include <cstddef>

class OutputFile {
public:
	OutputFile();
	~OutputFile();  // abandons a file that was never committed

	// Creates the temporary file for the target at the platform path given.
	// expected is what the caller saw at the target; without it, what is
	// there now.
	status_t Open(const char* path, const FileIdentity* expected = nullptr);
	status_t Write(const void* data, size_t size);
	// Flushes the temporary file to its device, gives it the permissions of
	// the target it replaces, closes it and puts it in the target's place.
	// B_FILE_EXISTS when the target is no longer what was expected. On
	// failure nothing of the temporary file is left and the target is as it
	// was.
	status_t Commit();
	// Closes and removes the temporary file; the target is left alone.
	void Abandon();
	bool IsOpen() const { return fOpen; }

private:
	OutputFile(const OutputFile&) = delete;
	OutputFile& operator=(const OutputFile&) = delete;

	status_t _CreateTemporary();
	// The temporary file into the target's place, while the target is
	// still what was expected.
	status_t _Replace();

	BFile fFile;
	BPath fTarget;     // host path of the file to replace, links resolved
	BPath fTemporary;  // host path of the file being written
	FileIdentity fExpected;
	bool fOpen;
};
