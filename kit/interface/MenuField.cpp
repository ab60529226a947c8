/*
 * Shows a label beside a box that opens a menu. The box is a child bar holding at most the one
 * item made for the menu; every constructor builds it through _Init, and a new divider or size
 * reaches it through _PlaceBar. Keys arrive at the field, which asks the window's menu tracking to
 * open the bar's first item. The menu may be null, and then the bar is empty and MenuItem() finds
 * nothing.
 */
#include <MenuField.h>

#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <Window.h>

#include "ArchiveFields.h"
#include "ControlLook.h"
#include "MenuFieldBar.h"
#include "MenuTracker.h"

#include <algorithm>

BMenuField::BMenuField(BRect frame, const char* name, const char* label, BMenu* menu,
	uint32 resizingMode, uint32 flags)
	: BView(frame, name, resizingMode, flags)
{
	_Init(label, menu);
}

BMenuField::BMenuField(BRect frame, const char* name, const char* label, BMenu* menu, bool,
	uint32 resizingMode, uint32 flags)
	: BView(frame, name, resizingMode, flags)
{
	_Init(label, menu);
}

BMenuField::~BMenuField() = default;

void BMenuField::_Init(const char* label, BMenu* menu)
{
	fLabel = label != nullptr ? label : "";
	fMenu = menu;
	fAlignment = B_ALIGN_LEFT;
	fEnabled = true;
	// An empty label leaves no gap: the box starts at 0. A label 40 wide with a space of 5 puts it
	// at 45.
	fDivider = fLabel.empty() ? 0 : StringWidth(fLabel.c_str()) + StringWidth(" ");
	fMenuBar = new BPrivate::MenuFieldBar(BRect(fDivider, 0, Bounds().right, Bounds().bottom));
	// AddItem wraps the menu in a new item, which owns it from then on; fMenu only points at it.
	if (menu != nullptr)
		fMenuBar->AddItem(menu);
	AddChild(fMenuBar);
}

void BMenuField::AttachedToWindow()
{
	const rgb_color back
		= Parent() != nullptr ? Parent()->ViewColor() : ui_color(B_PANEL_BACKGROUND_COLOR);
	SetViewColor(back);
	// A transparent parent has no colour to draw text against, so the low colour falls back to the
	// panel's.
	SetLowColor(back != B_TRANSPARENT_COLOR ? back : ui_color(B_PANEL_BACKGROUND_COLOR));
	BView::AttachedToWindow();
}

void BMenuField::Draw(BRect)
{
	// With the divider at 0 the label has no room. Otherwise its rectangle ends at fDivider - 1,
	// just left of the box.
	if (fLabel.empty() || fDivider <= 0)
		return;
	BPrivate::CurrentLook().DrawLabel(this, fLabel.c_str(),
		BRect(0, 0, fDivider - 1, Bounds().bottom), fEnabled ? 0 : BPrivate::ControlLook::kDisabled,
		fAlignment);
}

void BMenuField::KeyDown(const char* bytes, int32 numBytes)
{
	// These keys are used up even when the field is disabled or has no menu; they do not go on to
	// BView.
	if (numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER || bytes[0] == B_DOWN_ARROW)) {
		if (fEnabled && fMenu != nullptr && Window() != nullptr)
			Window()->_Menus().OpenBar(fMenuBar, 0, true);
		return;
	}
	BView::KeyDown(bytes, numBytes);
}

void BMenuField::MakeFocus(bool focus)
{
	BView::MakeFocus(focus);
	// The focus belongs to the field and not to the bar, so the bar has to be told to draw again.
	fMenuBar->Invalidate();
}

void BMenuField::FrameResized(float newWidth, float newHeight)
{
	BView::FrameResized(newWidth, newHeight);
	_PlaceBar();
}

void BMenuField::GetPreferredSize(float* width, float* height)
{
	float menuWidth = 0;
	float menuHeight = 0;
	fMenuBar->GetPreferredSize(&menuWidth, &menuHeight);
	// The box is as wide as its label and the sign beside it.
	if (width != nullptr)
		*width = fDivider + menuWidth + 2 * StringWidth(" ");
	if (height != nullptr)
		*height = menuHeight;
}

BMenu* BMenuField::Menu() const
{
	return fMenu;
}

BMenuBar* BMenuField::MenuBar() const
{
	return fMenuBar;
}

BMenuItem* BMenuField::MenuItem() const
{
	return fMenuBar->ItemAt(0);
}

void BMenuField::SetLabel(const char* label)
{
	// The divider stays where it is: a longer label gets more room only through SetDivider.
	fLabel = label != nullptr ? label : "";
	Invalidate();
}

const char* BMenuField::Label() const
{
	return fLabel.c_str();
}

void BMenuField::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	// The item passes the state on to its submenu, so the menu follows the field.
	if (BMenuItem* item = MenuItem())
		item->SetEnabled(enabled);
	// This comes after fEnabled is cleared, so that _IsNavigableNow already answers false when the
	// window looks at the focus again.
	if (!enabled && IsFocus() && Window() != nullptr)
		Window()->_FocusChanged();
	Invalidate();
	fMenuBar->Invalidate();
}

bool BMenuField::IsEnabled() const
{
	return fEnabled;
}

void BMenuField::SetAlignment(alignment label)
{
	fAlignment = label;
	Invalidate();
}

alignment BMenuField::Alignment() const
{
	return fAlignment;
}

void BMenuField::SetDivider(float dividingLine)
{
	fDivider = std::max(0.0f, dividingLine);
	_PlaceBar();
	Invalidate();
}

float BMenuField::Divider() const
{
	return fDivider;
}

bool BMenuField::_IsNavigableNow() const
{
	return fEnabled && BView::_IsNavigableNow();
}

void BMenuField::_PlaceBar()
{
	fMenuBar->MoveTo(fDivider, 0);
	// With the right edge at 200 and the divider at 45 the bar is 155 wide. A divider beyond the
	// right edge gives 0, not a negative width.
	fMenuBar->ResizeTo(std::max(0.0f, Bounds().right - fDivider), Bounds().Height());
}

BMenuField::BMenuField(BMessage* archive)
	: BView(archive)
{
	const BMessage& fields = BPrivate::ArchiveFields(archive);
	// _Init comes first: it creates the bar that SetDivider and SetEnabled work on, and measures
	// the divider that serves when the archive has none.
	_Init(fields.GetString("_label", nullptr),
		BPrivate::InstantiateField<BMenu>(archive, "_menu", 0));
	fAlignment = alignment(fields.GetInt32("_align", B_ALIGN_LEFT));
	SetDivider(fields.GetFloat("_divide", fDivider));
	SetEnabled(!fields.GetBool("_disable", false));
}

status_t BMenuField::Archive(BMessage* into, bool deep) const
{
	// The bar is the field's own part: of the children, only the others
	// are archived, and the menu on its own.
	status_t status = BView::Archive(into, false);
	// Keeps the first error. Later fields are still added, since each argument is evaluated before
	// the call.
	auto add = [&status](status_t added) {
		if (status == B_OK)
			status = added;
	};
	add(into->AddString("_label", fLabel.c_str()));
	add(into->AddInt32("_align", fAlignment));
	add(into->AddFloat("_divide", fDivider));
	if (!fEnabled)
		add(into->AddBool("_disable", true));
	if (deep && fMenu != nullptr)
		add(BPrivate::AddArchive(into, "_menu", *fMenu, deep));
	for (int32 i = 0; deep && i < CountChildren(); i++) {
		if (ChildAt(i) != fMenuBar)
			add(BPrivate::AddArchive(into, "_views", *ChildAt(i), deep));
	}
	return status;
}

BArchivable* BMenuField::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BMenuField") ? new BMenuField(archive) : nullptr;
}
