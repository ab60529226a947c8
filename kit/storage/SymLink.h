#pragma once
// BSymLink: a symbolic link as a node of its own (the link, never its
// target). ReadLink gives the text it holds; MakeLinkedPath the path that
// text names, taken from a folder when it is relative.
#include <Node.h>
#include <StorageDefs.h>
#include <SupportDefs.h>

#include <string>

class BDirectory;
class BEntry;
class BPath;
struct entry_ref;

class BSymLink : public BNode {
public:
	BSymLink();
	BSymLink(const entry_ref* ref);
	BSymLink(const BEntry* entry);
	BSymLink(const char* path);
	BSymLink(const BDirectory* dir, const char* path);
	virtual ~BSymLink();

	// B_BAD_VALUE for an entry that is not a link.
	status_t SetTo(const entry_ref* ref);
	status_t SetTo(const BEntry* entry);
	status_t SetTo(const char* path);
	status_t SetTo(const BDirectory* dir, const char* path);

	// The text, null-terminated and cut to the buffer; its length.
	ssize_t ReadLink(char* buffer, size_t size);
	// The text as a path: from the folder given when it is relative.
	ssize_t MakeLinkedPath(const char* dirPath, BPath* path);
	ssize_t MakeLinkedPath(const BDirectory* dir, BPath* path);
	bool IsAbsolute();

private:
	status_t _Open(status_t status, const std::string& hostPath);
	// The text, or the error there is instead.
	status_t _Text(std::string* text) const;

	std::string fHostPath;
};
