#pragma once
// BNode: an open node of the file system (a file, a folder, ...) and its
// attributes. BFile and BDirectory are nodes too. A node is found by path
// once, when it is opened; a link is followed to its target. Paths are
// platform paths (see Entry.h for "/boot/home").
//
// Attributes are kept in the node's extended attributes, in the "user."
// namespace under the same name; the value is the type code (four bytes,
// most significant first) followed by the data. A value too short to hold
// a type code, written by another program, reads as raw data. File systems
// without user extended attributes report B_UNSUPPORTED; a missing
// attribute is B_ENTRY_NOT_FOUND. Linux limits a value to 64 KiB, and most
// file systems to less.
#include <Statable.h>
#include <StorageDefs.h>
#include <SupportDefs.h>

#include <memory>
#include <sys/types.h>

class BDirectory;
class BEntry;
class BString;
struct entry_ref;

struct attr_info {
	uint32 type;
	off_t size;
};

class BNode : public BStatable {
public:
	BNode();
	BNode(const entry_ref* ref);
	BNode(const BEntry* entry);
	BNode(const char* path);
	BNode(const BDirectory* dir, const char* path);
	virtual ~BNode();

	status_t SetTo(const entry_ref* ref);
	status_t SetTo(const BEntry* entry);
	status_t SetTo(const char* path);
	status_t SetTo(const BDirectory* dir, const char* path);
	void Unset();
	status_t InitCheck() const;

	// The open node's record (fstat).
	status_t GetStat(struct stat* status) const override;
	// An advisory lock on the node (flock), which other BNodes' Lock
	// respects: B_BUSY while another holds it, B_BAD_VALUE when this one
	// holds none.
	status_t Lock();
	status_t Unlock();
	// Flushes the node to its device; where a write can still fail late (a
	// full disk, a network file system), this is where it is reported.
	status_t Sync();
	// A new descriptor of the open node, which the caller closes.
	int Dup();

	// Writing at offset 0 replaces the value; at a later offset the value
	// keeps its first offset bytes (filled with zeros if it was shorter)
	// and ends with the new data. Both return the number of bytes moved.
	// The type given to ReadAttr is not checked: the data is read whatever
	// its type.
	ssize_t WriteAttr(
		const char* name, type_code type, off_t offset, const void* buffer, size_t length);
	ssize_t ReadAttr(
		const char* name, type_code type, off_t offset, void* buffer, size_t length) const;
	status_t RemoveAttr(const char* name);
	status_t GetAttrInfo(const char* name, attr_info* info) const;
	// A string attribute is B_STRING_TYPE and holds the terminating null.
	status_t WriteAttrString(const char* name, const BString* data);
	status_t ReadAttrString(const char* name, BString* result) const;

	// The attribute names as they were when the first name was asked for
	// after opening or RewindAttrs; B_ENTRY_NOT_FOUND after the last. The
	// buffer holds at least B_ATTR_NAME_LENGTH bytes.
	status_t GetNextAttrName(char* buffer);
	status_t RewindAttrs();

	// The same node: the same device and inode. Nodes that are not open are
	// alike.
	bool operator==(const BNode& other) const;
	bool operator!=(const BNode& other) const;

protected:
	status_t _SetStat(Change change, const struct stat& status) override;
	std::string _HostPathOfNode() const override;

	// For BFile and BDirectory: opens the node at a host path (already
	// mapped) with the open(2) flags given, after an earlier step that may
	// have failed already.
	status_t _OpenHostPath(status_t status, const char* hostPath, int flags);
	int _Descriptor() const;

private:
	BNode(const BNode&) = delete;
	BNode& operator=(const BNode&) = delete;

	struct AttrNames;

	int fFd;
	status_t fStatus;
	bool fLocked;
	std::unique_ptr<AttrNames> fAttrNames;  // while the names are being read
};
