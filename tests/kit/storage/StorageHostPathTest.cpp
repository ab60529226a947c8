/*
 * Checks how paths below the platform's /boot/home turn into paths below the host's home folder.
 * The first test treats the mapping as plain text work, the second asks where the home is when
 * $HOME gives none, and the last runs the kit's file classes on a real folder. HomeVariable sets
 * $HOME for as long as the object lives, and the mapping has to follow each change within the one
 * process.
 */
#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <Path.h>

#include "HomeVariable.h"
#include "HostPath.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace {

TEST(StorageHostPath, HomeVariableMapsThePlatformHome)
{
	// The join keeps one slash: a home of "/home/user/" loses its last one, and a home of "/"
	// gives "/develop", yet stays "/" when nothing follows.
	struct {
		const char* home;
		const char* platform;
		const char* host;
	} cases[] = {
		{"/home/user", "/boot/home", "/home/user"},
		{"/home/user", "/boot/home/", "/home/user/"},
		{"/home/user", "/boot/home/develop/Project1", "/home/user/develop/Project1"},
		{"/home/user/", "/boot/home/develop", "/home/user/develop"},
		{"/", "/boot/home/develop", "/develop"},
		{"/", "/boot/home", "/"},
		// Only the whole name "home" under "/boot" is the platform's home.
		{"/home/user", "/boot/homework", "/boot/homework"},
		{"/home/user", "/boot/home2/x", "/boot/home2/x"},
		{"/home/user", "/boot", "/boot"},
		{"/home/user", "/bootx/home", "/bootx/home"},
		{"/home/user", "boot/home/x", "boot/home/x"},
		{"/home/user", "/tmp/x", "/tmp/x"},
		// The file system's reading of the leading "/boot/home"; the rest,
		// "..", "." and doubled slashes alike, stays for the file system.
		{"/home/user", "//boot//home//P", "/home/user//P"},
		{"/home/user", "/boot/./home/./P", "/home/user/./P"},
		{"/home/user", "/./boot/home", "/home/user"},
		{"/home/user", "/boot/home/../escape", "/home/user/../escape"},
		{"/home/user", "/boot/.home", "/boot/.home"},
		{"/home/user", "", ""},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(std::string("HOME=") + c.home + " path " + c.platform);
		HomeVariable home(c.home);
		EXPECT_EQ(BPrivate::HostPath(c.platform), c.host);
	}
}

TEST(StorageHostPath, WithoutHomeVariableThePasswordEntryDecides)
{
	passwd* entry = getpwuid(getuid());
	if (entry == nullptr || entry->pw_dir == nullptr || entry->pw_dir[0] == '\0')
		GTEST_SKIP() << "this user has no entry in the password database";
	// Copied, since getpwuid returns storage that a later lookup, perhaps within HomeFolder, may
	// overwrite.
	std::string passwordHome = entry->pw_dir;
	const char* unsetOrEmpty[] = {nullptr, ""};
	for (const char* value : unsetOrEmpty) {
		SCOPED_TRACE(value ? "HOME empty" : "HOME unset");
		HomeVariable home(value);
		EXPECT_EQ(BPrivate::HomeFolder(), passwordHome);
		// A password home of "/" adds nothing in front, which avoids "//develop".
		EXPECT_EQ(BPrivate::HostPath("/boot/home/develop"),
			(passwordHome == "/" ? "" : passwordHome) + "/develop");
	}
}

TEST(StorageHostPath, FileSystemCallsMapButPathsDoNot)
{
	TemporaryFolder folder;
	HomeVariable home(folder.Path().c_str());

	// Neither folder exists yet, so the missing parent "develop" has to be made as well.
	ASSERT_EQ(create_directory("/boot/home/develop/Project1", 0755), B_OK);
	EXPECT_TRUE(BEntry((folder / "develop/Project1").c_str()).IsDirectory());

	BFile file("/boot/home/develop/Project1/notes", B_WRITE_ONLY | B_CREATE_FILE);
	ASSERT_EQ(file.InitCheck(), B_OK);
	ASSERT_EQ(file.Write("hi", 2), 2);
	file.Unset();
	EXPECT_EQ(folder.Read("develop/Project1/notes"), "hi");

	BDirectory dir("/boot/home/develop");
	ASSERT_EQ(dir.InitCheck(), B_OK);
	BEntry child;
	// Project1 is the only thing in the folder, so the first entry is known whatever the order.
	ASSERT_EQ(dir.GetNextEntry(&child), B_OK);
	BPath childPath(&child);
	EXPECT_STREQ(childPath.Path(), (folder / "develop/Project1").c_str());

	// What the program sees is the host's path; the platform text itself is
	// only mapped when it is used.
	BEntry entry("/boot/home/develop/Project1");
	BPath hostPath;
	ASSERT_EQ(entry.GetPath(&hostPath), B_OK);
	EXPECT_STREQ(hostPath.Path(), (folder / "develop/Project1").c_str());
	EXPECT_STREQ(BPath("/boot/home/develop/Project1").Path(), "/boot/home/develop/Project1");

	// The target of a rename is a platform path as well.
	EXPECT_EQ(entry.Rename("/boot/home/develop/Renamed"), B_OK);
	// Checked by host path: an unmapped target would have meant /boot/home on the host itself.
	EXPECT_TRUE(BEntry((folder / "develop/Renamed").c_str()).IsDirectory());
}

}  // namespace
