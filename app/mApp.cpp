#include "mApp.h"

#include <Entry.h>
#include <FilePanel.h>
#include <Message.h>
#include <Path.h>
#include <Window.h>

#include "CommandCodes.h"
#include "DevelopmentKit.h"
#include "GenerationReport.h"
#include "mWindow.h"

#include <new>

mApp::mApp(const ProjectSettings& initial)
	: BApplication("application/x-vnd.Trellwick"),
	  mWizardWindow(nullptr),
	  mInitial(initial),
	  mExitStatus(0)
{
}

mApp::~mApp() {}

void mApp::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kChooseFolder: {
			// A new chooser for every request: folders only, one at a time,
			// reporting to the application with the standard reference
			// message. Panels are never reused nor deleted: their windows
			// go when the application quits.
			BFilePanel* panel = new BFilePanel(B_OPEN_PANEL, nullptr, nullptr, B_DIRECTORY_NODE,
				false, nullptr, nullptr, false, true);
			panel->Window()->SetTitle("Select a folder");
			panel->Show();
			break;
		}

		case kGenerationDone: {
			GenerationReport report = GenerationReport::From(message);
			report.Print(DevelopmentKitFolder().c_str());
			if (report.Failed())
				mExitStatus = 1;
			break;
		}

		default:
			// Anything else, a chooser's own messages included, is dropped.
			break;
	}
}

void mApp::ReadyToRun()
{
	mWizardWindow = new (std::nothrow) mWindow("Trellwick", mInitial);
	if (mWizardWindow == nullptr) {
		PostMessage(B_QUIT_REQUESTED);
		return;
	}
	mWizardMessenger = BMessenger(mWizardWindow);
	mWizardWindow->Show();
}

void mApp::RefsReceived(BMessage* message)
{
	type_code type;
	int32 count = 0;
	message->GetInfo("refs", &type, &count);

	for (int32 index = 0; index < count; index++) {
		entry_ref ref;
		if (message->FindRef("refs", index, &ref) != B_OK)
			continue;
		BEntry entry(&ref, false);
		if (entry.InitCheck() != B_OK)
			continue;
		BPath path;
		entry.GetPath(&path);
		// An entry whose full path cannot be taken has nothing to hand over.
		if (path.Path() == nullptr)
			continue;

		if (!LockLooper())
			continue;
		// Once the window has quit it is gone; the messenger knows, and the
		// path is dropped. While its lock is held here it cannot go away.
		if (mWizardMessenger.LockTarget()) {
			mWizardWindow->SetFolderOpened(path.Path());
			mWizardWindow->Unlock();
		}
		UnlockLooper();
	}
}

int mApp::ExitStatus() const
{
	return mExitStatus;
}
