#include "mWindow.h"

#include <Alert.h>
#include <Application.h>
#include <Button.h>
#include <CheckBox.h>
#include <Message.h>
#include <TextControl.h>

#include "CommandCodes.h"
#include "GenerationReport.h"
#include "OutputLine.h"
#include "ProjectFolder.h"
#include "mFirstView.h"
#include "mMainView.h"
#include "mSelectView.h"
#include "mViewView.h"
#include "mWindowView.h"

#include <initializer_list>
#include <string>

const char* mWindowTitle = "Trellwick";

// The window's frame on the screen, and the frame handed to every page (the
// whole content area).
static BRect mWindowRect(100, 100, 500, 500);
static BRect mViewFrame(0, 0, 400, 400);

namespace {

bool IsChecked(BCheckBox* box)
{
	return box->Value() == 1;
}

// Spaces count as content: only a field with no characters at all is empty.
bool IsEmpty(BTextControl* field)
{
	return field->Text()[0] == '\0';
}

// The one alert of the wizard; it does not say which field is empty. Go
// blocks this thread until "OK" is pressed and disposes of the alert.
void AlertEmptyField()
{
	(new BAlert("BALert", "Please fill in al the fields", "OK", nullptr, nullptr, B_WIDTH_AS_USUAL,
		 B_INFO_ALERT))
		->Go();
}

// Whether every field is filled; raises the alert at the first empty one.
bool CheckFilled(std::initializer_list<BTextControl*> fields)
{
	for (BTextControl* field : fields) {
		if (IsEmpty(field)) {
			AlertEmptyField();
			return false;
		}
	}
	return true;
}

// How many of the names an alert lists before it only counts the rest: the
// alert must fit the screen whatever the names are.
const size_t kListedNamesLength = 120;

// The question before a run replaces files that hold other content. Its
// last button, the default that Enter presses, is "Cancel".
bool AskToReplace(const BString& folder, const std::vector<BString>& names)
{
	const size_t count = names.size();
	std::string listed;
	size_t named = 0;
	for (const BString& name : names) {
		if (listed.size() + name.Length() > kListedNamesLength)
			break;
		listed += (named > 0 ? ", " : "") + std::string(name.String());
		named++;
	}
	if (named > 0 && named < count)
		listed += " and " + std::to_string(count - named) + " more";

	std::string text = std::to_string(count) + (count == 1 ? " file" : " files") + " in "
		+ folder.String() + (count == 1 ? " already exists" : " already exist")
		+ " with other content" + (named > 0 ? ": " + listed : std::string())
		+ (count == 1 ? ". Replace it?" : ". Replace them?");

	BAlert* alert = new BAlert(
		"Trellwick", text.c_str(), "Replace", "Cancel", nullptr, B_WIDTH_AS_USUAL, B_WARNING_ALERT);
	alert->SetShortcut(1, B_ESCAPE);
	return alert->Go() == 0;
}

}  // namespace

mWindow::mWindow(const char*, const ProjectSettings& initial)
	: BWindow(mWindowRect, mWindowTitle, B_TITLED_WINDOW, B_NOT_RESIZABLE, B_CURRENT_WORKSPACE),
	  mWelcomePage(nullptr),
	  mProjectPage(nullptr),
	  mAppPage(nullptr),
	  mWindowPage(nullptr),
	  mViewPage(nullptr),
	  mRun(mSettings)
{
	mWelcomePage = new mFirstView(mViewFrame, "mfirstview", B_FOLLOW_ALL_SIDES, 0);
	mProjectPage = new mSelectView(mViewFrame, "mselectview", B_FOLLOW_ALL_SIDES, 0);
	mAppPage = new mMainView(mViewFrame, "mmainview", B_FOLLOW_ALL_SIDES, 0);
	mWindowPage = new mWindowView(mViewFrame, "mwindowview", B_FOLLOW_ALL_SIDES, 0);
	mViewPage = new mViewView(mViewFrame, "mviewview", B_FOLLOW_ALL_SIDES, 0);

	AddChild(mWelcomePage);
	AddChild(mProjectPage);
	AddChild(mAppPage);
	AddChild(mWindowPage);
	AddChild(mViewPage);

	// The wizard's state is which page is visible: the welcome page first.
	mProjectPage->Hide();
	mAppPage->Hide();
	mWindowPage->Hide();
	mViewPage->Hide();

	// The pages' own defaults, or the values the program was started with.
	for (const TextField& text : _TextFields())
		text.control->SetText((initial.*text.field).String());
	for (const Flag& flag : _Flags())
		flag.box->SetValue(initial.*flag.field ? 1 : 0);
}

mWindow::~mWindow()
{
	// The pages belong to the view tree and go with the window.
}

void mWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kWelcomeNext:
			mWelcomePage->Hide();
			mProjectPage->Show();
			break;

		case kProjectNext: {
			SetFinishOnCorrectButton();

			// The project folder, created before the fields are checked and
			// whatever the check finds; a folder that cannot be created keeps
			// the page.
			if (!_CreateProjectFolder())
				break;
			if (!CheckFilled({mProjectPage->mPathControl, mProjectPage->mExecNameControl,
					mProjectPage->mProjNameControl}))
				break;
			mProjectPage->Hide();
			mAppPage->Show();
			break;
		}

		case kProjectBack:
			mProjectPage->Hide();
			mWelcomePage->Show();
			mWelcomePage->mBackButton->SetEnabled(false);
			break;

		case kApplicationNext:
			SetFinishOnCorrectButton();
			// The signature may stay empty.
			if (!CheckFilled({mAppPage->mClassNameControl, mAppPage->mFileNameControl}))
				break;
			if (IsChecked(mProjectPage->mWindowCheckBox)) {
				mAppPage->Hide();
				mWindowPage->Show();
			} else if (IsChecked(mProjectPage->mViewCheckBox)) {
				mAppPage->Hide();
				mViewPage->Show();
			} else {
				_Finish();
			}
			break;

		case kApplicationBack:
			mAppPage->Hide();
			mProjectPage->Show();
			break;

		case kWindowNext:
			SetFinishOnCorrectButton();
			if (!CheckFilled({mWindowPage->mClassNameControl, mWindowPage->mWindowTitleControl,
					mWindowPage->mFileNameControl}))
				break;
			if (IsChecked(mProjectPage->mViewCheckBox)) {
				mWindowPage->Hide();
				mViewPage->Show();
			} else {
				_Finish();
			}
			break;

		case kWindowBack:
			mWindowPage->Hide();
			mAppPage->Show();
			break;

		case kViewNext:
			// The view page's fields may be empty: no check.
			_Finish();
			break;

		case kViewBack:
			mViewPage->Hide();
			mWindowPage->Show();
			break;

		// A view needs a window. Setting a box posts nothing, so the rule
		// does not feed back into itself.
		case kWindowBox:
			if (!IsChecked(mProjectPage->mWindowCheckBox))
				mProjectPage->mViewCheckBox->SetValue(0);
			break;

		case kViewBox:
			if (!IsChecked(mProjectPage->mWindowCheckBox))
				mProjectPage->mWindowCheckBox->SetValue(1);
			break;

		case kChooseFolder:
			PrintLine("Here");
			// A failed lookup empties the buffer, and so the field.
			message->FindString("file", &mFilePath);
			mProjectPage->mPathControl->SetText(mFilePath.String());
			PrintLine(mFilePath.String());
			break;

		case kBrowse:
			be_app->PostMessage(kChooseFolder);
			break;

		case kCancel:
			PostMessage(B_QUIT_REQUESTED);
			break;

		default:
			// Everything else, the kit's own messages included, is dropped.
			break;
	}
}

bool mWindow::QuitRequested()
{
	be_app->PostMessage(B_QUIT_REQUESTED);
	return BWindow::QuitRequested();
}

void mWindow::SetFinishOnCorrectButton()
{
	if (!IsChecked(mProjectPage->mWindowCheckBox)) {
		mAppPage->mNextButton->SetLabel("Finish");
		mWindowPage->mNextButton->SetLabel("Next");
	} else {
		mAppPage->mNextButton->SetLabel("Next");
		mWindowPage->mNextButton->SetLabel("Finish");
	}
	mViewPage->mNextButton->SetLabel("Next");
	if (IsChecked(mProjectPage->mViewCheckBox)) {
		mAppPage->mNextButton->SetLabel("Next");
		mWindowPage->mNextButton->SetLabel("Next");
		mViewPage->mNextButton->SetLabel("Finish");
	}
}

void mWindow::SetFolderOpened(const char* path)
{
	// Without the lock the field is not touched: the window is closing.
	if (!LockLooper())
		return;
	mProjectPage->mPathControl->SetText(path);
	UnlockLooper();
}

void mWindow::GenerateCode()
{
	mRun.Reset();
	// The generators in the order, and by the flags, that the run gives.
	for (GenerationRun::Generator generator : mRun.Generators()) {
		switch (generator) {
			case GenerationRun::Generator::kApplication:
				GenApp();
				break;
			case GenerationRun::Generator::kWindow:
				GenWin();
				break;
			case GenerationRun::Generator::kView:
				GenView();
				break;
			case GenerationRun::Generator::kMakefile:
				GenMake();
				break;
		}
	}

	if (be_app != nullptr) {
		BMessage done(kGenerationDone);
		GenerationReport(mRun).AddTo(&done);
		be_app->PostMessage(&done);
	}
	PostMessage(B_QUIT_REQUESTED);
}

void mWindow::GenApp()
{
	mRun.Write(GenerationRun::Generator::kApplication);
}

void mWindow::GenWin()
{
	mRun.Write(GenerationRun::Generator::kWindow);
}

void mWindow::GenView()
{
	mRun.Write(GenerationRun::Generator::kView);
}

void mWindow::GenMake()
{
	mRun.Write(GenerationRun::Generator::kMakefile);
}

std::vector<mWindow::TextField> mWindow::_TextFields() const
{
	return {
		{&ProjectSettings::ProjectPath, mProjectPage->mPathControl},
		{&ProjectSettings::ExecutableName, mProjectPage->mExecNameControl},
		{&ProjectSettings::ProjectName, mProjectPage->mProjNameControl},
		{&ProjectSettings::AppClassName, mAppPage->mClassNameControl},
		{&ProjectSettings::AppFileName, mAppPage->mFileNameControl},
		{&ProjectSettings::AppSignature, mAppPage->mAppSigControl},
		{&ProjectSettings::WindowClassName, mWindowPage->mClassNameControl},
		{&ProjectSettings::WindowTitle, mWindowPage->mWindowTitleControl},
		{&ProjectSettings::WindowFileName, mWindowPage->mFileNameControl},
		{&ProjectSettings::ViewClassName, mViewPage->mClassNameControl},
		{&ProjectSettings::ViewFileName, mViewPage->mFileNameControl},
	};
}

std::vector<mWindow::Flag> mWindow::_Flags() const
{
	return {
		{&ProjectSettings::GenerateWindow, mProjectPage->mWindowCheckBox},
		{&ProjectSettings::GenerateView, mProjectPage->mViewCheckBox},
	};
}

// The record the generators read, from the controls as they are now.
void mWindow::_FillSettings()
{
	for (const TextField& text : _TextFields())
		mSettings.*text.field = text.control->Text();
	for (const Flag& flag : _Flags())
		mSettings.*flag.field = IsChecked(flag.box);
}

void mWindow::_Finish()
{
	_FillSettings();
	// Cancelled, the run writes nothing and the page stays.
	if (!_ConfirmReplace())
		return;
	GenerateCode();
}

bool mWindow::_ConfirmReplace()
{
	std::vector<BString> names = mRun.FilesToReplace();
	return names.empty() || AskToReplace(mSettings.ProjectPath, names);
}

bool mWindow::_CreateProjectFolder()
{
	const char* typed = mProjectPage->mPathControl->Text();
	status_t status = CreateProjectFolder(mPath, typed);
	if (status == B_OK)
		return true;
	BString text = FolderFailureText(typed, status);
	PrintReport(text);
	(new BAlert("Trellwick", text.String(), "OK", nullptr, nullptr, B_WIDTH_AS_USUAL, B_STOP_ALERT))
		->Go();
	return false;
}
