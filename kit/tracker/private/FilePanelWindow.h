#pragma once
// The window of a BFilePanel: the folder list, Cancel and Select. It holds
// what the panel sends and to whom; BFilePanel changes that only with the
// window locked.
//
// Closing: the user's close (the close box, Alt-W: a B_QUIT_REQUESTED
// message) only hides the window, so that the panel can be shown again.
// When the application quits it asks its windows directly (QuitRequested
// without a message), and this window agrees and goes.
#include <FilePanel.h>
#include <Window.h>

#include <memory>

class BButton;

namespace BPrivate {

class FolderListView;

enum {
	kFilePanelSelect = '_fpS',
	kFilePanelCancel = '_fpC',
};

class FilePanelWindow : public BWindow {
public:
	FilePanelWindow(file_panel_mode mode, const BMessenger* target, const entry_ref* directory,
		uint32 nodeFlavors, const BMessage* message, BRefFilter* filter, bool modal,
		bool hideWhenDone);
	~FilePanelWindow() override;

	void DispatchMessage(BMessage* message, BHandler* handler) override;
	void MessageReceived(BMessage* message) override;

	// With the window locked, from any thread.
	void SetTarget(const BMessenger* target);
	BMessenger Target() const;
	void SetMessage(const BMessage* message);
	void SetHideWhenDone(bool hideWhenDone) { fHideWhenDone = hideWhenDone; }
	bool HidesWhenDone() const { return fHideWhenDone; }
	void SetButtonLabel(file_panel_button button, const char* label);
	FolderListView* List() const { return fList; }
	// The panel that opened this window. A program never deletes its
	// panels; when the window goes with the application, it takes its panel
	// along. A panel that is deleted first tells the window, which then
	// holds it no longer.
	void AdoptPanel(BFilePanel* panel) { fPanel.reset(panel); }
	void ReleasePanel() { static_cast<void>(fPanel.release()); }

private:
	void _Select();
	void _Cancel();
	void _Send(const entry_ref& ref);
	void _LayOutButtons();

	// The list and the buttons belong to the window's view tree.
	FolderListView* fList;
	BButton* fCancelButton;
	BButton* fSelectButton;
	bool fHasTarget;  // without one the application gets the choice
	BMessenger fTarget;
	std::unique_ptr<BMessage> fMessage;  // nullptr for B_REFS_RECEIVED
	bool fHideWhenDone;
	std::unique_ptr<BFilePanel> fPanel;
};

}  // namespace BPrivate
