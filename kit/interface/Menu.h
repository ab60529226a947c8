#pragma once
// BMenu: a list of items (BMenuItem) that opens over its window, from a
// menu bar, from the item of another menu (a submenu), or on its own as a
// pop-up menu. The menu owns its items; an open menu is drawn above the
// window's other views and takes the keyboard until it closes: Up and Down
// move the highlight, Enter (or Space) chooses the highlighted item or opens
// its submenu, Right opens a submenu too, Left and Escape close the menu.
// A click on an item chooses it; a click outside the menus closes them.
//
// In radio mode one item at most is marked: marking one unmarks the rest,
// and choosing an item marks it. A menu that takes its label from the marked
// item (SetLabelFromMarked, which also sets radio mode) gives that label to
// the item that opens it.
//
// While a menu is open, each of its items has a trigger: a character of
// its label, shown underlined, whose key (in either case) chooses the item
// or opens its submenu. An item's own trigger (BMenuItem::SetTrigger) comes
// first; the menu picks the others, a character no other item has: the
// label's first letter or digit, else the first of another word, else any.
// A bar's titles have none: F10 opens the first title's menu and Left and
// Right move between them.
//
// A menu that needs more room than its window has is moved to fit; one
// taller than the window takes the window's height and scrolls: it shows
// the items that fit between a mark at its top and one at its bottom, and
// the highlighted item is kept in view.
#include <View.h>

#include <vector>

class BMenuItem;
class BMessenger;

namespace BPrivate {
class MenuTracker;
}

enum menu_layout {
	B_ITEMS_IN_ROW = 0,
	B_ITEMS_IN_COLUMN,
	B_ITEMS_IN_MATRIX,
};

class BMenu : public BView {
public:
	BMenu(const char* name, menu_layout layout = B_ITEMS_IN_COLUMN);
	// Archives add the layout ("_layout"), "_disable", "_radio",
	// "_dyn_label" and "_trig_disabled" as set, and, archived deep, the
	// items' archives under "_items".
	BMenu(BMessage* archive);
	virtual ~BMenu();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void AttachedToWindow();
	virtual void Draw(BRect updateRect);
	virtual void GetPreferredSize(float* width, float* height);

	// Each takes the item over; false (and nothing taken) for nullptr, an
	// item already in a menu, or an index past the end. A menu becomes the
	// submenu of a new item labelled with its name.
	bool AddItem(BMenuItem* item);
	bool AddItem(BMenuItem* item, int32 index);
	bool AddItem(BMenu* menu);
	bool AddItem(BMenu* menu, int32 index);
	bool AddSeparatorItem();
	// The item leaves the menu and becomes the caller's.
	bool RemoveItem(BMenuItem* item);
	BMenuItem* RemoveItem(int32 index);
	bool RemoveItems(int32 index, int32 count, bool deleteItems = false);
	// Deletes the item that opens the submenu; the submenu becomes the
	// caller's.
	bool RemoveItem(BMenu* menu);

	BMenuItem* ItemAt(int32 index) const;
	BMenu* SubmenuAt(int32 index) const;
	int32 CountItems() const;
	int32 IndexOf(BMenuItem* item) const;
	int32 IndexOf(BMenu* menu) const;
	// The first item, in this menu or any submenu, depth first.
	BMenuItem* FindItem(const char* label) const;
	BMenuItem* FindItem(uint32 command) const;
	// In this menu only; nullptr, or -1, when none is marked.
	BMenuItem* FindMarked();
	int32 FindMarkedIndex();

	// Sets the target of every item (not of the submenus' items).
	virtual status_t SetTargetForItems(BHandler* target);
	virtual status_t SetTargetForItems(BMessenger messenger);
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;
	virtual void SetRadioMode(bool on);
	bool IsRadioMode() const;
	virtual void SetLabelFromMarked(bool on);
	bool IsLabelFromMarked();
	virtual void SetTriggersEnabled(bool enabled);
	bool AreTriggersEnabled() const;

	// The item that opens this menu, and the menu that item is in.
	BMenuItem* Superitem() const;
	BMenu* Supermenu() const;
	menu_layout Layout() const;

	// Kit-internal, for the items and the window's menu tracking.
	// The highlighted item's index, or -1.
	int32 _Selected() const;
	void _Select(int32 index);
	// The item whose frame holds the point (the menu's coordinates), or -1.
	int32 _ItemAt(BPoint where) const;
	// An item's size, label, mark or shortcut changed.
	void _ItemChanged();
	void _MarkChanged(BMenuItem* marked);
	// The window the menu belongs to: its own, or the one its bar, field
	// or first menu is in.
	BWindow* _OwnerWindow() const;
	// The item, here or in a submenu, whose shortcut the key is, enabled or
	// not.
	BMenuItem* _FindShortcut(char key, uint32 modifiers) const;
	// The index of the item whose trigger the key is, or -1.
	int32 _TriggerIndex(char key) const;
	// While the menu is open: the most height it may take (0 for any). A
	// menu that needs more scrolls.
	void _SetMaxHeight(float height);
	// The height the menu takes open.
	float _ShownHeight() const;
	// Whether the item is in view, and how many are.
	bool _IsShown(int32 index) const;
	int32 _ShownCount() const;
	// Moves the items in view by a number of items (up when negative).
	void _ScrollBy(int32 items);
	void _ScrollToShow(int32 index);
	// -1 on the mark at the top of a menu that scrolls, 1 on the one at its
	// bottom, 0 elsewhere.
	int32 _ScrollMarkAt(BPoint where) const;

protected:
	BMenu(BRect frame, const char* name, uint32 resizingMode, uint32 flags, menu_layout layout,
		bool resizeToFit);

private:
	friend class BMenuItem;
	void _LayOut();
	void _PickTriggers();
	bool _Scrolls() const;
	void _DrawScrollMarks();

	std::vector<BMenuItem*> fItems;
	BMenuItem* fSuperitem;
	menu_layout fLayout;
	bool fEnabled;
	bool fRadioMode;
	bool fLabelFromMarked;
	bool fTriggersEnabled;
	int32 fSelected;
	// What the items need, with the look's border: the preferred size.
	float fWidth;
	float fHeight;
	float fMaxHeight;
	// Scrolling: the first item in view, and the band (from its top to
	// just above its bottom) that the items in view take.
	int32 fFirstShown;
	float fShownTop;
	float fShownBottom;
};
