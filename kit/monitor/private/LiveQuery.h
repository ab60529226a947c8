#pragma once
// The updates of a live query: a looper of its own that watches every
// folder of the query's walk with the node monitor, and tells the query's
// target with B_QUERY_UPDATE messages (B_ENTRY_CREATED, B_ENTRY_REMOVED,
// with "device", "directory", "node" and "name") when an entry comes to
// match, by its creation or a move, or stops matching, by its removal, a
// move or a new name. Folders made later are watched as they come. Changes
// of attributes and of the record (size, times) are not followed: an entry
// is judged when it appears, by what it has then.
#include <Looper.h>
#include <Messenger.h>
#include <Statable.h>

#include "QueryPredicate.h"

#include <map>
#include <string>
#include <sys/stat.h>

namespace BPrivate {

class LiveQuery : public BLooper {
public:
	// Watches the folders below root (on the device) and notes the
	// entries that match now; then runs.
	LiveQuery(const QueryPredicate& predicate, dev_t device, const std::string& root,
		const BMessenger& target);

	void MessageReceived(BMessage* message) override;
	// Stops watching and quits; the looper deletes itself.
	void Stop();

private:
	// The folder at the path and everything below it: watched, and its
	// matches told when tell says so.
	void _Visit(const std::string& path, bool tell);
	void _Appeared(const std::string& folder, ino_t folderNode, const char* name, bool tell);
	void _Gone(ino_t node);
	void _Tell(int32 opcode, ino_t directory, ino_t node, const char* name);

	struct Match {
		ino_t directory;
		std::string name;
	};
	QueryPredicate fPredicate;
	dev_t fDevice;
	BMessenger fTarget;
	std::map<ino_t, Match> fMatches;
};

}  // namespace BPrivate
