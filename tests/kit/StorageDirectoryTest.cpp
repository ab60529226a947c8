/*
 * Runs BDirectory and create_directory() on real files, folders and links. Each test builds its
 * tree in a TemporaryFolder and compares what the calls report with that tree. The state to watch
 * is a directory's place in its listing: ReadNames() reads on to the end, so another full pass
 * needs Rewind() first. Failed opens are checked through the later calls as well, which must
 * repeat the reason InitCheck() gives.
 */
#include <Directory.h>
#include <Entry.h>
#include <Path.h>

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <sys/stat.h>

namespace {

// Reads from the current position, not from the start, and leaves the directory at its end, so a
// second call gives an empty set. The loop stops on any failure, and the check after it accepts
// only the ordinary end of the listing.
std::set<std::string> ReadNames(BDirectory& dir)
{
	std::set<std::string> names;
	BEntry entry;
	status_t status;
	while ((status = dir.GetNextEntry(&entry)) == B_OK) {
		char name[B_FILE_NAME_LENGTH];
		EXPECT_EQ(entry.GetName(name), B_OK);
		// A set would silently swallow a repeated name, so the result of the insertion is checked.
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
	EXPECT_EQ(ReadNames(dir), std::set<std::string>());
	EXPECT_EQ(dir.Rewind(), B_OK);
	EXPECT_EQ(ReadNames(dir), expected);

	// Entries come as they are unless asked to follow links.
	dir.Rewind();
	BEntry entry;
	bool sawLink = false, sawTarget = false;
	// With links followed, "link" arrives as the folder it leads to, so no entry may still be a
	// link.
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
	// The path names the real folder "sub", although the directory was opened as "link".
	EXPECT_EQ(BPath(&entry), (folder / "sub/inside").c_str());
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
	// The reason for the failed open must come back from each call, even from CountEntries(),
	// which returns it in place of a count.
	for (auto& c : cases) {
		SCOPED_TRACE(c.path);
		BDirectory dir(c.path.c_str());
		EXPECT_EQ(dir.InitCheck(), c.expected);
		BEntry entry;
		EXPECT_EQ(dir.GetNextEntry(&entry), c.expected);
		EXPECT_EQ(dir.CountEntries(), c.expected);
	}
	BDirectory fresh;
	EXPECT_EQ(fresh.InitCheck(), B_NO_INIT);
}

TEST(StorageDirectory, CreateDirectoryMakesMissingParents)
{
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
	// Each case gets a fresh tree, so that no folder made by one case can help the next.
	for (auto& c : cases) {
		SCOPED_TRACE(c.path);
		TemporaryFolder folder;
		folder.MakeFolder("existing");
		folder.MakeFile("plain", "keep");
		folder.MakeLink("linkToExisting", "existing");
		EXPECT_EQ(create_directory((folder / c.path).c_str(), 0755), c.expected);
		if (c.expected == B_OK) {
			// The true makes the entry follow links.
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
	mode_t old = umask(022);
	status_t status = create_directory((folder / "outer/inner").c_str(), 0750);
	// The old mask goes back before the first assertion, since a failing ASSERT_EQ leaves the test
	// at once. The mask 022 takes away only write bits that 0750 does not have.
	umask(old);
	ASSERT_EQ(status, B_OK);
	for (const char* made : {"outer", "outer/inner"}) {
		SCOPED_TRACE(made);
		struct stat info;
		ASSERT_EQ(stat((folder / made).c_str(), &info), 0);
		EXPECT_EQ(info.st_mode & 07777, mode_t(0750));
	}
}

}  // namespace
