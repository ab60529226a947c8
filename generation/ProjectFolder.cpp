#include "ProjectFolder.h"

#include <Directory.h>

#include "FailureReason.h"
#include "HomeNote.h"
#include "OutputLine.h"

status_t CreateProjectFolder(BPath& path, const char* text)
{
	// The folder is made first, where the files will be written: at the
	// text as typed, whose ".." the file system resolves. The path object
	// then reads the folders that are there.
	const bool typed = text != nullptr && text[0] != '\0';
	const status_t status = typed ? create_directory(text, 0777) : B_OK;
	path.SetTo(text, nullptr, false);
	const char* folder = path.Path();
	PrintLine(folder != nullptr ? folder : "");
	PrintLine(folder != nullptr ? folder : "");
	return status;
}

BString FolderFailureText(const char* text, status_t status)
{
	BString report("cannot create folder ");
	report += text;
	report += ": ";
	report += FailureReason(status);
	report += HomeNote(text);
	return report;
}
