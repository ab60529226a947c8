#pragma once
// BQuery: the entries of a volume whose attributes match a predicate, given
// as text ("(name==\"*.cpp\")&&(size>1000)") or pushed in reverse Polish
// order (PushAttr("name"), PushString("*.cpp"), PushOp(B_EQ)). Attributes
// are the kit's (BNode's) and, for every node, "name", "size",
// "last_modified" and "created" (see Statable.h on the creation time).
//
// The kit keeps no indexes: Fetch starts a walk of the volume's folders,
// and each GetNext... goes on with it to the next match, so a query costs a
// look at every entry of the volume (attributes are read only for the
// entries that the name and record did not already decide). The walk stays
// on the volume, follows no links and passes over folders it may not read.
// On the boot volume it walks the user's home folder (/boot/home) rather
// than the whole host's file system.
//
// A live query (SetTarget before Fetch) tells its target of entries that
// come to match and stop matching, with B_QUERY_UPDATE messages whose
// "opcode" is B_ENTRY_CREATED or B_ENTRY_REMOVED, with "device",
// "directory", "node" and "name". It watches every folder of the walk (one
// inotify watch each), and judges an entry when it appears, is moved or
// renamed: later changes of its attributes or record are not followed.
#include <EntryList.h>
#include <Messenger.h>
#include <NodeMonitor.h>
#include <StorageDefs.h>
#include <SupportDefs.h>

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace BPrivate {
class LiveQuery;
}

class BEntry;
class BString;
class BVolume;
struct entry_ref;

// The message of a live query's updates.
enum { B_QUERY_UPDATE = 'QUPD' };

enum query_op {
	B_INVALID_OP = 0,
	B_EQ,
	B_GT,
	B_GE,
	B_LT,
	B_LE,
	B_NE,
	B_CONTAINS,
	B_BEGINS_WITH,
	B_ENDS_WITH,
	B_AND = 0x101,
	B_OR,
	B_NOT,
	_B_RESERVED_OP_ = 0x100000
};

class BQuery : public BEntryList {
public:
	BQuery();
	~BQuery() override;

	// Forgets the volume, the predicate and the fetch, to start anew.
	status_t Clear();

	// The pushed form: B_NOT_ALLOWED once fetched; B_BAD_VALUE from an
	// operator without its operands (and from Fetch after it).
	status_t PushAttr(const char* attrName);
	status_t PushOp(query_op op);
	status_t PushUInt32(uint32 value);
	status_t PushInt32(int32 value);
	status_t PushUInt64(uint64 value);
	status_t PushInt64(int64 value);
	status_t PushFloat(float value);
	status_t PushDouble(double value);
	// Wildcards (*, ?, [...]) in the string stay wildcards.
	status_t PushString(const char* value, bool caseInsensitive = false);
	// A date as the predicate's %...% takes it.
	status_t PushDate(const char* date);

	status_t SetVolume(const BVolume* volume);
	// Replaces what was pushed.
	status_t SetPredicate(const char* expression);
	// B_BAD_VALUE for a target that is not valid; B_NOT_ALLOWED once
	// fetched.
	status_t SetTarget(BMessenger messenger);
	bool IsLive() const;

	// The predicate as text (set, or made from what was pushed).
	status_t GetPredicate(char* buffer, size_t length);
	status_t GetPredicate(BString* predicate);
	size_t PredicateLength();  // with its terminating null
	dev_t TargetDevice() const;

	// B_NO_INIT without a volume or a predicate, B_BAD_VALUE for a
	// predicate that does not parse, B_NOT_ALLOWED when fetched already.
	status_t Fetch();

	// The matches one by one; B_ENTRY_NOT_FOUND after the last, B_FILE_ERROR
	// before Fetch.
	status_t GetNextEntry(BEntry* entry, bool traverse = false) override;
	status_t GetNextRef(entry_ref* ref) override;
	int32 GetNextDirents(dirent* buffer, size_t length, int32 count = INT_MAX) override;
	// Starts the walk again.
	status_t Rewind() override;
	// All matches, counted by a walk of its own; the place in the list
	// stays.
	int32 CountEntries() override;

private:
	struct Walk;

	status_t _Predicate(std::string* text);
	status_t _Next(std::string* hostPath);

	dev_t fDevice;
	std::string fPredicate;
	std::vector<std::string> fStack;  // the pushed operands and expressions
	bool fStackBroken;
	bool fFetched;
	std::unique_ptr<Walk> fWalk;
	BMessenger fTarget;
	BPrivate::LiveQuery* fLive;  // a looper of its own, while live
	std::string fPendingDirent;  // a match that did not fit GetNextDirents' buffer
};
