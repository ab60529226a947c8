/*
 * Writes, reads and opens real files through BFile and compares the results with the bytes and
 * permission bits on disk. Each test works in its own TemporaryFolder, whose Read() gives a second
 * view of a file beside the BFile under test. Opening happens in the constructor, so InitCheck()
 * comes before a file is used, and after a failed open the other calls must return the same
 * status. The umask belongs to the whole process, so it is changed only through the guard class
 * below.
 */
#include <Entry.h>
#include <File.h>

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets the process's umask for one test and puts the old one back.
class Umask {
public:
	// umask() sets the new mask and returns the previous one, so a single call both applies and
	// saves it.
	explicit Umask(mode_t mask)
		: fOld(umask(mask))
	{
	}
	// This also runs when a failing ASSERT leaves the test early, so the mask cannot leak into
	// later tests.
	~Umask() { umask(fOld); }

private:
	mode_t fOld;
};

TEST(StorageFile, WritesAllAndReadsBack)
{
	TemporaryFolder folder;
	// Larger than a pipe or a page, so that a single short write would show.
	std::string text(1 << 20, 'x');
	// A different letter at every 97th byte, 'a' at 0, 't' at 97 (97 % 26 is 19) and 'm' at 194,
	// makes lost or misplaced blocks visible.
	for (size_t i = 0; i < text.size(); i += 97)
		text[i] = char('a' + i % 26);

	BFile out((folder / "data").c_str(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
	ASSERT_EQ(out.InitCheck(), B_OK);
	EXPECT_EQ(out.Write(text.data(), text.size()), ssize_t(text.size()));
	EXPECT_EQ(out.Sync(), B_OK);
	off_t size = 0;
	EXPECT_EQ(out.GetSize(&size), B_OK);
	EXPECT_EQ(size, off_t(text.size()));
	out.Unset();
	EXPECT_EQ(out.InitCheck(), B_NO_INIT);
	EXPECT_EQ(folder.Read("data"), text);

	BFile in((folder / "data").c_str(), B_READ_ONLY);
	ASSERT_EQ(in.InitCheck(), B_OK);
	std::string back(text.size(), '\0');
	size_t got = 0;
	// One Read() may return less than was asked for, so the loop collects the parts. The assertion
	// ends the test on 0 or an error, as a 0 would otherwise repeat forever.
	while (got < back.size()) {
		ssize_t count = in.Read(back.data() + got, back.size() - got);
		ASSERT_GT(count, 0);
		got += size_t(count);
	}
	EXPECT_EQ(back, text);
	char extra;
	EXPECT_EQ(in.Read(&extra, 1), 0);

	// Erasing on open starts the file again.
	BFile again((folder / "data").c_str(), B_WRITE_ONLY | B_ERASE_FILE);
	// The file is read while still open, so the five bytes must already have reached it. Without
	// the erase, the rest of the old megabyte would follow them.
	ASSERT_EQ(again.Write("short", 5), 5);
	EXPECT_EQ(folder.Read("data"), "short");
}

TEST(StorageFile, OpenErrorsAreTheSystemsReasons)
{
	TemporaryFolder folder;
	folder.MakeFile("plain", "text");
	folder.MakeFolder("folder");
	struct {
		std::string path;
		uint32 mode;
		status_t expected;
	} cases[] = {
		{folder / "missing/new", B_WRITE_ONLY | B_CREATE_FILE, B_ENTRY_NOT_FOUND},
		// Below a regular file nothing can be made, whoever asks.
		{folder / "plain/new", B_WRITE_ONLY | B_CREATE_FILE, B_NOT_A_DIRECTORY},
		{folder / "folder", B_WRITE_ONLY, B_IS_A_DIRECTORY},
		{folder / "plain", B_WRITE_ONLY | B_CREATE_FILE | B_FAIL_IF_EXISTS, B_FILE_EXISTS},
		{folder / "absent", B_READ_ONLY, B_ENTRY_NOT_FOUND},
		{"", B_READ_ONLY, B_BAD_VALUE},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(c.path);
		BFile file(c.path.c_str(), c.mode);
		EXPECT_EQ(file.InitCheck(), c.expected);
		char byte;
		EXPECT_EQ(file.Read(&byte, 1), c.expected);
		EXPECT_EQ(file.Write("x", 1), c.expected);
		EXPECT_EQ(file.Sync(), c.expected);
	}
	// None of the refused opens may touch the existing file, including the one with
	// B_FAIL_IF_EXISTS.
	EXPECT_EQ(folder.Read("plain"), "text");
}

TEST(StorageFile, ReadOnlyFolderRefusesNewFiles)
{
	if (geteuid() == 0)
		GTEST_SKIP() << "permission bits do not stop root; the path below a regular file covers "
						"a folder that cannot take the file";
	TemporaryFolder folder;
	folder.MakeFolder("locked");
	ASSERT_EQ(chmod((folder / "locked").c_str(), 0555), 0);
	BFile file((folder / "locked/new").c_str(), B_WRITE_ONLY | B_CREATE_FILE);
	EXPECT_EQ(file.InitCheck(), B_PERMISSION_DENIED);
}

TEST(StorageFile, WriteErrorsComeBackNegative)
{
	TemporaryFolder folder;
	folder.MakeFile("plain", "text");
	BFile readOnly((folder / "plain").c_str(), B_READ_ONLY);
	ASSERT_EQ(readOnly.InitCheck(), B_OK);
	// The open itself succeeds here; the write fails because the file was opened for reading only.
	EXPECT_EQ(readOnly.Write("x", 1), B_FILE_ERROR);

	// /dev/full can be opened but fails every write as a full disk would. Where it is absent the
	// rest is skipped.
	if (access("/dev/full", W_OK) != 0)
		GTEST_SKIP() << "no /dev/full to fill";
	BFile full("/dev/full", B_WRITE_ONLY);
	ASSERT_EQ(full.InitCheck(), B_OK);
	EXPECT_EQ(full.Write("x", 1), B_DEVICE_FULL);
}

TEST(StorageFile, NewFilesTakeTheUmask)
{
	TemporaryFolder folder;
	struct {
		mode_t mask;
		mode_t expected;
	} cases[] = {{022, 0644}, {0, 0666}, {077, 0600}};
	// A new file gets 0666 without the bits in the mask: 0666 less 022 is 0644, and less 077 is
	// 0600.
	for (auto& c : cases) {
		SCOPED_TRACE("umask " + std::to_string(c.mask));
		std::string path = folder / ("file" + std::to_string(c.mask));
		// The mask must be in place before the BFile below creates the file.
		Umask mask(c.mask);
		BFile file(path.c_str(), B_WRITE_ONLY | B_CREATE_FILE);
		ASSERT_EQ(file.InitCheck(), B_OK);
		mode_t mode = 0;
		ASSERT_EQ(file.GetPermissions(&mode), B_OK);
		EXPECT_EQ(mode, c.expected);
	}
}

TEST(StorageFile, SetPermissionsChangesTheFile)
{
	TemporaryFolder folder;
	BFile file((folder / "script").c_str(), B_WRITE_ONLY | B_CREATE_FILE);
	ASSERT_EQ(file.SetPermissions(0750), B_OK);
	mode_t mode = 0;
	EXPECT_EQ(file.GetPermissions(&mode), B_OK);
	EXPECT_EQ(mode, mode_t(0750));
	// Asking again by path shows that the change reached the file itself.
	EXPECT_EQ(BEntry((folder / "script").c_str()).GetPermissions(&mode), B_OK);
	EXPECT_EQ(mode, mode_t(0750));

	BFile closed;
	EXPECT_EQ(closed.SetPermissions(0600), B_NO_INIT);
	EXPECT_EQ(closed.GetPermissions(&mode), B_NO_INIT);
}

TEST(StorageFile, OpensByReference)
{
	TemporaryFolder folder;
	entry_ref ref;
	// Nothing named "byref" exists yet: a ref can name a file that is still to be created.
	ASSERT_EQ(BEntry((folder / "byref").c_str()).GetRef(&ref), B_OK);
	BFile file(&ref, B_WRITE_ONLY | B_CREATE_FILE);
	ASSERT_EQ(file.InitCheck(), B_OK);
	ASSERT_EQ(file.Write("ref", 3), 3);
	EXPECT_EQ(folder.Read("byref"), "ref");

	entry_ref nowhere;
	EXPECT_EQ(BFile(&nowhere, B_READ_ONLY).InitCheck(), B_BAD_VALUE);
}

}  // namespace
