#include "ProjectFileWriter.h"

#include "FailureReason.h"
#include "FileContent.h"
#include "HomeNote.h"
#include "OutputLine.h"

#include <csignal>

namespace {

// A file-size limit would otherwise kill the program in the middle of a
// write; ignored, it makes that write fail with EFBIG, which is reported
// like any other failure.
void IgnoreFileSizeSignal()
{
	static const bool sIgnored = [] {
		struct sigaction action = {};
		action.sa_handler = SIG_IGN;
		sigemptyset(&action.sa_mask);
		return sigaction(SIGXFSZ, &action, nullptr) == 0;
	}();
	(void)sIgnored;
}

}  // namespace

ProjectFileWriter::ProjectFileWriter()
	: fFailed(false)
{
}

void ProjectFileWriter::Reset()
{
	fFailed = false;
	fWritten.clear();
}

void ProjectFileWriter::Write(const BString& folder, const BString& name,
	const std::function<BString()>& text, const FileIdentity* expected)
{
	IgnoreFileSizeSignal();

	fFilePath = folder;
	fFilePath += "/";
	fFilePath += name;
	PrintLine(fFilePath);

	fCode = text();
	// A file that holds the text already needs no writing, not even where
	// the user may not write it.
	status_t status = B_OK;
	if (ContentAt(fFilePath.String(), fCode) != FileContent::kSameText) {
		status = fOutputFile.Open(fFilePath.String(), expected);
		if (status == B_OK)
			status = fOutputFile.Write(fCode.String(), fCode.Length());
		if (status == B_OK)
			status = fOutputFile.Commit();
		else
			fOutputFile.Abandon();
	}
	if (status != B_OK) {
		BString report;
		if (status == B_FILE_EXISTS) {
			report << "not replacing " << fFilePath
				   << ": it holds other content, which another program wrote after the check";
		} else {
			report << "cannot write " << fFilePath << ": " << FailureReason(status)
				   << HomeNote(fFilePath.String());
		}
		PrintReport(report);
		fFailed = true;
		return;
	}
	fWritten.insert(std::string(fFilePath.View()));
}
