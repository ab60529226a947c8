/*
 * Checks BNode: its attributes, what it opens, and the permissions, Sync and Dup calls. An
 * attribute is kept as a Linux extended attribute whose name gets "user." in front and whose value
 * starts with four bytes of type code before the data. The attribute tests write through the kit
 * and read the stored bytes back with getxattr, or the other way round, so that the layout is
 * checked and not just the round trip. Their fixture opens one file as fNode and skips the test
 * where the file system keeps no such attributes.
 */
#include <AppDefs.h>
#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <Node.h>
#include <String.h>

#include "TemporaryFolder.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The value as it is kept on the file system, read past the kit.
std::string StoredValue(const std::string& path, const std::string& name)
{
	// Linux keeps at most 65536 bytes in one value, so this buffer always has room.
	std::string value(70000, '\0');
	ssize_t size = getxattr(path.c_str(), ("user." + name).c_str(), value.data(), value.size());
	if (size < 0)
		return "(none: " + std::string(strerror(errno)) + ")";
	value.resize(size_t(size));
	return value;
}

// The type code as stored, highest byte first whatever the machine's byte order: 'ABCD' gives the
// bytes A, B, C, D.
std::string TypeBytes(type_code type)
{
	return {char(type >> 24), char(type >> 16), char(type >> 8), char(type)};
}

// A folder for the attribute tests, on a file system that keeps user
// extended attributes.
class StorageNodeAttributes : public testing::Test {
protected:
	void SetUp() override
	{
		fFolder.MakeFile("file", "data");
		std::string probe = fFolder / "file";
		// Support shows only by trying, so a throwaway attribute is set on the file.
		if (setxattr(probe.c_str(), "user.probe", "1", 1, 0) != 0) {
			GTEST_SKIP() << "the file system of " << fFolder.Path()
						 << " keeps no user extended attributes (" << strerror(errno)
						 << "); set TEST_TMPDIR or TMPDIR to a folder on ext4, tmpfs or "
							"another that does";
		}
		// Removed again, or the listing test would meet a name it did not write.
		removexattr(probe.c_str(), "user.probe");
		fPath = probe;
		ASSERT_EQ(fNode.SetTo(fPath.c_str()), B_OK);
	}

	TemporaryFolder fFolder;
	std::string fPath;
	// Kept open for the whole test; it also holds the position of the attribute listing, which
	// RewindAttrs resets.
	BNode fNode;
};

TEST_F(StorageNodeAttributes, ValuesComeBackWithTheirType)
{
	std::string large(3000, 'L');
	large[1234] = '\0';
	struct {
		const char* name;
		type_code type;
		std::string data;
	} cases[] = {
		{"text", B_STRING_TYPE, std::string("hello", 6)},
		{"number", B_INT32_TYPE, std::string("\x01\x02\x03\x04", 4)},
		{"empty", B_RAW_TYPE, ""},
		{"with space and.dots", 'ABCD', "x"},
		// Larger than a first read takes, with a null in it.
		{"large", B_RAW_TYPE, large},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(c.name);
		// The count returned is that of the data alone: "text" gives 6, though 10 bytes are stored
		// with the type code.
		EXPECT_EQ(fNode.WriteAttr(c.name, c.type, 0, c.data.data(), c.data.size()),
			ssize_t(c.data.size()));
		EXPECT_EQ(StoredValue(fPath, c.name), TypeBytes(c.type) + c.data);

		attr_info info = {};
		ASSERT_EQ(fNode.GetAttrInfo(c.name, &info), B_OK);
		EXPECT_EQ(info.type, c.type);
		EXPECT_EQ(info.size, off_t(c.data.size()));

		// Another node of the same file reads what this one wrote.
		BNode other(fPath.c_str());
		// Ten bytes more than the value has, filled with '#', show that a read gives the true size
		// and leaves the rest of the buffer alone.
		std::string back(c.data.size() + 10, '#');
		EXPECT_EQ(other.ReadAttr(c.name, B_ANY_TYPE, 0, back.data(), back.size()),
			ssize_t(c.data.size()));
		EXPECT_EQ(back.substr(0, c.data.size()), c.data);
		EXPECT_EQ(back.substr(c.data.size()), std::string(10, '#'));
	}
}

TEST_F(StorageNodeAttributes, WritingAtAnOffsetKeepsWhatIsBefore)
{
	// A write ends the value where its own data ends: "HE" at 0 turns "hello" into "HE", not
	// "HEllo". Starting past the end fills the gap with nulls, so "Z" at 4 after "hi" gives h, i,
	// two nulls and Z.
	struct {
		const char* before;  // nullptr: no attribute yet
		off_t offset;
		const char* data;
		std::string after;
	} cases[] = {
		{"hello", 0, "HE", "HE"},
		{"hello", 2, "XY", "heXY"},
		{"hello", 5, "!", "hello!"},
		{"hi", 4, "Z", std::string("hi\0\0Z", 5)},
		{nullptr, 3, "a", std::string("\0\0\0a", 4)},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(
			std::string(c.before ? c.before : "(none)") + " at " + std::to_string(c.offset));
		// Not checked, since in the first pass there is nothing to remove.
		fNode.RemoveAttr("value");
		if (c.before != nullptr) {
			ASSERT_EQ(fNode.WriteAttr("value", B_RAW_TYPE, 0, c.before, strlen(c.before)),
				ssize_t(strlen(c.before)));
		}
		// The value was raw data before; the type given with the latest write replaces it.
		EXPECT_EQ(fNode.WriteAttr("value", B_STRING_TYPE, c.offset, c.data, strlen(c.data)),
			ssize_t(strlen(c.data)));
		EXPECT_EQ(StoredValue(fPath, "value"), TypeBytes(B_STRING_TYPE) + c.after);
	}
}

TEST_F(StorageNodeAttributes, ReadingAtAnOffset)
{
	ASSERT_EQ(fNode.WriteAttr("value", B_RAW_TYPE, 0, "abcdef", 6), 6);
	// Reading stops at the end of the value: 10 bytes asked for at offset 4 of 6 give 2. An offset
	// at or past the end gives 0 bytes and no error.
	struct {
		off_t offset;
		size_t length;
		const char* expected;
	} cases[] = {
		{0, 3, "abc"},
		{4, 10, "ef"},
		{0, 6, "abcdef"},
		{6, 1, ""},
		{10, 1, ""},
		{2, 0, ""},
	};
	for (auto& c : cases) {
		SCOPED_TRACE("offset " + std::to_string(c.offset) + " length " + std::to_string(c.length));
		char buffer[16];
		memset(buffer, '#', sizeof(buffer));
		ssize_t count = fNode.ReadAttr("value", B_RAW_TYPE, c.offset, buffer, c.length);
		EXPECT_EQ(count, ssize_t(strlen(c.expected)));
		EXPECT_EQ(std::string(buffer, strlen(c.expected)), c.expected);
		EXPECT_EQ(buffer[strlen(c.expected)], '#');
	}
}

TEST_F(StorageNodeAttributes, ErrorsSayWhy)
{
	// Linux allows 255 bytes for the whole name, "user." included, which leaves 250 for the kit's
	// name; tooLong has 251.
	const std::string longest(255 - strlen("user."), 'n');
	const std::string tooLong = longest + "n";
	ASSERT_EQ(fNode.WriteAttr(longest.c_str(), B_RAW_TYPE, 0, "x", 1), 1);
	const std::string huge(70000, 'h');
	char byte;
	attr_info info;
	BNode closed;
	// ReadAttr and WriteAttr return a ssize_t that is either a count or a negative error, hence
	// the casts to status_t.
	struct {
		const char* what;
		std::function<status_t()> call;
		status_t expected;
	} cases[] = {
		{"read a missing one", [&] { return status_t(fNode.ReadAttr("no", 0, 0, &byte, 1)); },
			B_ENTRY_NOT_FOUND},
		{"remove a missing one", [&] { return fNode.RemoveAttr("no"); }, B_ENTRY_NOT_FOUND},
		{"info of a missing one", [&] { return fNode.GetAttrInfo("no", &info); },
			B_ENTRY_NOT_FOUND},
		{"empty name", [&] { return status_t(fNode.WriteAttr("", 0, 0, "x", 1)); }, B_BAD_VALUE},
		{"null name", [&] { return status_t(fNode.ReadAttr(nullptr, 0, 0, &byte, 1)); },
			B_BAD_VALUE},
		{"name too long", [&] { return status_t(fNode.WriteAttr(tooLong.c_str(), 0, 0, "x", 1)); },
			B_NAME_TOO_LONG},
		{"negative offset", [&] { return status_t(fNode.WriteAttr("a", 0, -1, "x", 1)); },
			B_BAD_VALUE},
		{"null data", [&] { return status_t(fNode.WriteAttr("a", 0, 0, nullptr, 1)); },
			B_BAD_VALUE},
		{"null info", [&] { return fNode.GetAttrInfo(longest.c_str(), nullptr); }, B_BAD_VALUE},
		{"larger than Linux keeps",
			[&] { return status_t(fNode.WriteAttr("a", 0, 0, huge.data(), huge.size())); },
			B_DEVICE_FULL},
		{"node not open", [&] { return status_t(closed.WriteAttr("a", 0, 0, "x", 1)); }, B_NO_INIT},
		{"names of a node not open",
			[&] {
				char name[B_ATTR_NAME_LENGTH];
				return closed.GetNextAttrName(name);
			},
			B_NO_INIT},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_EQ(c.call(), c.expected);
	}
	// None of the refused writes to "a" may leave a value behind.
	EXPECT_EQ(StoredValue(fPath, "a").substr(0, 6), "(none:");
	EXPECT_EQ(fNode.RemoveAttr(longest.c_str()), B_OK);
	EXPECT_EQ(fNode.GetAttrInfo(longest.c_str(), &info), B_ENTRY_NOT_FOUND);
}

TEST_F(StorageNodeAttributes, NamesAreListedOnceFromWhenTheListingStarted)
{
	for (const char* name : {"a", "b", "c"})
		ASSERT_EQ(fNode.WriteAttr(name, B_RAW_TYPE, 0, "x", 1), 1);
	const std::set<std::string> expected = {"a", "b", "c"};
	Watchdog watchdog;

	auto readAll = [&] {
		std::set<std::string> names;
		char name[B_ATTR_NAME_LENGTH];
		status_t status;
		// Ends only when a call fails, so a listing that never ended would hang here; the watchdog
		// is for that.
		while ((status = fNode.GetNextAttrName(name)) == B_OK)
			EXPECT_TRUE(names.insert(name).second) << name << " came twice";
		EXPECT_EQ(status, B_ENTRY_NOT_FOUND);
		return names;
	};
	// Which name comes first is up to the file system, so the names are compared as sets.
	char first[B_ATTR_NAME_LENGTH];
	ASSERT_EQ(fNode.GetNextAttrName(first), B_OK);
	// Added after the listing started: seen only once it starts again.
	ASSERT_EQ(fNode.WriteAttr("d", B_RAW_TYPE, 0, "x", 1), 1);
	std::set<std::string> rest = readAll();
	rest.insert(first);
	EXPECT_EQ(rest, expected);
	// A finished listing stays finished: it does not start over, nor pick up "d", before
	// RewindAttrs.
	EXPECT_EQ(readAll(), std::set<std::string>());

	EXPECT_EQ(fNode.RewindAttrs(), B_OK);
	EXPECT_EQ(readAll(), (std::set<std::string>{"a", "b", "c", "d"}));
}

TEST_F(StorageNodeAttributes, StringsAndForeignValues)
{
	BString text("settings");
	ASSERT_EQ(fNode.WriteAttrString("text", &text), B_OK);
	// Nine bytes: the eight letters and the null, which is stored too.
	EXPECT_EQ(StoredValue(fPath, "text"), TypeBytes(B_STRING_TYPE) + std::string("settings", 9));
	BString back("stale");
	ASSERT_EQ(fNode.ReadAttrString("text", &back), B_OK);
	EXPECT_STREQ(back.String(), "settings");
	EXPECT_EQ(fNode.ReadAttrString("missing", &back), B_ENTRY_NOT_FOUND);

	// A value another program wrote, too short for a type code, is raw data.
	ASSERT_EQ(setxattr(fPath.c_str(), "user.short", "ab", 2, 0), 0);
	// The two bytes count wholly as data, so the size is 2 with nothing taken off for a type code.
	attr_info info = {};
	ASSERT_EQ(fNode.GetAttrInfo("short", &info), B_OK);
	EXPECT_EQ(info.type, type_code(B_RAW_TYPE));
	EXPECT_EQ(info.size, 2);
	char buffer[2];
	EXPECT_EQ(fNode.ReadAttr("short", B_RAW_TYPE, 0, buffer, 2), 2);
	EXPECT_EQ(std::string(buffer, 2), "ab");
}

TEST_F(StorageNodeAttributes, FilesAndFoldersAreNodesWithAttributes)
{
	// Even a file open for writing only reads its attributes.
	BFile file(fPath.c_str(), B_WRITE_ONLY);
	ASSERT_EQ(file.InitCheck(), B_OK);
	ASSERT_EQ(file.WriteAttr("kind", B_RAW_TYPE, 0, "file", 4), 4);
	char buffer[8];
	EXPECT_EQ(file.ReadAttr("kind", B_RAW_TYPE, 0, buffer, sizeof(buffer)), 4);
	EXPECT_EQ(StoredValue(fPath, "kind"), TypeBytes(B_RAW_TYPE) + "file");

	BDirectory folder(fFolder.Path().c_str());
	ASSERT_EQ(folder.InitCheck(), B_OK);
	ASSERT_EQ(folder.WriteAttr("kind", B_RAW_TYPE, 0, "folder", 6), 6);
	EXPECT_EQ(StoredValue(fFolder.Path(), "kind"), TypeBytes(B_RAW_TYPE) + "folder");
}

TEST(StorageNode, FileSystemsWithoutAttributesSaySo)
{
	BNode node("/proc/self/status");
	if (node.InitCheck() != B_OK)
		GTEST_SKIP() << "no /proc/self/status, a file whose file system keeps no attributes";
	char byte;
	EXPECT_EQ(node.ReadAttr("any", B_RAW_TYPE, 0, &byte, 1), B_UNSUPPORTED);
	EXPECT_EQ(node.WriteAttr("any", B_RAW_TYPE, 0, "x", 1), B_UNSUPPORTED);
	char name[B_ATTR_NAME_LENGTH];
	// Unlike reading and writing, listing does not report the lack: it looks like a listing with
	// no names.
	EXPECT_EQ(node.GetNextAttrName(name), B_ENTRY_NOT_FOUND);
}

TEST(StorageNode, OpensFilesFoldersAndWhatLinksLeadTo)
{
	TemporaryFolder folder;
	folder.MakeFile("file", "x");
	folder.MakeFolder("sub");
	folder.MakeFile("sub/inner");
	folder.MakeLink("link", "file");
	folder.MakeLink("dangling", "missing");
	BDirectory dir(folder.Path().c_str());
	entry_ref ref;
	ASSERT_EQ(BEntry((folder / "file").c_str()).GetRef(&ref), B_OK);
	BEntry entry((folder / "file").c_str());
	// The node that the opened ones are compared with: nodes are equal when they stand for the
	// same file, by whatever route they were opened.
	BNode file((folder / "file").c_str());
	ASSERT_EQ(file.InitCheck(), B_OK);

	struct {
		const char* what;
		std::function<status_t(BNode&)> open;
		status_t expected;
		bool isFile;
	} cases[] = {
		{"path", [&](BNode& n) { return n.SetTo((folder / "file").c_str()); }, B_OK, true},
		{"reference", [&](BNode& n) { return n.SetTo(&ref); }, B_OK, true},
		{"entry", [&](BNode& n) { return n.SetTo(&entry); }, B_OK, true},
		{"name in a folder", [&](BNode& n) { return n.SetTo(&dir, "file"); }, B_OK, true},
		{"path in a folder", [&](BNode& n) { return n.SetTo(&dir, "sub/inner"); }, B_OK, false},
		{"absolute path with a folder",
			[&](BNode& n) { return n.SetTo(&dir, (folder / "file").c_str()); }, B_OK, true},
		{"link", [&](BNode& n) { return n.SetTo((folder / "link").c_str()); }, B_OK, true},
		{"folder", [&](BNode& n) { return n.SetTo((folder / "sub").c_str()); }, B_OK, false},
		{"missing", [&](BNode& n) { return n.SetTo((folder / "missing").c_str()); },
			B_ENTRY_NOT_FOUND, false},
		{"dangling link", [&](BNode& n) { return n.SetTo((folder / "dangling").c_str()); },
			B_ENTRY_NOT_FOUND, false},
		{"empty path", [&](BNode& n) { return n.SetTo(""); }, B_BAD_VALUE, false},
		{"no folder", [&](BNode& n) { return n.SetTo(static_cast<BDirectory*>(nullptr), "x"); },
			B_BAD_VALUE, false},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(c.what);
		BNode node;
		EXPECT_EQ(c.open(node), c.expected);
		EXPECT_EQ(node.InitCheck(), c.expected);
		// A node that failed to open is not equal to it, so these cases expect false as well.
		EXPECT_EQ(node == file, c.isFile);
		EXPECT_EQ(node != file, !c.isFile);
	}
	BNode none, other;
	EXPECT_TRUE(none == other);
	EXPECT_TRUE(none != file);
}

TEST(StorageNode, OpeningAFifoDoesNotWaitForAWriter)
{
	TemporaryFolder folder;
	ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
	// Started before the node, whose constructor does the opening; a plain open for reading would
	// block until some process opens the FIFO for writing.
	Watchdog watchdog(std::chrono::seconds(20), "opening a FIFO");
	BNode node((folder / "fifo").c_str());
	EXPECT_EQ(node.InitCheck(), B_OK);
}

TEST(StorageNode, PermissionsSyncAndDup)
{
	TemporaryFolder folder;
	folder.MakeFolder("sub");
	BDirectory dir((folder / "sub").c_str());
	ASSERT_EQ(dir.SetPermissions(0710), B_OK);
	mode_t mode = 0;
	ASSERT_EQ(dir.GetPermissions(&mode), B_OK);
	// The permission bits alone, without the file type that st_mode holds beside them.
	EXPECT_EQ(mode, mode_t(0710));
	EXPECT_EQ(dir.Sync(), B_OK);

	int copy = dir.Dup();
	// Dup returns a descriptor or a negative error, and the descriptor is the caller's to close.
	ASSERT_GE(copy, 0);
	struct stat byCopy, byPath;
	ASSERT_EQ(fstat(copy, &byCopy), 0);
	ASSERT_EQ(stat((folder / "sub").c_str(), &byPath), 0);
	EXPECT_EQ(byCopy.st_ino, byPath.st_ino);
	close(copy);

	BNode closed;
	EXPECT_EQ(closed.Dup(), B_NO_INIT);
	EXPECT_EQ(closed.Sync(), B_NO_INIT);
	EXPECT_EQ(closed.GetPermissions(&mode), B_NO_INIT);
}

}  // namespace
