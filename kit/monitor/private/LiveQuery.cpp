/*
 * Keeps a table of the entries that match and reports each change of it to the target. The
 * constructor fills the table silently through _Visit and _Appeared, which call each other down
 * the tree, and then starts the looper. From then on node monitor messages drive the same
 * _Appeared, now telling, and _Gone. fMatches, keyed by inode, decides whether there is anything
 * to tell.
 */
#include "LiveQuery.h"

#include <Message.h>
#include <NodeMonitor.h>
#include <Query.h>

#include "NodePaths.h"

#include <cstring>
#include <dirent.h>
#include <optional>

namespace BPrivate {

LiveQuery::LiveQuery(const QueryPredicate& predicate, dev_t device, const std::string& root,
	const BMessenger& target)
	: BLooper("live query"),
	  fPredicate(predicate),
	  fDevice(device),
	  fTarget(target)
{
	// The looper does not run yet: what the watches report waits in its
	// queue until the first matches are known.
	_Visit(root, false);
	Run();
}

void LiveQuery::Stop()
{
	// The watches go first, so that nothing more is sent to a looper that is ending. Quit requires
	// the looper to be locked.
	stop_watching(BMessenger(this));
	Lock();
	Quit();
}

void LiveQuery::_Visit(const std::string& path, bool tell)
{
	struct stat info;
	if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_dev != fDevice)
		return;
	node_ref folder;
	folder.device = info.st_dev;
	folder.node = info.st_ino;
	// Remembered before watching, because the node watcher looks the folder's path up in NodePaths
	// from its node_ref alone.
	NodePaths::Remember(folder, path);
	// Watched before it is read, so that nothing made in between is lost.
	if (watch_node(&folder, B_WATCH_DIRECTORY, BMessenger(this)) != B_OK)
		return;
	DIR* listing = opendir(path.c_str());
	if (listing == nullptr)
		return;
	while (const dirent* entry = readdir(listing)) {
		if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
			_Appeared(path, folder.node, entry->d_name, tell);
	}
	closedir(listing);
}

void LiveQuery::_Appeared(const std::string& folder, ino_t folderNode, const char* name, bool tell)
{
	const std::string path = (folder == "/" ? "" : folder) + "/" + name;
	struct stat info;
	if (lstat(path.c_str(), &info) != 0 || info.st_dev != fDevice)
		return;
	// An entry made while its folder is being read is seen twice, in the listing and in a watch
	// message; the table lets just the first be told.
	if (fPredicate.MatchesEntry(name, path, info) && fMatches.count(info.st_ino) == 0) {
		fMatches[info.st_ino] = {folderNode, name};
		if (tell)
			_Tell(B_ENTRY_CREATED, folderNode, info.st_ino, name);
	}
	// Entered whether it matches or not: its contents are judged on their own.
	if (S_ISDIR(info.st_mode))
		_Visit(path, tell);
}

void LiveQuery::_Gone(ino_t node)
{
	auto found = fMatches.find(node);
	if (found == fMatches.end())
		return;
	// A copy, since erasing destroys the element that is still to be told.
	const Match match = found->second;
	fMatches.erase(found);
	_Tell(B_ENTRY_REMOVED, match.directory, node, match.name.c_str());
}

void LiveQuery::_Tell(int32 opcode, ino_t directory, ino_t node, const char* name)
{
	BMessage update(B_QUERY_UPDATE);
	update.AddInt32("opcode", opcode);
	update.AddInt32("device", int32(fDevice));
	update.AddInt64("directory", int64(directory));
	update.AddInt64("node", int64(node));
	update.AddString("name", name);
	fTarget.SendMessage(&update);
}

void LiveQuery::MessageReceived(BMessage* message)
{
	if (message->what != B_NODE_MONITOR) {
		BLooper::MessageReceived(message);
		return;
	}
	const int32 opcode = message->GetInt32("opcode", 0);
	const ino_t node = ino_t(message->GetInt64("node", 0));
	const char* name = message->GetString("name", "");
	ino_t directory
		= ino_t(message->GetInt64(opcode == B_ENTRY_MOVED ? "to directory" : "directory", 0));
	// A move is a removal followed by an appearance. With name=="*.cpp", renaming a.cpp to b.cpp
	// tells B_ENTRY_REMOVED and then B_ENTRY_CREATED, while renaming it to a.txt tells just the
	// removal.
	if (opcode == B_ENTRY_REMOVED || opcode == B_ENTRY_MOVED)
		_Gone(node);
	if (opcode != B_ENTRY_CREATED && opcode != B_ENTRY_MOVED)
		return;
	node_ref folder;
	folder.device = fDevice;
	folder.node = directory;
	if (std::optional<std::string> path = NodePaths::Find(folder))
		_Appeared(*path, directory, name, true);
}

}  // namespace BPrivate
