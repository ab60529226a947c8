#pragma once
// BFilePanel: a chooser of files or folders in a window of its own.
//
// Show returns at once; the choice comes later, as a message to the target
// (the application when there is none): B_REFS_RECEIVED, or a copy of the
// panel's own message, with the chosen entry in "refs". Closing the panel
// without a choice sends nothing. The panel's window keeps running while
// hidden and can be shown again; it goes when the application quits or the
// panel is deleted.
//
// The panel offers one entry at a time: a folder when the node flavours
// are B_DIRECTORY_NODE alone, otherwise a file. Folders are always listed,
// so that the user can move through them; names starting with "." are not.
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
	// user's home folder. A save panel is the same chooser as an open panel.
	BFilePanel(file_panel_mode mode = B_OPEN_PANEL, BMessenger* target = nullptr,
		const entry_ref* directory = nullptr, uint32 nodeFlavors = 0,
		bool allowMultipleSelection = true, BMessage* message = nullptr,
		BRefFilter* filter = nullptr, bool modal = false, bool hideWhenDone = true);
	virtual ~BFilePanel();

	// Shows the panel with its folder read anew, and returns at once.
	void Show();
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
