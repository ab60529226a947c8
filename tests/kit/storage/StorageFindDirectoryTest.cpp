/*
 * Checks what find_directory answers for the platform's folder constants, both in its BPath form
 * and in the C form that fills a buffer. The answers are platform paths such as /boot/home/config,
 * while the tests look on disk through fHome, which keeps the home as the folder "home" inside a
 * temporary one. So a test asks with one path and checks with the other. The temporary folders are
 * the exception: their answers are host paths taken from $TMPDIR.
 */
#include <Entry.h>
#include <File.h>
#include <FindDirectory.h>
#include <Path.h>
#include <Volume.h>

#include "TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {

// Sets $TMPDIR for one test (or unsets it) and puts the old value back.
class TemporaryFolderVariable {
public:
	explicit TemporaryFolderVariable(const char* value)
	{
		// Copied before the change, since setenv and unsetenv may invalidate the text getenv
		// points to.
		const char* old = getenv("TMPDIR");
		if (old != nullptr)
			fOld = old;
		if (value != nullptr)
			setenv("TMPDIR", value, 1);
		else
			unsetenv("TMPDIR");
	}
	~TemporaryFolderVariable()
	{
		if (fOld)
			setenv("TMPDIR", fOld->c_str(), 1);
		else
			unsetenv("TMPDIR");
	}

private:
	// Empty when the variable was not set, which differs from holding "": the first is put back by
	// unsetenv, the second by setting an empty value.
	std::optional<std::string> fOld;
};

// Every test works in a home folder of its own, so that nothing is made in
// the real one.
class StorageFindDirectory : public testing::Test {
protected:
	// The C form of find_directory wants a device number. EXPECT is used because gtest's ASSERT
	// macros return without a value, which this method cannot do.
	dev_t DeviceOfHome() const
	{
		struct stat info;
		EXPECT_EQ(stat(fHome.Path().c_str(), &info), 0);
		return info.st_dev;
	}

	// Paths below the home folder, as the tests make and read them.
	std::string InHome(const std::string& relative) const { return "home/" + relative; }
	// The full host path, for BEntry; InHome alone is for Outside(), whose Read and MakeFile take
	// relative names.
	std::string HomePath(const std::string& relative) const
	{
		return fHome.Outside() / InHome(relative);
	}

	TemporaryHome fHome;
};

TEST_F(StorageFindDirectory, PathsAreThePlatformsAndNothingIsMadeUnasked)
{
	struct {
		directory_which which;
		const char* path;
	} cases[] = {
		{B_USER_DIRECTORY, "/boot/home"},
		{B_USER_CONFIG_DIRECTORY, "/boot/home/config"},
		{B_USER_SETTINGS_DIRECTORY, "/boot/home/config/settings"},
		{B_USER_ADDONS_DIRECTORY, "/boot/home/config/add-ons"},
		{B_USER_LIB_DIRECTORY, "/boot/home/config/lib"},
		{B_USER_FONTS_DIRECTORY, "/boot/home/config/fonts"},
		{B_USER_DESKBAR_DIRECTORY, "/boot/home/config/be"},
		{B_USER_TRANSLATORS_DIRECTORY, "/boot/home/config/add-ons/Translators"},
		{B_DESKTOP_DIRECTORY, "/boot/home/Desktop"},
		{B_TRASH_DIRECTORY, "/boot/home/.local/share/Trash/files"},
		{B_COMMON_DIRECTORY, "/boot/home"},
		{B_COMMON_SETTINGS_DIRECTORY, "/boot/home/config/settings"},
		{B_COMMON_BIN_DIRECTORY, "/boot/home/config/bin"},
		{B_BEOS_DIRECTORY, "/boot/beos"},
		{B_BEOS_FONTS_DIRECTORY, "/boot/beos/etc/fonts"},
		{B_BEOS_BIN_DIRECTORY, "/boot/beos/bin"},
		{B_COMMON_LOG_DIRECTORY, "/boot/var/log"},
		{B_APPS_DIRECTORY, "/boot/apps"},
		{B_PREFERENCES_DIRECTORY, "/boot/preferences"},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(c.path);
		BPath path("/stale");
		EXPECT_EQ(find_directory(c.which, &path), B_OK);
		EXPECT_STREQ(path.Path(), c.path);

		char text[B_PATH_NAME_LENGTH];
		EXPECT_EQ(find_directory(c.which, DeviceOfHome(), false, text, sizeof(text)), B_OK);
		EXPECT_STREQ(text, c.path);
	}
	// Checked after all the calls: every path in the table that lies below the home starts with
	// one of these three names, so a folder made unasked would show here.
	EXPECT_FALSE(BEntry(HomePath("config").c_str()).Exists());
	EXPECT_FALSE(BEntry(HomePath("Desktop").c_str()).Exists());
	EXPECT_FALSE(BEntry(HomePath(".local").c_str()).Exists());
}

TEST_F(StorageFindDirectory, UserFoldersAreMadeInTheHomeFolderWhenAsked)
{
	struct {
		directory_which which;
		const char* made;  // relative to the home folder
	} cases[] = {
		{B_USER_SETTINGS_DIRECTORY, "config/settings"},
		{B_TRASH_DIRECTORY, ".local/share/Trash/files"},
		{B_USER_PRINTERS_DIRECTORY, "config/settings/printers"},
		{B_USER_DIRECTORY, ""},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(c.made);
		BPath path;
		ASSERT_EQ(find_directory(c.which, &path, true), B_OK);
		EXPECT_TRUE(BEntry(HomePath(c.made).c_str()).IsDirectory());
		// Made already: asking again is no error.
		EXPECT_EQ(find_directory(c.which, &path, true), B_OK);
	}

	// What a program then writes there lands in the home folder.
	BPath settings;
	ASSERT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &settings, true), B_OK);
	ASSERT_EQ(settings.Append("Trellwick_settings"), B_OK);
	// The path in settings is the platform's, /boot/home/config/settings/Trellwick_settings;
	// opening the file is what maps it to the host.
	BFile file(settings.Path(), B_WRITE_ONLY | B_CREATE_FILE);
	ASSERT_EQ(file.InitCheck(), B_OK);
	ASSERT_EQ(file.Write("on", 2), 2);
	EXPECT_EQ(fHome.Outside().Read(InHome("config/settings/Trellwick_settings")), "on");
}

TEST_F(StorageFindDirectory, WhatCannotBeMadeSaysWhyAndStillGivesThePath)
{
	// The trash needs .local to be a folder, so a plain file of that name stops the making at its
	// first step.
	fHome.Outside().MakeFile(InHome(".local"), "a file in the way");
	BPath path;
	EXPECT_EQ(find_directory(B_TRASH_DIRECTORY, &path, true), B_NOT_A_DIRECTORY);
	EXPECT_STREQ(path.Path(), "/boot/home/.local/share/Trash/files");
	EXPECT_EQ(fHome.Outside().Read(InHome(".local")), "a file in the way");

	struct stat info;
	if (stat("/boot/beos/etc/fonts", &info) == 0)
		GTEST_SKIP() << "this host has a /boot/beos of its own";
	EXPECT_EQ(find_directory(B_BEOS_FONTS_DIRECTORY, &path, true), B_NOT_ALLOWED);
	EXPECT_STREQ(path.Path(), "/boot/beos/etc/fonts");
	// Asks for the topmost folder, so that a chain made only in part is noticed too.
	EXPECT_NE(stat("/boot/beos", &info), 0) << "a system folder was made on the host";
}

TEST_F(StorageFindDirectory, TemporaryFoldersAreTheHosts)
{
	const TemporaryFolder& outside = fHome.Outside();
	outside.MakeFolder("tmp");
	// Named, because the table below keeps only a pointer to its text.
	const std::string withSlash = outside / "tmp/";
	// Only an absolute $TMPDIR counts, and it loses its trailing slash; unset, relative and empty
	// values fall back to /tmp.
	struct {
		const char* variable;
		std::string expected;
	} cases[] = {
		{nullptr, "/tmp"},
		{"relative/tmp", "/tmp"},
		{"", "/tmp"},
		{withSlash.c_str(), outside / "tmp"},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(c.variable ? c.variable : "(unset)");
		TemporaryFolderVariable variable(c.variable);
		for (directory_which which : {B_SYSTEM_TEMP_DIRECTORY, B_COMMON_TEMP_DIRECTORY}) {
			BPath path;
			EXPECT_EQ(find_directory(which, &path, true), B_OK);
			EXPECT_EQ(std::string(path.Path()), c.expected);
		}
	}
}

TEST_F(StorageFindDirectory, BadArguments)
{
	BPath path("/stale");
	EXPECT_EQ(find_directory(directory_which(12345), &path), B_BAD_VALUE);
	// An unknown constant empties the path, unlike a folder that cannot be made, whose path is
	// still given.
	EXPECT_EQ(path.Path(), nullptr);
	EXPECT_EQ(find_directory(B_USER_DIRECTORY, nullptr), B_BAD_VALUE);
	BVolume unset;
	EXPECT_EQ(find_directory(B_USER_DIRECTORY, &path, false, &unset), B_BAD_VALUE);
	BVolume home(DeviceOfHome());
	EXPECT_EQ(find_directory(B_USER_DIRECTORY, &path, false, &home), B_OK);
	EXPECT_STREQ(path.Path(), "/boot/home");

	// The C form: the path must fit with its null.
	char text[32];
	// The filler shows whether a failed call wrote anything.
	memset(text, '#', sizeof(text));
	// The path has 26 characters, so 26 bytes lack room for the null and 27 are just enough.
	EXPECT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, DeviceOfHome(), false, text, 26),
		B_BUFFER_OVERFLOW);
	EXPECT_EQ(text[0], '#');
	EXPECT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, DeviceOfHome(), false, text, 27), B_OK);
	EXPECT_STREQ(text, "/boot/home/config/settings");
	EXPECT_EQ(find_directory(B_USER_DIRECTORY, DeviceOfHome(), false, nullptr, 32), B_BAD_VALUE);
	EXPECT_EQ(find_directory(B_USER_DIRECTORY, dev_t(-1), false, text, 32), B_BAD_VALUE);
	EXPECT_EQ(find_directory(directory_which(-5), DeviceOfHome(), false, text, 32), B_BAD_VALUE);
}

}  // namespace
