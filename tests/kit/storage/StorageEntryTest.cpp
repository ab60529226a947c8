/*
 * Checks BEntry and entry_ref: how a path is resolved into an entry, and how that entry is then
 * named, compared, renamed, moved and removed. A fixture builds a small tree of files and links
 * afresh for each of its tests, so one that renames or removes things cannot disturb another. An
 * entry is valid once its folder exists, even if nothing bears its name yet, so InitCheck and
 * Exists answer different questions. Paths are compared in resolved form, which shows whether a
 * link was followed.
 */
#include <Directory.h>
#include <Entry.h>
#include <Path.h>

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// root/
//   dir/file        "content"
//   fileLink  -> dir/file      (relative)
//   dirLink   -> <root>/dir    (absolute)
//   chain     -> fileLink
//   dangling  -> dir/missing
//   loopA -> loopB -> loopA
class StorageEntry : public testing::Test {
protected:
	// The links may be made in any order, because a symlink does not need its target to exist.
	// That is also what allows dangling and the loop, where loopA is made before loopB.
	void SetUp() override
	{
		fRoot.MakeFolder("dir");
		fRoot.MakeFile("dir/file", "content");
		fRoot.MakeLink("fileLink", "dir/file");
		fRoot.MakeLink("dirLink", fRoot / "dir");
		fRoot.MakeLink("chain", "fileLink");
		fRoot.MakeLink("dangling", "dir/missing");
		fRoot.MakeLink("loopA", "loopB");
		fRoot.MakeLink("loopB", "loopA");
	}

	std::string HostPathOf(const BEntry& entry)
	{
		BPath path;
		EXPECT_EQ(entry.GetPath(&path), B_OK);
		return path.Path() != nullptr ? path.Path() : "(none)";
	}

	TemporaryFolder fRoot;
};

// kMissing is for an entry that is valid but has nothing on disk under its name.
enum Kind { kMissing, kFile, kFolder, kLink };

TEST_F(StorageEntry, LinksAreTheEntryUnlessTraversed)
{
	// Traversal goes to the end of a chain: chain leads over fileLink to dir/file and does not
	// stop halfway. Where the last target is missing, as with dangling, the entry becomes the
	// missing name.
	struct {
		const char* path;
		bool traverse;
		const char* expected;  // relative to the root
		Kind kind;
	} cases[] = {
		{"fileLink", false, "fileLink", kLink},
		{"fileLink", true, "dir/file", kFile},
		{"chain", false, "chain", kLink},
		{"chain", true, "dir/file", kFile},
		{"dirLink", true, "dir", kFolder},
		// A link in the folder part is always followed: it names the folder.
		{"dirLink/file", false, "dir/file", kFile},
		{"dirLink/../dir/file", false, "dir/file", kFile},
		{"dangling", false, "dangling", kLink},
		{"dangling", true, "dir/missing", kMissing},
		{"loopA", false, "loopA", kLink},
		{"dir/file", true, "dir/file", kFile},
		{"dir/", false, "dir", kFolder},
		{"dir/new", false, "dir/new", kMissing},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(std::string(c.path) + (c.traverse ? " traversed" : " as it is"));
		BEntry entry((fRoot / c.path).c_str(), c.traverse);
		ASSERT_EQ(entry.InitCheck(), B_OK);
		// The comparison is exact, so the kit has to resolve the folder part itself. In
		// "dirLink/../dir/file" the link leads to dir, the dots go back up to the root, and what
		// remains is dir/file.
		EXPECT_EQ(HostPathOf(entry), fRoot / c.expected);
		EXPECT_EQ(entry.Exists(), c.kind != kMissing);
		EXPECT_EQ(entry.IsFile(), c.kind == kFile);
		EXPECT_EQ(entry.IsDirectory(), c.kind == kFolder);
		EXPECT_EQ(entry.IsSymLink(), c.kind == kLink);
	}
}

TEST_F(StorageEntry, InitialisesOnlyWhenItsFolderExists)
{
	// A name of B_FILE_NAME_LENGTH characters is one too long, because a buffer of that size also
	// has to hold the ending zero.
	std::string longName(B_FILE_NAME_LENGTH, 'n');
	// These fail in the folder part, in following a link or by their name. A missing last name
	// alone is no error, so "dir/new" is a valid entry while "no/such" is not. Likewise loopA
	// fails here because it is traversed; taken as it is, it is an ordinary link.
	struct {
		std::string path;
		bool traverse;
		status_t expected;
	} cases[] = {
		{fRoot / "no/such", false, B_ENTRY_NOT_FOUND},
		{fRoot / "dir/file/below", false, B_NOT_A_DIRECTORY},
		{fRoot / "dangling/below", false, B_ENTRY_NOT_FOUND},
		{fRoot / "loopA", true, B_LINK_LIMIT},
		{fRoot / longName, false, B_NAME_TOO_LONG},
		{"", false, B_BAD_VALUE},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(c.path);
		BEntry entry(c.path.c_str(), c.traverse);
		EXPECT_EQ(entry.InitCheck(), c.expected);
		EXPECT_FALSE(entry.Exists());
		BPath path;
		EXPECT_EQ(entry.GetPath(&path), c.expected);
		// A failed GetPath must leave the BPath without a path, so that nobody reads an old or
		// half-made one.
		EXPECT_EQ(path.Path(), nullptr);
	}
	BEntry fresh;
	EXPECT_EQ(fresh.InitCheck(), B_NO_INIT);
}

TEST_F(StorageEntry, ReferencesLeadBackToTheEntry)
{
	BEntry entry((fRoot / "dir/file").c_str());
	entry_ref ref;
	ASSERT_EQ(entry.GetRef(&ref), B_OK);
	struct stat folder;
	ASSERT_EQ(stat((fRoot / "dir").c_str(), &folder), 0);
	// A reference holds the device and inode of the folder around the entry, plus the entry's
	// name. It does not hold the inode of the file itself, which is why the stat above is of dir.
	EXPECT_EQ(ref.device, folder.st_dev);
	EXPECT_EQ(ref.directory, folder.st_ino);
	EXPECT_STREQ(ref.name, "file");

	entry_ref copy(ref);
	EXPECT_TRUE(copy == ref);
	entry_ref other;
	// Nothing called "other" exists, yet its reference can be taken, since just the folder has to
	// be there. It shares device and directory with ref, so the name alone makes the two differ.
	BEntry((fRoot / "dir/other").c_str()).GetRef(&other);
	EXPECT_TRUE(other != ref);
	other = ref;
	EXPECT_TRUE(other == ref);

	BEntry again(&copy);
	ASSERT_EQ(again.InitCheck(), B_OK);
	EXPECT_EQ(HostPathOf(again), fRoot / "dir/file");

	// A reference to a link is to the link; following it is asked for.
	entry_ref linkRef;
	ASSERT_EQ(BEntry((fRoot / "fileLink").c_str()).GetRef(&linkRef), B_OK);
	EXPECT_TRUE(BEntry(&linkRef, false).IsSymLink());
	EXPECT_EQ(HostPathOf(BEntry(&linkRef, true)), fRoot / "dir/file");

	// The root is an entry too, and comes back from its reference.
	entry_ref rootRef;
	ASSERT_EQ(BEntry("/").GetRef(&rootRef), B_OK);
	EXPECT_EQ(HostPathOf(BEntry(&rootRef)), "/");
}

TEST_F(StorageEntry, ReferenceToAFolderThatIsGone)
{
	BEntry entry((fRoot / "dir/file").c_str());
	entry_ref ref;
	ASSERT_EQ(entry.GetRef(&ref), B_OK);
	// A new folder under the old name is not the folder the reference names.
	ASSERT_EQ(rename((fRoot / "dir").c_str(), (fRoot / "moved").c_str()), 0);
	// The moved folder keeps its inode, so the new dir has a different one and no longer matches
	// the number in the reference.
	fRoot.MakeFolder("dir");
	EXPECT_EQ(BEntry(&ref).InitCheck(), B_ENTRY_NOT_FOUND);

	entry_ref made(ref.device, ref.directory, "file");
	// Equality compares the fields and does not ask whether they still lead anywhere: both
	// references are equal, and both fail to open.
	EXPECT_TRUE(made == ref);
	EXPECT_EQ(BEntry(&made).InitCheck(), B_ENTRY_NOT_FOUND);

	entry_ref empty;
	// A reference that was never filled in is a bad value, which sets it apart from one whose
	// folder has gone.
	EXPECT_EQ(BEntry(&empty).InitCheck(), B_BAD_VALUE);
}

TEST_F(StorageEntry, NameParentAndPermissions)
{
	BEntry entry((fRoot / "dir/file").c_str());
	char name[B_FILE_NAME_LENGTH];
	ASSERT_EQ(entry.GetName(name), B_OK);
	EXPECT_STREQ(name, "file");

	BEntry parent;
	ASSERT_EQ(entry.GetParent(&parent), B_OK);
	EXPECT_EQ(HostPathOf(parent), fRoot / "dir");
	EXPECT_TRUE(parent.IsDirectory());

	BEntry root("/");
	ASSERT_EQ(root.GetName(name), B_OK);
	EXPECT_STREQ(name, "/");
	// The root has a name, "/", but no folder above it, so asking for its parent finds nothing.
	EXPECT_EQ(root.GetParent(&parent), B_ENTRY_NOT_FOUND);

	// The parent as a folder, which finds its entries by name.
	BDirectory folder;
	ASSERT_EQ(entry.GetParent(&folder), B_OK);
	EXPECT_TRUE(BEntry(&folder, "file").Exists());
	EXPECT_EQ(root.GetParent(&folder), B_ENTRY_NOT_FOUND);
	// folder was open on dir from the successful call above. The failed call must not leave it
	// open there, or the caller would take dir for the parent of the root.
	EXPECT_NE(folder.InitCheck(), B_OK);
	// The cast chooses between the overloads for BEntry and BDirectory, which a bare nullptr would
	// leave open.
	EXPECT_EQ(entry.GetParent(static_cast<BDirectory*>(nullptr)), B_BAD_VALUE);

	ASSERT_EQ(chmod((fRoot / "dir/file").c_str(), 0640), 0);
	mode_t mode = 0;
	ASSERT_EQ(entry.GetPermissions(&mode), B_OK);
	// Compared without a mask, so GetPermissions has to leave out the file type bits that stat
	// would report along with the mode.
	EXPECT_EQ(mode, mode_t(0640));
	EXPECT_EQ(BEntry((fRoot / "dir/missing").c_str()).GetPermissions(&mode), B_ENTRY_NOT_FOUND);
}

TEST_F(StorageEntry, RenameReplacesOnlyWithClobber)
{
	struct {
		bool targetExists;
		bool clobber;
		status_t expected;
	} cases[] = {
		{false, false, B_OK},
		{false, true, B_OK},
		{true, false, B_FILE_EXISTS},
		{true, true, B_OK},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(std::string(c.targetExists ? "target exists" : "no target")
			+ (c.clobber ? ", clobber" : ", no clobber"));
		// Each case starts from its own folder, since a successful rename uses up the source.
		TemporaryFolder folder;
		folder.MakeFile("source", "new");
		if (c.targetExists)
			folder.MakeFile("target", "old");
		BEntry entry((folder / "source").c_str());
		EXPECT_EQ(entry.Rename((folder / "target").c_str(), c.clobber), c.expected);
		bool moved = c.expected == B_OK;
		// The one refused case is the one where a target exists and clobber is off, so "old" is
		// the right content whenever nothing moved.
		EXPECT_EQ(folder.Read("target"), moved ? "new" : "old");
		EXPECT_EQ(BEntry((folder / "source").c_str()).Exists(), !moved);
		// The entry follows its file when it moves, and stays when it does not.
		EXPECT_EQ(HostPathOf(entry), folder / (moved ? "target" : "source"));
	}
}

TEST_F(StorageEntry, RenameByNameStaysInTheFolder)
{
	BEntry entry((fRoot / "dir/file").c_str());
	// A bare name is taken relative to the entry's own folder and not to the working directory, so
	// the file stays in dir.
	ASSERT_EQ(entry.Rename("renamed"), B_OK);
	EXPECT_EQ(HostPathOf(entry), fRoot / "dir/renamed");
	EXPECT_EQ(fRoot.Read("dir/renamed"), "content");
	EXPECT_EQ(entry.Rename((fRoot / "no/such/place").c_str()), B_ENTRY_NOT_FOUND);
	EXPECT_TRUE(entry.Exists());
}

TEST_F(StorageEntry, RemoveFilesLinksAndEmptyFolders)
{
	fRoot.MakeFolder("empty");
	BEntry link((fRoot / "fileLink").c_str());
	// Removing a link takes away the link alone; the file it leads to stays.
	EXPECT_EQ(link.Remove(), B_OK);
	EXPECT_FALSE(link.Exists());
	EXPECT_TRUE(BEntry((fRoot / "dir/file").c_str()).Exists());

	BEntry full((fRoot / "dir").c_str());
	// Remove does not empty a folder first, so one that still holds something is refused.
	EXPECT_EQ(full.Remove(), B_DIRECTORY_NOT_EMPTY);
	BEntry empty((fRoot / "empty").c_str());
	EXPECT_EQ(empty.Remove(), B_OK);
	EXPECT_FALSE(empty.Exists());
	// After a removal the entry still knows its name and folder, but there is nothing left to
	// remove.
	EXPECT_EQ(empty.Remove(), B_ENTRY_NOT_FOUND);
}

TEST_F(StorageEntry, SetInAFolder)
{
	BDirectory dir((fRoot / "dir").c_str());
	// Relative paths start at dir, so "../fileLink" leads out of it to the root, while an absolute
	// path ignores dir altogether.
	struct {
		std::string path;
		bool traverse;
		status_t expected;
		const char* where;  // relative to the root
	} cases[] = {
		{"file", false, B_OK, "dir/file"},
		{"new", false, B_OK, "dir/new"},
		{"../fileLink", false, B_OK, "fileLink"},
		{"../fileLink", true, B_OK, "dir/file"},
		{fRoot / "chain", false, B_OK, "chain"},
		{"no/such", false, B_ENTRY_NOT_FOUND, nullptr},
		{"", false, B_BAD_VALUE, nullptr},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(c.path + (c.traverse ? " traversed" : ""));
		BEntry entry(&dir, c.path.c_str(), c.traverse);
		EXPECT_EQ(entry.InitCheck(), c.expected);
		if (c.where != nullptr) {
			EXPECT_EQ(HostPathOf(entry), fRoot / c.where);
		}
	}
	BDirectory closed;
	// The entry takes over the status of the folder it was given, here that of one never opened.
	EXPECT_EQ(BEntry(&closed, "file").InitCheck(), B_NO_INIT);
}

TEST_F(StorageEntry, MoveToAnotherFolder)
{
	struct {
		// A path is taken relative to the target folder and may lead deeper into it, but the
		// folders on the way must exist already.
		const char* path;  // the new name, or none to keep it
		bool targetExists;
		bool clobber;
		status_t expected;
		const char* where;  // relative to the other folder
	} cases[] = {
		{nullptr, false, false, B_OK, "file"},
		{"renamed", false, false, B_OK, "renamed"},
		{"deeper/renamed", false, false, B_OK, "deeper/renamed"},
		{nullptr, true, false, B_FILE_EXISTS, nullptr},
		{nullptr, true, true, B_OK, "file"},
		{"no/such/folder", false, false, B_ENTRY_NOT_FOUND, nullptr},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(std::string(c.path ? c.path : "(same name)")
			+ (c.targetExists ? ", target exists" : "") + (c.clobber ? ", clobber" : ""));
		TemporaryFolder folder;
		folder.MakeFolder("from");
		folder.MakeFolder("to/deeper");
		folder.MakeFile("from/file", "moved");
		if (c.targetExists)
			folder.MakeFile("to/file", "old");
		BDirectory target((folder / "to").c_str());
		BEntry entry((folder / "from/file").c_str());
		EXPECT_EQ(entry.MoveTo(&target, c.path, c.clobber), c.expected);
		if (c.where != nullptr) {
			EXPECT_EQ(HostPathOf(entry), folder / (std::string("to/") + c.where));
			EXPECT_EQ(folder.Read(std::string("to/") + c.where), "moved");
			EXPECT_FALSE(BEntry((folder / "from/file").c_str()).Exists());
		} else {
			// After a refused move both the entry and its file must be where they were, with the
			// content untouched.
			EXPECT_EQ(HostPathOf(entry), folder / "from/file");
			EXPECT_EQ(folder.Read("from/file"), "moved");
		}
	}
	BEntry entry((fRoot / "dir/file").c_str());
	EXPECT_EQ(entry.MoveTo(nullptr), B_BAD_VALUE);
	BDirectory closed;
	EXPECT_EQ(entry.MoveTo(&closed), B_NO_INIT);
	BEntry unset;
	BDirectory dir((fRoot / "dir").c_str());
	EXPECT_EQ(unset.MoveTo(&dir), B_NO_INIT);
}

TEST_F(StorageEntry, MovingToAnotherVolumeIsRefused)
{
	// /dev/shm is a memory file system of its own on most hosts.
	struct stat here, there;
	// A rename cannot cross file systems, so the test needs two of them. It is skipped if either
	// place cannot be examined, both are on one device, or /dev/shm cannot be written to.
	if (stat(fRoot.Path().c_str(), &here) != 0 || stat("/dev/shm", &there) != 0
		|| here.st_dev == there.st_dev || access("/dev/shm", W_OK) != 0)
		GTEST_SKIP() << "no second volume at /dev/shm to move to";
	BDirectory target("/dev/shm");
	BEntry entry((fRoot / "dir/file").c_str());
	// The move is refused rather than turned into a copy and a removal, so the source must stay
	// and nothing may appear at the target.
	EXPECT_EQ(entry.MoveTo(&target, "trellwick-storage-test-never-made"), B_CROSS_DEVICE_LINK);
	EXPECT_EQ(fRoot.Read("dir/file"), "content");
	EXPECT_FALSE(BEntry("/dev/shm/trellwick-storage-test-never-made").Exists());
}

TEST_F(StorageEntry, EntriesAreEqualWhenTheyNameTheSameEntry)
{
	BEntry file((fRoot / "dir/file").c_str());
	// The folder part is resolved when an entry is set, so the way taken to it does not matter. A
	// link at the end does matter: unless traversed, fileLink is an entry of its own.
	EXPECT_TRUE(file == BEntry((fRoot / "dirLink/file").c_str()));
	EXPECT_TRUE(file == BEntry((fRoot / "fileLink").c_str(), true));
	EXPECT_TRUE(file != BEntry((fRoot / "fileLink").c_str()));
	EXPECT_TRUE(file != BEntry());
	// Two entries that are not set count as equal even when the reasons differ, here B_NO_INIT and
	// B_ENTRY_NOT_FOUND.
	EXPECT_TRUE(BEntry() == BEntry((fRoot / "no/such").c_str()));
}

}  // namespace
