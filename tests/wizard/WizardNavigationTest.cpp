// The window's state machine: the ways through the pages, Back, the Next
// and Finish labels, the rule that ties the View box to the Window box, the
// field checks, the project folder, the path message and quitting.
#include "WizardFixture.h"

#include <functional>

namespace wizardtest {
namespace {

using Lines = std::vector<std::string>;

const char* const kDefaultFolder = "/boot/home/develop/Project1";

Lines GeneratedPaths(const std::string& folder, const std::vector<std::string>& names)
{
	Lines paths;
	for (const std::string& name : names)
		paths.push_back(folder + "/" + name);
	return paths;
}

using NavigationTest = WizardTest;

// The pages in the order Pages() lists them.
enum PageIndex { kWelcomePage, kProjectPage, kApplicationPage, kWindowPage, kViewPage };

struct BoxCombination {
	const char* name;
	std::vector<const char*> clicks;  // on the project page
	std::vector<PageIndex> pages;
	std::vector<std::string> files;
};

void PrintTo(const BoxCombination& combination, std::ostream* out)
{
	*out << combination.name;
}

// A fresh wizard for each of the three combinations the boxes allow.
class EachBoxCombination : public WizardTest, public testing::WithParamInterface<BoxCombination> {};

// The boxes chosen by clicks on the screen, then Next (or Finish) clicked on
// every page to the end.
TEST_P(EachBoxCombination, TakesItsWayAndWritesItsFiles)
{
	const BoxCombination& test = GetParam();
	for (size_t i = 0; i < test.pages.size(); i++) {
		ASSERT_TRUE(Screen().ClickText("[ Next ]"));
		ASSERT_TRUE(SyncInput());
		ASSERT_EQ(PageName(VisiblePage()), PageName(Pages()[test.pages[i]])) << "step " << i << "\n"
																			 << Screen().Text();
		if (i == 0) {
			for (const char* click : test.clicks) {
				ASSERT_TRUE(Screen().WaitForText(click, HeadlessApp::kWait));
				ASSERT_TRUE(Screen().ClickText(click));
				ASSERT_TRUE(SyncInput());
			}
		}
	}
	// The last page's button reads "Finish", and pressing it ends the
	// wizard.
	ASSERT_TRUE(Screen().WaitForText("[ Finish ]", HeadlessApp::kWait));
	ASSERT_TRUE(Screen().ClickText("[ Finish ]"));
	ASSERT_TRUE(fApp->WaitForQuit());
	EXPECT_FALSE(fMessenger.LockTarget());
	EXPECT_EQ(fApp->ExitStatus(), 0);

	Lines expected = {kDefaultFolder, kDefaultFolder};
	for (const std::string& path : GeneratedPaths(kDefaultFolder, test.files))
		expected.push_back(path);
	EXPECT_EQ(fOutput->Lines(), expected);
	std::vector<std::string> files = test.files;
	std::sort(files.begin(), files.end());
	EXPECT_EQ(FilesIn(fHome + "/develop/Project1"), files);
}

INSTANTIATE_TEST_SUITE_P(NavigationTest, EachBoxCombination,
	testing::Values(
		BoxCombination{"BothBoxes", {}, {kProjectPage, kApplicationPage, kWindowPage, kViewPage},
			{"App.cpp", "App.h", "Window.cpp", "Window.h", "View.cpp", "View.h", "makefile"}},
		BoxCombination{"WindowOnly", {"[x] View"}, {kProjectPage, kApplicationPage, kWindowPage},
			{"App.cpp", "App.h", "Window.cpp", "Window.h", "makefile"}},
		BoxCombination{"Neither", {"[x] Window"}, {kProjectPage, kApplicationPage},
			{"App.cpp", "App.h", "makefile"}}),
	[](const testing::TestParamInfo<BoxCombination>& info) { return info.param.name; });

// The whole default way by keys alone: Tab to each Next, then Enter or
// Space on it.
TEST_F(NavigationTest, DefaultWayByKeys)
{
	struct Step {
		const char* button;
		char press;
	};
	const std::vector<Step> steps = {{"Next", B_ENTER}, {"Next", B_SPACE}, {"Next", B_ENTER},
		{"Next", B_SPACE}, {"Finish", B_ENTER}};
	const std::vector<BView*> after = {fProject, fAppPage, fWindowPage, fViewPage};
	for (size_t i = 0; i < steps.size(); i++) {
		ASSERT_NO_FATAL_FAILURE(TabTo(steps[i].button)) << "step " << i;
		Screen().Press(steps[i].press);
		if (i + 1 == steps.size())
			break;
		ASSERT_TRUE(SyncInput());
		ASSERT_EQ(PageName(VisiblePage()), PageName(after[i])) << "step " << i << "\n"
															   << Screen().Text();
	}
	ASSERT_TRUE(fApp->WaitForQuit());
	EXPECT_EQ(fOutput->Lines().size(), 9u);
	EXPECT_EQ(FilesIn(fHome + "/develop/Project1"),
		(std::vector<std::string>{
			"App.cpp", "App.h", "View.cpp", "View.h", "Window.cpp", "Window.h", "makefile"}));
}

// A run that cannot write a file still echoes its path, writes the others,
// and the program ends with a failure status.
TEST_F(NavigationTest, RunThatCannotWriteEndsWithFailureStatus)
{
	// A folder where the application's source file should go.
	std::filesystem::create_directories(fHome + "/develop/Project1/App.cpp");
	SetValue(fProject->mViewCheckBox, 0);
	SetValue(fProject->mWindowCheckBox, 0);
	Walk({'1001', '1003'});
	Post('1005');
	ASSERT_TRUE(fApp->WaitForQuit());
	EXPECT_EQ(fApp->ExitStatus(), 1);
	Lines expected = {kDefaultFolder, kDefaultFolder};
	for (const std::string& path : GeneratedPaths(kDefaultFolder, {"App.cpp", "App.h", "makefile"}))
		expected.push_back(path);
	EXPECT_EQ(fOutput->Lines(), expected);
	EXPECT_EQ(AllFilesBelow(fHome),
		(std::vector<std::string>{"develop/Project1/App.h", "develop/Project1/makefile"}));
}

TEST_F(NavigationTest, BackGoesOnePageBackInTheFullOrder)
{
	Walk({'1001', '1003', '1005', '1007'});
	ASSERT_EQ(PageName(VisiblePage()), PageName(fViewPage));
	struct Step {
		uint32 back;
		BView* shows;
	};
	for (const Step& step : std::vector<Step>{
			 {'1010', fWindowPage}, {'1008', fAppPage}, {'1006', fProject}, {'1004', fWelcome}}) {
		Walk({step.back});
		EXPECT_EQ(PageName(VisiblePage()), PageName(step.shows)) << "back " << (step.back - '1000');
	}

	// From the view page, back is the window page whatever the boxes say.
	Walk({'1001', '1003', '1005', '1007'});
	SetValue(fProject->mViewCheckBox, 0);
	SetValue(fProject->mWindowCheckBox, 0);
	Walk({'1010'});
	EXPECT_EQ(PageName(VisiblePage()), PageName(fWindowPage));
}

TEST_F(NavigationTest, BackToTheWelcomePageKeepsItsBackDisabled)
{
	Walk({'1001'});
	// Whatever enabled it, going back disables it again.
	Locked([&] { fWelcome->mBackButton->SetEnabled(true); });
	Walk({'1004'});
	bool enabled = true;
	Locked([&] { enabled = fWelcome->mBackButton->IsEnabled(); });
	EXPECT_FALSE(enabled);
	EXPECT_EQ(PageName(VisiblePage()), PageName(fWelcome));

	// A press of the disabled button posts nothing.
	ASSERT_TRUE(Screen().WaitForText("[ Back ]", HeadlessApp::kWait));
	ASSERT_TRUE(Screen().ClickText("[ Back ]"));
	ASSERT_TRUE(SyncInput());
	EXPECT_EQ(PageName(VisiblePage()), PageName(fWelcome));
}

// The labels of the three Next buttons follow the boxes as they are when
// a page's Next is pressed, also when the alert then keeps the page. Each
// combination's labels differ from the one before, so a missed relabelling
// shows.
TEST_F(NavigationTest, NextLabelsFollowTheBoxes)
{
	struct Case {
		int window;
		int view;
		const char* app;
		const char* win;
		const char* viewLabel;
	};
	const std::vector<Case> cases = {
		{1, 1, "Next", "Next", "Finish"},
		{1, 0, "Next", "Finish", "Next"},
		{0, 0, "Finish", "Next", "Next"},
		{0, 1, "Next", "Next", "Finish"},
	};
	auto expectLabels = [this](const Case& test) {
		EXPECT_EQ(Label(fAppPage->mNextButton), test.app);
		EXPECT_EQ(Label(fWindowPage->mNextButton), test.win);
		EXPECT_EQ(Label(fViewPage->mNextButton), test.viewLabel);
	};
	auto setBoxes = [this](int window, int view) {
		SetValue(fProject->mWindowCheckBox, window);
		SetValue(fProject->mViewCheckBox, view);
	};

	// Leaving the project page, with and without the alert.
	Walk({'1001'});
	for (bool alert : {false, true}) {
		for (const Case& test : cases) {
			SCOPED_TRACE(testing::Message() << "project page" << (alert ? " with alert" : "")
											<< ", boxes " << test.window << test.view);
			setBoxes(test.window, test.view);
			SetText(fProject->mProjNameControl, alert ? "" : "Project1");
			Post('1003');
			if (alert) {
				DismissAlert();
				ASSERT_EQ(PageName(VisiblePage()), PageName(fProject));
			} else {
				ASSERT_TRUE(Sync());
				ASSERT_EQ(PageName(VisiblePage()), PageName(fAppPage));
				Walk({'1006'});
			}
			expectLabels(test);
		}
	}
	SetText(fProject->mProjNameControl, "Project1");

	// The application and window pages relabel too before their check; with
	// a field empty they stay, so no run can start.
	struct Leaving {
		uint32 walk;
		uint32 next;
		BTextControl* field;
	};
	for (const Leaving& page : std::vector<Leaving>{{'1003', '1005', fAppPage->mClassNameControl},
			 {'1005', '1007', fWindowPage->mWindowTitleControl}}) {
		setBoxes(1, 1);
		Walk({page.walk});
		const std::string kept = Text(page.field);
		SetText(page.field, "");
		for (const Case& test : cases) {
			SCOPED_TRACE(testing::Message()
				<< "next " << (page.next - '1000') << ", boxes " << test.window << test.view);
			setBoxes(test.window, test.view);
			Post(page.next);
			DismissAlert();
			expectLabels(test);
		}
		SetText(page.field, kept.c_str());
	}
	EXPECT_EQ(fApp->CountWindows(), 1) << "no run may have started";
}

// The welcome and project pages' Next always read "Next".
TEST_F(NavigationTest, FirstTwoNextButtonsNeverChange)
{
	SetValue(fProject->mViewCheckBox, 0);
	SetValue(fProject->mWindowCheckBox, 0);
	Walk({'1001', '1003', '1006'});
	EXPECT_EQ(Label(fWelcome->mNextButton), "Next");
	EXPECT_EQ(Label(fProject->mNextButton), "Next");
	EXPECT_EQ(Label(fAppPage->mNextButton), "Finish");
}

// A view needs a window: the four ways a click can meet the boxes.
TEST_F(NavigationTest, ViewBoxNeedsWindowBox)
{
	struct Case {
		int window;
		int view;
		const char* click;
		int windowAfter;
		int viewAfter;
	};
	const std::vector<Case> cases = {
		{1, 1, "Window", 0, 0},  // unchecking the window drops the view
		{0, 0, "View", 1, 1},    // checking the view brings the window
		{0, 0, "Window", 1, 0},  // checking the window leaves the view off
		{1, 1, "View", 1, 0},    // unchecking the view leaves the window on
		// The view box's own state is not consulted: a click on it with the
		// window off turns the window on, whichever way the view went.
		{0, 1, "View", 1, 0},
	};
	Walk({'1001'});
	for (const Case& test : cases) {
		SCOPED_TRACE(
			testing::Message() << "click " << test.click << " from " << test.window << test.view);
		SetValue(fProject->mWindowCheckBox, test.window);
		SetValue(fProject->mViewCheckBox, test.view);
		const bool checked = std::string(test.click) == "Window" ? test.window : test.view;
		const std::string shown = (checked ? "[x] " : "[ ] ") + std::string(test.click);
		ASSERT_TRUE(Screen().WaitForText(shown, HeadlessApp::kWait)) << shown;
		ASSERT_TRUE(Screen().ClickText(shown));
		ASSERT_TRUE(SyncInput());
		EXPECT_EQ(Value(fProject->mWindowCheckBox), test.windowAfter);
		EXPECT_EQ(Value(fProject->mViewCheckBox), test.viewAfter);
	}
}

// An empty required field: the alert, and the page stays. Spaces are
// content.
struct RequiredField {
	const char* name;
	std::vector<uint32> walk;  // from the welcome page to the field's page
	uint32 next;
	std::function<BTextControl*(WizardTest&)> field;
	std::function<BView*(WizardTest&)> page;
};

class RequiredFieldTest : public WizardTest, public testing::WithParamInterface<RequiredField> {};

TEST_P(RequiredFieldTest, EmptyFieldRaisesTheAlertAndKeepsThePage)
{
	const RequiredField& test = GetParam();
	for (uint32 code : test.walk)
		Walk({code});
	BTextControl* field = test.field(*this);
	BView* page = test.page(*this);

	SetText(field, "");
	Post(test.next);
	DismissAlert();
	EXPECT_EQ(PageName(VisiblePage()), PageName(page));
	EXPECT_EQ(fApp->CountWindows(), 1);

	// A space is enough to go on.
	SetText(field, " ");
	Post(test.next);
	ASSERT_TRUE(Sync()) << "an alert came up for a field holding a space";
	EXPECT_NE(PageName(VisiblePage()), PageName(page));
}

const RequiredField kRequiredFields[] = {
	{"ProjectPath", {'1001'}, '1003', [](WizardTest& t) { return t.fProject->mPathControl; },
		[](WizardTest& t) -> BView* { return t.fProject; }},
	{"ExecutableName", {'1001'}, '1003', [](WizardTest& t) { return t.fProject->mExecNameControl; },
		[](WizardTest& t) -> BView* { return t.fProject; }},
	{"ProjectName", {'1001'}, '1003', [](WizardTest& t) { return t.fProject->mProjNameControl; },
		[](WizardTest& t) -> BView* { return t.fProject; }},
	{"AppClassName", {'1001', '1003'}, '1005',
		[](WizardTest& t) { return t.fAppPage->mClassNameControl; },
		[](WizardTest& t) -> BView* { return t.fAppPage; }},
	{"AppFileName", {'1001', '1003'}, '1005',
		[](WizardTest& t) { return t.fAppPage->mFileNameControl; },
		[](WizardTest& t) -> BView* { return t.fAppPage; }},
	{"WindowClassName", {'1001', '1003', '1005'}, '1007',
		[](WizardTest& t) { return t.fWindowPage->mClassNameControl; },
		[](WizardTest& t) -> BView* { return t.fWindowPage; }},
	{"WindowTitle", {'1001', '1003', '1005'}, '1007',
		[](WizardTest& t) { return t.fWindowPage->mWindowTitleControl; },
		[](WizardTest& t) -> BView* { return t.fWindowPage; }},
	{"WindowFileName", {'1001', '1003', '1005'}, '1007',
		[](WizardTest& t) { return t.fWindowPage->mFileNameControl; },
		[](WizardTest& t) -> BView* { return t.fWindowPage; }},
};

INSTANTIATE_TEST_SUITE_P(Fields, RequiredFieldTest, testing::ValuesIn(kRequiredFields),
	[](const testing::TestParamInfo<RequiredField>& info) { return info.param.name; });

// The signature and the view page's fields are never checked: empty, they
// go into the run as they are.
TEST_F(NavigationTest, UncheckedFieldsMayBeEmpty)
{
	Walk({'1001', '1003'});
	SetText(fAppPage->mAppSigControl, "");
	Walk({'1005'});
	EXPECT_EQ(PageName(VisiblePage()), PageName(fWindowPage));
	Walk({'1007'});
	SetText(fViewPage->mClassNameControl, "");
	SetText(fViewPage->mFileNameControl, "");
	Post('1009');
	ASSERT_TRUE(fApp->WaitForQuit());
	EXPECT_EQ(FilesIn(fHome + "/develop/Project1"),
		(std::vector<std::string>{
			".cpp", ".h", "App.cpp", "App.h", "Window.cpp", "Window.h", "makefile"}));
}

// Leaving the project page creates the folder, with its missing parents,
// and writes its path twice; before the fields are checked, so the alert
// does not stop it. No path, no folder.
TEST_F(NavigationTest, ProjectFolderIsCreatedOnLeavingTheProjectPage)
{
	std::filesystem::create_directories(fHome + "/exists");
	const std::string absolute = fScratch + "/outside/deep/er";
	struct Case {
		std::string text;
		bool emptyName;  // the project name, so that the alert follows
		std::string line;
		std::string folder;  // on this host; empty for none
	};
	const std::vector<Case> cases = {
		{"/boot/home/a/b/c", false, "/boot/home/a/b/c", fHome + "/a/b/c"},
		{"/boot/home/alerted", true, "/boot/home/alerted", fHome + "/alerted"},
		{"/boot/home/exists", false, "/boot/home/exists", fHome + "/exists"},
		{absolute, false, absolute, absolute},
		{"", false, "", ""},
	};
	Walk({'1001'});
	for (const Case& test : cases) {
		SCOPED_TRACE("path \"" + test.text + "\"");
		const size_t before = fOutput->Lines().size();
		const std::vector<std::string> filesBefore = AllFilesBelow(fScratch);
		SetText(fProject->mPathControl, test.text.c_str());
		SetText(fProject->mProjNameControl, test.emptyName ? "" : "Project1");
		Post('1003');
		if (test.emptyName || test.text.empty())
			DismissAlert();
		ASSERT_TRUE(Sync());

		Lines lines = fOutput->Lines();
		lines.erase(lines.begin(), lines.begin() + before);
		EXPECT_EQ(lines, (Lines{test.line, test.line}));
		if (!test.folder.empty()) {
			EXPECT_TRUE(IsFolder(test.folder));
		}
		EXPECT_EQ(AllFilesBelow(fScratch), filesBefore);
		const bool left = !test.emptyName && !test.text.empty();
		EXPECT_EQ(
			PageName(VisiblePage()), PageName(left ? static_cast<BView*>(fAppPage) : fProject));
		if (left)
			Walk({'1006'});
	}
	// The empty path made nothing: the home folder holds just what the
	// other cases made.
	EXPECT_EQ(FilesIn(fHome), (std::vector<std::string>{"a", "alerted", "exists"}));
}

// A '1015' carrying "file" sets the project path field, to the window or to
// the project page alike, and writes "Here" and the path; without "file"
// it empties the field.
TEST_F(NavigationTest, PathMessageSetsTheProjectPath)
{
	struct Case {
		bool toPage;
		const char* file;  // nullptr: no "file" field
	};
	const std::vector<Case> cases = {
		{false, "/boot/home/chosen"},
		{true, "/boot/home/picked"},
		{false, nullptr},
		{true, nullptr},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(testing::Message()
			<< (test.toPage ? "page" : "window") << ", " << (test.file ? test.file : "no file"));
		SetText(fProject->mPathControl, "/boot/home/before");
		const size_t before = fOutput->Lines().size();
		BMessage message('1015');
		if (test.file != nullptr)
			message.AddString("file", test.file);
		Post(&message, test.toPage ? fProject : nullptr);
		ASSERT_TRUE(Sync());
		const std::string expected = test.file ? test.file : "";
		EXPECT_EQ(Text(fProject->mPathControl), expected);
		Lines lines = fOutput->Lines();
		lines.erase(lines.begin(), lines.begin() + before);
		EXPECT_EQ(lines, (Lines{"Here", expected}));
		EXPECT_EQ(PageName(VisiblePage()), PageName(fWelcome));
	}
	EXPECT_EQ(fApp->CountWindows(), 1) << "the path message opens no chooser";
}

// Cancel on any page, the close box (Alt-W) and a quit request all end the
// program without writing a file; a folder already made stays.
struct Ending {
	const char* name;
	std::vector<uint32> walk;
	std::function<void(WizardTest&)> end;
};

class EndingTest : public WizardTest, public testing::WithParamInterface<Ending> {};

TEST_P(EndingTest, EndsWithoutWriting)
{
	const Ending& test = GetParam();
	for (uint32 code : test.walk)
		Walk({code});
	test.end(*this);
	ASSERT_TRUE(fApp->WaitForQuit());
	EXPECT_FALSE(fMessenger.LockTarget());
	EXPECT_EQ(fApp->ExitStatus(), 0);
	EXPECT_TRUE(AllFilesBelow(fHome).empty());
	const bool leftProjectPage = test.walk.size() >= 2;
	EXPECT_EQ(IsFolder(fHome + "/develop/Project1"), leftProjectPage);
}

void PressCancel(WizardTest& t)
{
	ASSERT_TRUE(t.Screen().WaitForText("[ Cancel ]", HeadlessApp::kWait));
	ASSERT_TRUE(t.Screen().ClickText("[ Cancel ]"));
}

void PressCloseBox(WizardTest& t)
{
	t.Screen().Press('w', B_COMMAND_KEY);
}

void PostQuitRequest(WizardTest& t)
{
	t.Post(B_QUIT_REQUESTED);
}

const Ending kEndings[] = {
	{"CancelOnWelcome", {}, PressCancel},
	{"CancelOnProject", {'1001'}, PressCancel},
	{"CancelOnApplication", {'1001', '1003'}, PressCancel},
	{"CancelOnWindow", {'1001', '1003', '1005'}, PressCancel},
	{"CancelOnView", {'1001', '1003', '1005', '1007'}, PressCancel},
	{"CloseBoxOnWelcome", {}, PressCloseBox},
	{"CloseBoxOnView", {'1001', '1003', '1005', '1007'}, PressCloseBox},
	{"QuitRequestOnApplication", {'1001', '1003'}, PostQuitRequest},
};

INSTANTIATE_TEST_SUITE_P(Ways, EndingTest, testing::ValuesIn(kEndings),
	[](const testing::TestParamInfo<Ending>& info) { return info.param.name; });

}  // namespace
}  // namespace wizardtest
