/*
 * Checks BFile: opening by path, reference, entry or folder, then reading, writing, seeking,
 * resizing and permissions. What was written through a BFile is mostly read back by path with
 * TemporaryFolder, so the kit's own reading does not have to vouch for its writing. A second group
 * of tests shares a fixture with a ten-byte file, where the current position carries over from one
 * step to the next. Failures come back as negative status values in place of a count or position,
 * and a file that did not open returns its error from later calls.
 */
#include <Directory.h>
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
	// umask sets the new mask and returns the old one in a single call, so the old value has to be
	// caught here.
	explicit Umask(mode_t mask)
		: fOld(umask(mask))
	{
	}
	// Being in the destructor, this also runs when a failed ASSERT leaves the test early.
	~Umask() { umask(fOld); }

private:
	mode_t fOld;
};

TEST(StorageFile, WritesAllAndReadsBack)
{
	TemporaryFolder folder;
	// Larger than a pipe or a page, so that a single short write would show.
	std::string text(1 << 20, 'x');
	// Every 97th byte becomes a letter that depends on its place, so a block written twice or in
	// the wrong spot would show. Index 0 gives 'a', 97 gives 97 % 26 = 19 or 't', and 194 gives 12
	// or 'm'.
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
	// Unset closes the file and puts the object back to the state of one that was never opened.
	EXPECT_EQ(out.InitCheck(), B_NO_INIT);
	EXPECT_EQ(folder.Read("data"), text);

	BFile in((folder / "data").c_str(), B_READ_ONLY);
	ASSERT_EQ(in.InitCheck(), B_OK);
	std::string back(text.size(), '\0');
	size_t got = 0;
	// A single Read may return less than was asked for, so the loop goes on from where the last
	// one stopped. The assertion on count ends the test on an error or an early end of file,
	// either of which would otherwise keep the loop from finishing.
	while (got < back.size()) {
		ssize_t count = in.Read(back.data() + got, back.size() - got);
		ASSERT_GT(count, 0);
		got += size_t(count);
	}
	EXPECT_EQ(back, text);
	char extra;
	// At the end of the file a read gives 0, which is not an error.
	EXPECT_EQ(in.Read(&extra, 1), 0);

	// Erasing on open starts the file again.
	BFile again((folder / "data").c_str(), B_WRITE_ONLY | B_ERASE_FILE);
	// Five bytes over a much longer file: without the erasing, the rest of the old text would
	// still follow them.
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
		// Calls on a file that did not open give the reason for that, not a general error, so a
		// caller who checks just the write still learns the cause.
		EXPECT_EQ(file.Read(&byte, 1), c.expected);
		EXPECT_EQ(file.Write("x", 1), c.expected);
		EXPECT_EQ(file.Sync(), c.expected);
	}
	// None of the refused opens may have emptied or changed the file that stood in the way.
	EXPECT_EQ(folder.Read("plain"), "text");
}

TEST(StorageFile, ReadOnlyFolderRefusesNewFiles)
{
	if (geteuid() == 0)
		GTEST_SKIP() << "permission bits do not stop root; the path below a regular file covers "
						"a folder that cannot take the file";
	TemporaryFolder folder;
	folder.MakeFolder("locked");
	// 0555 leaves out write permission on the folder, which is what making a new name in it
	// requires.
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
	// The open itself succeeded, so the refusal has to come from the write.
	EXPECT_EQ(readOnly.Write("x", 1), B_FILE_ERROR);

	if (access("/dev/full", W_OK) != 0)
		GTEST_SKIP() << "no /dev/full to fill";
	BFile full("/dev/full", B_WRITE_ONLY);
	// /dev/full opens like an ordinary file and fails on writing as a full disk would, so the
	// error first turns up in Write.
	ASSERT_EQ(full.InitCheck(), B_OK);
	EXPECT_EQ(full.Write("x", 1), B_DEVICE_FULL);
}

TEST(StorageFile, NewFilesTakeTheUmask)
{
	TemporaryFolder folder;
	// New files ask for 0666, and the umask takes bits away: 0666 without 022 is 0644, and without
	// 077 it is 0600.
	struct {
		mode_t mask;
		mode_t expected;
	} cases[] = {{022, 0644}, {0, 0666}, {077, 0600}};
	for (auto& c : cases) {
		SCOPED_TRACE("umask " + std::to_string(c.mask));
		// The umask acts only when a file is created, so each case needs a name of its own. The
		// mask goes into the name in decimal: 022 gives "file18".
		std::string path = folder / ("file" + std::to_string(c.mask));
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
	// The second look goes by path and not through the open file, to show that the mode was
	// changed on disk.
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
	// The file does not exist yet. A reference needs just its folder, so it can name the file that
	// the open below creates.
	ASSERT_EQ(BEntry((folder / "byref").c_str()).GetRef(&ref), B_OK);
	BFile file(&ref, B_WRITE_ONLY | B_CREATE_FILE);
	ASSERT_EQ(file.InitCheck(), B_OK);
	ASSERT_EQ(file.Write("ref", 3), 3);
	EXPECT_EQ(folder.Read("byref"), "ref");

	entry_ref nowhere;
	EXPECT_EQ(BFile(&nowhere, B_READ_ONLY).InitCheck(), B_BAD_VALUE);
}

// A file holding "0123456789", open for reading and writing.
class StorageFilePositions : public testing::Test {
protected:
	void SetUp() override
	{
		fFolder.MakeFile("data", "0123456789");
		// If this fails, GoogleTest does not run the test body, so the tests can rely on fFile
		// being open.
		ASSERT_EQ(fFile.SetTo((fFolder / "data").c_str(), B_READ_WRITE), B_OK);
	}

	// Reads by path and not through fFile, so looking at the content does not move the position
	// under test.
	std::string Content() const { return fFolder.Read("data"); }

	TemporaryFolder fFolder;
	BFile fFile;
};

TEST_F(StorageFilePositions, SeekMovesWhereReadsAndWritesHappen)
{
	// The steps build on each other and must stay in this order. Seeking to 3 and reading one byte
	// leaves the position at 4, so 2 further on is 6. Later, 30 back from 20 would be -10, which
	// is refused, and the position stays at 20.
	struct {
		off_t position;
		uint32 mode;
		off_t expected;  // the position, or the error
		char next;       // the byte read there, or 0 at or past the end
	} steps[] = {
		{3, SEEK_SET, 3, '3'},
		{2, SEEK_CUR, 6, '6'},  // after the byte read at 3
		{-1, SEEK_END, 9, '9'},
		{0, SEEK_END, 10, 0},
		{20, SEEK_SET, 20, 0},
		{-30, SEEK_CUR, B_BAD_VALUE, 0},
		{0, 7, B_BAD_VALUE, 0},
	};
	for (auto& s : steps) {
		SCOPED_TRACE(std::to_string(s.position) + " mode " + std::to_string(s.mode));
		off_t before = fFile.Position();
		EXPECT_EQ(fFile.Seek(s.position, s.mode), s.expected);
		// Errors are negative, so the sign of the expected value tells a good seek from a refused
		// one, which must leave the position alone.
		EXPECT_EQ(fFile.Position(), s.expected >= 0 ? s.expected : before);
		char byte = 0;
		// Seeking past the end is allowed; a read there returns 0 and leaves byte as it was.
		EXPECT_EQ(fFile.Read(&byte, 1), s.next != 0 ? 1 : 0);
		EXPECT_EQ(byte, s.next);
	}

	// Writing past the end leaves zeros in between.
	ASSERT_EQ(fFile.Seek(12, SEEK_SET), 12);
	ASSERT_EQ(fFile.Write("x", 1), 1);
	// The length is given because the text contains zero bytes, where a plain C string would end.
	// The ten digits are followed by zeros at 10 and 11 and the x at 12, 13 bytes in all.
	EXPECT_EQ(Content(), std::string("0123456789\0\0x", 13));
}

TEST_F(StorageFilePositions, ReadAtAndWriteAtLeaveThePosition)
{
	ASSERT_EQ(fFile.Seek(4, SEEK_SET), 4);
	// The two bytes at 2 and 3 are replaced. The next write, at 11, is one past the end of the
	// ten-byte file, so a zero fills position 10.
	EXPECT_EQ(fFile.WriteAt(2, "ab", 2), 2);
	EXPECT_EQ(fFile.WriteAt(11, "z", 1), 1);
	EXPECT_EQ(fFile.Position(), 4);
	EXPECT_EQ(Content(), std::string("01ab456789\0z", 12));

	// A read that runs over the end gives what there is: of 10 bytes asked for at 8, the 12-byte
	// file has 4. Starting at the end or beyond it gives 0 and no error.
	struct {
		off_t position;
		size_t size;
		std::string expected;
	} reads[] = {
		{0, 4, "01ab"},
		{8, 10, std::string("89\0z", 4)},
		{12, 1, ""},
		{50, 1, ""},
	};
	for (auto& r : reads) {
		SCOPED_TRACE("at " + std::to_string(r.position));
		std::string buffer(r.size, '#');
		EXPECT_EQ(fFile.ReadAt(r.position, buffer.data(), r.size), ssize_t(r.expected.size()));
		EXPECT_EQ(buffer.substr(0, r.expected.size()), r.expected);
	}
	EXPECT_EQ(fFile.Position(), 4);
	char byte;
	EXPECT_EQ(fFile.ReadAt(-1, &byte, 1), B_BAD_VALUE);
	EXPECT_EQ(fFile.WriteAt(-1, "x", 1), B_BAD_VALUE);
}

TEST_F(StorageFilePositions, SetSizeCutsOrFillsWithZeros)
{
	// The sizes are applied to the same file in turn, so the refused -1 must leave it empty, as
	// the case before it did.
	struct {
		off_t size;
		status_t expected;
		std::string content;
	} cases[] = {
		{12, B_OK, std::string("0123456789\0\0", 12)},
		{4, B_OK, "0123"},
		{0, B_OK, ""},
		{-1, B_BAD_VALUE, ""},
	};
	for (auto& c : cases) {
		SCOPED_TRACE("size " + std::to_string(c.size));
		EXPECT_EQ(fFile.SetSize(c.size), c.expected);
		EXPECT_EQ(Content(), c.content);
		off_t size = -1;
		EXPECT_EQ(fFile.GetSize(&size), B_OK);
		EXPECT_EQ(size, off_t(c.content.size()));
	}

	BFile readOnly((fFolder / "data").c_str(), B_READ_ONLY);
	// Resizing counts as writing, so a file opened just for reading refuses it with the same error
	// as Write.
	EXPECT_EQ(readOnly.SetSize(3), B_FILE_ERROR);
	BFile closed;
	EXPECT_EQ(closed.SetSize(3), B_NO_INIT);
	EXPECT_EQ(closed.Seek(0, SEEK_SET), B_NO_INIT);
	EXPECT_EQ(closed.Position(), B_NO_INIT);
	EXPECT_EQ(closed.ReadAt(0, nullptr, 0), B_NO_INIT);
}

TEST_F(StorageFilePositions, AFileOpenedAtItsEndWritesAtItsEndButWriteAtWritesWhereAsked)
{
	BFile appending((fFolder / "data").c_str(), B_WRITE_ONLY | B_OPEN_AT_END);
	ASSERT_EQ(appending.InitCheck(), B_OK);
	ASSERT_EQ(appending.Seek(0, SEEK_SET), 0);
	// The seek to 0 succeeds but does not decide where the write goes: in this mode the bytes land
	// behind the ten digits.
	EXPECT_EQ(appending.Write("ab", 2), 2);
	EXPECT_EQ(Content(), "0123456789ab");

	// On Linux a positioned write to a file opened for appending goes to the end whatever the
	// offset, unless the kernel is asked otherwise. Here the X must replace the '1' at offset 1
	// and leave the length at 12.
	ssize_t written = appending.WriteAt(1, "X", 1);
	if (written == B_UNSUPPORTED)
		GTEST_SKIP() << "this kernel cannot write at a position in a file opened for appending "
						"(RWF_NOAPPEND came with Linux 6.9)";
	EXPECT_EQ(written, 1);
	EXPECT_EQ(Content(), "0X23456789ab");
}

TEST(StorageFile, ReadableAndWritableFollowTheOpenMode)
{
	TemporaryFolder folder;
	folder.MakeFile("file", "x");
	struct {
		uint32 mode;
		bool readable;
		bool writable;
	} cases[] = {
		{B_READ_ONLY, true, false},
		{B_WRITE_ONLY, false, true},
		{B_READ_WRITE, true, true},
		{B_WRITE_ONLY | B_OPEN_AT_END, false, true},
	};
	for (auto& c : cases) {
		SCOPED_TRACE("mode " + std::to_string(c.mode));
		BFile file((folder / "file").c_str(), c.mode);
		ASSERT_EQ(file.InitCheck(), B_OK);
		// The answers come from the open mode, and B_OPEN_AT_END must not change them.
		EXPECT_EQ(file.IsReadable(), c.readable);
		EXPECT_EQ(file.IsWritable(), c.writable);
	}
	BFile closed;
	EXPECT_FALSE(closed.IsReadable());
	EXPECT_FALSE(closed.IsWritable());
}

TEST(StorageFile, OpensByEntryAndInAFolder)
{
	TemporaryFolder folder;
	folder.MakeFolder("sub");
	BDirectory dir((folder / "sub").c_str());
	// The name is looked up in dir and not in the working directory.
	BFile inFolder(&dir, "new", B_WRITE_ONLY | B_CREATE_FILE);
	ASSERT_EQ(inFolder.InitCheck(), B_OK);
	ASSERT_EQ(inFolder.Write("in", 2), 2);
	EXPECT_EQ(folder.Read("sub/new"), "in");

	BEntry entry((folder / "sub/new").c_str());
	BFile byEntry(&entry, B_READ_ONLY);
	char text[2];
	ASSERT_EQ(byEntry.Read(text, 2), 2);
	EXPECT_EQ(std::string(text, 2), "in");

	BEntry missing((folder / "no/such").c_str());
	// An entry or folder that is not set passes its own status on to the file, so the first cause
	// is the one reported.
	EXPECT_EQ(BFile(&missing, B_READ_ONLY).InitCheck(), B_ENTRY_NOT_FOUND);
	BDirectory closed;
	EXPECT_EQ(BFile(&closed, "x", B_READ_ONLY).InitCheck(), B_NO_INIT);
}

}  // namespace
