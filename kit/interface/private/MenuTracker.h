#pragma once
// MenuTracker: the menus open in a window, and the keys and clicks that
// move through them. Each window has one; it is used on the window's thread
// with the window locked.
//
// An open menu is drawn in its own window, over the window's other views:
// while it is open it is the last child of the window's top view, so it
// draws after the rest and is the first view a click finds, and the
// window's ordinary invalidation draws it and what it uncovers when it
// closes. A menu in a window of its own would need the display to place
// borderless windows at a point and pass the keyboard between them, while
// the cell displays lay their windows out themselves (ScreenLayout) and the
// window stack gives the keyboard to the front window; a menu that fits in
// its window needs none of that. A menu therefore stays in its window, and
// one taller than the window scrolls (see BMenu).
//
// Menus open from a bar (the key menu bar, by F10, or any bar by a click on
// a title) or on their own (a pop-up menu's Go). One chain is open at a
// time: the first menu and the submenus opened from it.
#include <SupportDefs.h>

#include <functional>
#include <vector>

class BMenu;
class BMenuBar;
class BMenuItem;
class BView;
class BWindow;
class BPoint;

namespace BPrivate {

class MenuTracker {
public:
	// Told what was chosen (nullptr for nothing) once the menus close.
	using Done = std::function<void(BMenuItem* chosen)>;

	explicit MenuTracker(BWindow* window);

	bool IsOpen() const;
	// Opens the menu of the bar's title at index, under it; from the
	// keyboard with its first item highlighted.
	void OpenBar(BMenuBar* bar, int32 index, bool fromKeyboard);
	// Opens a menu on its own, its top left corner at a point of the
	// window. A chosen item is invoked only with deliver.
	void OpenPopUp(BMenu* menu, BPoint where, bool deliver, Done done);
	// Closes every open menu; nothing is chosen.
	void Close();
	// A menu or bar that leaves the window, or goes: the menus close when
	// it is one of them.
	void Forget(const BView* view);

	// A key for the window: true when the menus took it. F10 opens the
	// window's key menu bar; while menus are open every key is theirs, but
	// for one with the command key, which closes them and goes on.
	bool Key(const char* bytes, int32 modifiers, int32 key);
	// A click on the window, on the view given (nullptr for none) at a point
	// of its own: true when the menus took it. While menus are open every
	// click is theirs: on an item it chooses it, on a bar's title it opens
	// or closes that title's menu, elsewhere it closes them.
	bool Mouse(BView* view, BPoint where);
	// A turn of the mouse wheel (down when positive) over the view given:
	// true when the menus took it. While menus are open it is theirs; over
	// one that scrolls, it scrolls it.
	bool Wheel(BView* view, float delta);

private:
	// Opens the submenu of the deepest open menu's highlighted item.
	void _OpenSubmenu(bool fromKeyboard);
	void _Show(BMenu* menu, BPoint where, bool fromKeyboard);
	void _CloseDeepest();
	void _MoveSelection(int32 step);
	// Highlights the item at index, or the nearest one after it in the
	// direction (1 or -1) that can be, else the nearest before it.
	void _MoveTo(int32 index, int32 direction);
	void _Scroll(BMenu* menu, int32 items);
	// A key typed in the deepest menu: the item whose trigger it is is
	// chosen, or its submenu opened.
	void _Trigger(BMenu* menu, char key);
	void _MoveAcrossBar(int32 step);
	void _Choose(BMenuItem* item);
	void _Finish(BMenuItem* chosen);
	BMenu* _Deepest() const;

	BWindow* fWindow;
	bool fBegun = false;        // MenusBeginning called, MenusEnded not yet
	std::vector<BMenu*> fOpen;  // the open menus, the first one first
	BMenuBar* fBar = nullptr;   // the bar they opened from, or nullptr
	bool fDeliver = true;
	Done fDone;
};

}  // namespace BPrivate
