#pragma once
// The wizard's window: five pages on one frame, one shown at a time, and
// the state machine that moves between them. The generation run (the
// GenerateCode family) is defined with the generators, in generation/.
#include <Path.h>
#include <String.h>
#include <Window.h>

#include "OutputFile.h"
#include "ProjectSettings.h"

class mFirstView;
class mSelectView;
class mMainView;
class mWindowView;
class mViewView;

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
	void WriteOutputFile(const char* fileName);  // the output-file protocol

	BPath mPath;
	BString mCode;
	BString mFilePath;
	OutputFile mOutputFile;
	mFirstView* mWelcomePage;
	mSelectView* mProjectPage;
	mMainView* mAppPage;
	mWindowView* mWindowPage;
	mViewView* mViewPage;
	bool mGenerationFailed;
};
