/*
 * Shows a dividing line in a menu as a BMenuItem that stays disabled; its height and drawing come
 * from the current look, which is asked only while the item has a menu.
 */
#include <MenuItem.h>

#include <Menu.h>

#include "ArchiveFields.h"
#include "ControlLook.h"

BSeparatorItem::BSeparatorItem()
	: BMenuItem("", nullptr)
{
	BMenuItem::SetEnabled(false);
}

BSeparatorItem::~BSeparatorItem() = default;

// Ignores the request, so the item cannot be enabled through it; the constructors name BMenuItem's
// version to get past it.
void BSeparatorItem::SetEnabled(bool) {}

void BSeparatorItem::GetContentSize(float* width, float* height)
{
	*width = 0;
	*height = Menu() != nullptr ? BPrivate::CurrentLook().MenuSeparatorHeight(Menu()) : 0;
}

void BSeparatorItem::Draw()
{
	if (Menu() != nullptr)
		BPrivate::CurrentLook().DrawMenuSeparator(Menu(), Frame());
}

bool BSeparatorItem::_IsSeparator() const
{
	return true;
}

BSeparatorItem::BSeparatorItem(BMessage* archive)
	: BMenuItem(archive)
{
	BMenuItem::SetEnabled(false);
}

BArchivable* BSeparatorItem::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BSeparatorItem") ? new BSeparatorItem(archive)
															 : nullptr;
}
