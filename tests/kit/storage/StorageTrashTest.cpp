// The trash: find_directory(B_TRASH_DIRECTORY) is the desktops' trash, and
// a move into it leaves the record a file manager reads to put the entry
// back; a move out takes the record away.
#include <Directory.h>
#include <Entry.h>
#include <FindDirectory.h>
#include <Path.h>

#include "TemporaryHome.h"
#include "Trash.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <sys/stat.h>

namespace {

// No $XDG_DATA_HOME while it lives, unless given one, so that the trash is
// the home folder's.
class DataHomeVariable {
public:
	explicit DataHomeVariable(const char* value = nullptr)
	{
		if (const char* old = std::getenv("XDG_DATA_HOME"))
			fOld = old;
		if (value != nullptr)
			setenv("XDG_DATA_HOME", value, 1);
		else
			unsetenv("XDG_DATA_HOME");
	}
	~DataHomeVariable()
	{
		if (fOld)
			setenv("XDG_DATA_HOME", fOld->c_str(), 1);
		else
			unsetenv("XDG_DATA_HOME");
	}

private:
	std::optional<std::string> fOld;
};

}  // namespace

TEST(StorageTrash, AMoveIntoTheTrashIsRecordedAndAMoveOutTakesTheRecordAway)
{
	DataHomeVariable data;
	TemporaryHome home;
	BPath trash;
	ASSERT_EQ(find_directory(B_TRASH_DIRECTORY, &trash, true), B_OK);
	EXPECT_STREQ(trash.Path(), "/boot/home/.local/share/Trash/files");
	const std::string files = home.Path() + "/.local/share/Trash/files";
	const std::string info = home.Path() + "/.local/share/Trash/info";
	for (const std::string& folder : {files, info}) {
		struct stat status;
		ASSERT_EQ(stat(folder.c_str(), &status), 0) << folder;
		EXPECT_EQ(status.st_mode & 0777, 0700u) << folder;
	}

	// A name with a space and a per cent sign, which the record escapes.
	home.Outside().MakeFolder("home/notes");
	home.Outside().MakeFile("home/notes/100% done.txt", "text");
	BEntry entry("/boot/home/notes/100% done.txt");
	BDirectory trashFolder(trash.Path());
	ASSERT_EQ(entry.MoveTo(&trashFolder), B_OK);
	EXPECT_TRUE(std::filesystem::exists(files + "/100% done.txt"));
	const std::string record
		= home.Outside().Read("home/.local/share/Trash/info/100% done.txt.trashinfo");
	EXPECT_TRUE(std::regex_match(record,
		std::regex(
			"\\[Trash Info\\]\nPath=" + std::regex_replace(home.Path(), std::regex("[.]"), "[.]")
			+ "/notes/"
			  "100%25%20done[.]txt\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n")))
		<< record;

	// The trash holds one entry of a name: another is refused, the first
	// and its record left as they were.
	home.Outside().MakeFile("home/notes/100% done.txt", "another");
	BEntry second("/boot/home/notes/100% done.txt");
	EXPECT_EQ(second.MoveTo(&trashFolder), B_FILE_EXISTS);
	EXPECT_EQ(home.Outside().Read("home/notes/100% done.txt"), "another");
	EXPECT_EQ(home.Outside().Read("home/.local/share/Trash/info/100% done.txt.trashinfo"), record);

	// Put back: the record goes.
	BDirectory notes("/boot/home/notes");
	ASSERT_EQ(entry.MoveTo(&notes, "restored.txt"), B_OK);
	EXPECT_EQ(home.Outside().Read("home/notes/restored.txt"), "text");
	EXPECT_FALSE(std::filesystem::exists(info + "/100% done.txt.trashinfo"));
	// A move elsewhere records nothing.
	ASSERT_EQ(entry.Rename("elsewhere.txt"), B_OK);
	EXPECT_TRUE(std::filesystem::is_empty(info));
}

TEST(StorageTrash, TheTrashIsWhereTheEnvironmentPutsTheUsersData)
{
	TemporaryHome home;
	const std::string data = home.Outside() / "data";
	DataHomeVariable variable(data.c_str());
	BPath trash;
	ASSERT_EQ(find_directory(B_TRASH_DIRECTORY, &trash, true), B_OK);
	EXPECT_EQ(std::string(trash.Path()), data + "/Trash/files");
	EXPECT_TRUE(std::filesystem::is_directory(data + "/Trash/info"));
	EXPECT_FALSE(std::filesystem::exists(home.Path() + "/.local"));
	EXPECT_EQ(BPrivate::Trash::Escaped("/a b/ü%~x_y-z.txt"), "/a%20b/%C3%BC%25~x_y-z.txt");
}
