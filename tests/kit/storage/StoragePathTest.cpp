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
	// A result starting with "./" is relative to the working folder.
	const char* expected;
};

std::string Expand(const char* expected, const std::string& base)
{
	std::string text(expected);
	if (text == ".")
		return base;
	if (text.rfind("./", 0) == 0)
		return base + text.substr(1);
	return text;
}

TEST(StoragePath, SetToNormalisesByTextAlone)
{
	TemporaryFolder folder;
	folder.MakeFolder("cwd");
	WorkingFolder cwd(folder / "cwd");
	const std::string other = folder / "other";

	const SetToCase cases[] = {
		{"/a/b", nullptr, "/a/b"},
		{"/a//b///c", nullptr, "/a/b/c"},
		{"/a/b/", nullptr, "/a/b"},
		{"/a/./b/.", nullptr, "/a/b"},
		{"/a/b/../c", nullptr, "/a/c"},
		{"/a/b/../../..", nullptr, "/"},
		{"/../x", nullptr, "/x"},
		{"/", nullptr, "/"},
		{"//", nullptr, "/"},
		{"rel/x", nullptr, "./rel/x"},
		{"./rel/", nullptr, "./rel"},
		{".", nullptr, "."},
		{"..", nullptr, folder.Path().c_str()},
		{"../cwd/../other", nullptr, other.c_str()},
		{"/a", "b", "/a/b"},
		{"/a/", "b/../c/", "/a/c"},
		{"/a", "", "/a"},
		{"rel", "leaf", "./rel/leaf"},
		// Neither the platform's home nor anything else is mapped here, and
		// nothing needs to exist.
		{"/boot/home/develop/Project1", nullptr, "/boot/home/develop/Project1"},
		{"/no/such/folder/../file", nullptr, "/no/such/file"},
	};
	std::string base = std::filesystem::current_path().string();
	for (const SetToCase& c : cases) {
		SCOPED_TRACE(std::string("text \"") + c.text + "\" leaf "
			+ (c.leaf ? std::string("\"") + c.leaf + "\"" : "none"));
		BPath path;
		EXPECT_EQ(path.SetTo(c.text, c.leaf), B_OK);
		EXPECT_EQ(path.InitCheck(), B_OK);
		ASSERT_NE(path.Path(), nullptr);
		EXPECT_EQ(std::string(path.Path()), Expand(c.expected, base));
		// The constructor is the same operation.
		EXPECT_EQ(BPath(c.text, c.leaf), path);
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

	BPath path("/a");
	EXPECT_EQ(path.Append("b/./c/../d/"), B_OK);
	EXPECT_STREQ(path.Path(), "/a/b/d");
	EXPECT_EQ(path.Append("/absolute"), B_BAD_VALUE);
	EXPECT_STREQ(path.Path(), "/a/b/d");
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
	assigned = "/p/../q";
	EXPECT_STREQ(assigned.Path(), "/q");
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
		{"a/../b/", B_OK, folder / "sub/b"},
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
