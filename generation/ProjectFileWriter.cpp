#include "ProjectFileWriter.h"

#include "FailureReason.h"
#include "OutputLine.h"

#include <csignal>
#include <cstdio>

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

bool ProjectFileWriter::Write(
	const BString& folder, const BString& name, const std::function<BString()>& text)
{
	IgnoreFileSizeSignal();

	fFilePath = folder;
	fFilePath += "/";
	fFilePath += name;
	PrintLine(fFilePath);

	status_t status = fOutputFile.Open(fFilePath.String());
	if (status == B_OK) {
		fCode = text();
		status = fOutputFile.Write(fCode.String(), fCode.Length());
		if (status == B_OK)
			status = fOutputFile.Commit();
		else
			fOutputFile.Abandon();
	}
	if (status != B_OK) {
		std::fprintf(
			stderr, "trellwick: cannot write %s: %s\n", fFilePath.String(), FailureReason(status));
		fFailed = true;
		return false;
	}
	fWritten.insert(std::string(fFilePath.View()));
	return true;
}
