// The node monitor: what a watched folder, file or volume reports, with the
// fields the messages carry, and the watches' life (adding flags, stopping,
// a node that goes).
#include <Directory.h>
#include <Entry.h>
#include <Looper.h>
#include <Message.h>
#include <Node.h>
#include <NodeMonitor.h>
#include <Path.h>
#include <String.h>

#include "LooperSync.h"
#include "TemporaryFolder.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

// The longest a WaitFor may take. A message that arrives ends the wait at once, so only a failing
// test pays the full ten seconds.
constexpr std::chrono::milliseconds kWait{10000};
// The same ten seconds, in the microseconds that bigtime_t counts.
constexpr bigtime_t kSyncMicros = 10 * 1000 * 1000;

// A looper that keeps every node monitor message it gets.
class Inbox : public BLooper {
public:
	// Run() starts the looper's thread. The mutex, the condition variable and the list are built
	// before the constructor's body, so they are ready for the first message.
	Inbox()
		: BLooper("inbox")
	{
		Run();
	}

	// Runs in the looper's own thread while the tests read from theirs, which is why the list is
	// only touched under fMutex.
	void MessageReceived(BMessage* message) override
	{
		if (message->what != B_NODE_MONITOR) {
			BLooper::MessageReceived(message);
			return;
		}
		std::lock_guard<std::mutex> lock(fMutex);
		// Stores a copy, because the looper deletes the message once it has been handled.
		fMessages.push_back(*message);
		fChanged.notify_all();
	}

	// Waits for a message with that opcode (and whatever else the test
	// asks of it), and gives a copy; an empty message after the wait.
	BMessage WaitFor(int32 opcode, const std::function<bool(const BMessage&)>& also = {})
	{
		// Found messages stay in the list, so a message that came before the call counts, and a
		// second call with the same question gives the same message again. Call Forget() in
		// between to ask for a newer one.
		std::unique_lock<std::mutex> lock(fMutex);
		BMessage found;
		// The condition is checked before the first sleep and again after each wake, from the
		// oldest message on. If time runs out, found is still empty and its what is 0, so callers
		// compare what with B_NODE_MONITOR to see that something came.
		fChanged.wait_for(lock, kWait, [&] {
			for (const BMessage& message : fMessages) {
				if (message.GetInt32("opcode", -1) == opcode && (!also || also(message))) {
					found = message;
					return true;
				}
			}
			return false;
		});
		return found;
	}

	std::vector<BMessage> Messages()
	{
		std::lock_guard<std::mutex> lock(fMutex);
		return fMessages;
	}

	// Clears only what has already been received. A message still on its way lands in the list
	// afterwards, so tests that count messages sync the looper first.
	void Forget()
	{
		std::lock_guard<std::mutex> lock(fMutex);
		fMessages.clear();
	}

	// Ends the watches before the looper goes. Quit() needs the looper locked and deletes it, so
	// an Inbox must be made with new, and its pointer is dead after this call.
	void Close()
	{
		stop_watching(BMessenger(this));
		Lock();
		Quit();
	}

private:
	std::mutex fMutex;
	std::condition_variable fChanged;
	std::vector<BMessage> fMessages;
};

// A failed lookup is recorded but does not stop the caller, which then goes on with an unset
// node_ref.
node_ref RefOf(const std::string& path)
{
	node_ref ref;
	BEntry entry(path.c_str());
	EXPECT_EQ(entry.GetNodeRef(&ref), B_OK) << path;
	return ref;
}

// Uses lstat so that a link gives its own number: "w/link" points to "nowhere", which stat could
// not follow. An entry that does not exist gives 0.
ino_t InodeOf(const std::string& path)
{
	struct stat info;
	return lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// A message without a name reads as "", so it never matches a real name and never hands BString a
// null.
bool Named(const BMessage& message, const char* name)
{
	return BString(message.GetString("name", "")) == name;
}

class NodeMonitorTest : public testing::Test {
protected:
	// Runs even when an ASSERT has ended the test early, so the inbox is closed before the
	// temporary folder is destroyed.
	void TearDown() override { fInbox->Close(); }

	status_t Watch(const std::string& path, uint32 flags)
	{
		const node_ref ref = RefOf(path);
		return watch_node(&ref, flags, BMessenger(fInbox));
	}

	// Members are destroyed in reverse order, so the watchdog outlives the temporary folder.
	Watchdog fWatchdog;
	TemporaryFolder fFolder;
	Inbox* fInbox = new Inbox;
};

// What happens in a watched folder, and the message that tells it.
struct FolderCase {
	// Also turned into the test's name, so two cases must still differ after everything but
	// letters and digits has become an underscore.
	const char* what;
	// Runs before the watch starts, so what it makes is not reported. It may be left empty.
	std::function<void(const TemporaryFolder&)> prepare;
	std::function<void(const TemporaryFolder&)> act;
	int32 opcode;
	// The name the message must carry, which is the entry's name inside "w": the new one for a
	// rename, but "leaving" and not "left" for a move out to an unwatched folder.
	const char* name;
	const char* fromName;  // B_ENTRY_MOVED only
};

// The paths are relative to the temporary folder, and only "w" is watched. A rename with one end
// outside "w" is therefore expected as a plain removal or creation.
const FolderCase kFolderCases[] = {
	{"a file made", {}, [](const TemporaryFolder& f) { f.MakeFile("w/new", "x"); }, B_ENTRY_CREATED,
		"new", nullptr},
	{"a folder made", {}, [](const TemporaryFolder& f) { f.MakeFolder("w/sub"); }, B_ENTRY_CREATED,
		"sub", nullptr},
	{"a link made", {}, [](const TemporaryFolder& f) { f.MakeLink("w/link", "nowhere"); },
		B_ENTRY_CREATED, "link", nullptr},
	{"a file removed", [](const TemporaryFolder& f) { f.MakeFile("w/old"); },
		[](const TemporaryFolder& f) { std::remove((f / "w/old").c_str()); }, B_ENTRY_REMOVED,
		"old", nullptr},
	{"a file renamed", [](const TemporaryFolder& f) { f.MakeFile("w/before"); },
		[](const TemporaryFolder& f) {
			std::rename((f / "w/before").c_str(), (f / "w/after").c_str());
		},
		B_ENTRY_MOVED, "after", "before"},
	{"moved out where nobody watches",
		[](const TemporaryFolder& f) {
			f.MakeFile("w/leaving");
			f.MakeFolder("elsewhere");
		},
		[](const TemporaryFolder& f) {
			std::rename((f / "w/leaving").c_str(), (f / "elsewhere/left").c_str());
		},
		B_ENTRY_REMOVED, "leaving", nullptr},
	{"moved in from where nobody watches",
		[](const TemporaryFolder& f) {
			f.MakeFolder("elsewhere");
			f.MakeFile("elsewhere/coming");
		},
		[](const TemporaryFolder& f) {
			std::rename((f / "elsewhere/coming").c_str(), (f / "w/came").c_str());
		},
		B_ENTRY_CREATED, "came", nullptr},
};

class FolderEventTest : public NodeMonitorTest, public testing::WithParamInterface<FolderCase> {};

// Each case goes through the same order: make "w", prepare, note the node, watch, act, wait.
// Watching before act is what guarantees that the event can be seen at all.
TEST_P(FolderEventTest, TellsWhatHappenedWithTheEntrysNumbers)
{
	const FolderCase& c = GetParam();
	fFolder.MakeFolder("w");
	if (c.prepare)
		c.prepare(fFolder);
	// The node the entry has, before it goes or after it comes.
	const std::string leaf = c.fromName != nullptr ? c.fromName : c.name;
	// For "a file renamed" this reads "w/before", since fromName is set. For a creation nothing is
	// there yet, so it gives 0 and is not used below.
	const ino_t before = InodeOf(fFolder / ("w/" + leaf));
	ASSERT_EQ(Watch(fFolder / "w", B_WATCH_DIRECTORY), B_OK);

	c.act(fFolder);
	// Asks for the name as well as the opcode, so that some other entry's message cannot be taken
	// for this one.
	const BMessage message
		= fInbox->WaitFor(c.opcode, [&](const BMessage& m) { return Named(m, c.name); });
	ASSERT_EQ(message.what, uint32(B_NODE_MONITOR)) << c.what << ": nothing came";

	struct stat folder;
	ASSERT_EQ(stat((fFolder / "w").c_str(), &folder), 0);
	EXPECT_EQ(message.GetInt32("device", -1), int32(folder.st_dev));
	const ino_t node = ino_t(message.GetInt64("node", -1));
	// A created entry can only be looked up now, while a removed one can no longer be found and a
	// moved one keeps its number, so those two are checked against the node noted earlier.
	if (c.opcode == B_ENTRY_CREATED)
		EXPECT_EQ(node, InodeOf(fFolder / ("w/" + std::string(c.name)))) << c.what;
	else
		EXPECT_EQ(node, before) << c.what;
	// Only a move names two folders. Here both are "w", because the rename stays inside it.
	if (c.opcode == B_ENTRY_MOVED) {
		EXPECT_EQ(ino_t(message.GetInt64("from directory", -1)), folder.st_ino);
		EXPECT_EQ(ino_t(message.GetInt64("to directory", -1)), folder.st_ino);
		EXPECT_STREQ(message.GetString("from name", ""), c.fromName);
	} else {
		EXPECT_EQ(ino_t(message.GetInt64("directory", -1)), folder.st_ino) << c.what;
	}
}

INSTANTIATE_TEST_SUITE_P(Folder, FolderEventTest, testing::ValuesIn(kFolderCases),
	[](const testing::TestParamInfo<FolderCase>& info) {
		// Googletest takes only letters, digits and underscores in these names, so "a file made"
		// becomes "a_file_made".
		std::string name;
		for (const char* c = info.param.what; *c != '\0'; c++)
			name += isalnum(*c) ? *c : '_';
		return name;
	});

TEST_F(NodeMonitorTest, AMoveBetweenWatchedFoldersIsOneMoveWithBothFolders)
{
	fFolder.MakeFolder("a");
	fFolder.MakeFolder("b");
	fFolder.MakeFile("a/file");
	// Taken before the move: a rename within one file system keeps the inode number, so the
	// message must carry this one.
	const ino_t node = InodeOf(fFolder / "a/file");
	ASSERT_EQ(Watch(fFolder / "a", B_WATCH_DIRECTORY), B_OK);
	ASSERT_EQ(Watch(fFolder / "b", B_WATCH_DIRECTORY), B_OK);

	std::rename((fFolder / "a/file").c_str(), (fFolder / "b/moved").c_str());
	const BMessage moved = fInbox->WaitFor(B_ENTRY_MOVED);
	ASSERT_EQ(moved.what, uint32(B_NODE_MONITOR));
	EXPECT_EQ(ino_t(moved.GetInt64("from directory", -1)), InodeOf(fFolder / "a"));
	EXPECT_EQ(ino_t(moved.GetInt64("to directory", -1)), InodeOf(fFolder / "b"));
	EXPECT_EQ(ino_t(moved.GetInt64("node", -1)), node);
	EXPECT_STREQ(moved.GetString("name", ""), "moved");

	// Told once, though the target watches both ends; nothing else came.
	ASSERT_TRUE(BPrivate::SyncLooper(fInbox, kSyncMicros));
	// Counted only after the sync, because WaitFor returns at the first match and a second message
	// could still be on its way.
	EXPECT_EQ(fInbox->Messages().size(), 1u);
}

TEST_F(NodeMonitorTest, AReferenceMadeFromTheMessageFindsTheEntry)
{
	fFolder.MakeFolder("w");
	ASSERT_EQ(Watch(fFolder / "w", B_WATCH_DIRECTORY), B_OK);
	fFolder.MakeFile("w/note", "text");
	const BMessage created = fInbox->WaitFor(B_ENTRY_CREATED);
	ASSERT_EQ(created.what, uint32(B_NODE_MONITOR));

	// As programs do: the numbers and the name into an entry_ref, the
	// node's numbers into a node_ref to watch it in turn.
	entry_ref ref(dev_t(created.GetInt32("device", -1)), ino_t(created.GetInt64("directory", -1)),
		created.GetString("name", ""));
	BEntry entry(&ref);
	ASSERT_EQ(entry.InitCheck(), B_OK);
	BPath path;
	ASSERT_EQ(entry.GetPath(&path), B_OK);
	EXPECT_STREQ(path.Path(), (fFolder / "w/note").c_str());

	node_ref node;
	node.device = dev_t(created.GetInt32("device", -1));
	node.node = ino_t(created.GetInt64("node", -1));
	ASSERT_EQ(watch_node(&node, B_WATCH_STAT, BMessenger(fInbox)), B_OK);
	// Writing to the existing file changes its size, which the watch on the file itself must
	// report.
	fFolder.MakeFile("w/note", "longer text");
	// If nothing comes, the empty message gives -1, which is no valid node here, so the wait needs
	// no check of its own.
	EXPECT_EQ(fInbox->WaitFor(B_STAT_CHANGED).GetInt64("node", -1), int64(node.node));
}

TEST_F(NodeMonitorTest, AWatchedNodeIsFollowedWhereverItGoesAndUntilItIsRemoved)
{
	fFolder.MakeFolder("home");
	fFolder.MakeFolder("away");
	fFolder.MakeFile("home/file");
	const ino_t node = InodeOf(fFolder / "home/file");
	// The watch is on the file and not on either folder, so the messages below can only come from
	// following the node.
	ASSERT_EQ(Watch(fFolder / "home/file", B_WATCH_NAME), B_OK);

	// Into a folder that nobody watches: still a move, with where it went.
	std::rename((fFolder / "home/file").c_str(), (fFolder / "away/renamed").c_str());
	const BMessage moved = fInbox->WaitFor(B_ENTRY_MOVED);
	ASSERT_EQ(moved.what, uint32(B_NODE_MONITOR));
	EXPECT_EQ(ino_t(moved.GetInt64("node", -1)), node);
	EXPECT_EQ(ino_t(moved.GetInt64("from directory", -1)), InodeOf(fFolder / "home"));
	EXPECT_EQ(ino_t(moved.GetInt64("to directory", -1)), InodeOf(fFolder / "away"));
	EXPECT_STREQ(moved.GetString("name", ""), "renamed");
	EXPECT_STREQ(moved.GetString("from name", ""), "file");

	std::remove((fFolder / "away/renamed").c_str());
	const BMessage removed = fInbox->WaitFor(B_ENTRY_REMOVED);
	ASSERT_EQ(removed.what, uint32(B_NODE_MONITOR));
	EXPECT_EQ(ino_t(removed.GetInt64("node", -1)), node);
	EXPECT_EQ(ino_t(removed.GetInt64("directory", -1)), InodeOf(fFolder / "away"));
	EXPECT_STREQ(removed.GetString("name", ""), "renamed");

	// The watch went with the node.
	node_ref gone;
	gone.device = dev_t(removed.GetInt32("device", -1));
	gone.node = node;
	// Stopping a watch that does not exist gives B_BAD_VALUE, which makes the call a way to ask
	// whether one is left. The reference is built from the message, since the file has no path any
	// more.
	EXPECT_EQ(watch_node(&gone, B_STOP_WATCHING, BMessenger(fInbox)), B_BAD_VALUE);
}

TEST_F(NodeMonitorTest, AWatchedFolderRemovedIsTold)
{
	fFolder.MakeFolder("gone");
	const ino_t node = InodeOf(fFolder / "gone");
	// Both flags are set on the folder itself; its parent is not watched, so the removal must be
	// told through the folder's own watch.
	ASSERT_EQ(Watch(fFolder / "gone", B_WATCH_NAME | B_WATCH_DIRECTORY), B_OK);
	rmdir((fFolder / "gone").c_str());
	EXPECT_EQ(ino_t(fInbox->WaitFor(B_ENTRY_REMOVED).GetInt64("node", -1)), node);
}

TEST_F(NodeMonitorTest, StatChangesNameWhatChangedAndAttributesAreNotStat)
{
	fFolder.MakeFile("file", "x");
	ASSERT_EQ(Watch(fFolder / "file", B_WATCH_STAT), B_OK);

	fFolder.MakeFile("file", "more than one byte");
	const BMessage written = fInbox->WaitFor(B_STAT_CHANGED);
	// Each bit is tested by itself, because one write can change several fields and may set other
	// bits too.
	EXPECT_NE(written.GetInt32("fields", 0) & B_STAT_SIZE, 0);
	EXPECT_NE(written.GetInt32("fields", 0) & B_STAT_MODIFICATION_TIME, 0);
	ASSERT_TRUE(BPrivate::SyncLooper(fInbox, kSyncMicros));
	// The sync before this matters: one write may cause several stat messages, and a late one
	// would be taken for the mode change below.
	fInbox->Forget();

	// An attribute changes no stat field; the mode change after it is the
	// first thing told.
	BNode file((fFolder / "file").c_str());
	ASSERT_EQ(file.WriteAttr("color", B_INT32_TYPE, 0, "abcd", 4), 4);
	ASSERT_EQ(chmod((fFolder / "file").c_str(), 0600), 0);
	const BMessage mode = fInbox->WaitFor(B_STAT_CHANGED);
	// A chmod also moves the change time, so that bit is masked out. Whatever is left must be the
	// mode alone.
	EXPECT_EQ(mode.GetInt32("fields", 0) & ~(B_STAT_CHANGE_TIME), B_STAT_MODE);
	ASSERT_TRUE(BPrivate::SyncLooper(fInbox, kSyncMicros));
	// Exactly one message since Forget() shows that the attribute written before the chmod was not
	// told as a stat change.
	EXPECT_EQ(fInbox->Messages().size(), 1u);
}

TEST_F(NodeMonitorTest, AttributeChangesNameTheAttributeAndTheCause)
{
	fFolder.MakeFile("file");
	BNode file((fFolder / "file").c_str());
	// Written before the watch begins, so that the later write to "kept" is a change and not a
	// creation.
	ASSERT_EQ(file.WriteAttr("kept", B_INT32_TYPE, 0, "abcd", 4), 4);
	ASSERT_EQ(Watch(fFolder / "file", B_WATCH_ATTR), B_OK);

	struct Step {
		std::function<void()> act;
		const char* attribute;
		int32 cause;
	};
	// The order matters: "new" has to be created by the first step before the last one can remove
	// it.
	const Step steps[] = {
		{[&] { file.WriteAttr("new", B_STRING_TYPE, 0, "a", 2); }, "new", B_ATTR_CREATED},
		{[&] { file.WriteAttr("kept", B_INT32_TYPE, 0, "dcba", 4); }, "kept", B_ATTR_CHANGED},
		{[&] { file.RemoveAttr("new"); }, "new", B_ATTR_REMOVED},
	};
	for (const Step& step : steps) {
		// The three steps share one opcode and WaitFor starts with the oldest message, so without
		// this the second step would be given the first step's message.
		fInbox->Forget();
		step.act();
		// B_ATTR_CHANGED is used here as the opcode for any attribute event. The same constant is
		// also one of the three causes, which is read from "cause".
		const BMessage message = fInbox->WaitFor(B_ATTR_CHANGED);
		EXPECT_STREQ(message.GetString("attr", ""), step.attribute);
		EXPECT_EQ(message.GetInt32("cause", -1), step.cause) << step.attribute;
		EXPECT_EQ(ino_t(message.GetInt64("node", -1)), InodeOf(fFolder / "file"));
	}
}

TEST_F(NodeMonitorTest, WatchingAgainAddsFlagsAndStoppingEndsThem)
{
	fFolder.MakeFolder("w");
	ASSERT_EQ(Watch(fFolder / "w", B_WATCH_STAT), B_OK);
	// If the second call replaced the flags instead of adding to them, the wait for B_STAT_CHANGED
	// below would run out.
	ASSERT_EQ(Watch(fFolder / "w", B_WATCH_DIRECTORY), B_OK);
	fFolder.MakeFile("w/one");
	// Both: the entry, and the folder's own times.
	EXPECT_EQ(fInbox->WaitFor(B_ENTRY_CREATED).what, uint32(B_NODE_MONITOR));
	EXPECT_EQ(fInbox->WaitFor(B_STAT_CHANGED).what, uint32(B_NODE_MONITOR));

	// A second inbox still watches, so the first one's silence is seen
	// once the second has heard.
	Inbox* other = new Inbox;
	const node_ref ref = RefOf(fFolder / "w");
	ASSERT_EQ(watch_node(&ref, B_WATCH_DIRECTORY, BMessenger(other)), B_OK);
	ASSERT_EQ(watch_node(&ref, B_STOP_WATCHING, BMessenger(fInbox)), B_OK);
	ASSERT_TRUE(BPrivate::SyncLooper(fInbox, kSyncMicros));
	// Drops what "w/one" caused, after a sync, so that anything in the list later must come from
	// "w/two".
	fInbox->Forget();
	fFolder.MakeFile("w/two");
	EXPECT_EQ(
		other->WaitFor(B_ENTRY_CREATED, [](const BMessage& m) { return Named(m, "two"); }).what,
		uint32(B_NODE_MONITOR));
	ASSERT_TRUE(BPrivate::SyncLooper(fInbox, kSyncMicros));
	EXPECT_TRUE(fInbox->Messages().empty());

	// stop_watching ends every watch of a target.
	ASSERT_EQ(stop_watching(BMessenger(other)), B_OK);
	// A refused stop shows that the watch set on this folder is already gone.
	EXPECT_EQ(watch_node(&ref, B_STOP_WATCHING, BMessenger(other)), B_BAD_VALUE);
	other->Close();
}

TEST_F(NodeMonitorTest, RefusesWhatCannotBeWatched)
{
	fFolder.MakeFile("file");
	const node_ref file = RefOf(fFolder / "file");
	node_ref unknown;
	unknown.device = file.device;
	unknown.node = 1;  // never handed out by the kit
	struct Case {
		const char* what;
		const node_ref* node;
		uint32 flags;
		BMessenger target;
		status_t expected;
	};
	// The null node appears twice on purpose: B_WATCH_NAME needs a node and is refused without
	// one, while B_WATCH_MOUNT concerns volumes and is accepted.
	const Case cases[] = {
		{"no target", &file, B_WATCH_STAT, BMessenger(), B_BAD_VALUE},
		{"no node", nullptr, B_WATCH_NAME, BMessenger(fInbox), B_BAD_VALUE},
		{"a node the kit has not seen", &unknown, B_WATCH_STAT, BMessenger(fInbox),
			B_ENTRY_NOT_FOUND},
		{"stopping what is not watched", &file, B_STOP_WATCHING, BMessenger(fInbox), B_BAD_VALUE},
		{"volumes need no node", nullptr, B_WATCH_MOUNT, BMessenger(fInbox), B_OK},
	};
	for (const Case& c : cases)
		EXPECT_EQ(watch_node(c.node, c.flags, c.target), c.expected) << c.what;
	// The overload that takes a handler and a looper, here with no looper given, must work like
	// the messenger form.
	EXPECT_EQ(watch_node(&file, B_WATCH_STAT, fInbox, nullptr), B_OK);
	EXPECT_EQ(stop_watching(fInbox), B_OK);
}

TEST_F(NodeMonitorTest, ThreadsWatchAndStopAtOnce)
{
	fFolder.MakeFolder("w");
	const node_ref ref = RefOf(fFolder / "w");
	std::vector<std::thread> threads;
	std::vector<Inbox*> inboxes;
	for (int i = 0; i < 4; i++)
		inboxes.push_back(new Inbox);
	for (int i = 0; i < 4; i++) {
		// Takes i by value, because the loop changes it while the threads run. The rest is held by
		// reference and stays alive until the joins. Each thread has its own inbox and its own
		// file, so what they contend for is the watching of one shared node: 4 threads with 50
		// rounds make 200 starts and stops.
		threads.emplace_back([&, i] {
			for (int round = 0; round < 50; round++) {
				EXPECT_EQ(watch_node(&ref, B_WATCH_DIRECTORY, BMessenger(inboxes[i])), B_OK);
				fFolder.MakeFile("w/f" + std::to_string(i));
				EXPECT_EQ(watch_node(&ref, B_STOP_WATCHING, BMessenger(inboxes[i])), B_OK);
			}
		});
	}
	for (std::thread& thread : threads)
		thread.join();
	// Still working, and told to the one left watching.
	ASSERT_EQ(Watch(fFolder / "w", B_WATCH_DIRECTORY), B_OK);
	fFolder.MakeFile("w/last");
	EXPECT_EQ(
		fInbox->WaitFor(B_ENTRY_CREATED, [](const BMessage& m) { return Named(m, "last"); }).what,
		uint32(B_NODE_MONITOR));
	// Closed only after the joins, since the threads make messengers from these loopers up to
	// their last round.
	for (Inbox* inbox : inboxes)
		inbox->Close();
}

TEST_F(NodeMonitorTest, VolumesMountedAndUnmountedAreTold)
{
	fFolder.MakeFolder("mnt");
	// Set before the mount, as the watch must be in place when the volume appears.
	ASSERT_EQ(watch_node(nullptr, B_WATCH_MOUNT, BMessenger(fInbox)), B_OK);
	if (mount("trellwick-test", (fFolder / "mnt").c_str(), "tmpfs", 0, nullptr) != 0)
		GTEST_SKIP() << "this user may not mount a volume";
	struct stat mounted;
	// With the volume mounted, stat on the mount point gives the new volume's device and not that
	// of the folder beneath.
	ASSERT_EQ(stat((fFolder / "mnt").c_str(), &mounted), 0);
	const BMessage message = fInbox->WaitFor(B_DEVICE_MOUNTED);
	// Unmounted before the checks, so the volume is gone by the time the temporary folder is
	// cleaned up, whatever they find.
	umount((fFolder / "mnt").c_str());
	EXPECT_EQ(message.GetInt32("new device", -1), int32(mounted.st_dev));
	// The directory reported is the one that holds the mount point, not the mount point itself.
	EXPECT_EQ(ino_t(message.GetInt64("directory", -1)), InodeOf(fFolder.Path()));
	EXPECT_EQ(fInbox->WaitFor(B_DEVICE_UNMOUNTED).GetInt32("device", -1), int32(mounted.st_dev));
}

}  // namespace
