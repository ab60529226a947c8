#pragma once
// The window of a BFilePanel: the folder list, a save panel's name field,
// Cancel and the button that chooses. It holds what the panel sends and to
// whom; BFilePanel changes that only with the window locked.
//
// Closing: the user's close (Cancel, Escape, the close box, Alt-W: a
// B_QUIT_REQUESTED message) only hides the window, so that the panel can be
// shown again, and tells the target with B_CANCEL. When the application
// quits it asks its windows directly (QuitRequested without a message), and
// this window agrees and goes.
#include <FilePanel.h>
#include <Window.h>

#include <memory>
#include <string>

class BButton;
class BTextControl;

namespace BPrivate {

class FolderListView;

enum {
	kFilePanelSelect = '_fpS',
	kFilePanelCancel = '_fpC',
	// The user moved the list's highlight.
	kFilePanelHighlighted = '_fpH',
	// The answer to whether a file of the name to save should be replaced.
	kFilePanelReplace = '_fpR',
};

class FilePanelWindow : public BWindow {
public:
	FilePanelWindow(file_panel_mode mode, const BMessenger* target, const entry_ref* directory,
		uint32 nodeFlavors, bool multipleSelection, const BMessage* message, BRefFilter* filter,
		bool modal, bool hideWhenDone);

	void DispatchMessage(BMessage* message, BHandler* handler) override;
	void MessageReceived(BMessage* message) override;

	// With the window locked, from any thread.
	void SetTarget(const BMessenger* target);
	BMessenger Target() const;
	void SetMessage(const BMessage* message);
	void SetHideWhenDone(bool hideWhenDone) { fHideWhenDone = hideWhenDone; }
	bool HidesWhenDone() const { return fHideWhenDone; }
	void SetButtonLabel(file_panel_button button, const char* label);
	// The name a save panel offers; an open panel has none.
	void SetSaveText(const char* text);
	FolderListView* List() const { return fList; }
	// The panel that opened this window, named in B_CANCEL as its source.
	// The program owns it: a panel deleted first sets nullptr here, and a
	// window that goes with the application leaves its panel alone.
	void SetPanel(BFilePanel* panel) { fPanel = panel; }
	// Closes a shown panel without a choice: it hides and the target gets
	// B_CANCEL.
	void Cancel();
	// Shows the panel. The first time it opens centred over the frame of
	// the window it belongs to (over the screen when that is invalid); after
	// that where it was left, as the platform remembers a panel's place.
	void Open(BRect owner);

private:
	void _Select();
	// Sends the folder and the name to save under. A name that is a folder
	// opens it; one that is a file is sent only once the user has agreed to
	// replace it (replace).
	void _Save(const char* name, bool replace);
	// The code of what a choice sends: the panel's own message's, or the
	// standard one of its mode.
	uint32 _ChoiceWhat() const;
	void _Send(BMessage& choice);
	void _LayOutButtons();

	file_panel_mode fMode;
	// The list, the name field and the buttons belong to the window's view
	// tree.
	FolderListView* fList;
	BTextControl* fNameField;  // save panels only
	BButton* fCancelButton;
	BButton* fSelectButton;
	bool fHasTarget;  // without one the application gets the choice
	BMessenger fTarget;
	std::unique_ptr<BMessage> fMessage;  // nullptr for the mode's standard message
	bool fHideWhenDone;
	BFilePanel* fPanel;
	bool fOpened;
};

}  // namespace BPrivate
