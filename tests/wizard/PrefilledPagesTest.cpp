// The pages open with the values the program was started with.
#include "WizardFixture.h"

namespace wizardtest {
namespace {

// Starts the application once per record and compares what the controls hold with that record,
// while the window is locked.
TEST(PrefilledPagesTest, PagesOpenWithTheGivenValues)
{
	struct Case {
		const char* what;
		std::function<void(ProjectSettings&)> adjust;
	};
	const Case cases[] = {
		{"defaults", [](ProjectSettings&) {}},
		{"every field",
			[](ProjectSettings& s) {
				s.ProjectPath = "/boot/home/elsewhere";
				s.ExecutableName = "Tool";
				s.ProjectName = "";
				s.AppClassName = "My App";
				s.AppFileName = "Main";
				s.AppSignature = R"(application/x-"odd"%d)";
				s.WindowClassName = "Frame";
				s.WindowTitle = " caf\xc3\xa9 ";
				s.WindowFileName = "Frame";
				s.ViewClassName = "";
				s.ViewFileName = "Canvas";
				// The view page is left out of this run, but its controls must still hold the
				// names given above, the empty class name included.
				s.GenerateView = false;
			}},
		{"no window",
			[](ProjectSettings& s) {
				s.GenerateWindow = false;
				s.GenerateView = false;
			}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		ProjectSettings settings;
		c.adjust(settings);
		// The function holds the record by reference; declared before the application, the record
		// also outlives it. The application goes at the end of each round, before the next one
		// starts.
		HeadlessApp app(80, 24, [&settings] { return new mApp(settings); });
		// The greeting on the screen shows that the window is up, so the lookup below finds it.
		ASSERT_TRUE(app.Screen().WaitForText(kGreeting, HeadlessApp::kWait));
		mWindow* window = dynamic_cast<mWindow*>(app.App()->WindowAt(0));
		ASSERT_NE(window, nullptr);
		HeadlessApp::Locked(window, [&] {
			auto* project = dynamic_cast<mSelectView*>(window->FindView("mSelectViewFrame"));
			auto* application = dynamic_cast<mMainView*>(window->FindView("mMainViewFrame"));
			auto* windowPage = dynamic_cast<mWindowView*>(window->FindView("mWindowViewFrame"));
			auto* view = dynamic_cast<mViewView*>(window->FindView("mViewViewFrame"));
			// Stops before the table below reads through a null pointer. A failure here leaves
			// only the function, not the test, so the next record is still tried.
			ASSERT_TRUE(project && application && windowPage && view);
			const std::pair<BTextControl*, const BString*> fields[] = {
				{project->mPathControl, &settings.ProjectPath},
				{project->mExecNameControl, &settings.ExecutableName},
				{project->mProjNameControl, &settings.ProjectName},
				{application->mClassNameControl, &settings.AppClassName},
				{application->mFileNameControl, &settings.AppFileName},
				{application->mAppSigControl, &settings.AppSignature},
				{windowPage->mClassNameControl, &settings.WindowClassName},
				{windowPage->mWindowTitleControl, &settings.WindowTitle},
				{windowPage->mFileNameControl, &settings.WindowFileName},
				{view->mClassNameControl, &settings.ViewClassName},
				{view->mFileNameControl, &settings.ViewFileName},
			};
			// The control's name goes into the message, because the trace tells only which record
			// it was.
			for (const auto& [control, value] : fields)
				EXPECT_STREQ(control->Text(), value->String()) << control->Name();
			EXPECT_EQ(project->mWindowCheckBox->Value(), settings.GenerateWindow ? 1 : 0);
			EXPECT_EQ(project->mViewCheckBox->Value(), settings.GenerateView ? 1 : 0);
			// The application box stays on and fixed.
			EXPECT_EQ(project->mAppCheckBox->Value(), 1);
			// The record has no field for this box, so the expectation is the same in every case.
			EXPECT_FALSE(project->mAppCheckBox->IsEnabled());
		});
	}
}

}  // namespace
}  // namespace wizardtest
