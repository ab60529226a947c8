#pragma once
// GenerationReport: what a generation run tells its user on standard error
// once it is over. First a warning for each value that the run accepted but
// that a build of the project will not take as given (a class name that is
// no C++ identifier, a file name with a "/", an executable named like the
// project folder), then, when files were
// written, how many, the folder on this host that holds them and how to
// build them. The wizard's window hands its report to the application in a
// message, as the application knows where the development kit is.
#include <String.h>

#include <vector>

class BMessage;
class GenerationRun;

class GenerationReport {
public:
	GenerationReport();
	// The report of a run that is over, with the record it wrote from.
	explicit GenerationReport(const GenerationRun& run);

	void AddTo(BMessage* message) const;
	static GenerationReport From(const BMessage* message);

	bool Failed() const { return fFailed; }
	int32 FilesWritten() const { return fFilesWritten; }
	// The host path of the project folder.
	const BString& Folder() const { return fFolder; }

	// The lines, each without "trellwick: " and without a newline. The
	// development kit's folder may be null or empty when it is not known.
	std::vector<BString> Lines(const char* kitFolder) const;
	// The lines on standard error, each after the program's name.
	void Print(const char* kitFolder) const;

private:
	int32 fFilesWritten;
	bool fFailed;
	BString fFolder;
	std::vector<BString> fWarnings;
};
