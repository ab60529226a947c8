/*
 * Checks that a file's type, preferred application and icons set through BNodeInfo read back the
 * same, and that missing or unfit values give their own errors. Each test works on a fresh file in
 * its own temporary folder, so the first reads find nothing stored. The first successful set
 * decides whether the rest can run, since a file system without user attributes skips the test.
 */
#include <Bitmap.h>
#include <File.h>
#include <NodeInfo.h>
#include <String.h>

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

TEST(NodeInfo, TypeAndPreferredApplicationInAttributes)
{
	TemporaryFolder folder;
	std::ofstream(folder / "doc") << "text";
	BNode node((folder / "doc").c_str());
	BNodeInfo info(&node);
	ASSERT_EQ(info.InitCheck(), B_OK);
	char type[B_MIME_TYPE_LENGTH];
	EXPECT_EQ(info.GetType(type), B_ENTRY_NOT_FOUND);
	status_t set = info.SetType("text/plain");
	if (set == B_UNSUPPORTED)
		GTEST_SKIP() << "the temporary folder's file system has no user attributes";
	ASSERT_EQ(set, B_OK);
	ASSERT_EQ(info.GetType(type), B_OK);
	EXPECT_STREQ(type, "text/plain");
	// As the platform names the attribute.
	BString attribute;
	EXPECT_EQ(node.ReadAttrString("BEOS:TYPE", &attribute), B_OK);
	EXPECT_STREQ(attribute.String(), "text/plain");
	// A refused string comes back as an error, while null is accepted and removes the stored type,
	// so the next read finds no entry again.
	EXPECT_EQ(info.SetType("no type"), B_BAD_VALUE);
	EXPECT_EQ(info.SetType(nullptr), B_OK);
	EXPECT_EQ(info.GetType(type), B_ENTRY_NOT_FOUND);

	EXPECT_EQ(info.SetPreferredApp("application/x-vnd.Test-Editor"), B_OK);
	ASSERT_EQ(info.GetPreferredApp(type), B_OK);
	EXPECT_STREQ(type, "application/x-vnd.Test-Editor");

	BNodeInfo none;
	EXPECT_EQ(none.InitCheck(), B_NO_INIT);
	EXPECT_EQ(none.GetType(type), B_NO_INIT);
	// A BNode that was never set to a file is a bad value, distinct from B_NO_INIT for an info
	// given no node.
	BNode closed;
	EXPECT_EQ(BNodeInfo(&closed).InitCheck(), B_BAD_VALUE);
}

TEST(NodeInfo, Icons)
{
	TemporaryFolder folder;
	std::ofstream(folder / "doc") << "text";
	BNode node((folder / "doc").c_str());
	BNodeInfo info(&node);
	BBitmap large(BRect(0, 0, 31, 31), B_CMAP8);
	BBitmap mini(BRect(0, 0, 15, 15), B_CMAP8);
	BBitmap wrongSpace(BRect(0, 0, 31, 31), B_RGB32);
	// One byte a pixel makes 1024 bytes; the values wrap at 256, so the pattern repeats every
	// eight rows.
	for (int32 i = 0; i < large.BitsLength(); i++)
		static_cast<uint8*>(large.Bits())[i] = uint8(i);
	status_t set = info.SetIcon(&large, B_LARGE_ICON);
	if (set == B_UNSUPPORTED)
		GTEST_SKIP() << "the temporary folder's file system has no user attributes";
	ASSERT_EQ(set, B_OK);
	EXPECT_EQ(info.SetIcon(&mini, B_LARGE_ICON), B_BAD_VALUE);
	EXPECT_EQ(info.SetIcon(&wrongSpace, B_LARGE_ICON), B_BAD_VALUE);
	// The large icon stored above does not stand in for the mini one.
	EXPECT_EQ(info.GetIcon(&mini, B_MINI_ICON), B_ENTRY_NOT_FOUND);

	BBitmap back(BRect(0, 0, 31, 31), B_CMAP8);
	ASSERT_EQ(info.GetIcon(&back, B_LARGE_ICON), B_OK);
	EXPECT_EQ(memcmp(back.Bits(), large.Bits(), 32 * 32), 0);
	EXPECT_EQ(info.SetIcon(nullptr, B_LARGE_ICON), B_OK);
	EXPECT_EQ(info.GetIcon(&back, B_LARGE_ICON), B_ENTRY_NOT_FOUND);
}

}  // namespace
