// The application object: the folder chooser behind Browse, and the hand-over
// of chosen folders to the window, also when there is no window to take them.
#include "WizardFixture.h"

#include <Path.h>

namespace wizardtest {
namespace {

using AppTest = WizardTest;

// A reference to an existing entry on this host.
entry_ref RefTo(const std::string& path)
{
	entry_ref ref;
	BEntry entry(path.c_str());
	EXPECT_EQ(entry.GetRef(&ref), B_OK) << path;
	return ref;
}

std::vector<std::string> WindowTitles(BApplication* app)
{
	std::vector<std::string> titles;
	for (int32 i = 0; BWindow* window = app->WindowAt(i); i++)
		HeadlessApp::Locked(window, [&] { titles.push_back(window->Title()); });
	std::sort(titles.begin(), titles.end());
	return titles;
}

TEST_F(AppTest, BrowseOpensANewChooserEachTime)
{
	Walk({'1001'});
	ASSERT_TRUE(Screen().WaitForText("[ Browse ]", HeadlessApp::kWait));
	ASSERT_TRUE(Screen().ClickText("[ Browse ]"));
	ASSERT_TRUE(Screen().WaitForText("Select a folder", HeadlessApp::kWait));

	// The second press before any choice: another chooser, the first stays.
	Walk({'1016'});
	ASSERT_TRUE(BPrivate::SyncLooper(fApp, kSyncMicros));
	EXPECT_EQ(WindowTitles(fApp),
		(std::vector<std::string>{"Select a folder", "Select a folder", "Trellwick"}));
	EXPECT_EQ(Text(fProject->mPathControl), "/boot/home/develop/Project1");
	EXPECT_EQ(PageName(VisiblePage()), PageName(fProject));
	EXPECT_TRUE(fOutput->Lines().empty());
}

// The whole way through the chooser: a folder picked there lands in the
// project path field as its full path.
TEST_F(AppTest, FolderChosenInTheChooserFillsTheProjectPath)
{
	std::filesystem::create_directories(fHome + "/alpha");
	std::filesystem::create_directories(fHome + "/beta");
	std::ofstream(fHome + "/note.txt") << "not a folder";
	Walk({'1001', '1016'});
	ASSERT_TRUE(Screen().WaitForText("Select a folder", HeadlessApp::kWait));
	ASSERT_TRUE(Screen().WaitForText("beta", HeadlessApp::kWait));
	EXPECT_FALSE(Screen().WaitForText("note.txt", std::chrono::milliseconds(0)))
		<< "the chooser offers folders only";

	ASSERT_TRUE(Screen().ClickText("beta"));
	// The default button.
	ASSERT_TRUE(Screen().ClickText("< Open >"));
	ASSERT_TRUE(fApp->WaitForRefs(1)) << Screen().Text();
	EXPECT_EQ(Text(fProject->mPathControl), fHome + "/beta");
	EXPECT_TRUE(Screen().WaitForNoText("Select a folder", HeadlessApp::kWait));
	EXPECT_TRUE(fOutput->Lines().empty());

	// The chosen folder is then the project folder.
	Walk({'1003'});
	EXPECT_EQ(fOutput->Lines(), (std::vector<std::string>{fHome + "/beta", fHome + "/beta"}));
	EXPECT_EQ(PageName(VisiblePage()), PageName(fAppPage));
}

// Every usable reference of a message is handed over in turn, so the last
// one stays; unusable ones are skipped.
TEST_F(AppTest, ReferenceMessagesHandOverEveryUsableFolder)
{
	for (const char* name : {"one", "two"})
		std::filesystem::create_directories(fHome + "/" + name);
	struct Case {
		const char* name;
		std::function<void(BMessage&)> fill;
		std::string field;  // afterwards; the text before is "/boot/home/before"
	};
	const std::vector<Case> cases = {
		{"one folder",
			[&](BMessage& m) {
				entry_ref ref = RefTo(fHome + "/one");
				m.AddRef("refs", &ref);
			},
			fHome + "/one"},
		{"two folders",
			[&](BMessage& m) {
				entry_ref one = RefTo(fHome + "/one");
				entry_ref two = RefTo(fHome + "/two");
				m.AddRef("refs", &one);
				m.AddRef("refs", &two);
			},
			fHome + "/two"},
		{"no refs", [](BMessage&) {}, "/boot/home/before"},
		{"refs that are not references", [](BMessage& m) { m.AddString("refs", "/boot/home"); },
			"/boot/home/before"},
		{"a reference whose folder is unknown, then a good one",
			[&](BMessage& m) {
				entry_ref ghost(0, 0, "ghost");
				entry_ref one = RefTo(fHome + "/one");
				m.AddRef("refs", &ghost);
				m.AddRef("refs", &one);
			},
			fHome + "/one"},
	};
	int handled = 0;
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		SetText(fProject->mPathControl, "/boot/home/before");
		BMessage message(B_REFS_RECEIVED);
		test.fill(message);
		ASSERT_EQ(fApp->PostMessage(&message), B_OK);
		ASSERT_TRUE(fApp->WaitForRefs(++handled));
		EXPECT_EQ(Text(fProject->mPathControl), test.field);
	}
	EXPECT_TRUE(fOutput->Lines().empty()) << "the hand-over writes nothing";
}

// A folder chosen after the window has closed must not reach it: the
// message is handled, its path dropped, and the program ends as usual.
TEST_F(AppTest, ReferenceAfterTheWindowHasGoneIsDropped)
{
	std::filesystem::create_directories(fHome + "/late");
	BMessage message(B_REFS_RECEIVED);
	entry_ref ref = RefTo(fHome + "/late");
	message.AddRef("refs", &ref);

	// The application is held while the window goes, so that the reference
	// reaches it before the window's quit request does.
	ASSERT_TRUE(fApp->Lock());
	fApp->PostMessage(&message);
	Post(B_QUIT_REQUESTED);
	ASSERT_TRUE(Screen().WaitForNoText(kGreeting, HeadlessApp::kWait));
	EXPECT_FALSE(fMessenger.LockTarget()) << "the window should have gone";
	fApp->Unlock();

	ASSERT_TRUE(fApp->WaitForRefs(1));
	ASSERT_TRUE(fApp->WaitForQuit());
	EXPECT_EQ(fApp->ExitStatus(), 0);
}

// Before the loop runs there is no window: a reference handled then changes
// nothing, and the window opens with its default path.
class EarlyReferenceTest : public WizardTest {
public:
	void BeforeRun(WatchedApp* app) override
	{
		std::filesystem::create_directories(fHome + "/early");
		BMessage message(B_REFS_RECEIVED);
		entry_ref ref = RefTo(fHome + "/early");
		message.AddRef("refs", &ref);
		app->RefsReceived(&message);
	}
};

TEST_F(EarlyReferenceTest, IsDropped)
{
	ASSERT_TRUE(fApp->WaitForRefs(1));
	EXPECT_EQ(Text(fProject->mPathControl), "/boot/home/develop/Project1");
	EXPECT_TRUE(fOutput->Lines().empty());
}

}  // namespace
}  // namespace wizardtest
