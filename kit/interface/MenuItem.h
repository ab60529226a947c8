#pragma once
// BMenuItem: a row of a menu, or a title of a menu bar. It has a label, a
// message that it sends when chosen (it is a BInvoker), an optional keyboard
// shortcut, and may be marked or disabled. An item made with a menu opens
// that menu (its submenu) and takes its label from the menu's name; it owns
// the submenu, as a menu owns its items.
//
// Chosen from its menu or by its shortcut, the item sends a copy of its
// message with "when" (system_time()), "source" (the item) and "index" (its
// place in its menu) to its target; without a target, to the window its
// menu is in (a submenu's: the window its menu bar or field is in). An item
// of a menu in radio mode is marked when chosen.
//
// BSeparatorItem: a line between groups of items; it cannot be chosen.
#include <Archivable.h>
#include <Invoker.h>
#include <Rect.h>

#include <string>

class BMenu;
class BMessage;

class BMenuItem : public BArchivable, public BInvoker {
public:
	BMenuItem(const char* label, BMessage* message, char shortcut = 0, uint32 modifiers = 0);
	BMenuItem(BMenu* menu, BMessage* message = nullptr);
	// Archives hold the label ("_label"), "_disable" and "_marked" as set,
	// the trigger ("_user_trig"), the shortcut and its modifiers
	// ("_shortcut", "_mods"), the message ("_msg") and, archived deep, the
	// submenu's archive ("_submenu"); not the target.
	BMenuItem(BMessage* archive);
	virtual ~BMenuItem();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void SetLabel(const char* label);
	const char* Label() const;
	virtual void SetEnabled(bool enabled);
	// An item of a disabled menu, or of a disabled submenu, is disabled too.
	bool IsEnabled() const;
	virtual void SetMarked(bool marked);
	bool IsMarked() const;
	// The character is one the keyboard types (a letter, say); the command
	// key is always part of the shortcut, with B_SHIFT_KEY, B_CONTROL_KEY or
	// B_OPTION_KEY added as given. A letter matches either case, with the
	// shift key as given. 0 removes the shortcut.
	virtual void SetShortcut(char shortcut, uint32 modifiers);
	char Shortcut(uint32* modifiers = nullptr) const;
	// The character that chooses the item while its menu is open, whatever
	// its case; 0 lets the menu pick one from the label. It is shown
	// underlined where the label has it.
	virtual void SetTrigger(char trigger);
	char Trigger() const;

	BMenu* Submenu() const;
	// The menu the item is in, or nullptr.
	BMenu* Menu() const;
	// In the menu's coordinates, while the menu is laid out.
	BRect Frame() const;
	bool IsSelected() const;

	virtual status_t Invoke(BMessage* message = nullptr);

protected:
	// The room the item needs in its menu, and how it draws there: by the
	// display's look, in Frame(), which draws the item's content with
	// DrawContent, the pen at ContentLocation().
	virtual void GetContentSize(float* width, float* height);
	virtual void Draw();
	// The label, in the item's text colour (the menu's high colour).
	virtual void DrawContent();
	// Called as the item is selected and unselected: it draws the item
	// again, which the look shows highlighted while it IsSelected().
	virtual void Highlight(bool on);
	// The left top of the content, after the mark's place, in the menu's
	// coordinates.
	BPoint ContentLocation() const;

private:
	friend class BMenu;
	BMenuItem(const BMenuItem&) = delete;
	BMenuItem& operator=(const BMenuItem&) = delete;

	// The shortcut as it reads in the menu ("Alt-S"), or empty.
	std::string _ShortcutLabel() const;
	uint32 _LookFlags() const;
	// Whether the key (a character, with the modifiers held) is the item's
	// shortcut.
	bool _MatchesShortcut(char key, uint32 modifiers) const;
	virtual bool _IsSeparator() const;

	std::string fLabel;
	BMenu* fSubmenu;
	BMenu* fSuper;  // the menu the item is in
	BRect fFrame;
	char fShortcut;
	uint32 fModifiers;
	char fTrigger;  // as set, or 0
	// What the menu gave the item: the lower-case key that chooses it (0:
	// none), and where the label shows it (-1: nowhere).
	char fTriggerKey;
	int32 fTriggerOffset;
	bool fEnabled;
	bool fMarked;
	bool fSelected;
};

class BSeparatorItem : public BMenuItem {
public:
	BSeparatorItem();
	BSeparatorItem(BMessage* archive);
	virtual ~BSeparatorItem();
	static BArchivable* Instantiate(BMessage* archive);

	// A separator stays disabled.
	virtual void SetEnabled(bool enabled);

protected:
	virtual void GetContentSize(float* width, float* height);
	virtual void Draw();

private:
	virtual bool _IsSeparator() const;
};
