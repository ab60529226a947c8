#pragma once
// The node monitor's one watcher in the process: a table of the watched
// nodes and who watches them, over one inotify descriptor, and one thread
// that sleeps in poll on it (and on the mount table, while volumes are
// watched) and turns what Linux reports into B_NODE_MONITOR messages.
//
// Every watched node is held open (O_PATH), so that the watch is on that
// very node and a move of it can be followed to where it went; its folder
// is watched too, where the removal of its entry shows. Messages are made
// under the table's lock and sent after it is released.
#include <Messenger.h>
#include <Statable.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unordered_map>
#include <vector>

class BMessage;

namespace BPrivate {

class NodeWatcher {
public:
	static NodeWatcher& Default();

	status_t Watch(const node_ref* node, uint32 flags, const BMessenger& target);
	status_t StopWatching(const BMessenger& target);

private:
	struct Listener {
		BMessenger target;
		uint32 flags;
	};
	struct Node {
		node_ref ref;
		int fd = -1;  // O_PATH
		int watch = -1;
		bool isDirectory = false;
		std::vector<Listener> listeners;
		// Its entry, for B_WATCH_NAME and for folders that hold a watched
		// node (which are watched for the removal of its entry).
		node_ref parent;
		std::string name;
		bool inParent = false;
		int children = 0;  // watched nodes in this folder
		struct stat status {};
		bool hasAttributes = false;
		std::map<std::string, std::string> attributes;  // with B_WATCH_ATTR
		bool hasEntries = false;
		std::map<std::string, ino_t> entries;  // with B_WATCH_DIRECTORY
	};
	struct Event {
		int watch;
		uint32 mask;
		uint32 cookie;
		std::string name;
	};
	using Mail = std::vector<std::pair<BMessenger, BMessage>>;
	struct RefLess {
		bool operator()(const node_ref& a, const node_ref& b) const
		{
			return a.device != b.device ? a.device < b.device : a.node < b.node;
		}
	};

	NodeWatcher();
	status_t _Start();
	void _Run();
	void _Handle(const std::vector<Event>& events, Mail* mail);
	void _HandleEntryEvent(Node& folder, const Event& event, const Event* pair, Mail* mail);
	// The watched nodes whose entry this was are told and no longer watched;
	// a node of the inode given still has it.
	void _EntryGone(const node_ref& folder, const std::string& name, ino_t still, Mail* mail);
	void _HandleSelfMove(Node& node, Mail* mail);
	void _HandleChange(Node& node, uint32 mask, Mail* mail);
	void _Rescan(Node& folder, Mail* mail);
	void _MountsChanged(Mail* mail);

	void _RemoveListeners(const std::function<bool(const BMessenger&)>& which);
	Node* _Open(const node_ref& ref, status_t* status);
	status_t _Update(Node& node);
	void _SetParent(Node& node);
	void _LeaveParent(Node& node);
	void _Drop(Node& node);
	void _DropIfUnused(const node_ref& ref);
	uint32 _Flags(const Node& node) const;
	std::string _Path(const Node& node) const;
	void _Post(const std::vector<const Node*>& nodes, uint32 flag, const BMessage& message,
		Mail* mail) const;

	std::mutex fMutex;
	int fInotify = -1;
	int fWake = -1;    // eventfd: the table changed (the mount table is watched)
	int fMounts = -1;  // /proc/self/mountinfo while volumes are watched
	std::map<node_ref, Node, RefLess> fNodes;
	std::unordered_map<int, node_ref> fByWatch;
	std::vector<BMessenger> fMountListeners;
	std::map<dev_t, std::string> fMounted;
	bool fStarted = false;
};

}  // namespace BPrivate
