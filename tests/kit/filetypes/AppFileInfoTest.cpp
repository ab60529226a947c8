/*
 * Writes an application's signature, flags, version, supported types and icon through BAppFileInfo
 * and checks where they end up. The first test writes to a file's resources, lets the writing
 * object go, then opens the file again and reads it both through BResources and through a new
 * BAppFileInfo. The second switches one object between attributes, resources and both, to show
 * that each location is kept apart. Each test works on a file in its own temporary folder.
 */
#include <AppFileInfo.h>
#include <Bitmap.h>
#include <File.h>
#include <Message.h>
#include <Resources.h>
#include <Roster.h>
#include <String.h>

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(AppFileInfo, KeepsWhatItSaysInTheResources)
{
	TemporaryFolder folder;
	BFile file((folder / "app").c_str(), B_READ_WRITE | B_CREATE_FILE);
	{
		BAppFileInfo info(&file);
		ASSERT_EQ(info.InitCheck(), B_OK);
		EXPECT_TRUE(info.IsUsingResources());
		EXPECT_FALSE(info.IsUsingAttributes());
		char signature[B_MIME_TYPE_LENGTH];
		// A signature that was never set is an error, not an empty string.
		EXPECT_EQ(info.GetSignature(signature), B_ENTRY_NOT_FOUND);
		EXPECT_EQ(info.SetSignature("application/x-vnd.Test-App"), B_OK);
		// The refused value must leave the one before it in place; the signature read back further
		// down depends on that.
		EXPECT_EQ(info.SetSignature("no signature"), B_BAD_VALUE);
		EXPECT_EQ(info.SetAppFlags(B_EXCLUSIVE_LAUNCH | B_ARGV_ONLY), B_OK);
		version_info version = {1, 2, 3, B_BETA_VERSION, 4, "1.2.3", "Version 1.2.3"};
		EXPECT_EQ(info.SetVersionInfo(&version, B_APP_VERSION_KIND), B_OK);
		BMessage types;
		types.AddString("types", "text/plain");
		types.AddString("types", "image");
		EXPECT_EQ(info.SetSupportedTypes(&types), B_OK);
		BBitmap mini(BRect(0, 0, 15, 15), B_CMAP8);
		// A 16 by 16 bitmap in B_CMAP8 has one byte a pixel and rows of 16 bytes, so 256 bytes
		// fill it exactly.
		memset(mini.Bits(), 0x2a, 256);
		EXPECT_EQ(info.SetIcon(&mini, B_MINI_ICON), B_OK);
	}

	// Read back from the resources, as another program would.
	BFile again((folder / "app").c_str(), B_READ_ONLY);
	BResources resources(&again);
	size_t size = 0;
	// The resource is raw bytes, so comparing it as a string also requires the terminating null to
	// have been stored with it.
	EXPECT_STREQ(static_cast<const char*>(resources.LoadResource('MIMS', "BEOS:APP_SIG", &size)),
		"application/x-vnd.Test-App");
	BAppFileInfo info(&again);
	char signature[B_MIME_TYPE_LENGTH];
	ASSERT_EQ(info.GetSignature(signature), B_OK);
	EXPECT_STREQ(signature, "application/x-vnd.Test-App");
	uint32 flags = 0;
	ASSERT_EQ(info.GetAppFlags(&flags), B_OK);
	EXPECT_EQ(flags, uint32(B_EXCLUSIVE_LAUNCH | B_ARGV_ONLY));
	version_info version = {};
	ASSERT_EQ(info.GetVersionInfo(&version, B_APP_VERSION_KIND), B_OK);
	EXPECT_EQ(version.middle, 2u);
	EXPECT_EQ(version.variety, uint32(B_BETA_VERSION));
	EXPECT_STREQ(version.long_info, "Version 1.2.3");
	EXPECT_EQ(info.GetVersionInfo(&version, B_SYSTEM_VERSION_KIND), B_ENTRY_NOT_FOUND);

	// Matching ignores case, and the bare supertype "image" added above covers image/png.
	struct Case {
		const char* type;
		bool supported;
	} cases[] = {
		{"text/plain", true},
		{"TEXT/PLAIN", true},
		{"text/html", false},
		{"image/png", true},
		{"audio/wav", false},
	};
	for (const Case& c : cases)
		EXPECT_EQ(info.IsSupportedType(c.type), c.supported) << c.type;

	BBitmap mini(BRect(0, 0, 15, 15), B_CMAP8);
	ASSERT_EQ(info.GetIcon(&mini, B_MINI_ICON), B_OK);
	// Byte 200 is row 12, column 8 (12 * 16 + 8), well inside the icon, so a copy that stopped
	// early would show.
	EXPECT_EQ(static_cast<uint8*>(mini.Bits())[200], 0x2a);
	BBitmap large(BRect(0, 0, 31, 31), B_CMAP8);
	EXPECT_EQ(info.GetIcon(&large, B_LARGE_ICON), B_ENTRY_NOT_FOUND);
	// The bitmap's size must match the icon asked for: 32 by 32 is refused for the mini icon even
	// though that icon exists.
	EXPECT_EQ(info.GetIcon(&large, B_MINI_ICON), B_BAD_VALUE);
}

TEST(AppFileInfo, AttributesWhenAsked)
{
	TemporaryFolder folder;
	BFile file((folder / "app").c_str(), B_READ_WRITE | B_CREATE_FILE);
	BAppFileInfo info(&file);
	info.SetInfoLocation(B_USE_ATTRIBUTES);
	EXPECT_TRUE(info.IsUsingAttributes());
	EXPECT_FALSE(info.IsUsingResources());
	status_t set = info.SetSignature("application/x-vnd.Test-Attr");
	// Only a file system without attributes skips the test; any other error fails at the assertion
	// below.
	if (set == B_UNSUPPORTED)
		GTEST_SKIP() << "the temporary folder's file system has no user attributes";
	ASSERT_EQ(set, B_OK);
	BString attribute;
	EXPECT_EQ(file.ReadAttrString("BEOS:APP_SIG", &attribute), B_OK);
	EXPECT_STREQ(attribute.String(), "application/x-vnd.Test-Attr");
	// Nothing went to the resources.
	info.SetInfoLocation(B_USE_RESOURCES);
	char signature[B_MIME_TYPE_LENGTH];
	EXPECT_EQ(info.GetSignature(signature), B_ENTRY_NOT_FOUND);
	// With both locations in use, a signature found in just one of them, here the attribute, is
	// enough.
	info.SetInfoLocation(B_USE_BOTH_LOCATIONS);
	ASSERT_EQ(info.GetSignature(signature), B_OK);
	EXPECT_STREQ(signature, "application/x-vnd.Test-Attr");
}

}  // namespace
