/*
 * Translates inotify events and mount table changes into B_NODE_MONITOR messages for the listeners
 * of each node. Watch and StopWatching edit the table fNodes under fMutex, and _Update brings the
 * inotify watch and the remembered state of a node in line with its listeners. A detached thread
 * in _Run collects events, lets _Handle compare them with that remembered state, and sends the
 * resulting mail after releasing the mutex. A node with listeners also has its parent folder
 * watched, as that is where its removal shows. The private methods that touch fNodes rely on the
 * caller holding fMutex.
 */
#include "NodeWatcher.h"

#include <Message.h>
#include <NodeMonitor.h>

#include "NodePaths.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace BPrivate {

namespace {

// The events a folder's watch gives about the entries in it, each with the entry's name.
constexpr uint32 kEntryEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;

// Nodes are held by O_PATH descriptors, which the descriptor forms of the attribute calls refuse,
// and inotify takes a path. This path leads to the very node the descriptor holds, even after a
// rename.
std::string DescriptorPath(int fd)
{
	return "/proc/self/fd/" + std::to_string(fd);
}

std::string FolderOf(const std::string& path)
{
	// "/home/a" gives "/home", and "/home" gives "/" rather than an empty string. The path must be
	// absolute.
	const size_t slash = path.rfind('/');
	return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string LeafOf(const std::string& path)
{
	return path.substr(path.rfind('/') + 1);
}

bool SameTime(const timespec& a, const timespec& b)
{
	return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The B_STAT_ bits of what differs between two records of a node.
int32 StatFields(const struct stat& before, const struct stat& after)
{
	int32 fields = 0;
	if (before.st_mode != after.st_mode)
		fields |= B_STAT_MODE;
	if (before.st_uid != after.st_uid)
		fields |= B_STAT_UID;
	if (before.st_gid != after.st_gid)
		fields |= B_STAT_GID;
	if (before.st_size != after.st_size)
		fields |= B_STAT_SIZE;
	if (!SameTime(before.st_atim, after.st_atim))
		fields |= B_STAT_ACCESS_TIME;
	if (!SameTime(before.st_mtim, after.st_mtim))
		fields |= B_STAT_MODIFICATION_TIME;
	if (!SameTime(before.st_ctim, after.st_ctim))
		fields |= B_STAT_CHANGE_TIME;
	return fields;
}

// The kit's attributes of a node: its "user." extended attributes, named
// without the prefix, each with its stored bytes.
std::map<std::string, std::string> ReadAttributes(int fd)
{
	std::map<std::string, std::string> attributes;
	const std::string path = DescriptorPath(fd);
	std::vector<char> names(4096);
	ssize_t length;
	// ERANGE means that the list is longer than the buffer, so the buffer is doubled and the call
	// repeated. With another error length stays negative and the loop below does not run.
	while ((length = listxattr(path.c_str(), names.data(), names.size())) < 0 && errno == ERANGE)
		names.resize(names.size() * 2);
	// The list is one run of names, each ended by a null, hence the step of the name's size plus
	// one.
	for (ssize_t at = 0; length > 0 && at < length;) {
		const std::string name(names.data() + at);
		at += ssize_t(name.size()) + 1;
		if (name.rfind("user.", 0) != 0)
			continue;
		// Linux limits the value of an extended attribute to 64 KiB, so this holds a whole one.
		std::string value(65536, '\0');
		const ssize_t size = getxattr(path.c_str(), name.c_str(), value.data(), value.size());
		if (size < 0)
			continue;
		value.resize(size_t(size));
		attributes.emplace(name.substr(5), std::move(value));
	}
	return attributes;
}

// A folder's entries and the inode of each.
std::map<std::string, ino_t> ReadEntries(int folderFd)
{
	std::map<std::string, ino_t> entries;
	// An O_PATH descriptor cannot be listed; opening "." from it gives a readable one with a
	// position of its own.
	const int fd = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fd < 0)
		return entries;
	// On success the DIR owns fd and closedir closes it; on failure it must be closed here.
	DIR* folder = fdopendir(fd);
	if (folder == nullptr) {
		close(fd);
		return entries;
	}
	while (const dirent* entry = readdir(folder)) {
		if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
			continue;
		struct stat info;
		if (fstatat(dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0)
			entries.emplace(entry->d_name, info.st_ino);
	}
	closedir(folder);
	return entries;
}

// Each device and where it is mounted first, from the mount table.
std::map<dev_t, std::string> ReadMounts(int fd)
{
	std::string table;
	char buffer[8192];
	ssize_t length;
	// The descriptor stays open between calls, so each reading has to go back to the start.
	if (lseek(fd, 0, SEEK_SET) == 0) {
		while ((length = read(fd, buffer, sizeof buffer)) > 0)
			table.append(buffer, size_t(length));
	}
	std::map<dev_t, std::string> mounts;
	size_t start = 0;
	while (start < table.size()) {
		size_t end = table.find('\n', start);
		if (end == std::string::npos)
			end = table.size();
		// id, parent, major:minor, root, mount point, ...
		std::vector<std::string> fields;
		size_t at = start;
		while (at < end && fields.size() < 5) {
			const size_t space = std::min(table.find(' ', at), end);
			fields.push_back(table.substr(at, space - at));
			at = space + 1;
		}
		start = end + 1;
		unsigned major = 0, minor = 0;
		// A line starting "25 1 8:2 / /data" gives device 8:2 at "/data". emplace keeps the first
		// mount point of a device that is mounted in several places.
		if (fields.size() == 5 && sscanf(fields[2].c_str(), "%u:%u", &major, &minor) == 2)
			mounts.emplace(makedev(major, minor), fields[4]);
	}
	return mounts;
}

BMessage Message(int32 opcode, dev_t device, ino_t node)
{
	BMessage message(B_NODE_MONITOR);
	message.AddInt32("opcode", opcode);
	message.AddInt32("device", int32(device));
	message.AddInt64("node", int64(node));
	return message;
}

}  // namespace

NodeWatcher& NodeWatcher::Default()
{
	// Never destroyed: its thread serves the process to its end.
	static NodeWatcher* watcher = new NodeWatcher;
	return *watcher;
}

NodeWatcher::NodeWatcher() = default;

// Runs at the first Watch and does nothing after it has succeeded. The new thread soon wants
// fMutex, which Watch holds, so it waits until that call is done.
status_t NodeWatcher::_Start()
{
	if (fStarted)
		return B_OK;
	fInotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
	if (fInotify < 0)
		return errno == EMFILE ? B_NO_MORE_FDS : B_NO_MEMORY;
	fWake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
	if (fWake < 0) {
		// Undone, so that a later Watch can try again from the beginning.
		close(fInotify);
		fInotify = -1;
		return B_NO_MORE_FDS;
	}
	std::thread(&NodeWatcher::_Run, this).detach();
	fStarted = true;
	return B_OK;
}

// Adds a listener to a node, widens the flags of one already there, or, with B_STOP_WATCHING,
// removes the target from that one node. Mount watching belongs to no node and is handled apart at
// the end.
status_t NodeWatcher::Watch(const node_ref* ref, uint32 flags, const BMessenger& target)
{
	std::lock_guard<std::mutex> lock(fMutex);
	if (flags == B_STOP_WATCHING) {
		auto found = ref != nullptr ? fNodes.find(*ref) : fNodes.end();
		if (found == fNodes.end())
			return B_BAD_VALUE;
		Node& node = found->second;
		auto listener = std::find_if(node.listeners.begin(), node.listeners.end(),
			[&](const Listener& each) { return each.target == target; });
		if (listener == node.listeners.end())
			return B_BAD_VALUE;
		node.listeners.erase(listener);
		_Update(node);
		return B_OK;
	}
	if (!target.IsValid())
		return B_BAD_VALUE;
	const uint32 nodeFlags = flags & B_WATCH_ALL;
	if (nodeFlags != 0 && ref == nullptr)
		return B_BAD_VALUE;
	status_t status = _Start();
	if (status != B_OK)
		return status;

	// Handlers that have gone without stopping leave their watches here.
	_RemoveListeners([](const BMessenger& each) { return !each.IsValid(); });
	std::erase_if(fMountListeners, [](const BMessenger& m) { return !m.IsValid(); });

	// The listeners that have gone are cleared before this point because clearing may erase nodes,
	// and the pointer taken here must stay good.
	if (nodeFlags != 0) {
		Node* node = _Open(*ref, &status);
		if (node == nullptr)
			return status;
		auto listener = std::find_if(node->listeners.begin(), node->listeners.end(),
			[&](const Listener& each) { return each.target == target; });
		// Flags add up: a target that asks for B_WATCH_STAT and later for B_WATCH_ATTR gets both.
		const bool added = listener == node->listeners.end();
		if (added)
			node->listeners.push_back({target, nodeFlags});
		else
			listener->flags |= nodeFlags;
		// The node may have been in the table for some time, perhaps just as another's parent, so
		// its record is read anew as the base that _HandleChange compares with.
		fstat(node->fd, &node->status);
		status = _Update(*node);
		if (status != B_OK) {
			// _Update has dropped a node it could not watch, listeners and
			// all; one watched before keeps what it had.
			auto kept = fNodes.find(*ref);
			if (kept != fNodes.end() && added) {
				kept->second.listeners.pop_back();
				_Update(kept->second);
			}
			return status;
		}
	}
	if ((flags & B_WATCH_MOUNT) != 0) {
		if (fMounts < 0) {
			fMounts = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
			if (fMounts < 0)
				return B_FROM_POSIX_ERROR(errno);
			fMounted = ReadMounts(fMounts);
			// The thread polls the mount table from now on.
			const uint64_t one = 1;
			if (write(fWake, &one, sizeof one) < 0) {
				// The counter is full: the thread is being woken already.
			}
		}
		if (std::find(fMountListeners.begin(), fMountListeners.end(), target)
			== fMountListeners.end())
			fMountListeners.push_back(target);
	}
	return B_OK;
}

status_t NodeWatcher::StopWatching(const BMessenger& target)
{
	std::lock_guard<std::mutex> lock(fMutex);
	_RemoveListeners([&](const BMessenger& each) { return each == target; });
	std::erase(fMountListeners, target);
	return B_OK;
}

void NodeWatcher::_RemoveListeners(const std::function<bool(const BMessenger&)>& which)
{
	for (auto each = fNodes.begin(); each != fNodes.end();) {
		Node& node = each->second;
		const size_t before = node.listeners.size();
		std::erase_if(node.listeners, [&](const Listener& l) { return which(l.target); });
		if (node.listeners.size() == before) {
			++each;
			continue;
		}
		// Dropping the node may drop its folder too, wherever that is in
		// the table: go on from the node's place once it is settled.
		const node_ref ref = node.ref;
		_Update(node);
		each = fNodes.upper_bound(ref);
	}
}

// Finds the node in the table or adds it, with a descriptor but no inotify watch: that is left to
// _Update. On failure it sets the status and returns null.
NodeWatcher::Node* NodeWatcher::_Open(const node_ref& ref, status_t* status)
{
	auto found = fNodes.find(ref);
	if (found != fNodes.end())
		return &found->second;
	const std::optional<std::string> path = NodePaths::Find(ref);
	if (!path) {
		*status = B_ENTRY_NOT_FOUND;
		return nullptr;
	}
	// O_PATH needs no read permission on the node, and O_NOFOLLOW takes a link itself rather than
	// what it points to.
	const int fd = open(path->c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
	struct stat info;
	// The remembered path may lead to a different node by now, so device and inode are checked
	// before it is accepted.
	if (fd < 0 || fstat(fd, &info) != 0 || info.st_dev != ref.device || info.st_ino != ref.node) {
		*status = B_ENTRY_NOT_FOUND;
		if (fd >= 0)
			close(fd);
		return nullptr;
	}
	Node& node = fNodes[ref];
	node.ref = ref;
	node.fd = fd;
	node.isDirectory = S_ISDIR(info.st_mode);
	node.status = info;
	return &node;
}

uint32 NodeWatcher::_Flags(const Node& node) const
{
	uint32 flags = 0;
	for (const Listener& listener : node.listeners)
		flags |= listener.flags;
	return flags;
}

// Asked of the descriptor each time, so it gives where the node is now rather than where it was
// opened.
std::string NodeWatcher::_Path(const Node& node) const
{
	return NodePaths::PathOfDescriptor(node.fd).value_or("");
}

// Must follow every change of a node's listeners or children. It may erase the node, either
// because nobody needs it or because inotify refuses the watch, so a caller must not use the
// reference afterwards unless it knows that the node was kept.
status_t NodeWatcher::_Update(Node& node)
{
	const uint32 flags = _Flags(node);
	if (node.listeners.empty() && node.children == 0) {
		_Drop(node);
		return B_OK;
	}
	uint32 mask = 0;
	if ((flags & (B_WATCH_STAT | B_WATCH_ATTR)) != 0)
		mask |= IN_ATTRIB;
	if ((flags & B_WATCH_STAT) != 0)
		mask |= IN_MODIFY;
	if ((flags & B_WATCH_NAME) != 0)
		mask |= IN_MOVE_SELF;
	const bool watchesEntries = node.isDirectory && (flags & B_WATCH_DIRECTORY) != 0;
	// A folder's times change with its entries, which Linux tells as entry
	// events alone.
	const bool entriesChangeStat = node.isDirectory && (flags & B_WATCH_STAT) != 0;
	// A folder with watched children needs these events even without listeners of its own, to
	// learn that a child was removed or replaced.
	if (watchesEntries || entriesChangeStat || node.children > 0)
		mask |= kEntryEvents;
	if (mask == 0) {
		// Watched for entries, but not a folder: nothing can happen.
		mask = IN_MOVE_SELF;
	}
	// For a node already watched, inotify replaces the mask and returns the same number, so the
	// call serves for adding and for changing.
	const int watch = inotify_add_watch(fInotify, DescriptorPath(node.fd).c_str(), mask);
	if (watch < 0) {
		// inotify gives ENOSPC when the user's limit on watches is reached, not for a full disk.
		const status_t status = errno == ENOSPC ? B_NO_MEMORY : B_FROM_POSIX_ERROR(errno);
		node.listeners.clear();
		node.children = 0;
		_Drop(node);
		return status;
	}
	node.watch = watch;
	fByWatch[watch] = node.ref;
	// What the messages are told against, read once the watch is on.
	if (watchesEntries && !node.hasEntries)
		node.entries = ReadEntries(node.fd);
	node.hasEntries = watchesEntries;
	if (!watchesEntries)
		node.entries.clear();
	const bool watchesAttributes = (flags & B_WATCH_ATTR) != 0;
	if (watchesAttributes && !node.hasAttributes)
		node.attributes = ReadAttributes(node.fd);
	node.hasAttributes = watchesAttributes;
	if (!watchesAttributes)
		node.attributes.clear();
	// A node held just for its children asks for no parent, which keeps the chain from climbing
	// all the way to the root.
	if (!node.listeners.empty())
		_SetParent(node);
	return B_OK;
}

// Ties a node to the folder it is in, opening that folder if needed. The node's own watch cannot
// be relied on for a removal, as the descriptor held here keeps the inode alive; the folder's
// IN_DELETE shows it, and _EntryGone finds the node by parent and name.
void NodeWatcher::_SetParent(Node& node)
{
	if (node.inParent)
		return;
	const std::string path = _Path(node);
	if (path.empty() || path == "/")
		return;
	const std::string folder = FolderOf(path);
	struct stat info;
	if (stat(folder.c_str(), &info) != 0)
		return;
	node_ref parentRef;
	parentRef.device = info.st_dev;
	parentRef.node = info.st_ino;
	// _Open looks paths up in NodePaths, so the folder has to be known there first.
	NodePaths::Remember(parentRef, folder);
	NodePaths::Remember(node.ref, path);
	status_t status = B_OK;
	Node* parent = _Open(parentRef, &status);
	if (parent == nullptr)
		return;
	// Counted before _Update, which would drop a folder with neither listeners nor children.
	parent->children++;
	node.parent = parentRef;
	node.name = LeafOf(path);
	node.inParent = true;
	if (_Update(*parent) != B_OK)
		node.inParent = false;
}

// Undoes _SetParent. The folder itself may be dropped by this, and its own tie to a parent with
// it.
void NodeWatcher::_LeaveParent(Node& node)
{
	if (!node.inParent)
		return;
	node.inParent = false;
	// The folder can have left the table before its child, for instance when its own removal was
	// handled first.
	auto parent = fNodes.find(node.parent);
	if (parent == fNodes.end())
		return;
	parent->second.children--;
	_Update(parent->second);
}

// Releases the tie to the parent, the watch, the descriptor and the table entry. The reference is
// dead afterwards.
void NodeWatcher::_Drop(Node& node)
{
	_LeaveParent(node);
	if (node.watch >= 0) {
		// Taken out of the table first: events still queued for this number, including the
		// IN_IGNORED that the removal itself causes, then find no node and are passed over.
		fByWatch.erase(node.watch);
		inotify_rm_watch(fInotify, node.watch);
	}
	close(node.fd);
	// A copy, because erasing destroys the node that holds the key.
	const node_ref ref = node.ref;
	fNodes.erase(ref);
}

// Gathers the targets of all the nodes before adding mail, so a target that watches both folders
// of a move gets one message, not two.
void NodeWatcher::_Post(
	const std::vector<const Node*>& nodes, uint32 flag, const BMessage& message, Mail* mail) const
{
	std::vector<BMessenger> targets;
	for (const Node* node : nodes) {
		for (const Listener& listener : node->listeners) {
			if ((listener.flags & flag) != 0
				&& std::find(targets.begin(), targets.end(), listener.target) == targets.end())
				targets.push_back(listener.target);
		}
	}
	for (const BMessenger& target : targets)
		mail->emplace_back(target, message);
}

void NodeWatcher::_Run()
{
	std::vector<char> buffer(64 * 1024);
	for (;;) {
		// poll ignores a negative descriptor, so the third place stays idle until somebody watches
		// mounts. A change of the mount table shows there as POLLPRI and POLLERR.
		pollfd fds[3] = {{fInotify, POLLIN, 0}, {fWake, POLLIN, 0}, {-1, POLLPRI, 0}};
		{
			std::lock_guard<std::mutex> lock(fMutex);
			fds[2].fd = fMounts;
		}
		if (poll(fds, 3, -1) < 0) {
			if (errno == EINTR)
				continue;
			return;
		}
		if ((fds[1].revents & POLLIN) != 0) {
			uint64_t count;
			if (read(fWake, &count, sizeof count) < 0) {
				// Already read: nothing to do.
			}
		}
		// Everything queued now: the two halves of a move come together.
		std::vector<Event> events;
		ssize_t length;
		// The descriptor does not block, so this reads until the queue is empty.
		while ((fds[0].revents & POLLIN) != 0
			&& (length = read(fInotify, buffer.data(), buffer.size())) > 0) {
			for (ssize_t at = 0; at < length;) {
				const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
				events.push_back({event->wd, event->mask, event->cookie,
					event->len > 0 ? std::string(event->name) : std::string()});
				// Events vary in length: len counts the name with its padding of nulls, and is 0
				// when there is no name.
				at += ssize_t(sizeof(inotify_event) + event->len);
			}
		}
		Mail mail;
		{
			std::lock_guard<std::mutex> lock(fMutex);
			_Handle(events, &mail);
			if ((fds[2].revents & (POLLPRI | POLLERR)) != 0)
				_MountsChanged(&mail);
		}
		// Sent without the mutex, so a slow delivery does not hold up callers of Watch and
		// StopWatching.
		for (auto& [target, message] : mail)
			target.SendMessage(&message);
	}
}

// Takes the events in order. done marks the second halves of moves that were already told along
// with their first.
void NodeWatcher::_Handle(const std::vector<Event>& events, Mail* mail)
{
	std::vector<bool> done(events.size(), false);
	for (size_t i = 0; i < events.size(); i++) {
		const Event& event = events[i];
		if (done[i])
			continue;
		if ((event.mask & IN_Q_OVERFLOW) != 0) {
			// Events were lost: tell what differs from what was known.
			for (auto each = fNodes.begin(); each != fNodes.end();) {
				Node& node = (each++)->second;
				if (node.hasEntries)
					_Rescan(node, mail);
				_HandleChange(node, IN_ATTRIB | IN_MODIFY, mail);
			}
			continue;
		}
		// The watch may have been removed after the event was queued, also by an earlier event of
		// this same batch.
		auto watched = fByWatch.find(event.watch);
		if (watched == fByWatch.end())
			continue;
		auto found = fNodes.find(watched->second);
		if (found == fNodes.end())
			continue;
		Node& node = found->second;
		if ((event.mask & (IN_IGNORED | IN_UNMOUNT)) != 0) {
			// Its volume has gone.
			if ((event.mask & IN_IGNORED) != 0)
				fByWatch.erase(event.watch);
			node.watch = -1;
			node.listeners.clear();
			node.children = 0;
			_Drop(node);
			continue;
		}
		if ((event.mask & (IN_ATTRIB | IN_MODIFY)) != 0) {
			_HandleChange(node, event.mask, mail);
		} else if ((event.mask & IN_MOVE_SELF) != 0) {
			_HandleSelfMove(node, mail);
		} else if ((event.mask & kEntryEvents) != 0) {
			const Event* pair = nullptr;
			if ((event.mask & IN_MOVED_FROM) != 0) {
				// inotify gives both halves of a move the same cookie. A half left alone means
				// that the other folder is not watched.
				for (size_t j = i + 1; j < events.size(); j++) {
					if ((events[j].mask & IN_MOVED_TO) != 0 && events[j].cookie == event.cookie) {
						pair = &events[j];
						done[j] = true;
						break;
					}
				}
			}
			// The mask says IN_MODIFY and not IN_ATTRIB, so the folder's record is compared but
			// its attributes are not read again.
			if ((_Flags(node) & B_WATCH_STAT) != 0)
				_HandleChange(node, IN_MODIFY, mail);
			_HandleEntryEvent(node, event, pair, mail);
		}
	}
}

// Tells the listeners of a folder what happened to an entry, keeps the folder's remembered entries
// in step, and lets _EntryGone settle the nodes that the event displaced. A move with both folders
// in the table becomes one B_ENTRY_MOVED; otherwise each half stands as a creation or a removal.
void NodeWatcher::_HandleEntryEvent(Node& folder, const Event& event, const Event* pair, Mail* mail)
{
	// A copy, as the dropping of displaced nodes can reach the folder itself.
	const node_ref folderRef = folder.ref;
	// The node of the entry, as the folder knew it or as it is now.
	auto nodeOf = [](const Node& in, const std::string& name) -> ino_t {
		auto known = in.entries.find(name);
		if (known != in.entries.end())
			return known->second;
		struct stat info;
		return fstatat(in.fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 ? info.st_ino : 0;
	};
	auto appeared = [&](Node& in, const std::string& name) -> ino_t {
		struct stat info;
		if (fstatat(in.fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
			return 0;
		node_ref ref;
		ref.device = info.st_dev;
		ref.node = info.st_ino;
		const std::string path = _Path(in);
		// Remembered so that a receiver of the message can watch the new node by its node_ref, as
		// a live query does with new folders.
		NodePaths::Remember(ref, (path == "/" ? "" : path) + "/" + name);
		if (in.hasEntries)
			in.entries[name] = info.st_ino;
		return info.st_ino;
	};

	if ((event.mask & IN_MOVED_FROM) != 0 && pair != nullptr) {
		auto to = fByWatch.find(pair->watch);
		auto destination = to != fByWatch.end() ? fNodes.find(to->second) : fNodes.end();
		if (destination != fNodes.end()) {
			Node& target = destination->second;
			// Asked before the old name is erased. A folder without remembered entries has nothing
			// to look up, and the name has already moved away, so this can be 0; the inode found
			// at the destination then serves instead.
			ino_t node = nodeOf(folder, event.name);
			folder.entries.erase(event.name);
			const ino_t now = appeared(target, pair->name);
			if (node == 0)
				node = now;
			BMessage message = Message(B_ENTRY_MOVED, folderRef.device, node);
			message.AddInt64("from directory", int64(folderRef.node));
			message.AddInt64("to directory", int64(target.ref.node));
			message.AddString("name", pair->name.c_str());
			message.AddString("from name", event.name.c_str());
			if (node != 0)
				_Post({&folder, &target}, B_WATCH_DIRECTORY, message, mail);
			// A move may replace an entry of the same name. The node that had the name has lost
			// it, while the moved one is spared.
			_EntryGone(target.ref, pair->name, node, mail);
			return;
		}
	}
	if ((event.mask & (IN_CREATE | IN_MOVED_TO)) != 0) {
		const ino_t node = appeared(folder, event.name);
		if (node == 0)
			return;  // gone again already: its removal is not told either
		BMessage message = Message(B_ENTRY_CREATED, folderRef.device, node);
		message.AddInt64("directory", int64(folderRef.node));
		message.AddString("name", event.name.c_str());
		_Post({&folder}, B_WATCH_DIRECTORY, message, mail);
		// A move can land on an existing name and displace its node, which a plain creation
		// cannot.
		if ((event.mask & IN_MOVED_TO) != 0)
			_EntryGone(folderRef, event.name, node, mail);
		return;
	}
	// Removed, or moved where nobody watches.
	if (folder.hasEntries) {
		// The entry is no longer on disk, so its inode can come just from what was remembered.
		auto known = folder.entries.find(event.name);
		if (known != folder.entries.end()) {
			BMessage message = Message(B_ENTRY_REMOVED, folderRef.device, known->second);
			message.AddInt64("directory", int64(folderRef.node));
			message.AddString("name", event.name.c_str());
			folder.entries.erase(known);
			_Post({&folder}, B_WATCH_DIRECTORY, message, mail);
		}
	}
	// A node moved away still exists, and its own IN_MOVE_SELF leads to _HandleSelfMove. 0 spares
	// no node, as nothing has this name now.
	if ((event.mask & IN_DELETE) != 0)
		_EntryGone(folderRef, event.name, 0, mail);
}

// Tells the B_WATCH_NAME listeners of nodes tied to this folder and name that their entry was
// removed, then drops those nodes. still is the inode that holds the name now, which is kept.
void NodeWatcher::_EntryGone(
	const node_ref& folder, const std::string& name, ino_t still, Mail* mail)
{
	// Collected first, because _Drop erases from fNodes and may take parent folders along; each
	// one is looked up again for the same reason.
	std::vector<node_ref> gone;
	for (const auto& [ref, node] : fNodes) {
		if (node.inParent && node.parent == folder && node.name == name && ref.node != still)
			gone.push_back(ref);
	}
	for (const node_ref& ref : gone) {
		auto found = fNodes.find(ref);
		if (found == fNodes.end())
			continue;
		Node& node = found->second;
		BMessage message = Message(B_ENTRY_REMOVED, ref.device, ref.node);
		message.AddInt64("directory", int64(folder.node));
		message.AddString("name", name.c_str());
		_Post({&node}, B_WATCH_NAME, message, mail);
		// The node has gone: so have its watches.
		node.listeners.clear();
		node.children = 0;
		_Drop(node);
	}
}

// Tells of a move or rename as the node itself sees it, then ties the node to its new folder and
// name, by which a later removal will be looked up.
void NodeWatcher::_HandleSelfMove(Node& node, Mail* mail)
{
	const std::string path = _Path(node);
	if (path.empty() || path.find(" (deleted)") != std::string::npos)
		return;
	struct stat info;
	if (stat(FolderOf(path).c_str(), &info) != 0)
		return;
	// Made before the tie is changed, since the old folder and name come from the node's fields.
	BMessage message = Message(B_ENTRY_MOVED, node.ref.device, node.ref.node);
	message.AddInt64("from directory", int64(node.inParent ? node.parent.node : 0));
	message.AddInt64("to directory", int64(info.st_ino));
	message.AddString("name", LeafOf(path).c_str());
	message.AddString("from name", node.name.c_str());
	_Post({&node}, B_WATCH_NAME, message, mail);
	NodePaths::Remember(node.ref, path);
	// Its entry is in another folder now, or under another name.
	_LeaveParent(node);
	// Needed after a rename within one folder too, because the tie holds the name. The old folder
	// may have been dropped just above and is then opened anew.
	_SetParent(node);
}

// Compares the node with its remembered record and attributes and tells the differences. Events
// thus serve as hints: several writes handled together come out as one message.
void NodeWatcher::_HandleChange(Node& node, uint32 mask, Mail* mail)
{
	struct stat now;
	if (fstat(node.fd, &now) != 0)
		return;
	const uint32 flags = _Flags(node);
	const int32 fields = StatFields(node.status, now);
	node.status = now;
	// A change time that moved alone is not told: writing an attribute does just that and has its
	// own message. A chmod also changes the mode, so it is told, with both bits in "fields".
	if ((flags & B_WATCH_STAT) != 0 && (fields & ~B_STAT_CHANGE_TIME) != 0) {
		BMessage message = Message(B_STAT_CHANGED, node.ref.device, node.ref.node);
		message.AddInt32("fields", fields);
		_Post({&node}, B_WATCH_STAT, message, mail);
	}
	if (!node.hasAttributes || (mask & IN_ATTRIB) == 0)
		return;
	std::map<std::string, std::string> attributes = ReadAttributes(node.fd);
	auto tell = [&](const std::string& name, int32 cause) {
		BMessage message = Message(B_ATTR_CHANGED, node.ref.device, node.ref.node);
		message.AddString("attr", name.c_str());
		message.AddInt32("cause", cause);
		_Post({&node}, B_WATCH_ATTR, message, mail);
	};
	for (const auto& [name, value] : attributes) {
		auto before = node.attributes.find(name);
		if (before == node.attributes.end())
			tell(name, B_ATTR_CREATED);
		else if (before->second != value)
			tell(name, B_ATTR_CHANGED);
	}
	// Names that were known but are no longer there; the loop above sees just those that exist
	// now.
	for (const auto& [name, value] : node.attributes) {
		if (attributes.find(name) == attributes.end())
			tell(name, B_ATTR_REMOVED);
	}
	node.attributes = std::move(attributes);
}

// Finds by comparison what lost events would have told. If a was 5 and b was 6, and now a is 5, b
// is 9 and c is 7, it tells the removal of b (6), then the creation of b (9) and of c (7).
void NodeWatcher::_Rescan(Node& folder, Mail* mail)
{
	std::map<std::string, ino_t> now = ReadEntries(folder.fd);
	for (const auto& [name, node] : folder.entries) {
		// The inode is compared as well, so a file replaced under the same name counts as one
		// removed and one created.
		auto found = now.find(name);
		if (found != now.end() && found->second == node)
			continue;
		BMessage message = Message(B_ENTRY_REMOVED, folder.ref.device, node);
		message.AddInt64("directory", int64(folder.ref.node));
		message.AddString("name", name.c_str());
		_Post({&folder}, B_WATCH_DIRECTORY, message, mail);
	}
	for (const auto& [name, node] : now) {
		auto found = folder.entries.find(name);
		if (found != folder.entries.end() && found->second == node)
			continue;
		BMessage message = Message(B_ENTRY_CREATED, folder.ref.device, node);
		message.AddInt64("directory", int64(folder.ref.node));
		message.AddString("name", name.c_str());
		_Post({&folder}, B_WATCH_DIRECTORY, message, mail);
	}
	folder.entries = std::move(now);
}

// Compares the mount table with the one remembered, by device: a further mount of a device already
// there is not told, nor the loss of one of several.
void NodeWatcher::_MountsChanged(Mail* mail)
{
	std::map<dev_t, std::string> now = ReadMounts(fMounts);
	std::vector<BMessage> messages;
	for (const auto& [device, where] : now) {
		if (fMounted.count(device) != 0)
			continue;
		BMessage message(B_NODE_MONITOR);
		message.AddInt32("opcode", B_DEVICE_MOUNTED);
		message.AddInt32("new device", int32(device));
		// The folder mounted over is hidden by the new volume: its folder
		// is what can still be named.
		struct stat info;
		if (stat(FolderOf(where).c_str(), &info) == 0) {
			message.AddInt32("device", int32(info.st_dev));
			message.AddInt64("directory", int64(info.st_ino));
		}
		messages.push_back(message);
	}
	for (const auto& [device, where] : fMounted) {
		if (now.count(device) != 0)
			continue;
		BMessage message(B_NODE_MONITOR);
		message.AddInt32("opcode", B_DEVICE_UNMOUNTED);
		message.AddInt32("device", int32(device));
		messages.push_back(message);
	}
	// Replaced even when nobody listens at the moment, so that the next comparison starts from the
	// current table.
	fMounted = std::move(now);
	for (const BMessage& message : messages) {
		for (const BMessenger& target : fMountListeners)
			mail->emplace_back(target, message);
	}
}

}  // namespace BPrivate
