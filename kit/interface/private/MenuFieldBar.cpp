/*
 * Leaves the open menu to the window's MenuTracker and changes only the bar's attaching, drawing
 * and clicks.
 */
#include "MenuFieldBar.h"

#include <MenuField.h>
#include <MenuItem.h>
#include <Window.h>

#include "ControlLook.h"
#include "MenuTracker.h"

namespace BPrivate {

MenuFieldBar::MenuFieldBar(BRect frame)
	: BMenuBar(frame, "_mc_mb_", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_ITEMS_IN_ROW, false)
{
}

void MenuFieldBar::AttachedToWindow()
{
	BMenuBar::AttachedToWindow();
	// Checked after the base class has attached the bar, so the role is given up if this bar holds
	// it, and another bar's is left alone.
	if (Window()->KeyMenuBar() == this)
		Window()->SetKeyMenuBar(nullptr);
}

void MenuFieldBar::Draw(BRect)
{
	uint32 flags = 0;
	// A disabled field is drawn as disabled even when it has the focus.
	auto* field = dynamic_cast<BMenuField*>(Parent());
	if (field != nullptr && !field->IsEnabled())
		flags |= ControlLook::kDisabled;
	else if (field != nullptr && field->IsFocus())
		flags |= ControlLook::kFocused;
	BMenuItem* item = ItemAt(0);
	CurrentLook().DrawMenuField(this, Bounds(), item != nullptr ? item->Label() : "", flags);
}

void MenuFieldBar::MouseDown(BPoint)
{
	BMenuItem* item = ItemAt(0);
	if (item != nullptr && item->IsEnabled() && Window() != nullptr)
		Window()->_Menus().OpenBar(this, 0, false);
}

}  // namespace BPrivate
