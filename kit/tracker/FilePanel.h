#pragma once
// BFilePanel: a chooser of files or folders, or of a name to save under, in
// a window of its own.
//
// Show returns at once; what the user does comes later, as a message to the
// target (the application when there is none):
// - an open panel's choice: B_REFS_RECEIVED, or a copy of the panel's own
//   message, with the chosen entries in "refs";
// - a save panel's: B_SAVE_REQUESTED, or a copy of the panel's own message,
//   with the folder in "directory" (an entry_ref) and the name in "name".
//   The panel only asks: the program writes the file. A name that is a
//   folder opens that folder; one that is a file is sent only once the user
//   has agreed to replace it;
// - closing without a choice (Cancel, Escape, the close box, or Hide):
//   B_CANCEL, with "old_what" (the code a choice would have had) and
//   "source" (the BFilePanel). A choice that hides the panel sends no
//   B_CANCEL.
// The panel's window keeps running while hidden and can be shown again; it
// goes when the application quits or the panel is deleted. The panel is the
// program's, to delete at any time, shown or not, before or after the
// application's loop has ended.
//
// An open panel chooses folders when the node flavours hold
// B_DIRECTORY_NODE, files when they hold B_FILE_NODE or B_SYMLINK_NODE (a
// link counts as what it leads to), and files when they are 0. Folders are
// always listed, so that the user can move through them; names starting
// with "." are not. With multiple selection, the user marks entries (Space,
// or a click with Shift or Command) and chooses all the marked ones at
// once; without marks, the highlighted one is chosen. A save panel lists
// folders and files and ignores the flavours.
#include <Entry.h>
#include <Messenger.h>
#include <StorageDefs.h>
#include <SupportDefs.h>

class BMessage;
class BWindow;
struct stat;

namespace BPrivate {
class FilePanelWindow;
}

enum file_panel_mode {
	B_OPEN_PANEL,
	B_SAVE_PANEL,
};

enum file_panel_button {
	B_CANCEL_BUTTON,
	B_DEFAULT_BUTTON,
};

// Decides which entries the panel lists. Filter is called on the panel's
// window thread with the entry's reference and the status of what it names
// (links followed).
class BRefFilter {
public:
	virtual ~BRefFilter();
	virtual bool Filter(const entry_ref* ref, const struct stat* st) = 0;
};

class BFilePanel {
public:
	// The message, when given, is copied; the filter stays the caller's and
	// must outlive the panel. Without a start folder the panel opens in the
	// user's home folder.
	BFilePanel(file_panel_mode mode = B_OPEN_PANEL, BMessenger* target = nullptr,
		const entry_ref* directory = nullptr, uint32 nodeFlavors = 0,
		bool allowMultipleSelection = true, BMessage* message = nullptr,
		BRefFilter* filter = nullptr, bool modal = false, bool hideWhenDone = true);
	virtual ~BFilePanel();

	// Shows the panel with its folder read anew, and returns at once.
	void Show();
	// Closes the panel without a choice: the target gets B_CANCEL when it
	// was showing.
	void Hide();
	bool IsShowing() const;

	// The panel's window; the program may set its title. It is the panel's:
	// it must not be quit or deleted by anyone else.
	BWindow* Window() const;

	void SetTarget(BMessenger target);
	BMessenger Messenger() const;
	// Copies the message; nullptr goes back to B_REFS_RECEIVED.
	void SetMessage(BMessage* message);
	void SetRefFilter(BRefFilter* filter);
	BRefFilter* RefFilter() const;

	// A platform path ("/boot/home/...") or a reference to a folder; a
	// folder that cannot be found leaves the panel where it is.
	void SetPanelDirectory(const char* path);
	void SetPanelDirectory(const entry_ref* ref);
	void SetPanelDirectory(const BEntry* entry);
	void GetPanelDirectory(entry_ref* ref) const;

	void SetButtonLabel(file_panel_button button, const char* label);
	// The name a save panel offers, which the user may change; an open
	// panel has no name to set.
	void SetSaveText(const char* text);
	void SetHideWhenDone(bool hideWhenDone);
	bool HidesWhenDone() const;
	file_panel_mode PanelMode() const;

	// Reads the current folder again.
	void Refresh();

private:
	BFilePanel(const BFilePanel&) = delete;
	BFilePanel& operator=(const BFilePanel&) = delete;

	// The window runs on its own thread and may go before the panel (when
	// the application quits): every call reaches it through the messenger,
	// which fails once it is gone.
	BPrivate::FilePanelWindow* fWindow;
	BMessenger fWindowMessenger;
	file_panel_mode fMode;
};
