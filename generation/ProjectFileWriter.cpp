#include "ProjectFileWriter.h"

#include "FailureReason.h"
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

void ProjectFileWriter::Write(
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
		BString report("cannot write ");
		report += fFilePath;
		report += ": ";
		report += FailureReason(status);
		PrintReport(report);
		fFailed = true;
		return;
	}
	fWritten.insert(std::string(fFilePath.View()));
}
