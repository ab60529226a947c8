// The generation run and the protocol by which every generator writes its
// files.
#include "mWindow.h"

#include <AppDefs.h>
#include <Application.h>
#include <Errors.h>

#include <csignal>
#include <cstdio>
#include <cstring>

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

const char* ReasonFor(status_t status)
{
	// Errors of the operating system are negated errno values; the kit's own
	// lie far below them and have no system text.
	if (status < 0 && status > -4096)
		return std::strerror(B_TO_POSIX_ERROR(status));
	return "unexpected error";
}

}  // namespace

void mWindow::GenerateCode()
{
	IgnoreFileSizeSignal();
	mGenerationFailed = false;

	GenApp();
	if (mSettings.GenerateWindow)
		GenWin();
	if (mSettings.GenerateView)
		GenView();
	GenMake();

	if (mGenerationFailed && be_app != nullptr)
		be_app->PostMessage(kGenerationFailed);
	PostMessage(B_QUIT_REQUESTED);
}

void mWindow::WriteOutputFile(const BString& fileName, const std::function<void()>& appendText)
{
	mFilePath = mSettings.ProjectPath;
	mFilePath += "/";
	mFilePath += fileName;

	// The path goes out before the file is touched, so that it stands on
	// standard output even when the file then cannot be written.
	std::fwrite(mFilePath.String(), 1, mFilePath.Length(), stdout);
	std::fputc('\n', stdout);
	std::fflush(stdout);

	status_t status = mOutputFile.Open(mFilePath.String());
	if (status == B_OK) {
		mCode = "";
		appendText();
		status = mOutputFile.Write(mCode.String(), mCode.Length());
		if (status == B_OK)
			status = mOutputFile.Commit();
		else
			mOutputFile.Abandon();
	}
	if (status != B_OK) {
		std::fprintf(
			stderr, "trellwick: cannot write %s: %s\n", mFilePath.String(), ReasonFor(status));
		mGenerationFailed = true;
	}
}
