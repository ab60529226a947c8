#pragma once
// The wizard's window: five pages on one frame, one shown at a time, and
// the state machine that moves between them. The generation run (the
// GenerateCode family) is defined with the generators, in generation/.
#include <Path.h>
#include <String.h>
#include <Window.h>

#include <functional>

#include "OutputFile.h"
#include "ProjectSettings.h"

class mFirstView;
class mSelectView;
class mMainView;
class mWindowView;
class mViewView;

// The window's title.
extern const char* mWindowTitle;

class mWindow : public BWindow {
public:
	mWindow(const char* name);
	virtual ~mWindow();
	virtual void MessageReceived(BMessage* message);
	virtual bool QuitRequested();

	void SetFinishOnCorrectButton();
	// From the application's thread: puts a chosen folder into the project
	// path field, with the window locked.
	void SetFolderOpened(const char* path);

	void GenerateCode();
	void GenApp();
	void GenWin();
	void GenView();
	void GenMake();

	// Whether a file of the last generation run could not be written.
	bool GenerationFailed() const { return mGenerationFailed; }

	// Filled from the pages right before the run; the run reads only this.
	ProjectSettings mSettings;

private:
	// The output-file protocol for one file of the project folder: the
	// path is echoed, the file opened, mCode emptied and filled by
	// appendText, then written whole. A failure is reported on standard
	// error and marks the run as failed.
	void WriteOutputFile(const BString& fileName, const std::function<void()>& appendText);

	BPath mPath;
	BString mCode;
	BString mFilePath;
	OutputFile mOutputFile;
	mFirstView* mWelcomePage;
	mSelectView* mProjectPage;
	mMainView* mAppPage;
	mWindowView* mWindowPage;
	mViewView* mViewPage;
	bool mGenerationFailed = false;
};
