// Reports on paths below /boot/home when HOME is unset or empty: the home
// folder then comes from the password database, and the report names it.
#include "GenerationTest.h"

#include "HomeVariable.h"
#include "ProjectFolder.h"

#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace {

// The note, for this user.
std::string NoteForThisUser()
{
	passwd* entry = getpwuid(getuid());
	if (entry == nullptr || entry->pw_dir == nullptr || entry->pw_dir[0] == '\0')
		return " (HOME is not set, and the password database names no home folder: /boot/home "
			   "is used as it stands)";
	return std::string(" (HOME is not set: /boot/home is ") + entry->pw_dir + ")";
}

}  // namespace

TEST(HomeNoteTest, FolderFailureNamesTheHomeFolderWhenHOMEIsNotSet)
{
	struct Case {
		const char* home;  // nullptr: unset
		const char* path;
		bool noted;
	};
	const Case cases[] = {
		{nullptr, "/boot/home/P", true},
		{"", "/boot/home/P", true},
		{nullptr, "//boot//home", true},
		{"/home/ann", "/boot/home/P", false},
		{nullptr, "/tmp/P", false},
		{nullptr, "/boot/homework/P", false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string(c.home != nullptr ? c.home : "(unset)") + " " + c.path);
		HomeVariable home(c.home);
		EXPECT_EQ(std::string(FolderFailureText(c.path, B_PERMISSION_DENIED).String()),
			std::string("cannot create folder ") + c.path + ": Permission denied"
				+ (c.noted ? NoteForThisUser() : ""));
	}
}

// A folder that is not there: nothing can be written, so nothing lands in
// the real home folder.
TEST_F(GenerationTest, WriteFailureNamesTheHomeFolderWhenHOMEIsNotSet)
{
	HomeVariable home(nullptr);
	ProjectSettings settings;
	settings.ProjectPath = "/boot/home/trellwick-test-missing-folder";
	passwd* entry = getpwuid(getuid());
	if (entry != nullptr && entry->pw_dir != nullptr) {
		ASSERT_FALSE(
			std::filesystem::exists(std::string(entry->pw_dir) + "/trellwick-test-missing-folder"));
	}
	settings.GenerateWindow = false;
	settings.GenerateView = false;
	Run run = Generate(settings);
	const std::string note = NoteForThisUser();
	EXPECT_EQ(run.err,
		"trellwick: cannot write /boot/home/trellwick-test-missing-folder/App.cpp: No such file "
		"or directory"
			+ note
			+ "\ntrellwick: cannot write /boot/home/trellwick-test-missing-folder/App.h: No "
			  "such file or directory"
			+ note
			+ "\ntrellwick: cannot write /boot/home/trellwick-test-missing-folder/makefile: "
			  "No such file or directory"
			+ note + "\n");
}
