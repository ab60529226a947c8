/*
 * Fits a bar to its font's height, makes it known to its window and passes clicks on its titles to
 * the window's menu tracking. Attaching sizes the bar and then claims the place of key menu bar if
 * that is vacant; detaching gives up the place and has the tracker forget the bar. The rest of the
 * drawing is left to BMenu.
 */
#include <MenuBar.h>

#include <MenuItem.h>
#include <Window.h>

#include "ArchiveFields.h"
#include "ControlLook.h"
#include "MenuTracker.h"

BMenuBar::BMenuBar(
	BRect frame, const char* name, uint32 resizingMode, menu_layout layout, bool resizeToFit)
	: BMenu(frame, name, resizingMode, B_WILL_DRAW, layout, resizeToFit),
	  fResizeToFit(resizeToFit)
{
	if (fResizeToFit)
		ResizeTo(frame.Width(), BPrivate::CurrentLook().MenuBarHeight(this) - 1);
}

BMenuBar::~BMenuBar() = default;

void BMenuBar::AttachedToWindow()
{
	BMenu::AttachedToWindow();
	_FitSize();
	if (Window()->KeyMenuBar() == nullptr)
		Window()->SetKeyMenuBar(this);
}

void BMenuBar::DetachedFromWindow()
{
	if (BWindow* window = Window()) {
		// Both references are dropped while Window() still answers, ahead of the base class's
		// detaching.
		window->_Menus().Forget(this);
		if (window->KeyMenuBar() == this)
			window->SetKeyMenuBar(nullptr);
	}
	BMenu::DetachedFromWindow();
}

void BMenuBar::Draw(BRect updateRect)
{
	BPrivate::CurrentLook().DrawMenuBarBackground(
		this, Bounds(), IsEnabled() ? 0 : BPrivate::ControlLook::kDisabled);
	BMenu::Draw(updateRect);
}

void BMenuBar::MouseDown(BPoint where)
{
	const int32 index = _ItemAt(where);
	if (index >= 0 && Window() != nullptr)
		Window()->_Menus().OpenBar(this, index, false);
}

void BMenuBar::_FitSize()
{
	if (!fResizeToFit)
		return;
	float width = Frame().Width();
	// The whole mask is compared, so following one side alone does not count. In a parent 400
	// wide, a bar at left 10 becomes 390 wide and ends at the parent's right edge.
	if ((ResizingMode() & B_FOLLOW_LEFT_RIGHT) == B_FOLLOW_LEFT_RIGHT && Parent() != nullptr)
		width = Parent()->Bounds().Width() - Frame().left;
	ResizeTo(width, BPrivate::CurrentLook().MenuBarHeight(this) - 1);
}

BMenuBar::BMenuBar(BMessage* archive)
	: BMenu(archive),
	  fResizeToFit(BPrivate::ArchiveFields(archive).GetBool("_rsize_to_fit", false))
{
}

status_t BMenuBar::Archive(BMessage* into, bool deep) const
{
	status_t status = BMenu::Archive(into, deep);
	if (status == B_OK && fResizeToFit)
		status = into->AddBool("_rsize_to_fit", true);
	return status;
}

BArchivable* BMenuBar::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BMenuBar") ? new BMenuBar(archive) : nullptr;
}
