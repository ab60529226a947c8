/*
 * Sets the caller's path object from the text, logs it and creates the folder, leaving the
 * returned status for a separate call to word as a report.
 */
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
	return create_directory(folder, 0777);
}

BString FolderFailureText(const BPath& path, status_t status)
{
	BString text("cannot create folder ");
	text += path.Path() != nullptr ? path.Path() : "";
	text += ": ";
	text += FailureReason(status);
	return text;
}
