/*
 * Holds one absolute path as heap text, together with the status of the last attempt to set it.
 * The converting constructors and the string assignment go through the SetTo overloads: the
 * directory and entry_ref forms first obtain a path or an entry, and the string form joins, checks
 * and normalises. A failed set drops the old path and leaves its error in fStatus for InitCheck().
 * GetParent() and Append() work out a new text from the stored one and send it through the string
 * form again.
 */
#include <Path.h>

#include <Directory.h>
#include <Entry.h>

#include "HostPath.h"

#include <cstdlib>
#include <cstring>
#include <string>

// Path texts are owned copies made with strdup, so that Path() can hand out a
// plain C string that stays valid until the path changes.

BPath::BPath()
	: fStatus(B_NO_INIT),
	  fPath(nullptr)
{
}

BPath::BPath(const char* path, const char* leaf, bool normalize)
	: fStatus(B_NO_INIT),
	  fPath(nullptr)
{
	SetTo(path, leaf, normalize);
}

BPath::BPath(const BDirectory* dir, const char* leaf, bool normalize)
	: fStatus(B_NO_INIT),
	  fPath(nullptr)
{
	SetTo(dir, leaf, normalize);
}

BPath::BPath(const BEntry* entry)
	: fStatus(B_NO_INIT),
	  fPath(nullptr)
{
	SetTo(entry);
}

BPath::BPath(const entry_ref* ref)
	: fStatus(B_NO_INIT),
	  fPath(nullptr)
{
	SetTo(ref);
}

BPath::BPath(const BPath& other)
	: fStatus(B_NO_INIT),
	  fPath(nullptr)
{
	*this = other;
}

BPath::~BPath()
{
	Unset();
}

BPath& BPath::operator=(const BPath& other)
{
	if (this == &other)
		return *this;
	Unset();
	if (other.fPath != nullptr) {
		fPath = strdup(other.fPath);
		fStatus = fPath != nullptr ? B_OK : B_NO_MEMORY;
	} else {
		// A source without a path hands over its error too, so InitCheck() answers the same on
		// both objects.
		fStatus = other.fStatus;
	}
	return *this;
}

BPath& BPath::operator=(const char* path)
{
	SetTo(path);
	return *this;
}

status_t BPath::SetTo(const char* path, const char* leaf, bool normalize)
{
	// The text is copied before Unset() frees fPath, because path may be this object's own text:
	// Append() passes fPath itself.
	std::string text = path != nullptr ? path : "";
	status_t status = text.empty() ? B_BAD_VALUE : B_OK;
	if (status == B_OK && leaf != nullptr) {
		if (leaf[0] == '/')
			status = B_BAD_VALUE;
		else if (leaf[0] != '\0')
			text.append("/").append(leaf);
	}
	// An absolute text with no "." or ".." is taken as it stands (but for
	// repeated and trailing slashes), whether or not it names anything; any
	// other is normalised against the file system.
	std::string absolute;
	// The joined text is tested, so a ".." in the leaf counts too: "/a/b" with the leaf "../c" is
	// looked at as "/a/b/../c".
	if (status == B_OK && (normalize || BPrivate::NeedsNormalizing(text.c_str()))) {
		status = BPrivate::AbsolutePath(text.c_str(), &absolute);
		if (status == B_OK)
			status = BPrivate::ResolvedPath(absolute, &text);
	} else if (status == B_OK) {
		text = BPrivate::NormalizedPath(text);
	}
	Unset();
	if (status != B_OK) {
		fStatus = status;
		return status;
	}
	fPath = strdup(text.c_str());
	fStatus = fPath != nullptr ? B_OK : B_NO_MEMORY;
	return fStatus;
}

status_t BPath::SetTo(const BDirectory* dir, const char* leaf, bool normalize)
{
	BEntry folder;
	status_t status = dir != nullptr ? dir->GetEntry(&folder) : B_BAD_VALUE;
	BPath folderPath;
	if (status == B_OK)
		status = folder.GetPath(&folderPath);
	if (status != B_OK) {
		Unset();
		fStatus = status;
		return status;
	}
	return SetTo(folderPath.Path(), leaf, normalize);
}

status_t BPath::SetTo(const BEntry* entry)
{
	if (entry == nullptr) {
		Unset();
		fStatus = B_BAD_VALUE;
		return fStatus;
	}
	status_t status = entry->GetPath(this);
	if (status != B_OK) {
		Unset();
		fStatus = status;
	}
	return status;
}

status_t BPath::SetTo(const entry_ref* ref)
{
	if (ref == nullptr) {
		Unset();
		fStatus = B_BAD_VALUE;
		return fStatus;
	}
	BEntry entry(ref);
	return SetTo(&entry);
}

void BPath::Unset()
{
	free(fPath);
	fPath = nullptr;
	fStatus = B_NO_INIT;
}

status_t BPath::InitCheck() const
{
	return fStatus;
}

const char* BPath::Path() const
{
	return fPath;
}

const char* BPath::Leaf() const
{
	if (fPath == nullptr)
		return nullptr;
	// A stored path is absolute, so there is a slash to find: "/a/b" gives "b", and "/" gives an
	// empty string, not null. The result points into fPath and is good no longer than it.
	return strrchr(fPath, '/') + 1;
}

status_t BPath::GetParent(BPath* parent) const
{
	if (parent == nullptr)
		return B_BAD_VALUE;
	if (fPath == nullptr) {
		parent->Unset();
		return fStatus;
	}
	if (strcmp(fPath, "/") == 0) {
		parent->Unset();
		parent->fStatus = B_ENTRY_NOT_FOUND;
		return B_ENTRY_NOT_FOUND;
	}
	// What precedes the last slash is the parent: "/a/b" gives "/a". For "/a" nothing is left, so
	// "/" is passed instead, as SetTo() refuses an empty text.
	std::string text(fPath, size_t(strrchr(fPath, '/') - fPath));
	return parent->SetTo(text.empty() ? "/" : text.c_str());
}

status_t BPath::Append(const char* path, bool normalize)
{
	if (fPath == nullptr)
		return fStatus;
	// A path that cannot be appended leaves this one as it is.
	if (path == nullptr || path[0] == '/')
		return B_BAD_VALUE;
	return SetTo(fPath, path, normalize);
}

bool BPath::operator==(const BPath& other) const
{
	return *this == other.fPath;
}

bool BPath::operator==(const char* path) const
{
	// Two absent paths are equal, and an absent one differs from any text. Comparing the pointers
	// here also keeps a null from strcmp.
	if (fPath == nullptr || path == nullptr)
		return fPath == path;
	return strcmp(fPath, path) == 0;
}

bool BPath::operator!=(const BPath& other) const
{
	return !(*this == other);
}

bool BPath::operator!=(const char* path) const
{
	return !(*this == path);
}
