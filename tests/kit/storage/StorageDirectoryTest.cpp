/*
 * Checks how BDirectory lists, opens, finds and creates entries, and how create_directory builds a
 * whole path at once. The tests work on real folders made in a TemporaryFolder and compare the
 * kit's answers with names, paths and modes on disk. Listing is the shared thread: a directory
 * keeps one read position, which GetNextEntry, GetNextRef and GetNextDirents move on and Rewind
 * sets back. A directory that failed to open keeps its error, and later calls on it return that
 * same status.
 */
#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <Path.h>

#include "TemporaryFolder.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <dirent.h>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Reads from the directory's current position to its end, so a second call without Rewind gives an
// empty set. Names are gathered in a set because the order of a listing is not fixed; the check on
// insert catches a repeated name, which the set alone would hide. The last status must be
// B_ENTRY_NOT_FOUND, so that a listing cut short by another error does not pass for a complete
// one.
std::set<std::string> ReadNames(BDirectory& dir)
{
	std::set<std::string> names;
	BEntry entry;
	status_t status;
	while ((status = dir.GetNextEntry(&entry)) == B_OK) {
		char name[B_FILE_NAME_LENGTH];
		EXPECT_EQ(entry.GetName(name), B_OK);
		EXPECT_TRUE(names.insert(name).second) << name << " came twice";
	}
	EXPECT_EQ(status, B_ENTRY_NOT_FOUND);
	return names;
}

TEST(StorageDirectory, ListsEntriesWithoutDots)
{
	TemporaryFolder folder;
	folder.MakeFile("file");
	folder.MakeFolder("sub/deeper");
	folder.MakeLink("link", "sub");
	const std::set<std::string> expected = {"file", "sub", "link"};

	BDirectory dir(folder.Path().c_str());
	ASSERT_EQ(dir.InitCheck(), B_OK);
	EXPECT_EQ(dir.CountEntries(), 3);
	// Counting must not use up the listing.
	EXPECT_EQ(ReadNames(dir), expected);
	// Reaching the end does not start the listing again: a drained directory goes on reporting its
	// end until it is rewound.
	EXPECT_EQ(ReadNames(dir), std::set<std::string>());
	EXPECT_EQ(dir.Rewind(), B_OK);
	EXPECT_EQ(ReadNames(dir), expected);

	// Entries come as they are unless asked to follow links.
	dir.Rewind();
	BEntry entry;
	bool sawLink = false, sawTarget = false;
	// With traversal on, the link arrives as its target, so sub comes back twice, once by its own
	// name and once through the link, and no entry may call itself a symlink.
	while (dir.GetNextEntry(&entry, true) == B_OK) {
		sawLink |= entry.IsSymLink();
		sawTarget |= BPath(&entry) == (folder / "sub").c_str();
	}
	EXPECT_FALSE(sawLink);
	EXPECT_TRUE(sawTarget);

	BDirectory empty((folder / "sub/deeper").c_str());
	EXPECT_EQ(empty.CountEntries(), 0);
	EXPECT_EQ(empty.GetNextEntry(&entry), B_ENTRY_NOT_FOUND);
}

TEST(StorageDirectory, OpensByReferenceAndThroughLinks)
{
	TemporaryFolder folder;
	folder.MakeFolder("sub");
	folder.MakeFile("sub/inside");
	folder.MakeLink("link", "sub");
	entry_ref ref;
	ASSERT_EQ(BEntry((folder / "sub").c_str()).GetRef(&ref), B_OK);

	BDirectory byRef(&ref);
	ASSERT_EQ(byRef.InitCheck(), B_OK);
	EXPECT_EQ(ReadNames(byRef), std::set<std::string>{"inside"});

	BDirectory byLink((folder / "link").c_str());
	ASSERT_EQ(byLink.InitCheck(), B_OK);
	BEntry entry;
	ASSERT_EQ(byLink.GetNextEntry(&entry), B_OK);
	// The entry's path runs through the real folder, not through the link that was used to open
	// it.
	EXPECT_EQ(BPath(&entry), (folder / "sub/inside").c_str());
}

// A node_ref stands for the folder itself, not for its name. Opening by it works while the folder
// is still at the path where the kit met it, and fails after a move until a node_ref is taken at
// the new place.
TEST(StorageDirectory, OpensByNodeWhereTheKitSawItLast)
{
	TemporaryFolder folder;
	folder.MakeFolder("sub");
	folder.MakeFile("sub/inside");
	node_ref node;
	ASSERT_EQ(BEntry((folder / "sub").c_str()).GetNodeRef(&node), B_OK);
	BDirectory byNode(&node);
	ASSERT_EQ(byNode.InitCheck(), B_OK);
	EXPECT_EQ(ReadNames(byNode), std::set<std::string>{"inside"});

	// Moved since: its old path leads elsewhere now, or nowhere.
	std::filesystem::rename(folder / "sub", folder / "moved");
	EXPECT_EQ(BDirectory(&node).InitCheck(), B_ENTRY_NOT_FOUND);
	// The moved folder still exists and holds its inode, so the new sub must get another one. That
	// is how the kit can tell that the old path now leads to a different folder.
	folder.MakeFolder("sub");
	EXPECT_EQ(BDirectory(&node).InitCheck(), B_ENTRY_NOT_FOUND);
	// Until its node_ref is taken again.
	ASSERT_EQ(BDirectory((folder / "moved").c_str()).GetNodeRef(&node), B_OK);
	EXPECT_EQ(BDirectory(&node).InitCheck(), B_OK);

	node_ref unknown;
	EXPECT_EQ(BDirectory(&unknown).InitCheck(), B_ENTRY_NOT_FOUND);
	// The cast picks the node_ref constructor, since a bare nullptr would fit several pointer
	// overloads. A null pointer is a bad value, while a node_ref that was never filled in is
	// merely not found.
	EXPECT_EQ(BDirectory(static_cast<const node_ref*>(nullptr)).InitCheck(), B_BAD_VALUE);
}

TEST(StorageDirectory, OpenErrors)
{
	TemporaryFolder folder;
	folder.MakeFile("plain");
	struct {
		std::string path;
		status_t expected;
	} cases[] = {
		{folder / "missing", B_ENTRY_NOT_FOUND},
		{folder / "missing/below", B_ENTRY_NOT_FOUND},
		{folder / "plain", B_NOT_A_DIRECTORY},
		{"", B_BAD_VALUE},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(c.path);
		BDirectory dir(c.path.c_str());
		EXPECT_EQ(dir.InitCheck(), c.expected);
		BEntry entry;
		// The reason for the failed open must come back from later calls too, so a caller who
		// skipped InitCheck still learns why there is nothing to read.
		EXPECT_EQ(dir.GetNextEntry(&entry), c.expected);
		EXPECT_EQ(dir.CountEntries(), c.expected);
	}
	BDirectory fresh;
	EXPECT_EQ(fresh.InitCheck(), B_NO_INIT);
}

TEST(StorageDirectory, CreateDirectoryMakesMissingParents)
{
	// What a file in the way means depends on its place in the path. As the last part it gives
	// B_FILE_EXISTS, and anywhere before that B_NOT_A_DIRECTORY, however many parts follow. A
	// folder that is already there counts as success, and doubled slashes, a dot or a trailing
	// slash do not matter.
	struct {
		const char* path;  // relative to the test folder
		status_t expected;
	} cases[] = {
		{"a/b/c", B_OK},
		{"existing", B_OK},
		{"existing/new", B_OK},
		{"x//y/./z/", B_OK},
		{"linkToExisting/through", B_OK},
		{"plain", B_FILE_EXISTS},
		{"plain/below", B_NOT_A_DIRECTORY},
		{"plain/below/deeper", B_NOT_A_DIRECTORY},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(c.path);
		// Each case gets a tree of its own, so folders made by one path cannot help the next one
		// to succeed.
		TemporaryFolder folder;
		folder.MakeFolder("existing");
		folder.MakeFile("plain", "keep");
		folder.MakeLink("linkToExisting", "existing");
		EXPECT_EQ(create_directory((folder / c.path).c_str(), 0755), c.expected);
		if (c.expected == B_OK) {
			EXPECT_TRUE(BEntry((folder / c.path).c_str(), true).IsDirectory());
		}
		EXPECT_EQ(folder.Read("plain"), "keep");
	}
	EXPECT_EQ(create_directory("", 0755), B_BAD_VALUE);
	EXPECT_EQ(create_directory(nullptr, 0755), B_BAD_VALUE);
}

TEST(StorageDirectory, CreateDirectoryUsesTheModeForEveryFolderMade)
{
	TemporaryFolder folder;
	// A known umask keeps the result independent of the shell that runs the tests. 022 takes write
	// permission from group and others, which 0750 does not grant, so 0750 must arrive unchanged.
	mode_t old = umask(022);
	status_t status = create_directory((folder / "outer/inner").c_str(), 0750);
	// The old mask goes back before the first assertion, because a failed ASSERT leaves the
	// function and would pass the changed mask on to later tests.
	umask(old);
	ASSERT_EQ(status, B_OK);
	for (const char* made : {"outer", "outer/inner"}) {
		SCOPED_TRACE(made);
		struct stat info;
		ASSERT_EQ(stat((folder / made).c_str(), &info), 0);
		// st_mode also holds the file type; 07777 keeps just the permission bits for the
		// comparison.
		EXPECT_EQ(info.st_mode & 07777, mode_t(0750));
	}
}

TEST(StorageDirectory, ReferencesAndDirentsListTheSameEntries)
{
	TemporaryFolder folder;
	// The names differ widely in length so that their records do too, and the 200-character one
	// can be too long for a small buffer.
	const std::set<std::string> expected = {"a", "bb", std::string(200, 'c')};
	for (const std::string& name : expected)
		folder.MakeFile(name);
	BDirectory dir(folder.Path().c_str());
	ASSERT_EQ(dir.InitCheck(), B_OK);
	Watchdog watchdog;

	std::set<std::string> byRef;
	entry_ref ref;
	status_t status;
	while ((status = dir.GetNextRef(&ref)) == B_OK) {
		byRef.insert(ref.name);
		EXPECT_TRUE(BEntry(&ref).IsFile()) << ref.name;
	}
	EXPECT_EQ(status, B_ENTRY_NOT_FOUND);
	EXPECT_EQ(byRef, expected);

	// Buffers of several sizes: one that holds a single record at most, and
	// one that holds them all. A record that does not fit waits for the next
	// call.
	struct {
		// bufferSize is in bytes, and count limits the records per call. With offsetof(dirent,
		// d_name) + 8 there are 8 bytes for a name and its ending zero: enough for "a" and "bb",
		// but not for the 200-character name.
		size_t bufferSize;
		int32 count;
	} cases[] = {
		{sizeof(dirent), 1},
		{sizeof(dirent), 100},
		{offsetof(dirent, d_name) + 8, 100},
		{4 * sizeof(dirent), 100},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(
			"buffer " + std::to_string(c.bufferSize) + " count " + std::to_string(c.count));
		ASSERT_EQ(dir.Rewind(), B_OK);
		// Words of 64 bits give the buffer the alignment a dirent needs, which a plain char array
		// would not promise. Adding one makes up for the rounding down: 27 bytes give 27 / 8 + 1 =
		// 4 words, or 32 bytes. The kit is still told the exact bufferSize.
		std::vector<uint64_t> storage(c.bufferSize / sizeof(uint64_t) + 1);
		dirent* buffer = reinterpret_cast<dirent*>(storage.data());
		std::set<std::string> byDirent;
		bool tooSmall = false;
		for (;;) {
			// A positive result is the number of records stored, zero is the end of the listing,
			// and a negative one is an error.
			int32 got = dir.GetNextDirents(buffer, c.bufferSize, c.count);
			if (got == B_BAD_VALUE) {
				// Only a name longer than the buffer holds; it is not lost.
				tooSmall = true;
				break;
			}
			ASSERT_GE(got, 0);
			if (got == 0)
				break;
			EXPECT_LE(got, c.count);
			const char* at = reinterpret_cast<const char*>(buffer);
			size_t used = 0;
			for (int32 i = 0; i < got; i++) {
				const dirent* record = reinterpret_cast<const dirent*>(at + used);
				EXPECT_TRUE(byDirent.insert(record->d_name).second) << record->d_name;
				// Records lie one after another with lengths of their own, so d_reclen leads to
				// the next one. Indexing the buffer as an array of dirent would land in the wrong
				// place.
				used += record->d_reclen;
			}
			EXPECT_LE(used, c.bufferSize);
		}
		if (tooSmall) {
			// The long name takes 200 characters and an ending zero, 201 bytes, so a buffer with
			// room for that has no excuse to refuse a record.
			EXPECT_LT(c.bufferSize, offsetof(dirent, d_name) + 201);
			BEntry next;
			// The refused record must still be next in line, even for a different call. Reading on
			// with GetNextEntry shows that both calls share one position, and it collects the
			// names that are left.
			ASSERT_EQ(dir.GetNextEntry(&next), B_OK);
			char name[B_FILE_NAME_LENGTH];
			next.GetName(name);
			byDirent.insert(name);
			while (dir.GetNextEntry(&next) == B_OK) {
				next.GetName(name);
				byDirent.insert(name);
			}
		}
		EXPECT_EQ(byDirent, expected);
	}
}

TEST(StorageDirectory, OpensInAFolderAndGivesItsEntry)
{
	TemporaryFolder folder;
	folder.MakeFolder("sub/deeper");
	BDirectory parent(folder.Path().c_str());
	BEntry subEntry((folder / "sub").c_str());
	struct {
		const char* what;
		std::function<status_t(BDirectory&)> open;
		status_t expected;
		const char* path;  // relative to the test folder
	} cases[] = {
		{"name in a folder", [&](BDirectory& d) { return d.SetTo(&parent, "sub"); }, B_OK, "sub"},
		{"path in a folder", [&](BDirectory& d) { return d.SetTo(&parent, "sub/deeper"); }, B_OK,
			"sub/deeper"},
		{"entry", [&](BDirectory& d) { return d.SetTo(&subEntry); }, B_OK, "sub"},
		{"missing in a folder", [&](BDirectory& d) { return d.SetTo(&parent, "none"); },
			B_ENTRY_NOT_FOUND, nullptr},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(c.what);
		BDirectory dir;
		EXPECT_EQ(c.open(dir), c.expected);
		BEntry entry;
		// GetEntry repeats the status of the failed SetTo instead of handing out an entry for a
		// folder that was not opened.
		EXPECT_EQ(dir.GetEntry(&entry), c.expected);
		if (c.path != nullptr) {
			EXPECT_EQ(BPath(&entry), (folder / c.path).c_str());
		}
	}
	BDirectory closed;
	BEntry entry;
	EXPECT_EQ(closed.GetEntry(&entry), B_NO_INIT);
}

TEST(StorageDirectory, FindEntryAndContains)
{
	TemporaryFolder folder;
	folder.MakeFolder("sub/deeper");
	folder.MakeFile("sub/file");
	folder.MakeLink("sub/link", "file");
	folder.MakeFile("outside");
	BDirectory dir((folder / "sub").c_str());

	BEntry entry;
	EXPECT_EQ(dir.FindEntry("file", &entry), B_OK);
	EXPECT_EQ(BPath(&entry), (folder / "sub/file").c_str());
	EXPECT_EQ(dir.FindEntry("link", &entry, true), B_OK);
	EXPECT_EQ(BPath(&entry), (folder / "sub/file").c_str());
	EXPECT_EQ(dir.FindEntry("missing", &entry), B_ENTRY_NOT_FOUND);
	// The entry still named sub/file before this search. A failed FindEntry must clear it, or a
	// caller could go on working with the previous find.
	EXPECT_EQ(entry.InitCheck(), B_NO_INIT);

	// Contains looks below the folder at any depth, but the folder does not contain itself.
	// Flavors are matched against the entry as it stands: link counts as a symlink and not as a
	// file, although it leads to one.
	struct {
		std::string path;
		int32 flavors;
		bool contained;
	} cases[] = {
		{"file", B_ANY_NODE, true},
		{"file", B_FILE_NODE, true},
		{"file", B_DIRECTORY_NODE, false},
		{"deeper", B_DIRECTORY_NODE, true},
		{"link", B_SYMLINK_NODE, true},
		{"link", B_FILE_NODE, false},
		{"missing", B_ANY_NODE, false},
		{folder / "sub/deeper", B_ANY_NODE, true},
		{folder / "outside", B_ANY_NODE, false},
		{folder / "sub", B_ANY_NODE, false},
		{"../outside", B_ANY_NODE, false},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(c.path + " flavours " + std::to_string(c.flavors));
		EXPECT_EQ(dir.Contains(c.path.c_str(), c.flavors), c.contained);
		// A BEntry made from a path alone knows nothing of dir, so relative paths are put below
		// sub first. "../outside" becomes <folder>/sub/../outside and must still be seen to lie
		// outside.
		BEntry byEntry(c.path[0] == '/' ? c.path.c_str() : (folder / "sub/" + c.path).c_str());
		EXPECT_EQ(dir.Contains(&byEntry, c.flavors), c.contained);
	}

	EXPECT_TRUE(BDirectory("/").IsRootDirectory());
	EXPECT_FALSE(dir.IsRootDirectory());
}

TEST(StorageDirectory, CreateFileAndCreateDirectory)
{
	TemporaryFolder folder;
	folder.MakeFolder("sub");
	folder.MakeFile("sub/existing", "old");
	BDirectory dir((folder / "sub").c_str());

	struct {
		std::string path;
		bool failIfExists;
		status_t expected;
		std::string where;    // relative to the test folder
		std::string content;  // what the file holds afterwards
	} files[] = {
		{"new", false, B_OK, "sub/new", ""},
		{"existing", false, B_OK, "sub/existing", ""},
		{folder / "absolute", true, B_OK, "absolute", ""},
		{"missing/new", false, B_ENTRY_NOT_FOUND, "", ""},
	};
	for (auto& c : files) {
		SCOPED_TRACE(c.path + (c.failIfExists ? " failing if it exists" : ""));
		BFile file;
		EXPECT_EQ(dir.CreateFile(c.path.c_str(), &file, c.failIfExists), c.expected);
		if (c.expected != B_OK)
			continue;
		// A file that was there is emptied.
		off_t size = -1;
		EXPECT_EQ(file.GetSize(&size), B_OK);
		EXPECT_EQ(size, 0);
		EXPECT_TRUE(file.IsReadable() && file.IsWritable());
		// The write must show on disk while the file is still open, since the content is read back
		// by path on the next line.
		EXPECT_EQ(file.Write("made", 4), 4);
		EXPECT_EQ(folder.Read(c.where), "made");
	}
	folder.MakeFile("sub/keep", "kept");
	// The file argument may be null when the caller wants just the file made. With failIfExists
	// set, the file already there must keep its content.
	EXPECT_EQ(dir.CreateFile("keep", nullptr, true), B_FILE_EXISTS);
	EXPECT_EQ(folder.Read("sub/keep"), "kept");
	EXPECT_EQ(dir.CreateFile("plain", nullptr), B_OK);
	EXPECT_TRUE(BEntry((folder / "sub/plain").c_str()).IsFile());

	BDirectory made;
	ASSERT_EQ(dir.CreateDirectory("folder", &made), B_OK);
	EXPECT_TRUE(BEntry((folder / "sub/folder").c_str()).IsDirectory());
	EXPECT_EQ(made.CreateFile("inside", nullptr), B_OK);
	EXPECT_TRUE(BEntry((folder / "sub/folder/inside").c_str()).IsFile());
	EXPECT_EQ(dir.CreateDirectory("folder", &made), B_FILE_EXISTS);
	// made was open on the new folder until now. The failed call replaces that with the error, so
	// made cannot be mistaken for a folder that was just created.
	EXPECT_EQ(made.InitCheck(), B_FILE_EXISTS);
	// Unlike create_directory, this call makes one folder and expects its parent to exist.
	EXPECT_EQ(dir.CreateDirectory("missing/folder", nullptr), B_ENTRY_NOT_FOUND);
	BDirectory closed;
	EXPECT_EQ(closed.CreateFile("x", nullptr), B_NO_INIT);
}

}  // namespace
