// BStatable on BEntry and BNode, BSymLink, BDirectory's CreateSymLink and
// GetStatFor, BNode::Lock, get_ref_for_path and BVolumeRoster.
#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <Node.h>
#include <Path.h>
#include <Statable.h>
#include <SymLink.h>
#include <Volume.h>
#include <VolumeRoster.h>

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Compares BEntry and BNode on a file, a folder and a link with what lstat and stat report, then
// sets times and permissions and reads them back.
TEST(StorageStatable, EntriesAndNodesTellTheirKindSizeAndTimes)
{
	TemporaryFolder folder;
	folder.MakeFile("file", "12345");
	folder.MakeFolder("sub");
	folder.MakeLink("link", "file");

	struct Case {
		const char* name;
		bool file;
		bool directory;
		bool link;  // as an entry; a node is what the link leads to
	};
	const Case cases[] = {
		{"file", true, false, false},
		{"sub", false, true, false},
		{"link", false, false, true},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		const std::string path = folder / c.name;
		BEntry entry(path.c_str());
		EXPECT_EQ(entry.IsFile(), c.file);
		EXPECT_EQ(entry.IsDirectory(), c.directory);
		EXPECT_EQ(entry.IsSymLink(), c.link);
		BNode node(path.c_str());
		ASSERT_EQ(node.InitCheck(), B_OK);
		// A BNode opened by path follows the link, so for "link" it is the file "file" that
		// answers.
		EXPECT_EQ(node.IsFile(), c.file || c.link);
		EXPECT_EQ(node.IsDirectory(), c.directory);
		EXPECT_FALSE(node.IsSymLink());

		struct stat expected;
		// lstat and not stat, because the entry stands for the link itself; stat would give the
		// inode of the file it leads to.
		ASSERT_EQ(lstat(path.c_str(), &expected), 0);
		struct stat got;
		ASSERT_EQ(entry.GetStat(&got), B_OK);
		EXPECT_EQ(got.st_ino, expected.st_ino);
		node_ref ref;
		ASSERT_EQ(entry.GetNodeRef(&ref), B_OK);
		EXPECT_EQ(ref.node, expected.st_ino);
		EXPECT_EQ(ref.device, expected.st_dev);
		uid_t owner = 0;
		ASSERT_EQ(entry.GetOwner(&owner), B_OK);
		// The entries were just made by this process, so they belong to the user running it.
		EXPECT_EQ(owner, getuid());
	}

	BFile file((folder / "file").c_str(), B_READ_WRITE);
	off_t size = 0;
	ASSERT_EQ(file.GetSize(&size), B_OK);
	EXPECT_EQ(size, 5);
	EXPECT_EQ(file.SetModificationTime(1000000000), B_OK);
	time_t when = 0;
	ASSERT_EQ(file.GetModificationTime(&when), B_OK);
	EXPECT_EQ(when, 1000000000);
	BEntry entry((folder / "file").c_str());
	EXPECT_EQ(entry.SetAccessTime(900000000), B_OK);
	ASSERT_EQ(entry.GetAccessTime(&when), B_OK);
	EXPECT_EQ(when, 900000000);
	// Set through the entry and read through the open file: both reach the same inode, so neither
	// may keep an old value of its own.
	EXPECT_EQ(entry.SetPermissions(0640), B_OK);
	mode_t permissions = 0;
	ASSERT_EQ(file.GetPermissions(&permissions), B_OK);
	EXPECT_EQ(permissions, mode_t(0640));
	// Refused with an error, where the other setters above succeed.
	EXPECT_EQ(entry.SetCreationTime(1), B_NOT_SUPPORTED);
	BVolume volume;
	ASSERT_EQ(entry.GetVolume(&volume), B_OK);
	struct stat status;
	ASSERT_EQ(stat(folder.Path().c_str(), &status), 0);
	EXPECT_EQ(volume.Device(), status.st_dev);

	// Nothing to ask of an entry or node that is not set.
	BEntry none;
	// The yes-or-no questions have no room for an error and answer false; the getters report
	// B_NO_INIT.
	EXPECT_FALSE(none.IsFile());
	EXPECT_EQ(none.GetSize(&size), B_NO_INIT);
	BNode closed;
	EXPECT_EQ(closed.GetStat(&status), B_NO_INIT);
	// This entry is set, so the error is about the null pointer.
	EXPECT_EQ(entry.GetSize(nullptr), B_BAD_VALUE);
}

TEST(StorageStatable, SymbolicLinksAreMadeReadAndFollowed)
{
	TemporaryFolder folder;
	folder.MakeFolder("dir/inner");
	BDirectory dir((folder / "dir").c_str());
	BSymLink link;
	// The target is never made: a link may lead nowhere. The new link is also handed back in link,
	// which the short read below uses.
	ASSERT_EQ(dir.CreateSymLink("relative", "inner/target", &link), B_OK);
	ASSERT_EQ(dir.CreateSymLink("absolute", "/etc/hostname", nullptr), B_OK);
	EXPECT_EQ(dir.CreateSymLink("relative", "again", nullptr), B_FILE_EXISTS);

	struct Case {
		const char* name;
		const char* text;
		bool absolute;
		std::string linked;
	};
	const Case cases[] = {
		{"relative", "inner/target", false, folder / "dir/inner/target"},
		{"absolute", "/etc/hostname", true, "/etc/hostname"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		BSymLink symlink(&dir, c.name);
		ASSERT_EQ(symlink.InitCheck(), B_OK);
		EXPECT_TRUE(symlink.IsSymLink());
		char buffer[64];
		// The returned length leaves out the NUL, though the buffer gets one: "inner/target"
		// counts as 12.
		EXPECT_EQ(symlink.ReadLink(buffer, sizeof buffer), ssize_t(strlen(c.text)));
		EXPECT_STREQ(buffer, c.text);
		EXPECT_EQ(symlink.IsAbsolute(), c.absolute);
		BPath path;
		// Relative text is joined to the folder given, here dir; absolute text is taken as it is.
		EXPECT_GT(symlink.MakeLinkedPath(&dir, &path), 0);
		EXPECT_EQ(std::string(path.Path()), c.linked);
	}
	// A short buffer takes what fits; the length is the whole text's.
	char small[6];
	// Five characters and the NUL fill the six bytes. The result of 12 is not less than the buffer
	// size, which is how a caller can tell that the text was cut.
	EXPECT_EQ(link.ReadLink(small, sizeof small), 12);
	EXPECT_STREQ(small, "inner");
	// Not a link: refused.
	EXPECT_EQ(BSymLink(&dir, "inner").InitCheck(), B_BAD_VALUE);
	EXPECT_EQ(BSymLink(&dir, "missing").InitCheck(), B_ENTRY_NOT_FOUND);

	struct stat status;
	// The link itself is described and not its target, which does not exist here.
	ASSERT_EQ(dir.GetStatFor("relative", &status), B_OK);
	EXPECT_TRUE(S_ISLNK(status.st_mode));
	ASSERT_EQ(dir.GetStatFor("inner", &status), B_OK);
	EXPECT_TRUE(S_ISDIR(status.st_mode));
	EXPECT_EQ(dir.GetStatFor("missing", &status), B_ENTRY_NOT_FOUND);
}

TEST(StorageStatable, ANodeLockKeepsOtherNodesOut)
{
	TemporaryFolder folder;
	folder.MakeFile("locked");
	// Two objects on one file in one process: the lock belongs to the BNode and not to the
	// process.
	BNode first((folder / "locked").c_str());
	BNode second((folder / "locked").c_str());
	EXPECT_EQ(first.Unlock(), B_BAD_VALUE);
	EXPECT_EQ(first.Lock(), B_OK);
	// Does not wait for the holder but returns at once; after the first node unlocks, the same
	// call succeeds.
	EXPECT_EQ(second.Lock(), B_BUSY);
	EXPECT_EQ(first.Unlock(), B_OK);
	EXPECT_EQ(second.Lock(), B_OK);
	EXPECT_EQ(BNode().Lock(), B_NO_INIT);
}

TEST(StorageStatable, ReferencesForPathsAndTheMountedVolumes)
{
	TemporaryFolder folder;
	folder.MakeFile("here");
	entry_ref ref;
	ASSERT_EQ(get_ref_for_path((folder / "here").c_str(), &ref), B_OK);
	EXPECT_STREQ(ref.name, "here");
	BPath path(&ref);
	EXPECT_EQ(std::string(path.Path()), folder / "here");
	// The leaf need not exist; the folder must.
	EXPECT_EQ(get_ref_for_path((folder / "not yet").c_str(), &ref), B_OK);
	EXPECT_STREQ(ref.name, "not yet");
	EXPECT_EQ(get_ref_for_path((folder / "no/such").c_str(), &ref), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(get_ref_for_path(nullptr, &ref), B_BAD_VALUE);

	BVolumeRoster roster;
	BVolume volume;
	struct stat root;
	ASSERT_EQ(stat("/", &root), 0);
	bool sawRoot = false;
	int count = 0;
	// GetNextVolume returns something other than B_OK after the last volume, which ends the loop.
	// The volume "/" is on has to be among those given.
	while (roster.GetNextVolume(&volume) == B_OK) {
		sawRoot = sawRoot || volume.Device() == root.st_dev;
		count++;
	}
	EXPECT_TRUE(sawRoot);
	// After Rewind the walk starts over and must give as many volumes as before, which holds as
	// long as nothing is mounted or unmounted in between.
	roster.Rewind();
	int again = 0;
	while (roster.GetNextVolume(&volume) == B_OK)
		again++;
	EXPECT_EQ(again, count);
	// The boot volume is expected to be the one that holds the home folder, which need not be the
	// one "/" is on.
	ASSERT_EQ(roster.GetBootVolume(&volume), B_OK);
	struct stat home;
	ASSERT_EQ(stat(getenv("HOME"), &home), 0);
	EXPECT_EQ(volume.Device(), home.st_dev);
}
