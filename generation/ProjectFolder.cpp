#include "ProjectFolder.h"

#include <Directory.h>

#include "FailureReason.h"
#include "OutputLine.h"

status_t CreateProjectFolder(BPath& path, const char* text)
{
	path.SetTo(text, nullptr, false);
	const char* folder = path.Path();
	PrintLine(folder != nullptr ? folder : "");
	PrintLine(folder != nullptr ? folder : "");
	if (folder == nullptr)
		return B_OK;
	// The folder is made where the files will be written: at the text as
	// typed, whose ".." the file system resolves, not at the path object's
	// own reading of it.
	return create_directory(text, 0777);
}

BString FolderFailureText(const char* text, status_t status)
{
	BString report("cannot create folder ");
	report += text;
	report += ": ";
	report += FailureReason(status);
	return report;
}
