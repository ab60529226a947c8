#pragma once
// The node monitor: a handler is told, by B_NODE_MONITOR messages, what
// happens to the nodes it watches. Each message carries "opcode" (what
// happened), "device" (int32) and "node" (int64), and by its opcode:
//
//   B_ENTRY_CREATED  "directory" (int64), "name": a new entry in a watched
//                    folder (B_WATCH_DIRECTORY)
//   B_ENTRY_REMOVED  "directory", "name": an entry gone from a watched
//                    folder, or the watched node's own entry (B_WATCH_NAME)
//   B_ENTRY_MOVED    "from directory", "to directory" (int64), "name" (the
//                    new one), "from name": within or between watched
//                    folders, or the watched node itself, wherever it went
//   B_STAT_CHANGED   "fields" (int32, the B_STAT_ bits that changed): the
//                    node's record (B_WATCH_STAT)
//   B_ATTR_CHANGED   "attr" (the attribute's name), "cause" (B_ATTR_CREATED,
//                    B_ATTR_REMOVED, B_ATTR_CHANGED): an attribute of the
//                    node (B_WATCH_ATTR)
//   B_DEVICE_MOUNTED "new device" (int32), "device" and "directory": the
//                    folder that holds the mount point (the folder mounted
//                    over is hidden by the new volume);
//   B_DEVICE_UNMOUNTED "device": volumes mounted and unmounted
//                    (B_WATCH_MOUNT, no node needed)
//
// It works over Linux's inotify, and so differs from the platform's where
// Linux tells less: an entry moved out of the watched folders into one
// that nobody watches is B_ENTRY_REMOVED, one moved in from such a folder
// B_ENTRY_CREATED (the other end of the move is not known); the device
// number is the host's dev_t cut to 32 bits (which it fits for every usual
// device). A node is found by its node_ref where the kit has seen it last
// (its node_ref was taken from a BEntry or BNode, or it is a folder of an
// entry_ref, or the node monitor reported it); any other node_ref is
// B_ENTRY_NOT_FOUND. A watched node is held open until it is no longer
// watched (the last stop_watching, or its removal).
#include <Messenger.h>
#include <Statable.h>
#include <StorageDefs.h>
#include <SupportDefs.h>

class BHandler;
class BLooper;

// The message's what.
enum { B_NODE_MONITOR = 'NDMN' };

// watch_node's flags. Watching again adds flags to those the target had
// for the node; B_STOP_WATCHING takes them all away.
enum {
	B_STOP_WATCHING = 0x0000,
	B_WATCH_NAME = 0x0001,
	B_WATCH_STAT = 0x0002,
	B_WATCH_ATTR = 0x0004,
	B_WATCH_DIRECTORY = 0x0008,
	B_WATCH_ALL = 0x000f,
	B_WATCH_MOUNT = 0x0010
};

// "opcode"
enum {
	B_ENTRY_CREATED = 1,
	B_ENTRY_REMOVED = 2,
	B_ENTRY_MOVED = 3,
	B_STAT_CHANGED = 4,
	B_ATTR_CHANGED = 5,
	B_DEVICE_MOUNTED = 6,
	B_DEVICE_UNMOUNTED = 7
};

// "fields" of B_STAT_CHANGED
enum {
	B_STAT_MODE = 0x0001,
	B_STAT_UID = 0x0002,
	B_STAT_GID = 0x0004,
	B_STAT_SIZE = 0x0008,
	B_STAT_ACCESS_TIME = 0x0010,
	B_STAT_MODIFICATION_TIME = 0x0020,
	B_STAT_CREATION_TIME = 0x0040,
	B_STAT_CHANGE_TIME = 0x0080
};

// "cause" of B_ATTR_CHANGED: one of these, or B_ATTR_CHANGED itself for a
// value that changed.
enum { B_ATTR_CREATED = 1, B_ATTR_REMOVED = 2 };

// B_BAD_VALUE for a target that is not valid, no node with flags that
// need one, or B_STOP_WATCHING for a node the target does not watch;
// B_ENTRY_NOT_FOUND for a node the kit cannot find; B_NO_MEMORY when the
// host's limit of watches (fs.inotify.max_user_watches) is reached.
status_t watch_node(const node_ref* node, uint32 flags, BMessenger target);
status_t watch_node(
	const node_ref* node, uint32 flags, const BHandler* handler, const BLooper* looper = nullptr);

// Every node (and the volumes) that the target watches.
status_t stop_watching(BMessenger target);
status_t stop_watching(const BHandler* handler, const BLooper* looper = nullptr);
