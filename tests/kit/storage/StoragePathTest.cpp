#include <Directory.h>
#include <Entry.h>
#include <Path.h>

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Runs a test from inside a folder of its own, so that relative texts have
// a known base; the previous working folder comes back afterwards.
class WorkingFolder {
public:
	explicit WorkingFolder(const std::string& path)
		: fPrevious(std::filesystem::current_path())
	{
		std::filesystem::current_path(path);
	}
	~WorkingFolder() { std::filesystem::current_path(fPrevious); }

private:
	std::filesystem::path fPrevious;
};

struct SetToCase {
	const char* text;
	const char* leaf;
	const char* expected;
};

// Texts with no "." or ".." are kept as they are, whether or not they name
// anything: only repeated and trailing slashes go.
TEST(StoragePath, CleanAbsoluteTextsStandAsTheyAre)
{
	const SetToCase cases[] = {
		{"/a/b", nullptr, "/a/b"},
		{"/a//b///c", nullptr, "/a/b/c"},
		{"/a/b/", nullptr, "/a/b"},
		{"/", nullptr, "/"},
		{"//", nullptr, "/"},
		{"/a", "b", "/a/b"},
		{"/a/", "b/", "/a/b"},
		{"/a", "", "/a"},
		// The platform's home is not mapped here, and nothing need exist.
		{"/boot/home/develop/Project1", nullptr, "/boot/home/develop/Project1"},
		{"/no/such/file", nullptr, "/no/such/file"},
	};
	for (const SetToCase& c : cases) {
		SCOPED_TRACE(std::string("text \"") + c.text + "\" leaf "
			+ (c.leaf ? std::string("\"") + c.leaf + "\"" : "none"));
		BPath path;
		EXPECT_EQ(path.SetTo(c.text, c.leaf), B_OK);
		EXPECT_EQ(path.InitCheck(), B_OK);
		EXPECT_STREQ(path.Path(), c.expected);
		// The constructor is the same operation.
		EXPECT_EQ(BPath(c.text, c.leaf), path);
	}
}

// Relative texts, "." and "..", and every text when asked for, are
// normalised against the file system: links among the folders are followed
// before a ".." after them, and the folders must exist (the leaf need not).
TEST(StoragePath, NormalisationFollowsTheFileSystem)
{
	TemporaryFolder temporary;
	const std::string base = std::filesystem::canonical(temporary.Path()).string();
	for (const char* folder : {"cwd", "cwd/rel", "a", "a/b", "c"})
		temporary.MakeFolder(folder);
	temporary.MakeFile("f");
	temporary.MakeLink("la", "a/b");
	temporary.MakeLink("abs", base + "/c");
	temporary.MakeLink("loop", "loop");
	WorkingFolder cwd(base + "/cwd");

	struct Case {
		std::string text;
		const char* leaf;
		bool normalize;
		status_t status;
		std::string expected;
	};
	const Case cases[] = {
		{base + "/a/./b/.", nullptr, false, B_OK, base + "/a/b"},
		{base + "/a/b/../../c", nullptr, false, B_OK, base + "/c"},
		{base + "/a/b/../../../..", nullptr, false, B_OK, "/"},
		{"/..", nullptr, false, B_OK, "/"},
		// The link is followed first: its ".." is the parent of its target.
		{base + "/la/..", nullptr, false, B_OK, base + "/a"},
		{base + "/abs/../a", nullptr, false, B_OK, base + "/a"},
		{base + "/la/new", nullptr, true, B_OK, base + "/a/b/new"},
		{base + "/la", nullptr, true, B_OK, base + "/la"},
		{base + "/la", nullptr, false, B_OK, base + "/la"},
		{base + "/a", "b/../missing", false, B_OK, base + "/a/missing"},
		{"rel/x", nullptr, false, B_OK, base + "/cwd/rel/x"},
		{"./rel/", nullptr, false, B_OK, base + "/cwd/rel"},
		{".", nullptr, false, B_OK, base + "/cwd"},
		{"..", nullptr, false, B_OK, base},
		{"../cwd/../c", nullptr, false, B_OK, base + "/c"},
		{"rel", "leaf", false, B_OK, base + "/cwd/rel/leaf"},
		{"/boot/home/.", nullptr, false, B_OK, "/boot/home"},
		{"/boot/home/..", nullptr, false, B_OK, "/boot"},
		// Folders that are not there, or not folders.
		{base + "/no/such/../x", nullptr, false, B_ENTRY_NOT_FOUND, ""},
		{base + "/no/x", nullptr, true, B_ENTRY_NOT_FOUND, ""},
		{"missing/x", nullptr, false, B_ENTRY_NOT_FOUND, ""},
		{base + "/f/..", nullptr, false, B_NOT_A_DIRECTORY, ""},
		{base + "/loop/x", nullptr, true, B_LINK_LIMIT, ""},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(
			c.text + " leaf " + (c.leaf ? c.leaf : "none") + (c.normalize ? ", normalised" : ""));
		BPath path("/before");
		EXPECT_EQ(path.SetTo(c.text.c_str(), c.leaf, c.normalize), c.status);
		EXPECT_EQ(path.InitCheck(), c.status);
		EXPECT_STREQ(path.Path(), c.status == B_OK ? c.expected.c_str() : nullptr);
	}
}

TEST(StoragePath, TextsThatGiveNoPath)
{
	BPath fresh;
	EXPECT_EQ(fresh.InitCheck(), B_NO_INIT);
	EXPECT_EQ(fresh.Path(), nullptr);
	EXPECT_EQ(fresh.Leaf(), nullptr);

	struct {
		const char* text;
		const char* leaf;
	} cases[] = {{"", nullptr}, {nullptr, nullptr}, {"", "leaf"}, {"/a", "/absolute"}};
	for (auto& c : cases) {
		SCOPED_TRACE(std::string("text ") + (c.text ? c.text : "(null)") + " leaf "
			+ (c.leaf ? c.leaf : "(null)"));
		// A path that held something before must be emptied, not kept.
		BPath path("/before");
		EXPECT_EQ(path.SetTo(c.text, c.leaf), B_BAD_VALUE);
		EXPECT_EQ(path.InitCheck(), B_BAD_VALUE);
		EXPECT_EQ(path.Path(), nullptr);
	}
}

TEST(StoragePath, LeafParentAndAppend)
{
	struct {
		const char* path;
		const char* leaf;
		const char* parent;  // nullptr: none
	} cases[] = {
		{"/a/b/c", "c", "/a/b"},
		{"/a", "a", "/"},
		{"/", "", nullptr},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(c.path);
		BPath path(c.path);
		EXPECT_STREQ(path.Leaf(), c.leaf);
		BPath parent("/stale");
		if (c.parent == nullptr) {
			EXPECT_EQ(path.GetParent(&parent), B_ENTRY_NOT_FOUND);
			EXPECT_EQ(parent.Path(), nullptr);
		} else {
			EXPECT_EQ(path.GetParent(&parent), B_OK);
			EXPECT_STREQ(parent.Path(), c.parent);
		}
	}

	TemporaryFolder folder;
	folder.MakeFolder("b/c");
	BPath path(folder.Path().c_str());
	EXPECT_EQ(path.Append("b/./c/../d/"), B_OK);
	EXPECT_EQ(std::string(path.Path()), folder / "b/d");
	EXPECT_EQ(path.Append("/absolute"), B_BAD_VALUE);
	EXPECT_EQ(std::string(path.Path()), folder / "b/d");
	// A folder that is not there, found by normalisation, empties the path.
	EXPECT_EQ(path.Append("e/../f"), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(path.Path(), nullptr);
	// Appending to a path that is not there stays an error.
	BPath none;
	EXPECT_NE(none.Append("x"), B_OK);
	EXPECT_EQ(none.Path(), nullptr);
}

TEST(StoragePath, CopiesAndComparisons)
{
	BPath original("/x/y/");
	BPath copy(original);
	EXPECT_TRUE(copy == original);
	EXPECT_TRUE(copy == "/x/y");
	EXPECT_TRUE(copy != "/x/y/");
	original.SetTo("/z");
	EXPECT_STREQ(copy.Path(), "/x/y");
	EXPECT_TRUE(copy != original);

	BPath assigned;
	assigned = "/p//q/";
	EXPECT_STREQ(assigned.Path(), "/p/q");
	assigned = copy;
	EXPECT_STREQ(assigned.Path(), "/x/y");
	assigned = assigned;
	EXPECT_STREQ(assigned.Path(), "/x/y");

	// Two paths without a text are alike, and unlike every text.
	BPath none, other;
	EXPECT_TRUE(none == other);
	EXPECT_TRUE(none != "/");
	EXPECT_TRUE(none == static_cast<const char*>(nullptr));
}

TEST(StoragePath, FromEntryAndReference)
{
	TemporaryFolder folder;
	folder.MakeFile("file");
	BEntry entry((folder / "file").c_str());
	ASSERT_EQ(entry.InitCheck(), B_OK);
	EXPECT_STREQ(BPath(&entry).Path(), (folder / "file").c_str());

	entry_ref ref;
	ASSERT_EQ(entry.GetRef(&ref), B_OK);
	BPath fromRef(&ref);
	EXPECT_EQ(fromRef.InitCheck(), B_OK);
	EXPECT_STREQ(fromRef.Path(), (folder / "file").c_str());

	// An entry that did not initialise gives no path and says why.
	BEntry broken((folder / "missing/file").c_str());
	BPath fromBroken(&broken);
	EXPECT_EQ(fromBroken.InitCheck(), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(fromBroken.Path(), nullptr);
}

TEST(StoragePath, FromAFolderAndALeaf)
{
	TemporaryFolder folder;
	folder.MakeFolder("sub");
	BDirectory dir((folder / "sub").c_str());
	struct {
		const char* leaf;
		status_t expected;
		std::string path;
	} cases[] = {
		{nullptr, B_OK, folder / "sub"},
		{"", B_OK, folder / "sub"},
		{"new", B_OK, folder / "sub/new"},
		{"a/../b/", B_ENTRY_NOT_FOUND, ""},
		{"../sub/./b", B_OK, folder / "sub/b"},
		{"..", B_OK, folder.Path()},
		{"/absolute", B_BAD_VALUE, ""},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(c.leaf ? c.leaf : "(no leaf)");
		BPath path(&dir, c.leaf);
		EXPECT_EQ(path.InitCheck(), c.expected);
		EXPECT_STREQ(path.Path(), c.expected == B_OK ? c.path.c_str() : nullptr);
	}
	BDirectory closed;
	BPath path("/before");
	EXPECT_EQ(path.SetTo(&closed, "x"), B_NO_INIT);
	EXPECT_EQ(path.Path(), nullptr);
	EXPECT_EQ(path.SetTo(static_cast<const BDirectory*>(nullptr), "x"), B_BAD_VALUE);
}

}  // namespace
