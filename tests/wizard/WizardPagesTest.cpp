// The pages as the user meets them: what each one shows, what its controls
// hold at the start, and the order in which Tab visits them.
#include "WizardFixture.h"

#include <functional>

namespace wizardtest {
namespace {

using PagesTest = WizardTest;

TEST_F(PagesTest, WelcomePageGreetsWithBackDisabled)
{
	EXPECT_EQ(PageName(VisiblePage()), PageName(fWelcome));
	for (const char* text :
		{"Trellwick", kGreeting, "This wizard will guide you", "Next", "Back", "Cancel"})
		EXPECT_TRUE(Screen().WaitForText(text, HeadlessApp::kWait)) << text;

	std::string greeting;
	bool editable = true;
	bool selectable = true;
	bool backEnabled = true;
	Locked([&] {
		greeting = fWelcome->mTextView->Text();
		editable = fWelcome->mTextView->IsEditable();
		selectable = fWelcome->mTextView->IsSelectable();
		backEnabled = fWelcome->mBackButton->IsEnabled();
	});
	EXPECT_EQ(greeting,
		"Welcome to Trellwick\nThis wizard will guide you through the generation "
		"of a generic BeOS c++ window code");
	EXPECT_FALSE(editable);
	EXPECT_FALSE(selectable);
	EXPECT_FALSE(backEnabled);

	// A click on the greeting neither selects it nor takes the focus.
	ASSERT_TRUE(Screen().ClickText("Welcome"));
	ASSERT_TRUE(SyncInput());
	BView* focus = nullptr;
	int32 start = -1;
	int32 finish = -1;
	Locked([&] {
		focus = fWindow->CurrentFocus();
		fWelcome->mTextView->GetSelection(&start, &finish);
	});
	EXPECT_EQ(focus, nullptr);
	EXPECT_EQ(start, finish);
}

// Each page reached in turn with the default boxes; on each, the screen
// shows the labels and texts, and the controls hold the defaults.
TEST_F(PagesTest, EveryPageShowsItsLabelsAndDefaults)
{
	struct Field {
		std::function<BTextControl*()> control;
		const char* label;
		const char* text;
	};
	struct Page {
		uint32 nextFromPrevious;
		std::function<BView*()> page;
		std::vector<const char*> shown;  // besides the fields
		std::vector<Field> fields;
	};
	const std::vector<Page> pages = {
		{'1001', [this] { return fProject; },
			{"What do you want to generate code to?", "Application", "Window", "View", "Path",
				"Browse", "Next", "Back", "Cancel"},
			{{[this] { return fProject->mPathControl; }, "Project path",
				 "/boot/home/develop/Project1"},
				{[this] { return fProject->mExecNameControl; }, "Executable name", "BeApp"},
				{[this] { return fProject->mProjNameControl; }, "Project name", "Project1"}}},
		{'1003', [this] { return fAppPage; }, {"Settings and names", ".cpp", "Next"},
			{{[this] { return fAppPage->mClassNameControl; }, "Application Class-name", "MyApp"},
				{[this] { return fAppPage->mFileNameControl; }, "App class filename", "App"},
				{[this] { return fAppPage->mAppSigControl; }, "App signature",
					"application/x-vnd.WizardApp"}}},
		{'1005', [this] { return fWindowPage; }, {"Settings and names", ".cpp", "Next"},
			{{[this] { return fWindowPage->mClassNameControl; }, "Window Class-name", "MyWindow"},
				{[this] { return fWindowPage->mWindowTitleControl; }, "Window title",
					"Main Window"},
				{[this] { return fWindowPage->mFileNameControl; }, "Window class filename",
					"Window"}}},
		{'1007', [this] { return fViewPage; }, {"Settings and names", ".cpp", "Finish"},
			{{[this] { return fViewPage->mClassNameControl; }, "View Class-name", "MyView"},
				{[this] { return fViewPage->mFileNameControl; }, "View class filename", "View"}}},
	};

	for (const Page& page : pages) {
		Post(page.nextFromPrevious);
		ASSERT_TRUE(Sync());
		ASSERT_EQ(PageName(VisiblePage()), PageName(page.page()));
		for (const char* text : page.shown)
			EXPECT_TRUE(Screen().WaitForText(text, HeadlessApp::kWait))
				<< PageName(page.page()) << ": " << text;
		for (const Field& field : page.fields) {
			EXPECT_TRUE(Screen().WaitForText(field.label, HeadlessApp::kWait))
				<< PageName(page.page()) << ": " << field.label;
			EXPECT_TRUE(Screen().WaitForText(field.text, HeadlessApp::kWait))
				<< PageName(page.page()) << ": " << field.text;
			EXPECT_EQ(Label(field.control()), field.label);
			EXPECT_EQ(Text(field.control()), field.text);
		}
	}
}

TEST_F(PagesTest, ProjectPageBoxesStartCheckedWithApplicationFixed)
{
	Walk({'1001'});
	struct Box {
		const char* name;
		BCheckBox* box;
		bool enabled;
	};
	for (const Box& box :
		std::vector<Box>{{"Application", fProject->mAppCheckBox, false},
			{"Window", fProject->mWindowCheckBox, true}, {"View", fProject->mViewCheckBox, true}}) {
		bool enabled = !box.enabled;
		Locked([&] { enabled = box.box->IsEnabled(); });
		EXPECT_EQ(Value(box.box), 1) << box.name;
		EXPECT_EQ(enabled, box.enabled) << box.name;
		EXPECT_TRUE(Screen().WaitForText(std::string("[x] ") + box.name, HeadlessApp::kWait))
			<< box.name;
	}

	// A click on the disabled box changes nothing and posts nothing.
	ASSERT_TRUE(Screen().ClickText("Application"));
	ASSERT_TRUE(SyncInput());
	EXPECT_EQ(Value(fProject->mAppCheckBox), 1);
}

TEST_F(PagesTest, ExtensionLabelIsReadOnlyButSelectable)
{
	for (BTextView* label : {fAppPage->mTextView, fWindowPage->mTextView, fViewPage->mTextView}) {
		std::string text;
		bool editable = true;
		bool selectable = false;
		Locked([&] {
			text = label->Text();
			editable = label->IsEditable();
			selectable = label->IsSelectable();
		});
		EXPECT_EQ(text, ".cpp");
		EXPECT_FALSE(editable);
		EXPECT_TRUE(selectable);
	}
}

// Tab runs through the visible page's enabled controls in the order they
// were added, then wraps; Shift-Tab runs back.
TEST_F(PagesTest, TabVisitsControlsInOrderAdded)
{
	struct Case {
		std::vector<uint32> walk;  // from the welcome page
		std::vector<const char*> order;
	};
	const std::vector<Case> cases = {
		{{}, {"mNextButton", "mCancelButton"}},
		{{'1001'},
			{"mPathControl@selectview", "mExecNameControl@selectview",
				"mProjNameControl@selectview", "mBrowseButton", "mWindowCheckBox", "mViewCheckBox",
				"mNextButton", "mBackButton", "mCancelButton"}},
		{{'1003'},
			{"mClassNameControl@mainview", "mFileNameControl@mainview", "mAppSigControl@mainview",
				"mNextButton", "mBackButton", "mCancelButton"}},
		{{'1005'},
			{"mClassNameControl@windowview", "mWindowTitleControl@windowview",
				"mFileNameControl@windowview", "mNextButton", "mBackButton", "mCancelButton"}},
		{{'1007'},
			{"mClassNameControl@windowview", "mFileNameControl@windowview", "mNextButton",
				"mBackButton", "mCancelButton"}},
	};

	auto focusName = [this] {
		std::string name = "none";
		Locked([&] {
			// A field's text view has the focus on behalf of its control.
			BView* focus = fWindow->CurrentFocus();
			if (focus != nullptr && dynamic_cast<BTextControl*>(focus->Parent()) != nullptr)
				focus = focus->Parent();
			if (focus != nullptr)
				name = focus->Name();
		});
		return name;
	};

	for (const Case& test : cases) {
		for (uint32 code : test.walk) {
			Post(code);
			ASSERT_TRUE(Sync());
		}
		const std::string page = PageName(VisiblePage());
		// The focus left with the page before, so Tab starts at the first
		// control.
		std::vector<std::string> forward;
		for (size_t i = 0; i <= test.order.size(); i++) {
			Screen().Press(B_TAB);
			ASSERT_TRUE(SyncInput());
			forward.push_back(focusName());
		}
		std::vector<std::string> expected(test.order.begin(), test.order.end());
		expected.push_back(test.order.front());
		EXPECT_EQ(forward, expected) << page;

		Screen().Press(B_TAB, B_SHIFT_KEY);
		ASSERT_TRUE(SyncInput());
		EXPECT_EQ(focusName(), test.order.back()) << page;
	}
}

// A field that gains the focus from the keyboard has its text selected, so
// typing replaces it; Enter in it posts the field's code, which changes
// nothing.
TEST_F(PagesTest, TypingReplacesAFieldAndEnterChangesNothing)
{
	Walk({'1001'});
	ASSERT_NO_FATAL_FAILURE(TabTo("Project path"));
	Screen().Type("/boot/home/elsewhere");
	Screen().Press(B_ENTER);
	ASSERT_TRUE(SyncInput());
	EXPECT_EQ(Text(fProject->mPathControl), "/boot/home/elsewhere");
	EXPECT_EQ(PageName(VisiblePage()), PageName(fProject));
	EXPECT_FALSE(IsFolder(fHome + "/elsewhere"));
	EXPECT_TRUE(fOutput->Lines().empty());
}

// Messages addressed to a page itself, rather than to the window, are
// dropped there: none of them reaches the window's state machine.
TEST_F(PagesTest, MessagesToAPageChangeNothing)
{
	struct Case {
		std::function<BView*()> page;
		uint32 code;
	};
	const std::vector<Case> cases = {
		{[this] { return fWelcome; }, '1001'},
		{[this] { return fWelcome; }, '1337'},
		{[this] { return fProject; }, '1003'},
		{[this] { return fProject; }, '1016'},
		{[this] { return fAppPage; }, '1005'},
		{[this] { return fWindowPage; }, '1007'},
		{[this] { return fViewPage; }, '1009'},
		{[this] { return fViewPage; }, '1337'},
	};
	for (const Case& test : cases) {
		BMessage message(test.code);
		message.AddString("file", "/boot/home/not-taken");
		Post(&message, test.page());
		ASSERT_TRUE(Sync()) << PageName(test.page()) << " " << std::hex << test.code;
		EXPECT_EQ(PageName(VisiblePage()), PageName(fWelcome))
			<< PageName(test.page()) << " " << std::hex << test.code;
	}
	EXPECT_EQ(Text(fProject->mPathControl), "/boot/home/develop/Project1");
	EXPECT_TRUE(fOutput->Lines().empty());
	EXPECT_TRUE(AllFilesBelow(fHome).empty());
	EXPECT_EQ(fApp->CountWindows(), 1);
}

}  // namespace
}  // namespace wizardtest
