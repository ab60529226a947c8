#pragma once
// What a platform path holds, measured against the text a run would write
// there.
#include <String.h>

enum class FileContent {
	kNoFile,        // nothing there, or no regular file (links are followed)
	kSameText,      // a regular file whose bytes are exactly the text
	kOtherContent,  // any other regular file, one that cannot be read too
};

// A file that cannot be read counts as holding other content: replacing it
// would lose what it holds.
FileContent ContentAt(const char* path, const BString& text);
