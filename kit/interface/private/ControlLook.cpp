#include "ControlLook.h"

#include "CellLook.h"

#include <View.h>

#include <atomic>
#include <cmath>

namespace BPrivate {

namespace {

std::atomic<const ControlLook*> sLook{nullptr};

const ControlLook& Cells()
{
	static const CellLook sCells;
	return sCells;
}

}  // namespace

const ControlLook& CurrentLook()
{
	const ControlLook* look = sLook.load(std::memory_order_acquire);
	return look != nullptr ? *look : Cells();
}

void SetLook(const ControlLook* look)
{
	sLook.store(look, std::memory_order_release);
}

}  // namespace BPrivate

namespace BPrivate {

namespace {

constexpr rgb_color kDisabledMenuText = {128, 128, 128, 255};

float LineHeight(const BView* view)
{
	font_height height;
	view->GetFontHeight(&height);
	return std::ceil(height.ascent + height.descent + height.leading);
}

// The baseline that centres a line of the view's font in the rectangle.
float BaselineIn(const BView* view, BRect rect)
{
	font_height height;
	view->GetFontHeight(&height);
	return std::floor(
		rect.top + (rect.Height() + 1 - height.ascent - height.descent) / 2 + height.ascent);
}

rgb_color MenuTextColor(uint32 flags)
{
	if ((flags & ControlLook::kDisabled) != 0)
		return kDisabledMenuText;
	return ui_color((flags & ControlLook::kSelected) != 0 ? B_MENU_SELECTED_ITEM_TEXT_COLOR
														  : B_MENU_ITEM_TEXT_COLOR);
}

}  // namespace

BRect ControlLook::MenuInsets(const BView*) const
{
	return BRect(1, 1, 1, 1);
}

float ControlLook::MenuBarHeight(const BView* bar) const
{
	return LineHeight(bar) + 4;
}

void ControlLook::DrawMenuBackground(BView* menu, BRect frame, uint32) const
{
	menu->PushState();
	menu->SetHighColor(ui_color(B_MENU_BACKGROUND_COLOR));
	menu->FillRect(frame);
	menu->SetHighColor(ui_color(B_CONTROL_BORDER_COLOR));
	menu->StrokeRect(frame);
	menu->PopState();
}

void ControlLook::DrawMenuBarBackground(BView* bar, BRect frame, uint32) const
{
	bar->PushState();
	bar->SetHighColor(ui_color(B_MENU_BACKGROUND_COLOR));
	bar->FillRect(frame);
	bar->SetHighColor(ui_color(B_CONTROL_BORDER_COLOR));
	bar->StrokeLine(frame.LeftBottom(), frame.RightBottom());
	bar->PopState();
}

// An item is a space, the mark's place and a space (not for a bar's title),
// the label, two spaces and the shortcut, a space and the submenu's sign,
// and a space.
void ControlLook::GetMenuItemSize(const BView* menu, const char* label, const char* shortcut,
	uint32 flags, float* width, float* height) const
{
	const float space = menu->StringWidth(" ");
	float total = space + menu->StringWidth(label != nullptr ? label : "") + space;
	if ((flags & kInBar) == 0)
		total += menu->StringWidth("✓") + space;
	if (shortcut != nullptr && shortcut[0] != '\0')
		total += 2 * space + menu->StringWidth(shortcut);
	if ((flags & kSubmenu) != 0)
		total += space + menu->StringWidth("▸");
	if (width != nullptr)
		*width = total;
	if (height != nullptr)
		*height = LineHeight(menu);
}

void ControlLook::DrawMenuItem(
	BView* menu, BRect frame, const char* label, const char* shortcut, uint32 flags) const
{
	menu->PushState();
	if ((flags & kSelected) != 0) {
		menu->SetHighColor(ui_color(B_MENU_SELECTION_BACKGROUND_COLOR));
		menu->FillRect(frame);
	}
	menu->SetDrawingMode(B_OP_OVER);
	menu->SetHighColor(MenuTextColor(flags));
	const float space = menu->StringWidth(" ");
	const float baseline = BaselineIn(menu, frame);
	float x = frame.left + space;
	if ((flags & kInBar) == 0) {
		const float mark = menu->StringWidth("✓");
		if ((flags & kMarked) != 0) {
			const float middle = (frame.top + frame.bottom) / 2;
			menu->SetPenSize(2);
			menu->StrokeLine(BPoint(x, middle), BPoint(x + mark / 3, middle + mark / 3));
			menu->StrokeLine(
				BPoint(x + mark / 3, middle + mark / 3), BPoint(x + mark, middle - mark / 2));
			menu->SetPenSize(1);
		}
		x += mark + space;
	}
	menu->DrawString(label != nullptr ? label : "", BPoint(x, baseline));
	float right = frame.right - space;
	if ((flags & kSubmenu) != 0) {
		const float arrow = menu->StringWidth("▸");
		const float middle = (frame.top + frame.bottom) / 2;
		const BPoint corners[] = {BPoint(right - arrow, middle - arrow / 2), BPoint(right, middle),
			BPoint(right - arrow, middle + arrow / 2)};
		menu->FillPolygon(corners, 3);
		right -= arrow + space;
	}
	if (shortcut != nullptr && shortcut[0] != '\0')
		menu->DrawString(shortcut, BPoint(right - menu->StringWidth(shortcut), baseline));
	menu->PopState();
}

float ControlLook::MenuSeparatorHeight(const BView* menu) const
{
	return std::ceil(LineHeight(menu) / 2);
}

void ControlLook::DrawMenuSeparator(BView* menu, BRect frame) const
{
	menu->PushState();
	menu->SetHighColor(ui_color(B_CONTROL_BORDER_COLOR));
	const float middle = std::floor((frame.top + frame.bottom) / 2);
	menu->StrokeLine(BPoint(frame.left, middle), BPoint(frame.right, middle));
	menu->PopState();
}

void ControlLook::DrawMenuField(BView* view, BRect frame, const char* label, uint32 flags) const
{
	view->PushState();
	view->SetHighColor(ui_color(B_MENU_BACKGROUND_COLOR));
	view->FillRect(frame);
	view->SetHighColor(
		ui_color((flags & kFocused) != 0 ? B_KEYBOARD_NAVIGATION_COLOR : B_CONTROL_BORDER_COLOR));
	view->StrokeRect(frame);
	view->SetDrawingMode(B_OP_OVER);
	view->SetHighColor(MenuTextColor(flags & kDisabled));
	const float space = view->StringWidth(" ");
	view->DrawString(
		label != nullptr ? label : "", BPoint(frame.left + space, BaselineIn(view, frame)));
	const float arrow = view->StringWidth("▾");
	const float middle = (frame.top + frame.bottom) / 2;
	const BPoint corners[] = {BPoint(frame.right - space - arrow, middle - arrow / 4),
		BPoint(frame.right - space, middle - arrow / 4),
		BPoint(frame.right - space - arrow / 2, middle + arrow / 4)};
	view->FillPolygon(corners, 3);
	view->PopState();
}

}  // namespace BPrivate
