/*
 * Compares a file with a text, by size first and then byte by byte.
 */
#include "FileContent.h"

#include <Entry.h>
#include <File.h>

#include <string>

FileContent ContentAt(const char* path, const BString& text)
{
	BEntry entry(path, true);
	if (entry.InitCheck() != B_OK || !entry.IsFile())
		return FileContent::kNoFile;
	BFile file(path, B_READ_ONLY);
	off_t size = 0;
	// A file of another length is settled here unread, so the buffer below is never larger than
	// the text.
	if (file.InitCheck() != B_OK || file.GetSize(&size) != B_OK || size != off_t(text.Length()))
		return FileContent::kOtherContent;
	std::string content(size_t(size), '\0');
	if (file.Read(content.data(), content.size()) != ssize_t(content.size()))
		return FileContent::kOtherContent;
	return content == text.View() ? FileContent::kSameText : FileContent::kOtherContent;
}
