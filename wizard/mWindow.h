#pragma once
// The wizard's window: five pages on one frame, one shown at a time, and
// the state machine that moves between them. The generators themselves
// live in generation/ (GenerationRun); GenerateCode and its family run them
// on the record that the window fills from its pages.
#include <Path.h>
#include <String.h>
#include <Window.h>

#include "GenerationRun.h"
#include "ProjectSettings.h"

#include <vector>

class BCheckBox;
class BTextControl;
class mFirstView;
class mSelectView;
class mMainView;
class mWindowView;
class mViewView;

// The window's title.
extern const char* mWindowTitle;

class mWindow : public BWindow {
public:
	// The pages open with the values of the record given. It should keep
	// to the project page's rule: no view without a window.
	mWindow(const char* name, const ProjectSettings& initial = ProjectSettings());
	virtual ~mWindow();
	virtual void MessageReceived(BMessage* message);
	virtual bool QuitRequested();

	void SetFinishOnCorrectButton();
	// From the application's thread: puts a chosen folder into the project
	// path field, with the window locked.
	void SetFolderOpened(const char* path);

	// The generation run on mSettings: the generators in order, then the
	// run's report to the application and a quit request to this window.
	void GenerateCode();
	void GenApp();
	void GenWin();
	void GenView();
	void GenMake();

	// Whether a file of the last generation run could not be written.
	bool GenerationFailed() const { return mRun.Failed(); }

	// Filled from the pages right before the run; the run reads only this.
	ProjectSettings mSettings;

private:
	// Each field of the record and the control that holds it: the pages
	// start from the record, and the record is filled from the pages, by
	// these two tables.
	struct TextField {
		BString ProjectSettings::*field;
		BTextControl* control;
	};
	struct Flag {
		bool ProjectSettings::*field;
		BCheckBox* box;
	};
	std::vector<TextField> _TextFields() const;
	std::vector<Flag> _Flags() const;

	void _FillSettings();
	// The last page's Next: the record from the pages, a question when
	// files would be replaced, then the run.
	void _Finish();
	// Whether the run may go on; asks first when it would replace files
	// that hold other content.
	bool _ConfirmReplace();
	// The folder step of the project page's Next; false when the folder
	// could not be created, which has then been reported.
	bool _CreateProjectFolder();

	BPath mPath;
	BString mFilePath;
	mFirstView* mWelcomePage;
	mSelectView* mProjectPage;
	mMainView* mAppPage;
	mWindowView* mWindowPage;
	mViewView* mViewPage;
	GenerationRun mRun;
};
