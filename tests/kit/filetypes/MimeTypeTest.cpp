/*
 * Checks BMimeType from the string up: which type names are well formed, how types relate to their
 * supertypes, and how a type is kept in the database on disk. The first two tests need no
 * database. The third sets up a temporary home and takes one type through install, change and
 * delete, reading it back through a second object.
 */
#include <Mime.h>

#include "TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

TEST(MimeType, ValidTypes)
{
	struct Case {
		const char* type;
		bool valid;
	} cases[] = {
		{"text/plain", true},
		{"text", true},
		{"application/x-vnd.Me-App", true},
		{"", false},
		{"/plain", false},
		{"text/", false},
		{"text/plain/more", false},
		{"text/pl ain", false},
		{"text/pl;ain", false},
		{"text/plain=", false},
	};
	// The static check, the constructor's status and the object's own check must agree on every
	// string.
	for (const Case& c : cases) {
		EXPECT_EQ(BMimeType::IsValid(c.type), c.valid) << c.type;
		BMimeType type(c.type);
		EXPECT_EQ(type.InitCheck(), c.valid ? B_OK : B_BAD_VALUE) << c.type;
		EXPECT_EQ(type.IsValid(), c.valid) << c.type;
	}
	EXPECT_FALSE(BMimeType::IsValid(nullptr));
	// The name has two characters more than B_MIME_TYPE_LENGTH, so its length alone makes it
	// invalid.
	EXPECT_FALSE(BMimeType::IsValid(("a/" + std::string(B_MIME_TYPE_LENGTH, 'b')).c_str()));
}

TEST(MimeType, SupertypesAndComparison)
{
	BMimeType plain("text/plain");
	BMimeType text("text");
	BMimeType image("image/png");
	EXPECT_STREQ(plain.Type(), "text/plain");
	EXPECT_FALSE(plain.IsSupertypeOnly());
	EXPECT_TRUE(text.IsSupertypeOnly());
	BMimeType super;
	ASSERT_EQ(plain.GetSupertype(&super), B_OK);
	EXPECT_STREQ(super.Type(), "text");
	// A supertype has no supertype of its own, so asking is an error.
	EXPECT_EQ(text.GetSupertype(&super), B_BAD_VALUE);

	EXPECT_TRUE(plain == "TEXT/Plain");
	EXPECT_FALSE(plain == image);
	EXPECT_TRUE(text.Contains(&plain));
	EXPECT_TRUE(plain.Contains(&plain));
	// Containment runs one way, from supertype to subtype, though a type also contains itself.
	EXPECT_FALSE(plain.Contains(&text));
	EXPECT_FALSE(text.Contains(&image));

	BMimeType none;
	// An object never given a type reports B_NO_INIT, unlike the B_BAD_VALUE of a malformed one.
	EXPECT_EQ(none.InitCheck(), B_NO_INIT);
	EXPECT_EQ(none.Type(), nullptr);
}

TEST(MimeType, TheDatabaseUnderTheSettingsFolder)
{
	// The home has to exist before the first database call, because the entry is looked for under
	// its path.
	TemporaryHome home;
	BMimeType type("application/x-Test-Doc");
	EXPECT_FALSE(type.IsInstalled());
	char text[B_MIME_TYPE_LENGTH];
	EXPECT_EQ(type.GetShortDescription(text), B_ENTRY_NOT_FOUND);
	ASSERT_EQ(type.Install(), B_OK);
	EXPECT_TRUE(type.IsInstalled());
	EXPECT_EQ(type.Install(), B_FILE_EXISTS);
	// The type was given in mixed case; its file name is in lower case, which lets any spelling
	// find the same entry.
	EXPECT_TRUE(
		std::filesystem::exists(home.Path() + "/config/settings/beos_mime/application/x-test-doc"));

	EXPECT_EQ(type.SetShortDescription("Test document"), B_OK);
	EXPECT_EQ(type.SetPreferredApp("application/x-vnd.Test-Editor"), B_OK);
	// A refused application leaves the earlier one set, as the read through the second object
	// shows.
	EXPECT_EQ(type.SetPreferredApp("not a type"), B_BAD_VALUE);
	// Another object of the same type sees it.
	BMimeType again("application/x-test-doc");
	ASSERT_EQ(again.GetShortDescription(text), B_OK);
	EXPECT_STREQ(text, "Test document");
	ASSERT_EQ(again.GetPreferredApp(text), B_OK);
	EXPECT_STREQ(text, "application/x-vnd.Test-Editor");
	// An installed type still reports B_ENTRY_NOT_FOUND for a field nobody set.
	EXPECT_EQ(again.GetLongDescription(text), B_ENTRY_NOT_FOUND);

	// Setting installs a type that was not.
	BMimeType other("text/x-test");
	EXPECT_EQ(other.SetLongDescription("A test text"), B_OK);
	EXPECT_TRUE(other.IsInstalled());

	EXPECT_EQ(type.Delete(), B_OK);
	EXPECT_FALSE(type.IsInstalled());
	EXPECT_EQ(type.Delete(), B_ENTRY_NOT_FOUND);
}

}  // namespace
