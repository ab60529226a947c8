#pragma once
// BPopUpMenu: a menu that opens on its own, at a point, by Go; and the menu
// of a menu field. By default it is in radio mode and its superitem's
// label follows the marked item.
//
// Go opens the menu in the window of the calling thread, or, called from a
// thread that is no window's, in the application's front window, with its
// top left corner at the point (window coordinates: the kit's screen is
// the window). Synchronously, it returns the item chosen, or nullptr when
// the menu closed without a choice; called on the window's own thread, the
// window goes on handling its messages meanwhile. With deliversMessage the
// chosen item is also invoked. Asynchronously it returns nullptr at once,
// and the menu deletes itself once it closes if SetAsyncAutoDestruct was
// set. The menu is kept open until a choice or Escape whatever the mouse
// does, so openAnyway and the click-to-open rectangle change nothing.
#include <Menu.h>

class BMenuItem;

class BPopUpMenu : public BMenu {
public:
	BPopUpMenu(const char* name, bool radioMode = true, bool labelFromMarked = true,
		menu_layout layout = B_ITEMS_IN_COLUMN);
	// Archives are a menu's (radio mode and label from the marked item among them).
	BPopUpMenu(BMessage* archive);
	virtual ~BPopUpMenu();
	static BArchivable* Instantiate(BMessage* archive);

	BMenuItem* Go(BPoint where, bool deliversMessage = false, bool openAnyway = false,
		bool asynchronous = false);
	BMenuItem* Go(BPoint where, bool deliversMessage, bool openAnyway, BRect clickToOpen,
		bool asynchronous = false);

	void SetAsyncAutoDestruct(bool on);
	bool AsyncAutoDestruct() const;

private:
	BMenuItem* _Go(BPoint where, bool deliversMessage, bool asynchronous);

	bool fAutoDestruct;
};
