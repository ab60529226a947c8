#pragma once
// BPath: an absolute path text. An absolute text with no "." or ".." is
// kept as it is (repeated and trailing slashes go), and what it names need
// not exist; any other, and every text when normalisation is asked for, is
// normalised against the file system: relative texts are taken from the
// working folder, symbolic links among the folders are followed before a
// ".." after them is applied, and each folder must exist
// (B_ENTRY_NOT_FOUND), though the leaf need not. An empty text gives no
// path.
#include <SupportDefs.h>

class BDirectory;
class BEntry;
struct entry_ref;

class BPath {
public:
	BPath();
	BPath(const char* path, const char* leaf = nullptr, bool normalize = false);
	BPath(const BDirectory* dir, const char* leaf = nullptr, bool normalize = false);
	BPath(const BEntry* entry);
	BPath(const entry_ref* ref);
	BPath(const BPath& other);
	~BPath();
	BPath& operator=(const BPath& other);
	BPath& operator=(const char* path);

	status_t SetTo(const char* path, const char* leaf = nullptr, bool normalize = false);
	// The folder's host path, with the leaf (a relative path) after it.
	status_t SetTo(const BDirectory* dir, const char* leaf = nullptr, bool normalize = false);
	status_t SetTo(const BEntry* entry);
	status_t SetTo(const entry_ref* ref);
	void Unset();
	status_t InitCheck() const;

	const char* Path() const;  // nullptr while there is no path
	const char* Leaf() const;
	status_t GetParent(BPath* parent) const;
	status_t Append(const char* path, bool normalize = false);

	bool operator==(const BPath& other) const;
	bool operator==(const char* path) const;
	bool operator!=(const BPath& other) const;
	bool operator!=(const char* path) const;

private:
	status_t fStatus;
	char* fPath;
};
