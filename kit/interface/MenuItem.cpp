/*
 * Keeps an item's state, sends its message when it is chosen, and leaves measuring and drawing to
 * the current look. Most setters store a value and then call the containing menu's _ItemChanged,
 * so the menu can follow the change; without a menu they only store it. Enabling is worked out on
 * demand from the item and the menus above it. BMenu is a friend and shares the private fields,
 * among them the frame, the selection and the trigger that drawing reads.
 */
#include <MenuItem.h>

#include <Menu.h>
#include <Message.h>
#include <Window.h>

#include "ArchiveFields.h"
#include "ControlLook.h"
#include "Invocation.h"

#include <cctype>

namespace {

// The modifiers that count in a shortcut. Others that may be held, such as a lock key, are masked
// out before comparing.
constexpr uint32 kShortcutModifiers = B_SHIFT_KEY | B_CONTROL_KEY | B_OPTION_KEY | B_COMMAND_KEY;

}  // namespace

BMenuItem::BMenuItem(const char* label, BMessage* message, char shortcut, uint32 modifiers)
	: BInvoker(message, nullptr),
	  fLabel(label != nullptr ? label : ""),
	  fSubmenu(nullptr),
	  fSuper(nullptr),
	  fShortcut(0),
	  fModifiers(0),
	  fTrigger(0),
	  fTriggerKey(0),
	  fTriggerOffset(-1),
	  fEnabled(true),
	  fMarked(false),
	  fSelected(false)
{
	// Goes through SetShortcut so that the modifiers are masked and the command key added here
	// too.
	SetShortcut(shortcut, modifiers);
}

BMenuItem::BMenuItem(BMenu* menu, BMessage* message)
	: BInvoker(message, nullptr),
	  fSubmenu(menu),
	  fSuper(nullptr),
	  fShortcut(0),
	  fModifiers(0),
	  fTrigger(0),
	  fTriggerKey(0),
	  fTriggerOffset(-1),
	  fEnabled(true),
	  fMarked(false),
	  fSelected(false)
{
	if (menu == nullptr)
		return;
	// The link back is what Superitem() and the walk in IsEnabled go by.
	menu->fSuperitem = this;
	// The marked item's label comes first, then the menu's name, then an empty label.
	BMenuItem* marked = menu->IsLabelFromMarked() ? menu->FindMarked() : nullptr;
	fLabel = marked != nullptr ? marked->Label() : (menu->Name() != nullptr ? menu->Name() : "");
}

BMenuItem::~BMenuItem()
{
	// The menu must let go of the item before it is destroyed, or its list would keep a dangling
	// pointer.
	if (fSuper != nullptr)
		fSuper->RemoveItem(this);
	delete fSubmenu;
}

void BMenuItem::SetLabel(const char* label)
{
	fLabel = label != nullptr ? label : "";
	if (fSuper != nullptr)
		fSuper->_ItemChanged();
}

const char* BMenuItem::Label() const
{
	return fLabel.c_str();
}

void BMenuItem::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	if (fSubmenu != nullptr)
		fSubmenu->SetEnabled(enabled);
	if (fSuper != nullptr)
		fSuper->_ItemChanged();
}

bool BMenuItem::IsEnabled() const
{
	if (!fEnabled)
		return false;
	// Climbs from the containing menu to the outermost one: disabling a menu bar disables an item
	// two submenus down, though that item's own fEnabled stays true.
	for (const BMenu* menu = fSuper; menu != nullptr; menu = menu->Supermenu()) {
		if (!menu->IsEnabled())
			return false;
	}
	return true;
}

void BMenuItem::SetMarked(bool marked)
{
	if (marked && fSuper != nullptr && fSuper->IsRadioMode()) {
		// The others' flags are cleared directly, not through SetMarked, so the menu hears of one
		// change and not one for each item.
		for (BMenuItem* other : fSuper->fItems) {
			if (other != this && other->fMarked) {
				other->fMarked = false;
			}
		}
	}
	fMarked = marked;
	if (fSuper != nullptr) {
		// The menu is told of the new mark only once the flags are settled, so a search for the
		// marked item finds this one.
		if (marked)
			fSuper->_MarkChanged(this);
		fSuper->_ItemChanged();
	}
}

bool BMenuItem::IsMarked() const
{
	return fMarked;
}

void BMenuItem::SetShortcut(char shortcut, uint32 modifiers)
{
	fShortcut = shortcut;
	// 'S' with B_SHIFT_KEY is kept as shift and command. A shortcut of 0 clears the modifiers as
	// well.
	fModifiers = shortcut != 0 ? (modifiers & kShortcutModifiers) | B_COMMAND_KEY : 0;
	if (fSuper != nullptr)
		fSuper->_ItemChanged();
}

char BMenuItem::Shortcut(uint32* modifiers) const
{
	if (modifiers != nullptr)
		*modifiers = fModifiers;
	return fShortcut;
}

void BMenuItem::SetTrigger(char trigger)
{
	fTrigger = trigger;
	if (fSuper != nullptr)
		fSuper->_ItemChanged();
}

char BMenuItem::Trigger() const
{
	return fTrigger;
}

BMenu* BMenuItem::Submenu() const
{
	return fSubmenu;
}

BMenu* BMenuItem::Menu() const
{
	return fSuper;
}

BRect BMenuItem::Frame() const
{
	return fFrame;
}

bool BMenuItem::IsSelected() const
{
	return fSelected;
}

status_t BMenuItem::Invoke(BMessage* message)
{
	// Refused before anything changes: a disabled item neither takes the mark nor sends.
	if (!IsEnabled())
		return B_NOT_ALLOWED;
	// Marked ahead of sending, so a receiver that looks at the menu sees the new choice. An item
	// already marked is left alone.
	if (fSuper != nullptr && fSuper->IsRadioMode() && !fMarked)
		SetMarked(true);
	// Stays -1 for an item in no menu; the message still carries the field.
	const int32 index = fSuper != nullptr ? fSuper->IndexOf(this) : -1;
	return BPrivate::SendInvocation(*this, message, this,
		fSuper != nullptr ? fSuper->_OwnerWindow() : nullptr, BPrivate::NoTarget::kPreferredHandler,
		[index](BMessage& copy) { copy.AddInt32("index", index); });
}

void BMenuItem::GetContentSize(float* width, float* height)
{
	// The look measures with the menu's view, so without a menu the item takes no room.
	if (fSuper == nullptr) {
		*width = 0;
		*height = 0;
		return;
	}
	const std::string shortcut = _ShortcutLabel();
	BPrivate::CurrentLook().GetMenuItemSize(
		fSuper, Label(), shortcut.c_str(), _LookFlags(), width, height);
}

void BMenuItem::Draw()
{
	if (fSuper == nullptr)
		return;
	const std::string shortcut = _ShortcutLabel();
	// The look draws the row and calls back for the content, so a subclass that overrides only
	// DrawContent keeps the rest of the row.
	BPrivate::CurrentLook().DrawMenuItem(
		fSuper, fFrame, shortcut.c_str(), _LookFlags(), [this] { DrawContent(); });
}

void BMenuItem::DrawContent()
{
	if (fSuper != nullptr)
		BPrivate::CurrentLook().DrawMenuItemLabel(
			fSuper, fFrame, Label(), fTriggerOffset, _LookFlags());
}

// The argument is not needed: the redraw reads fSelected through _LookFlags.
void BMenuItem::Highlight(bool)
{
	if (fSuper != nullptr)
		fSuper->Invalidate(fFrame);
}

BPoint BMenuItem::ContentLocation() const
{
	if (fSuper == nullptr)
		return BPoint(0, 0);
	return BPrivate::CurrentLook().MenuItemContentLocation(fSuper, fFrame, _LookFlags());
}

std::string BMenuItem::_ShortcutLabel() const
{
	if (fShortcut == 0)
		return {};
	std::string label;
	// The order is fixed: 's' with shift and control reads "Ctrl-Shift-Alt-S".
	if ((fModifiers & B_CONTROL_KEY) != 0)
		label += "Ctrl-";
	if ((fModifiers & B_OPTION_KEY) != 0)
		label += "Opt-";
	if ((fModifiers & B_SHIFT_KEY) != 0)
		label += "Shift-";
	// The command key is Alt on this machine's keyboards.
	label += "Alt-";
	// The cast to unsigned char matters, since toupper is undefined for negative values other than
	// EOF.
	label += static_cast<char>(std::toupper(static_cast<unsigned char>(fShortcut)));
	return label;
}

uint32 BMenuItem::_LookFlags() const
{
	uint32 flags = 0;
	// Asks IsEnabled() and not fEnabled, so items of a disabled menu look disabled too.
	if (!IsEnabled())
		flags |= BPrivate::ControlLook::kDisabled;
	if (fMarked)
		flags |= BPrivate::ControlLook::kMarked;
	if (fSelected)
		flags |= BPrivate::ControlLook::kSelected;
	// A bar's titles all open menus: only a menu's items show the sign.
	if (fSuper != nullptr && fSuper->Layout() == B_ITEMS_IN_ROW)
		flags |= BPrivate::ControlLook::kInBar;
	else if (fSubmenu != nullptr)
		flags |= BPrivate::ControlLook::kSubmenu;
	return flags;
}

bool BMenuItem::_MatchesShortcut(char key, uint32 modifiers) const
{
	if (fShortcut == 0)
		return false;
	const auto lower
		= [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
	// Case is ignored but the modifiers must match exactly: for Alt-S both 's' and 'S' with Alt
	// match, while Alt with Shift does not.
	return lower(key) == lower(fShortcut) && (modifiers & kShortcutModifiers) == fModifiers;
}

bool BMenuItem::_IsSeparator() const
{
	return false;
}

BMenuItem::BMenuItem(BMessage* archive)
	: BArchivable(archive),
	  BInvoker(BPrivate::ArchivedMessage(archive, "_msg"), nullptr),
	  fLabel(BPrivate::ArchiveFields(archive).GetString("_label", "")),
	  fSubmenu(BPrivate::InstantiateField<BMenu>(archive, "_submenu", 0)),
	  fSuper(nullptr),
	  fShortcut(0),
	  fModifiers(0),
	  fTrigger(0),
	  fTriggerKey(0),
	  fTriggerOffset(-1),
	  fEnabled(!BPrivate::ArchiveFields(archive).GetBool("_disable", false)),
	  fMarked(BPrivate::ArchiveFields(archive).GetBool("_marked", false)),
	  fSelected(false)
{
	const BMessage& fields = BPrivate::ArchiveFields(archive);
	// The submenu was rebuilt from the archive without its opener, so the link back is made here.
	// The label is the archived one, not the submenu's name.
	if (fSubmenu != nullptr)
		fSubmenu->fSuperitem = this;
	SetShortcut(char(fields.GetInt32("_shortcut", 0)), uint32(fields.GetInt32("_mods", 0)));
	if (char trigger = char(fields.GetInt32("_user_trig", 0)))
		SetTrigger(trigger);
}

status_t BMenuItem::Archive(BMessage* into, bool deep) const
{
	status_t status = BArchivable::Archive(into, deep);
	auto add = [&status](status_t added) {
		if (status == B_OK)
			status = added;
	};
	add(into->AddString("_label", fLabel.c_str()));
	if (!fEnabled)
		add(into->AddBool("_disable", true));
	if (fMarked)
		add(into->AddBool("_marked", true));
	if (fTrigger != 0)
		add(into->AddInt32("_user_trig", fTrigger));
	if (fShortcut != 0) {
		add(into->AddInt32("_shortcut", fShortcut));
		// The stored modifiers already include the command key; SetShortcut adds it again on
		// reading, which changes nothing.
		add(into->AddInt32("_mods", int32(fModifiers)));
	}
	if (Message() != nullptr)
		add(into->AddMessage("_msg", Message()));
	if (deep && fSubmenu != nullptr)
		add(BPrivate::AddArchive(into, "_submenu", *fSubmenu, deep));
	return status;
}

BArchivable* BMenuItem::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BMenuItem") ? new BMenuItem(archive) : nullptr;
}
