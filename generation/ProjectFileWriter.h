#pragma once
// ProjectFileWriter: the protocol by which every generated file reaches the
// project folder. For each file: the path is the folder, "/" and the file's
// name, neither tested nor normalised; the path goes to standard output
// before the file is touched, so that it stands there even when the file
// then cannot be written; its whole text is built, and the file, unless it
// holds that text already, written in one piece (OutputFile). A file that
// cannot be written is reported on
// standard error with the system's reason, and the writer remembers that
// the run failed; the run goes on with its other files.
#include <String.h>

#include "OutputFile.h"

#include <functional>
#include <set>
#include <string>

class ProjectFileWriter {
public:
	ProjectFileWriter();

	// Forgets the files and failures of an earlier run.
	void Reset();
	// Writes one file; text builds its content. expected is what the run saw
	// at the file before it started (nullptr: what is there as it writes);
	// a file that is no longer that is not replaced, and is reported.
	void Write(const BString& folder, const BString& name, const std::function<BString()>& text,
		const FileIdentity* expected = nullptr);

	bool Failed() const { return fFailed; }
	// The different files written since the last Reset: a file written
	// twice counts once.
	int32 FilesWritten() const { return int32(fWritten.size()); }

private:
	ProjectFileWriter(const ProjectFileWriter&) = delete;
	ProjectFileWriter& operator=(const ProjectFileWriter&) = delete;

	BString fFilePath;
	BString fCode;
	OutputFile fOutputFile;
	bool fFailed;
	std::set<std::string> fWritten;
};
