/*
 * Holds an ordered list of menu items, gives them frames in a row or a column, draws those in view
 * and moves the highlight among them. Changes such as adding or removing an item end in _LayOut,
 * which picks the trigger keys, measures the items and sets the frames that drawing, hit testing
 * and scrolling then read. A column taller than the height limit scrolls by whole items, with
 * fFirstShown as its position. Items and menus point at each other (fSuper, fSubmenu, fSuperitem),
 * so both ends of a link must be changed together. The menu deletes the items it still holds; one
 * taken out belongs to the caller.
 */
#include <Menu.h>

#include <MenuItem.h>
#include <Messenger.h>
#include <Window.h>

#include "ArchiveFields.h"
#include "ControlLook.h"
#include "MenuTracker.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

char Lower(char c)
{
	// tolower is undefined for negative values other than EOF, and a plain char above 0x7f may be
	// negative, hence the cast.
	return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Letters and digits of the plain character set: what a key types alone.
bool CanTrigger(char c)
{
	// The limit of 0x80 keeps the bytes of a multibyte UTF-8 character from being taken for a key
	// of their own.
	return static_cast<unsigned char>(c) < 0x80 && std::isalnum(static_cast<unsigned char>(c));
}

}  // namespace

BMenu::BMenu(const char* name, menu_layout layout)
	: BMenu(BRect(0, 0, 0, 0), name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW, layout, true)
{
}

BMenu::BMenu(
	BRect frame, const char* name, uint32 resizingMode, uint32 flags, menu_layout layout, bool)
	: BView(frame, name, resizingMode, flags | B_WILL_DRAW),
	  fSuperitem(nullptr),
	  fLayout(layout),
	  fEnabled(true),
	  fRadioMode(false),
	  fLabelFromMarked(false),
	  fTriggersEnabled(true),
	  fSelected(-1),
	  fWidth(0),
	  fHeight(0),
	  fMaxHeight(0),
	  fFirstShown(0),
	  fShownTop(0),
	  fShownBottom(0)
{
	SetViewColor(ui_color(B_MENU_BACKGROUND_COLOR));
	SetLowColor(ui_color(B_MENU_BACKGROUND_COLOR));
}

BMenu::~BMenu()
{
	// Done first, while this is still a whole menu and its window can be reached.
	if (Window() != nullptr)
		Window()->_Menus().Forget(this);
	// The items would take themselves out one by one; they are gone with
	// the menu instead.
	std::vector<BMenuItem*> items;
	// The swap leaves fItems empty before the first delete, so a call back into the menu from an
	// item's destructor finds no half-deleted list.
	items.swap(fItems);
	for (BMenuItem* item : items) {
		item->fSuper = nullptr;
		delete item;
	}
	// The superitem may outlive this menu and must not keep a pointer to it.
	if (fSuperitem != nullptr)
		fSuperitem->fSubmenu = nullptr;
}

void BMenu::AttachedToWindow()
{
	// Computes frames and the wanted size only; the view itself is resized in _ItemChanged.
	_LayOut();
	BView::AttachedToWindow();
}

void BMenu::Draw(BRect updateRect)
{
	if (fLayout != B_ITEMS_IN_ROW)
		BPrivate::CurrentLook().DrawMenuBackground(this, Bounds(), 0);
	// An item partly scrolled out is not drawn at all, since _IsShown wants the whole item in
	// view.
	for (int32 i = 0; i < CountItems(); i++) {
		if (fItems[i]->Frame().Intersects(updateRect) && _IsShown(i))
			fItems[i]->Draw();
	}
	if (_Scrolls())
		_DrawScrollMarks();
}

void BMenu::GetPreferredSize(float* width, float* height)
{
	// Laid out afresh, so the answer fits the items as they are now. The height is that of the
	// whole column, even where _ShownHeight would give the lower limit.
	_LayOut();
	if (width != nullptr)
		*width = fWidth;
	if (height != nullptr)
		*height = fHeight;
}

bool BMenu::AddItem(BMenuItem* item)
{
	return AddItem(item, CountItems());
}

bool BMenu::AddItem(BMenuItem* item, int32 index)
{
	// An item can be in one menu at a time, so one with a menu already is refused. An index equal
	// to the count appends.
	if (item == nullptr || item->fSuper != nullptr || index < 0 || index > CountItems())
		return false;
	fItems.insert(fItems.begin() + index, item);
	item->fSuper = this;
	// The selection stays on the same item: with item 2 selected, an insertion at 1 makes it 3.
	if (fSelected >= index)
		fSelected++;
	// The mark is set again now that fSuper names this menu; an item marked before it was added
	// has not yet been through SetMarked as a member of it.
	if (item->fMarked && fRadioMode)
		item->SetMarked(true);
	else
		_ItemChanged();
	return true;
}

bool BMenu::AddItem(BMenu* menu)
{
	return AddItem(menu, CountItems());
}

bool BMenu::AddItem(BMenu* menu, int32 index)
{
	// Checked before the wrapping item is made, so that a refusal leaves nothing to delete. A menu
	// can hang from one superitem only.
	if (menu == nullptr || menu->fSuperitem != nullptr || menu == this || index < 0
		|| index > CountItems())
		return false;
	return AddItem(new BMenuItem(menu), index);
}

bool BMenu::AddSeparatorItem()
{
	return AddItem(new BSeparatorItem);
}

bool BMenu::RemoveItem(BMenuItem* item)
{
	const int32 index = IndexOf(item);
	return index >= 0 && RemoveItem(index) != nullptr;
}

BMenuItem* BMenu::RemoveItem(int32 index)
{
	BMenuItem* item = ItemAt(index);
	if (item == nullptr)
		return nullptr;
	// Must come before the item is unlinked and handed back, as the caller may delete it with its
	// submenu. The window is looked up through the supermenus, since this menu may have none of
	// its own.
	if (item->fSubmenu != nullptr) {
		if (BWindow* window = _OwnerWindow())
			window->_Menus().Forget(item->fSubmenu);
	}
	fItems.erase(fItems.begin() + index);
	item->fSuper = nullptr;
	item->fSelected = false;
	// Removing the selected item leaves nothing selected; removing one before it shifts the index,
	// so 3 becomes 2 when item 1 goes.
	if (fSelected == index)
		fSelected = -1;
	else if (fSelected > index)
		fSelected--;
	_ItemChanged();
	return item;
}

bool BMenu::RemoveItems(int32 index, int32 count, bool deleteItems)
{
	if (index < 0 || count < 0 || index + count > CountItems())
		return false;
	// The same index is removed each time, because the items after it move down by one. Without
	// deleteItems the pointers are dropped here, so the caller needs its own.
	for (int32 i = 0; i < count; i++) {
		BMenuItem* item = RemoveItem(index);
		if (deleteItems)
			delete item;
	}
	return true;
}

bool BMenu::RemoveItem(BMenu* menu)
{
	const int32 index = IndexOf(menu);
	if (index < 0)
		return false;
	BMenuItem* item = RemoveItem(index);
	// Both links are cut before the item is deleted, so that its deletion cannot reach the
	// submenu. The menu is the caller's again and, with no superitem, can be added elsewhere.
	item->fSubmenu = nullptr;
	menu->fSuperitem = nullptr;
	delete item;
	return true;
}

BMenuItem* BMenu::ItemAt(int32 index) const
{
	return index >= 0 && index < CountItems() ? fItems[index] : nullptr;
}

BMenu* BMenu::SubmenuAt(int32 index) const
{
	BMenuItem* item = ItemAt(index);
	return item != nullptr ? item->Submenu() : nullptr;
}

int32 BMenu::CountItems() const
{
	return static_cast<int32>(fItems.size());
}

int32 BMenu::IndexOf(BMenuItem* item) const
{
	auto found = std::find(fItems.begin(), fItems.end(), item);
	return found != fItems.end() ? static_cast<int32>(found - fItems.begin()) : -1;
}

int32 BMenu::IndexOf(BMenu* menu) const
{
	for (int32 i = 0; i < CountItems(); i++) {
		// Without the null test, a null menu would match the first plain item, whose Submenu() is
		// null too.
		if (menu != nullptr && fItems[i]->Submenu() == menu)
			return i;
	}
	return -1;
}

BMenuItem* BMenu::FindItem(const char* label) const
{
	if (label == nullptr)
		return nullptr;
	// The search goes depth first: an item is compared, then its submenu is searched, before the
	// next item. A match inside an early submenu therefore wins over a later item of this menu.
	for (BMenuItem* item : fItems) {
		if (std::strcmp(item->Label(), label) == 0 && !item->_IsSeparator())
			return item;
		if (BMenu* submenu = item->Submenu()) {
			if (BMenuItem* found = submenu->FindItem(label))
				return found;
		}
	}
	return nullptr;
}

BMenuItem* BMenu::FindItem(uint32 command) const
{
	for (BMenuItem* item : fItems) {
		// An item without a message is passed over, so that no command value can match it.
		if (item->Message() != nullptr && item->Command() == command)
			return item;
		if (BMenu* submenu = item->Submenu()) {
			if (BMenuItem* found = submenu->FindItem(command))
				return found;
		}
	}
	return nullptr;
}

BMenuItem* BMenu::FindMarked()
{
	return ItemAt(FindMarkedIndex());
}

int32 BMenu::FindMarkedIndex()
{
	for (int32 i = 0; i < CountItems(); i++) {
		if (fItems[i]->IsMarked())
			return i;
	}
	return -1;
}

status_t BMenu::SetTargetForItems(BHandler* target)
{
	status_t result = B_OK;
	// A failure does not stop the loop; the last one is returned. Items of submenus are not given
	// the target.
	for (BMenuItem* item : fItems) {
		const status_t status = item->SetTarget(target);
		if (status != B_OK)
			result = status;
	}
	return result;
}

status_t BMenu::SetTargetForItems(BMessenger messenger)
{
	for (BMenuItem* item : fItems)
		item->SetTarget(messenger);
	return B_OK;
}

void BMenu::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	// Set before the superitem is told: if that sets this menu in turn, the test above ends the
	// exchange.
	fEnabled = enabled;
	if (fSuperitem != nullptr && fSuperitem->fEnabled != enabled)
		fSuperitem->SetEnabled(enabled);
	Invalidate();
}

bool BMenu::IsEnabled() const
{
	return fEnabled;
}

void BMenu::SetRadioMode(bool on)
{
	fRadioMode = on;
	// Taking the label from the marked item needs radio mode, so it goes off too.
	// SetLabelFromMarked keeps the same rule from its side by turning radio mode on.
	if (!on)
		fLabelFromMarked = false;
}

bool BMenu::IsRadioMode() const
{
	return fRadioMode;
}

void BMenu::SetLabelFromMarked(bool on)
{
	fLabelFromMarked = on;
	if (on) {
		fRadioMode = true;
		// The superitem takes the label at once, without waiting for the next change of mark.
		if (BMenuItem* marked = FindMarked())
			_MarkChanged(marked);
	}
}

bool BMenu::IsLabelFromMarked()
{
	return fLabelFromMarked;
}

void BMenu::SetTriggersEnabled(bool enabled)
{
	if (enabled == fTriggersEnabled)
		return;
	fTriggersEnabled = enabled;
	_ItemChanged();
}

bool BMenu::AreTriggersEnabled() const
{
	return fTriggersEnabled;
}

BMenuItem* BMenu::Superitem() const
{
	return fSuperitem;
}

BMenu* BMenu::Supermenu() const
{
	return fSuperitem != nullptr ? fSuperitem->Menu() : nullptr;
}

menu_layout BMenu::Layout() const
{
	return fLayout;
}

int32 BMenu::_Selected() const
{
	return fSelected;
}

void BMenu::_Select(int32 index)
{
	if (index == fSelected)
		return;
	if (BMenuItem* previous = ItemAt(fSelected)) {
		previous->fSelected = false;
		previous->Highlight(false);
	}
	// An index outside the list, such as -1, just clears the selection.
	fSelected = ItemAt(index) != nullptr ? index : -1;
	if (BMenuItem* item = ItemAt(fSelected)) {
		item->fSelected = true;
		item->Highlight(true);
		_ScrollToShow(fSelected);
	}
}

int32 BMenu::_ItemAt(BPoint where) const
{
	for (int32 i = 0; i < CountItems(); i++) {
		// Items scrolled out keep frames that may lie under the scroll marks, so a frame
		// containing the point is not enough.
		if (fItems[i]->Frame().Contains(where) && _IsShown(i))
			return i;
	}
	return -1;
}

void BMenu::_ItemChanged()
{
	// The layout comes first because _ShownHeight reads the new fHeight. Sizes here count pixels
	// while ResizeTo takes the distance between edges, so a width of 120 is passed as 119.
	_LayOut();
	// An open menu takes the size its items now need.
	if (Window() != nullptr && fLayout != B_ITEMS_IN_ROW)
		ResizeTo(fWidth - 1, _ShownHeight() - 1);
	Invalidate();
}

void BMenu::_MarkChanged(BMenuItem* marked)
{
	if (fLabelFromMarked && fSuperitem != nullptr)
		fSuperitem->SetLabel(marked->Label());
}

BWindow* BMenu::_OwnerWindow() const
{
	// A submenu that is not open has no window, so the nearest supermenu that has one answers;
	// null if none does.
	for (const BMenu* menu = this; menu != nullptr; menu = menu->Supermenu()) {
		if (menu->Window() != nullptr)
			return menu->Window();
	}
	return nullptr;
}

BMenuItem* BMenu::_FindShortcut(char key, uint32 modifiers) const
{
	// An item with a submenu is not matched itself; only the items below it are.
	for (BMenuItem* item : fItems) {
		if (BMenu* submenu = item->Submenu()) {
			if (BMenuItem* found = submenu->_FindShortcut(key, modifiers))
				return found;
		} else if (item->_MatchesShortcut(key, modifiers)) {
			return item;
		}
	}
	return nullptr;
}

int32 BMenu::_TriggerIndex(char key) const
{
	// A zero fTriggerKey means no trigger, so key 0 has to be kept out or it would match such
	// items.
	for (int32 i = 0; key != 0 && i < CountItems(); i++) {
		if (fItems[i]->fTriggerKey == Lower(key))
			return i;
	}
	return -1;
}

void BMenu::_SetMaxHeight(float height)
{
	// Zero or less means no limit, as _Scrolls tests for more than 0. The scroll position starts
	// over.
	fMaxHeight = std::max(0.0f, height);
	fFirstShown = 0;
	_LayOut();
}

float BMenu::_ShownHeight() const
{
	return _Scrolls() ? fMaxHeight : fHeight;
}

bool BMenu::_IsShown(int32 index) const
{
	const BMenuItem* item = ItemAt(index);
	// Only items wholly in view count. A frame's bottom is its last pixel row, so an item from 20
	// to 35 just fits when fShownBottom is 36.
	return item != nullptr
		&& (!_Scrolls() || (item->fFrame.top >= fShownTop && item->fFrame.bottom < fShownBottom));
}

int32 BMenu::_ShownCount() const
{
	int32 count = 0;
	for (int32 i = 0; i < CountItems(); i++) {
		if (_IsShown(i))
			count++;
	}
	return count;
}

void BMenu::_ScrollBy(int32 items)
{
	if (!_Scrolls() || items == 0)
		return;
	const int32 first = fFirstShown;
	// Only the lower end is limited here; _LayOut limits the upper one. The position is compared
	// after that, so scrolling at either end redraws nothing.
	fFirstShown = std::max(0, fFirstShown + items);
	_LayOut();
	if (fFirstShown != first)
		Invalidate();
}

void BMenu::_ScrollToShow(int32 index)
{
	if (ItemAt(index) == nullptr || _IsShown(index))
		return;
	if (index < fFirstShown) {
		_ScrollBy(index - fFirstShown);
		return;
	}
	// The item becomes the last in view: the first is as far back as fits.
	float room = fShownBottom - fShownTop;
	// Walks back from the item while whole items fit. With room for 60, items 20 high and index 4,
	// first goes from 5 to 2, and items 2 to 4 are in view. Height() is one less than the pixel
	// count, hence the + 1.
	int32 first = index + 1;
	while (first > 0 && room >= fItems[first - 1]->fFrame.Height() + 1)
		room -= fItems[--first]->fFrame.Height() + 1;
	_ScrollBy(first - fFirstShown);
}

int32 BMenu::_ScrollMarkAt(BPoint where) const
{
	if (!_Scrolls() || !Bounds().Contains(where))
		return 0;
	// The result is the direction to scroll, -1 back and 1 onward. The insets beyond the marks
	// count as part of them.
	if (where.y < fShownTop)
		return -1;
	return where.y >= fShownBottom ? 1 : 0;
}

bool BMenu::_Scrolls() const
{
	return fLayout != B_ITEMS_IN_ROW && fMaxHeight > 0 && fHeight > fMaxHeight;
}

void BMenu::_DrawScrollMarks()
{
	const BPrivate::ControlLook& look = BPrivate::CurrentLook();
	const BRect insets = look.MenuInsets(this);
	const float left = insets.left;
	const float right = fWidth - insets.right - 1;
	// At an end of the list the mark stays in place but is drawn disabled, so the items do not
	// shift.
	const bool atTop = fFirstShown == 0;
	const bool atBottom = _IsShown(CountItems() - 1);
	look.DrawMenuScrollMark(this, BRect(left, insets.top, right, fShownTop - 1), true,
		atTop ? BPrivate::ControlLook::kDisabled : 0);
	look.DrawMenuScrollMark(this, BRect(left, fShownBottom, right, fMaxHeight - insets.bottom - 1),
		false, atBottom ? BPrivate::ControlLook::kDisabled : 0);
}

void BMenu::_PickTriggers()
{
	// Old triggers are cleared even when none will be picked, so switching triggers off takes
	// effect here.
	for (BMenuItem* item : fItems) {
		item->fTriggerKey = 0;
		item->fTriggerOffset = -1;
	}
	if (!fTriggersEnabled || fLayout == B_ITEMS_IN_ROW)
		return;
	std::string taken;
	const auto free = [&taken](char c) { return taken.find(Lower(c)) == std::string::npos; };
	const auto give = [&taken](BMenuItem* item, char key, int32 offset) {
		item->fTriggerKey = Lower(key);
		item->fTriggerOffset = offset;
		taken += Lower(key);
	};
	// Triggers set on items are theirs whatever the label says.
	for (BMenuItem* item : fItems) {
		if (item->fTrigger == 0 || item->_IsSeparator())
			continue;
		const std::string& label = item->fLabel;
		int32 offset = -1;
		// The offset stays -1 when the label lacks the letter; the key still works through
		// _TriggerIndex. Set triggers are not compared with each other, and of two equal ones the
		// first item is found.
		for (size_t i = 0; i < label.size() && offset < 0; i++) {
			if (Lower(label[i]) == Lower(item->fTrigger))
				offset = static_cast<int32>(i);
		}
		give(item, item->fTrigger, offset);
	}
	// A second pass, so that these items choose only among keys no set trigger has taken.
	for (BMenuItem* item : fItems) {
		if (item->fTrigger != 0 || item->_IsSeparator())
			continue;
		const std::string& label = item->fLabel;
		// The first letter, the first of each later word, then the rest.
		std::vector<size_t> order;
		for (size_t i = 0; i < label.size(); i++) {
			// At i = 0 order is still empty, which keeps label[i - 1] from being read before the
			// start of the string.
			if (CanTrigger(label[i]) && (order.empty() || label[i - 1] == ' '))
				order.push_back(i);
		}
		for (size_t i = 0; i < label.size(); i++) {
			if (CanTrigger(label[i]))
				order.push_back(i);
		}
		// Positions listed twice do no harm, as a taken key is just refused again. After "Open"
		// and "Save" have o and s, "Save As" gets a at offset 5. A label with no free key gets no
		// trigger.
		for (size_t i : order) {
			if (free(label[i])) {
				give(item, label[i], static_cast<int32>(i));
				break;
			}
		}
	}
}

void BMenu::_LayOut()
{
	_PickTriggers();
	const BPrivate::ControlLook& look = BPrivate::CurrentLook();
	if (fLayout == B_ITEMS_IN_ROW) {
		const float height = look.MenuBarHeight(this);
		float x = 0;
		for (BMenuItem* item : fItems) {
			float width = 0;
			float itemHeight = 0;
			item->GetContentSize(&width, &itemHeight);
			// Frames include their last pixel: widths of 40 and 30 give 0 to 39 and 40 to 69.
			item->fFrame = BRect(x, 0, x + width - 1, height - 1);
			x += width;
		}
		fWidth = x;
		fHeight = height;
		return;
	}
	// A column (a matrix too: the kit lays out no free frames).
	const BRect insets = look.MenuInsets(this);
	float widest = 0;
	std::vector<float> heights;
	for (BMenuItem* item : fItems) {
		float width = 0;
		float height = 0;
		item->GetContentSize(&width, &height);
		widest = std::max(widest, width);
		heights.push_back(height);
	}
	float natural = insets.top + insets.bottom;
	for (float height : heights)
		natural += height;
	fWidth = insets.left + widest + insets.right;
	// Must be set before _Scrolls is called below, which compares it with the limit.
	fHeight = natural;
	fShownTop = insets.top;
	fShownBottom = fHeight - insets.bottom;
	const int32 count = CountItems();
	if (_Scrolls()) {
		const float mark = look.MenuScrollMarkHeight(this);
		fShownTop = insets.top + mark;
		fShownBottom = fMaxHeight - insets.bottom - mark;
		// No further than where the last item is at the bottom.
		float room = fShownBottom - fShownTop;
		// Counts back from the end to the furthest first item allowed: ten items 20 high in a room
		// of 100 give 5. The clamp also pulls the position back after items were removed.
		int32 last = count;
		while (last > 0 && room >= heights[last - 1])
			room -= heights[--last];
		fFirstShown = std::clamp(fFirstShown, 0, last);
	} else {
		fFirstShown = 0;
	}
	float y = fShownTop;
	// Starts above the view by the height of the items scrolled past, so that item fFirstShown
	// lands on fShownTop. With fShownTop 14 and two items of 20 hidden, y starts at -26 and the
	// third item is at 14.
	for (int32 i = 0; i < fFirstShown; i++)
		y -= heights[i];
	for (int32 i = 0; i < count; i++) {
		fItems[i]->fFrame = BRect(insets.left, y, insets.left + widest - 1, y + heights[i] - 1);
		y += heights[i];
	}
}

BMenu::BMenu(BMessage* archive)
	: BView(archive),
	  fSuperitem(nullptr),
	  fLayout(menu_layout(BPrivate::ArchiveFields(archive).GetInt32("_layout", B_ITEMS_IN_COLUMN))),
	  fEnabled(!BPrivate::ArchiveFields(archive).GetBool("_disable", false)),
	  fRadioMode(BPrivate::ArchiveFields(archive).GetBool("_radio", false)),
	  fLabelFromMarked(BPrivate::ArchiveFields(archive).GetBool("_dyn_label", false)),
	  fTriggersEnabled(!BPrivate::ArchiveFields(archive).GetBool("_trig_disabled", false)),
	  fSelected(-1),
	  fWidth(0),
	  fHeight(0),
	  fMaxHeight(0),
	  fFirstShown(0),
	  fShownTop(0),
	  fShownBottom(0)
{
	// The modes were read in the initializers above, so AddItem already sees radio mode when it
	// meets a marked item. An entry that yields no item is skipped.
	const int32 items = BPrivate::CountField(archive, "_items");
	for (int32 i = 0; i < items; i++) {
		if (BMenuItem* item = BPrivate::InstantiateField<BMenuItem>(archive, "_items", i))
			AddItem(item);
	}
}

status_t BMenu::Archive(BMessage* into, bool deep) const
{
	status_t status = BView::Archive(into, deep);
	// Keeps the first error. Later fields are still added, but cannot hide it.
	auto add = [&status](status_t added) {
		if (status == B_OK)
			status = added;
	};
	add(into->AddInt32("_layout", fLayout));
	// Each flag is written only when it differs from the default the archive constructor assumes,
	// so a missing field reads back as the right value.
	for (const auto& [name, set] : {std::pair("_disable", !fEnabled),
			 std::pair("_radio", fRadioMode), std::pair("_dyn_label", fLabelFromMarked),
			 std::pair("_trig_disabled", !fTriggersEnabled)}) {
		if (set)
			add(into->AddBool(name, true));
	}
	// The items go in only when deep is set. The selection, scroll position and height limit are
	// not archived.
	for (size_t i = 0; deep && i < fItems.size(); i++)
		add(BPrivate::AddArchive(into, "_items", *fItems[i], deep));
	return status;
}

BArchivable* BMenu::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BMenu") ? new BMenu(archive) : nullptr;
}
