/*
 * Runs the single chain of menus open in a window: fOpen holds it from the first menu to the
 * deepest, and fBar the bar it hangs from, if any. Key, Mouse and Wheel turn input into a new
 * selection, a scroll, a submenu pushed by _Show, a menu popped by _CloseDeepest, or a choice.
 * Choosing and closing both end in _Finish, which empties the chain, matches MenusBeginning with
 * MenusEnded and reports to fDone. The highlighted item is kept by each menu, not here.
 */
#include "MenuTracker.h"

#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Window.h>

#include "ControlLook.h"

#include <algorithm>
#include <cmath>

namespace BPrivate {

namespace {

// How many items a turn of the mouse wheel scrolls a menu by.
constexpr int32 kWheelItems = 3;

// Takes nullptr, so callers can pass on what ItemAt gives for an index that names no item.
bool Selectable(const BMenuItem* item)
{
	return item != nullptr && item->IsEnabled()
		&& dynamic_cast<const BSeparatorItem*>(item) == nullptr;
}

}  // namespace

MenuTracker::MenuTracker(BWindow* window)
	: fWindow(window)
{
}

bool MenuTracker::IsOpen() const
{
	// A bar with just a title highlighted, and no menu under it, counts as open too, so keys still
	// reach it.
	return fBar != nullptr || !fOpen.empty();
}

void MenuTracker::OpenBar(BMenuBar* bar, int32 index, bool fromKeyboard)
{
	BMenuItem* item = bar->ItemAt(index);
	if (item == nullptr)
		return;
	// Going from one title to another is still the same tracking: the
	// window hears of it once, before the first menu shows.
	const bool begun = fBegun;
	// Cleared so that the Close() below does not send MenusEnded between two titles.
	fBegun = false;
	Close();
	fBegun = true;
	if (!begun)
		fWindow->MenusBeginning();
	fBar = bar;
	fDeliver = true;
	bar->_Select(index);
	if (item->Submenu() == nullptr || !item->IsEnabled()) {
		// A title of its own is chosen by a click; from the keyboard it is
		// only highlighted, for Enter.
		if (!fromKeyboard) {
			if (item->IsEnabled())
				_Choose(item);
			else
				Close();
		}
		return;
	}
	BPoint where = item->Frame().LeftBottom() + BPoint(0, 1);
	bar->_ConvertToWindow(&where);
	_Show(item->Submenu(), where, fromKeyboard);
}

void MenuTracker::OpenPopUp(BMenu* menu, BPoint where, bool deliver, Done done)
{
	// Ends the earlier tracking first, so that its fDone hears nullptr before the new one takes
	// its place.
	Close();
	fBegun = true;
	fWindow->MenusBeginning();
	fDeliver = deliver;
	fDone = std::move(done);
	_Show(menu, where, true);
}

void MenuTracker::Close()
{
	_Finish(nullptr);
}

void MenuTracker::Forget(const BView* view)
{
	if (view == nullptr || !IsOpen())
		return;
	if (view == fBar || std::find(fOpen.begin(), fOpen.end(), view) != fOpen.end())
		Close();
}

bool MenuTracker::Key(const char* bytes, int32 modifiers, int32 key)
{
	// While menus are open, an empty string or a character of several bytes is taken and does
	// nothing.
	const bool single = bytes[0] != '\0' && bytes[1] == '\0';
	const bool menuKey = single && bytes[0] == B_FUNCTION_KEY && key == B_F10_KEY;
	if (!IsOpen()) {
		BMenuBar* bar = fWindow->KeyMenuBar();
		if (!menuKey || bar == nullptr || bar->IsHidden() || !bar->IsEnabled())
			return false;
		// F10 is taken even when the bar has no title that can be selected; then nothing opens.
		for (int32 i = 0; i < bar->CountItems(); i++) {
			if (Selectable(bar->ItemAt(i))) {
				OpenBar(bar, i, true);
				break;
			}
		}
		return true;
	}
	if ((modifiers & B_COMMAND_KEY) != 0) {
		Close();
		return false;
	}
	if (menuKey) {
		Close();
		return true;
	}
	if (!single)
		return true;
	BMenu* deepest = _Deepest();
	BMenuItem* selected = deepest->ItemAt(deepest->_Selected());
	switch (bytes[0]) {
		case B_UP_ARROW:
			_MoveSelection(-1);
			break;
		case B_DOWN_ARROW:
			_MoveSelection(1);
			break;
		case B_LEFT_ARROW:
			if (fOpen.size() > 1)
				_CloseDeepest();
			else if (fBar != nullptr)
				_MoveAcrossBar(-1);
			break;
		case B_RIGHT_ARROW:
			// Right goes into a submenu where there is an enabled one, and otherwise on to the
			// next title of the bar.
			if (fOpen.empty() || selected == nullptr || selected->Submenu() == nullptr
				|| !selected->IsEnabled()) {
				if (fBar != nullptr)
					_MoveAcrossBar(1);
			} else {
				_OpenSubmenu(true);
			}
			break;
		case B_ENTER:
		case B_SPACE:
			if (selected == nullptr || !selected->IsEnabled())
				break;
			// _OpenSubmenu works on fOpen.back(), so a title highlighted with no menu open has to
			// go through OpenBar instead.
			if (selected->Submenu() == nullptr)
				_Choose(selected);
			else if (deepest == fBar)
				OpenBar(fBar, fBar->_Selected(), true);
			else
				_OpenSubmenu(true);
			break;
		case B_HOME:
			_MoveTo(0, 1);
			break;
		case B_END:
			_MoveTo(fOpen.empty() ? 0 : fOpen.back()->CountItems() - 1, -1);
			break;
		case B_PAGE_UP:
		case B_PAGE_DOWN:
			if (!fOpen.empty()) {
				const int32 step = bytes[0] == B_PAGE_UP ? -1 : 1;
				// A page is one item less than what is shown: with 10 shown, Page Down from item 4
				// aims at 13, which _MoveTo brings back to the last item of a shorter menu.
				const int32 page = std::max<int32>(1, fOpen.back()->_ShownCount() - 1);
				_MoveTo(std::max<int32>(0, fOpen.back()->_Selected()) + step * page, step);
			}
			break;
		case B_ESCAPE:
			if (fOpen.size() > 1)
				_CloseDeepest();
			else
				Close();
			break;
		default:
			_Trigger(deepest, bytes[0]);
			break;
	}
	return true;
}

bool MenuTracker::Mouse(BView* view, BPoint where)
{
	if (!IsOpen())
		return false;
	auto open = std::find(fOpen.begin(), fOpen.end(), view);
	if (open != fOpen.end()) {
		BMenu* menu = *open;
		// Zero means the point is on no scroll mark.
		if (const int32 mark = menu->_ScrollMarkAt(where)) {
			_Scroll(menu, mark * std::max<int32>(1, menu->_ShownCount() - 1));
			return true;
		}
		BMenuItem* item = menu->ItemAt(menu->_ItemAt(where));
		if (!Selectable(item))
			return true;
		// Whatever was open below this menu closes first.
		while (fOpen.back() != menu)
			_CloseDeepest();
		menu->_Select(menu->IndexOf(item));
		if (item->Submenu() != nullptr)
			_OpenSubmenu(false);
		else
			_Choose(item);
		return true;
	}
	if (view != nullptr && view == fBar) {
		const int32 index = fBar->_ItemAt(where);
		// A click on the title already highlighted, or on no title, closes the menus.
		if (index >= 0 && index != fBar->_Selected())
			OpenBar(fBar, index, false);
		else
			Close();
		return true;
	}
	Close();
	return true;
}

bool MenuTracker::Wheel(BView* view, float delta)
{
	if (!IsOpen())
		return false;
	auto open = std::find(fOpen.begin(), fOpen.end(), view);
	// Rounded to whole items: a delta of 0.5 gives 1.5 and scrolls by 2, while 0.1 gives 0.3 and
	// scrolls by none.
	if (open != fOpen.end() && delta != 0)
		_Scroll(*open, static_cast<int32>(std::lround(delta * kWheelItems)));
	return true;
}

// The menu must be in fOpen, since the loop stops only on reaching it.
void MenuTracker::_Scroll(BMenu* menu, int32 items)
{
	// A submenu would hang from an item that may scroll away.
	while (fOpen.back() != menu)
		_CloseDeepest();
	menu->_ScrollBy(items);
}

void MenuTracker::_MoveTo(int32 index, int32 direction)
{
	if (fOpen.empty())
		return;
	BMenu* menu = fOpen.back();
	const int32 count = menu->CountItems();
	// The inner max keeps the range valid for an empty menu, where count - 1 would be -1.
	index = std::clamp<int32>(index, 0, std::max<int32>(0, count - 1));
	// The nearest item that can be highlighted, that way first.
	for (int32 way : {direction, -direction}) {
		// With five items of which the last is a separator, index 4 and direction 1 find nothing,
		// and the second way then takes item 3. A direction of 0 would never leave an item that
		// cannot be selected.
		for (int32 i = index; i >= 0 && i < count; i += way) {
			if (Selectable(menu->ItemAt(i))) {
				menu->_Select(i);
				return;
			}
		}
	}
}

void MenuTracker::_Trigger(BMenu* menu, char key)
{
	BMenuItem* item = menu->ItemAt(menu->_TriggerIndex(key));
	if (menu == fBar || !Selectable(item))
		return;
	menu->_Select(menu->IndexOf(item));
	if (item->Submenu() != nullptr)
		_OpenSubmenu(true);
	else
		_Choose(item);
}

void MenuTracker::_OpenSubmenu(bool fromKeyboard)
{
	BMenu* menu = fOpen.back();
	BMenuItem* item = menu->ItemAt(menu->_Selected());
	if (item == nullptr || item->Submenu() == nullptr)
		return;
	const BRect insets = CurrentLook().MenuInsets(item->Submenu());
	// Raised by the submenu's top inset, so that its contents rather than its edge start level
	// with the item.
	BPoint where(menu->Bounds().right + 1, item->Frame().top - insets.top);
	menu->_ConvertToWindow(&where);
	_Show(item->Submenu(), where, fromKeyboard);
}

void MenuTracker::_Show(BMenu* menu, BPoint where, bool fromKeyboard)
{
	// Kept inside the window: moved left or up to fit, and no taller
	// than the window (it scrolls instead).
	const BRect bounds = fWindow->Bounds();
	// Set before the shown height is read; _CloseDeepest clears it with 0.
	menu->_SetMaxHeight(bounds.Height() + 1);
	float width = 0;
	menu->GetPreferredSize(&width, nullptr);
	const float height = menu->_ShownHeight();
	// Sizes here count pixels, while a BRect ends on its last one, hence the - 1 and + 1. In a
	// window whose right is 99, a menu 30 wide asked for at x 90 goes to 70; one wider than the
	// window starts at 0.
	menu->ResizeTo(width - 1, height - 1);
	where.x = std::max(0.0f, std::min(where.x, bounds.right + 1 - width));
	where.y = std::max(0.0f, std::min(where.y, bounds.bottom + 1 - height));
	menu->MoveTo(where);
	menu->_Select(-1);
	fWindow->AddChild(menu);
	fOpen.push_back(menu);
	if (fromKeyboard) {
		// A radio menu's choice, not a checked item of a menu of commands.
		const int32 marked = menu->IsRadioMode() ? menu->FindMarkedIndex() : -1;
		// With nothing marked the index is -1, no item is found, and the first selectable one is
		// highlighted. _MoveSelection acts on fOpen.back(), so the menu must have been pushed by
		// now.
		if (Selectable(menu->ItemAt(marked)))
			menu->_Select(marked);
		else
			_MoveSelection(1);
	}
}

void MenuTracker::_CloseDeepest()
{
	if (fOpen.empty())
		return;
	BMenu* menu = fOpen.back();
	// Popped before it is removed, so that a Forget for this menu during RemoveSelf would not find
	// it and close the chain again.
	fOpen.pop_back();
	menu->_Select(-1);
	menu->RemoveSelf();
	menu->_SetMaxHeight(0);
}

void MenuTracker::_MoveSelection(int32 step)
{
	if (fOpen.empty())
		return;
	BMenu* menu = fOpen.back();
	const int32 count = menu->CountItems();
	int32 index = menu->_Selected();
	// Starts just outside the list, so that the first step lands on the first or the last item.
	if (index < 0)
		index = step > 0 ? -1 : count;
	for (int32 tried = 0; tried < count; tried++) {
		// Adding count before the second modulo keeps the index from going negative: with 5 items,
		// up from 0 gives -1 and then 4. After count tries without a selectable item, the
		// selection stays as it was.
		index = ((index + step) % count + count) % count;
		if (Selectable(menu->ItemAt(index))) {
			menu->_Select(index);
			return;
		}
	}
}

void MenuTracker::_MoveAcrossBar(int32 step)
{
	BMenuBar* bar = fBar;
	const int32 count = bar->CountItems();
	int32 index = bar->_Selected();
	// The last try is the current title itself, so a bar with one selectable title opens that one
	// afresh.
	for (int32 tried = 0; tried < count; tried++) {
		index = ((index + step) % count + count) % count;
		if (Selectable(bar->ItemAt(index))) {
			OpenBar(bar, index, true);
			return;
		}
	}
}

// Without fDeliver the item is not invoked: it is marked if its menu is a radio menu, and reported
// through fDone.
void MenuTracker::_Choose(BMenuItem* item)
{
	// Invoked while its menu is still in the window, so that an item with
	// no target of its own finds the window.
	if (fDeliver)
		item->Invoke();
	else if (item->Menu() != nullptr && item->Menu()->IsRadioMode())
		item->SetMarked(true);
	_Finish(item);
}

void MenuTracker::_Finish(BMenuItem* chosen)
{
	while (!fOpen.empty())
		_CloseDeepest();
	if (fBar != nullptr)
		fBar->_Select(-1);
	fBar = nullptr;
	fDeliver = true;
	if (fBegun) {
		fBegun = false;
		fWindow->MenusEnded();
	}
	// Taken out and cleared before the call, with the rest of the state already reset, so that the
	// callback may open another menu and store a new fDone without losing it here.
	Done done = std::move(fDone);
	fDone = nullptr;
	if (done)
		done(chosen);
}

BMenu* MenuTracker::_Deepest() const
{
	if (!fOpen.empty())
		return fOpen.back();
	return fBar;
}

}  // namespace BPrivate
