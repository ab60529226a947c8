#pragma once
// The application object: it opens the wizard window once its loop runs,
// serves the Browse button with a folder chooser, and hands the chosen
// folder to the window.
#include <Application.h>
#include <Messenger.h>

#include "ProjectSettings.h"

class mWindow;

class mApp : public BApplication {
public:
	// The wizard's pages open with the values of the record given.
	mApp(const ProjectSettings& initial = ProjectSettings());
	virtual ~mApp();
	virtual void MessageReceived(BMessage* message);
	virtual void ReadyToRun();
	virtual void RefsReceived(BMessage* message);

	// What the program returns: 0, or 1 once a generation run could not
	// write a file.
	int ExitStatus() const;

private:
	// Not owned: the window disposes of itself when it quits. The messenger
	// tells whether it is still there.
	mWindow* mWizardWindow;
	BMessenger mWizardMessenger;
	ProjectSettings mInitial;
	int mExitStatus;
};
