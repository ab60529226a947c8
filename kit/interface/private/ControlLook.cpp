#include "ControlLook.h"

#include "CellLook.h"

#include <ScrollBar.h>
#include <View.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace BPrivate {

namespace {

constexpr rgb_color kDisabledMark = {152, 152, 152, 255};
constexpr rgb_color kTrackColor = {200, 200, 200, 255};

// The colour of a mark's outline, which shows the focus too.
rgb_color OutlineColor(uint32 flags)
{
	if ((flags & ControlLook::kDisabled) != 0)
		return kDisabledMark;
	return ui_color((flags & ControlLook::kFocused) != 0 ? B_KEYBOARD_NAVIGATION_COLOR
														 : B_CONTROL_BORDER_COLOR);
}

std::atomic<const ControlLook*> sLook{nullptr};

const ControlLook& Cells()
{
	static const CellLook sCells;
	return sCells;
}

}  // namespace

void ControlLook::DrawRadioButton(BView* view, BRect frame, const char* label, uint32 flags) const
{
	const float size = RadioMarkWidth(view);
	const float middle = std::floor((frame.top + frame.bottom) / 2);
	const BRect mark(
		frame.left + 2, middle - size / 2 + 2, frame.left + size - 2, middle + size / 2 - 2);
	view->PushState();
	view->SetDrawingMode(B_OP_COPY);
	view->SetHighColor(ui_color(B_CONTROL_BACKGROUND_COLOR));
	view->FillEllipse(mark);
	view->SetHighColor(OutlineColor(flags));
	view->SetPenSize((flags & kFocused) != 0 ? 2 : 1);
	view->StrokeEllipse(mark);
	if ((flags & kMarked) != 0) {
		view->SetHighColor(
			(flags & kDisabled) != 0 ? kDisabledMark : ui_color(B_CONTROL_TEXT_COLOR));
		view->FillEllipse(mark.InsetByCopy(size / 4, size / 4));
	}
	view->PopState();
	const float labelLeft = frame.left + size + view->StringWidth(" ");
	DrawLabel(view, label, BRect(labelLeft, frame.top, frame.right, frame.bottom), flags);
}

BRect ControlLook::ControlInsets(const BView* view, ControlKind kind) const
{
	const float n = view->StringWidth("n");
	switch (kind) {
		case kButtonControl:
			return BRect(2 * n, 0, 2 * n, 0);
		case kCheckBoxControl:
			return BRect(4 * n, 0, 0, 0);
		case kTextFieldControl:
			break;
	}
	return BRect(0, 0, n, 0);
}

float ControlLook::LineHeight(const BView* view)
{
	font_height height;
	view->GetFontHeight(&height);
	return std::ceil(height.ascent + height.descent + height.leading);
}

float ControlLook::RadioMarkWidth(const BView* view) const
{
	return LineHeight(view);
}

void ControlLook::DrawSliderBar(BView* view, BRect bar, float thumb, orientation direction,
	rgb_color barColor, const rgb_color* fillColor, uint32 flags) const
{
	BRect track;
	BRect filled;
	if (direction == B_VERTICAL) {
		const float middle = std::floor((bar.left + bar.right) / 2);
		track = BRect(middle - 3, bar.top, middle + 3, bar.bottom);
		filled = BRect(track.left, thumb, track.right, track.bottom);
	} else {
		const float middle = std::floor((bar.top + bar.bottom) / 2);
		track = BRect(bar.left, middle - 3, bar.right, middle + 3);
		filled = BRect(track.left, track.top, thumb, track.bottom);
	}
	view->PushState();
	view->SetDrawingMode(B_OP_COPY);
	view->SetHighColor(barColor);
	view->FillRoundRect(track, 3, 3);
	if (fillColor != nullptr && filled.IsValid()) {
		view->SetHighColor(*fillColor);
		view->FillRoundRect(filled, 3, 3);
	}
	view->SetHighColor(OutlineColor(flags & kDisabled));
	view->StrokeRoundRect(track, 3, 3);
	view->PopState();
}

void ControlLook::DrawSliderThumb(BView* view, BRect bar, float thumb, orientation direction,
	thumb_style style, uint32 flags) const
{
	const float half = SliderThumbLength(view, direction) / 2;
	const bool vertical = direction == B_VERTICAL;
	view->PushState();
	view->SetDrawingMode(B_OP_COPY);
	if (style == B_TRIANGLE_THUMB) {
		// Below a horizontal bar pointing up, right of a vertical one
		// pointing left.
		const float middle = vertical ? (bar.left + bar.right) / 2 : (bar.top + bar.bottom) / 2;
		const BPoint corners[] = {vertical ? BPoint(middle, thumb) : BPoint(thumb, middle),
			vertical ? BPoint(bar.right, thumb - half) : BPoint(thumb + half, bar.bottom),
			vertical ? BPoint(bar.right, thumb + half) : BPoint(thumb - half, bar.bottom)};
		view->SetHighColor(OutlineColor(flags));
		view->FillPolygon(corners, 3);
	} else {
		const BRect block = vertical
			? BRect(bar.left + 1, thumb - half, bar.right - 1, thumb + half)
			: BRect(thumb - half, bar.top + 1, thumb + half, bar.bottom - 1);
		view->SetHighColor(ui_color(B_CONTROL_BACKGROUND_COLOR));
		view->FillRoundRect(block, 2, 2);
		view->SetHighColor(OutlineColor(flags));
		view->SetPenSize((flags & kFocused) != 0 ? 2 : 1);
		view->StrokeRoundRect(block, 2, 2);
	}
	view->PopState();
}

void ControlLook::DrawSliderHashMarks(
	BView* view, BRect rect, int32 count, orientation direction, bool, uint32 flags) const
{
	view->PushState();
	view->SetHighColor(OutlineColor(flags & kDisabled));
	for (int32 i = 0; i < count; i++) {
		if (direction == B_VERTICAL) {
			const float y = std::round(rect.top + rect.Height() * i / (count - 1));
			view->StrokeLine(BPoint(rect.left, y), BPoint(rect.right, y));
		} else {
			const float x = std::round(rect.left + rect.Width() * i / (count - 1));
			view->StrokeLine(BPoint(x, rect.top), BPoint(x, rect.bottom));
		}
	}
	view->PopState();
}

float ControlLook::SliderThumbLength(const BView* view, orientation) const
{
	return std::max(8.0f, std::round(LineHeight(view) * 0.6f));
}

float ControlLook::SliderHashMarkDepth(const BView*, orientation) const
{
	return 6;
}

float ControlLook::SliderBarThickness(const BView* view, orientation) const
{
	return LineHeight(view);
}

void ControlLook::DrawStatusBar(
	BView* view, BRect bar, float fraction, rgb_color barColor, uint32 flags) const
{
	view->PushState();
	view->SetDrawingMode(B_OP_COPY);
	view->SetHighColor(ui_color(B_DOCUMENT_BACKGROUND_COLOR));
	view->FillRect(bar);
	if (fraction > 0) {
		view->SetHighColor(barColor);
		view->FillRect(BRect(bar.left, bar.top, bar.left + fraction * bar.Width(), bar.bottom));
	}
	view->SetHighColor(OutlineColor(flags & kDisabled));
	view->StrokeRect(bar);
	view->PopState();
}

void ControlLook::DrawSeparator(BView* view, BRect frame, orientation direction,
	border_style border, const char* label, alignment align) const
{
	const bool hasLabel = direction == B_HORIZONTAL && label != nullptr && label[0] != '\0';
	// The label's place on the line, a space either side of it.
	float labelLeft = frame.left;
	float labelRight = frame.left - 1;
	if (hasLabel) {
		const float space = view->StringWidth(" ");
		const float width = view->StringWidth(label) + 2 * space;
		const float indent = 2 * space;
		if (align == B_ALIGN_RIGHT)
			labelLeft = frame.right - indent - width;
		else if (align == B_ALIGN_CENTER)
			labelLeft = std::floor((frame.left + frame.right - width) / 2);
		else
			labelLeft = frame.left + indent;
		labelRight = labelLeft + width;
		DrawLabel(view, label, BRect(labelLeft + space, frame.top, labelRight, frame.bottom), 0);
	}
	if (border == B_NO_BORDER)
		return;
	view->PushState();
	view->SetHighColor(OutlineColor(0));
	view->SetPenSize(border == B_FANCY_BORDER ? 2 : 1);
	if (direction == B_VERTICAL) {
		const float x = std::floor((frame.left + frame.right) / 2);
		view->StrokeLine(BPoint(x, frame.top), BPoint(x, frame.bottom));
	} else {
		const float y = std::floor((frame.top + frame.bottom) / 2);
		if (labelLeft > frame.left)
			view->StrokeLine(BPoint(frame.left, y), BPoint(labelLeft - 1, y));
		if (labelRight < frame.right)
			view->StrokeLine(BPoint(labelRight + 1, y), BPoint(frame.right, y));
	}
	view->PopState();
}

void ControlLook::DrawScrollBar(
	BView* view, BRect frame, orientation direction, BRect thumb, uint32 flags) const
{
	const bool vertical = direction == B_VERTICAL;
	const float arrow = ScrollArrowLength(view, direction);
	const BRect first = vertical
		? BRect(frame.left, frame.top, frame.right, frame.top + arrow - 1)
		: BRect(frame.left, frame.top, frame.left + arrow - 1, frame.bottom);
	const BRect last = vertical
		? BRect(frame.left, frame.bottom - arrow + 1, frame.right, frame.bottom)
		: BRect(frame.right - arrow + 1, frame.top, frame.right, frame.bottom);
	view->PushState();
	view->SetDrawingMode(B_OP_COPY);
	view->SetHighColor(kTrackColor);
	view->FillRect(frame);
	const rgb_color mark = OutlineColor(flags & kDisabled);
	for (int end = 0; end < 2; end++) {
		const bool atStart = end == 0;
		const BRect box = atStart ? first : last;
		view->SetHighColor(ui_color(B_CONTROL_BACKGROUND_COLOR));
		view->FillRect(box);
		view->SetHighColor(OutlineColor(0));
		view->StrokeRect(box);
		// A triangle pointing away from the track.
		const BRect in = box.InsetByCopy(box.Width() / 4, box.Height() / 4);
		BPoint corners[3];
		if (vertical) {
			const float tip = atStart ? in.top : in.bottom;
			const float base = atStart ? in.bottom : in.top;
			corners[0] = BPoint((in.left + in.right) / 2, tip);
			corners[1] = BPoint(in.right, base);
			corners[2] = BPoint(in.left, base);
		} else {
			const float tip = atStart ? in.left : in.right;
			const float base = atStart ? in.right : in.left;
			corners[0] = BPoint(tip, (in.top + in.bottom) / 2);
			corners[1] = BPoint(base, in.bottom);
			corners[2] = BPoint(base, in.top);
		}
		view->SetHighColor((flags & kDisabled) != 0 ? mark : ui_color(B_CONTROL_TEXT_COLOR));
		view->FillPolygon(corners, 3);
	}
	if (thumb.IsValid()) {
		view->SetHighColor(ui_color(B_CONTROL_BACKGROUND_COLOR));
		view->FillRoundRect(thumb, 2, 2);
		view->SetHighColor(OutlineColor(0));
		view->StrokeRoundRect(thumb, 2, 2);
	}
	view->PopState();
}

float ControlLook::ScrollArrowLength(const BView*, orientation direction) const
{
	return ScrollBarThickness(direction);
}

float ControlLook::ScrollBarThickness(orientation direction) const
{
	return direction == B_VERTICAL ? B_V_SCROLL_BAR_WIDTH : B_H_SCROLL_BAR_HEIGHT;
}

BRect ControlLook::ScrollViewTargetFrame(BRect frame) const
{
	return frame;
}

float ControlLook::ScrollViewBorderSize(border_style border, orientation) const
{
	switch (border) {
		case B_FANCY_BORDER:
			return 2;
		case B_PLAIN_BORDER:
			return 1;
		default:
			return 0;
	}
}

void ControlLook::DrawOutlineLatch(BView* view, BRect rect, bool expanded, uint32 flags) const
{
	const float size = std::min(rect.Width(), rect.Height()) / 2;
	const BPoint middle((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
	BPoint corners[3];
	if (expanded) {
		corners[0] = BPoint(middle.x - size / 2, middle.y - size / 4);
		corners[1] = BPoint(middle.x + size / 2, middle.y - size / 4);
		corners[2] = BPoint(middle.x, middle.y + size / 2);
	} else {
		corners[0] = BPoint(middle.x - size / 4, middle.y - size / 2);
		corners[1] = BPoint(middle.x + size / 2, middle.y);
		corners[2] = BPoint(middle.x - size / 4, middle.y + size / 2);
	}
	view->PushState();
	view->SetHighColor((flags & kDisabled) != 0 ? kDisabledMark : ui_color(B_CONTROL_TEXT_COLOR));
	view->FillPolygon(corners, 3);
	view->PopState();
}

float ControlLook::OutlineLatchWidth(const BView* view) const
{
	return LineHeight(view);
}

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

void ControlLook::DrawMenuItemTrigger(
	BView* menu, BRect frame, const char* label, int32 offset, uint32 flags) const
{
	const int32 length = static_cast<int32>(std::strlen(label));
	if (offset < 0 || offset >= length)
		return;
	const float space = menu->StringWidth(" ");
	float x = frame.left + space;
	if ((flags & kInBar) == 0)
		x += menu->StringWidth("✓") + space;
	x += menu->StringWidth(label, offset);
	// One UTF-8 character: its lead byte and the bytes that follow it.
	int32 end = offset + 1;
	while (end < length && (static_cast<unsigned char>(label[end]) & 0xc0) == 0x80)
		end++;
	const float width = menu->StringWidth(label + offset, end - offset);
	// Half way down the descent: below the glyph, within the line.
	font_height height;
	menu->GetFontHeight(&height);
	const float y = BaselineIn(menu, frame) + std::max(1.0f, std::floor(height.descent / 2));
	menu->PushState();
	menu->SetHighColor(MenuTextColor(flags));
	menu->StrokeLine(BPoint(x, y), BPoint(x + std::max(1.0f, width) - 1, y));
	menu->PopState();
}

float ControlLook::MenuScrollMarkHeight(const BView* menu) const
{
	return std::ceil(LineHeight(menu) / 2);
}

void ControlLook::DrawMenuScrollMark(BView* menu, BRect frame, bool up, uint32 flags) const
{
	menu->PushState();
	menu->SetHighColor(ui_color(B_MENU_BACKGROUND_COLOR));
	menu->FillRect(frame);
	menu->SetHighColor(MenuTextColor(flags & kDisabled));
	const float middle = std::floor((frame.left + frame.right) / 2);
	const float half = std::max(1.0f, std::floor((frame.Height() + 1) / 3));
	const float top = std::floor((frame.top + frame.bottom) / 2 - half / 2);
	const float bottom = top + half;
	const BPoint corners[] = {BPoint(middle - half, up ? bottom : top),
		BPoint(middle + half, up ? bottom : top), BPoint(middle, up ? top : bottom)};
	menu->FillPolygon(corners, 3);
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

namespace BPrivate {

namespace {

constexpr rgb_color kTabShadow = {152, 152, 152, 255};
constexpr rgb_color kTabLight = {255, 255, 255, 255};
constexpr rgb_color kBackTab = {200, 200, 200, 255};

// A tab behind the selected one stands lower, as the classic tabs do.
BRect TabShape(BRect frame, uint32 flags)
{
	if ((flags & ControlLook::kSelected) == 0)
		frame.top = std::min(frame.bottom, frame.top + 2);
	return frame;
}

}  // namespace

float ControlLook::TabHeight(const BView* view) const
{
	return LineHeight(view) + 8;
}

float ControlLook::TabLabelInset(const BView* view) const
{
	return std::ceil(LineHeight(view) / 2);
}

// Slanted sides under a flat top: light on the left and along the top, a
// shadow down the right.
void ControlLook::DrawTab(BView* view, BRect frame, uint32 flags) const
{
	const BRect shape = TabShape(frame, flags);
	const float slant = std::min(4.0f, std::floor(shape.Width() / 4));
	const BPoint corners[]
		= {BPoint(shape.left, shape.bottom), BPoint(shape.left + slant, shape.top),
			BPoint(shape.right - slant, shape.top), BPoint(shape.right, shape.bottom)};
	view->PushState();
	view->SetDrawingMode(B_OP_COPY);
	view->SetHighColor((flags & kSelected) != 0 ? ui_color(B_PANEL_BACKGROUND_COLOR) : kBackTab);
	view->FillPolygon(corners, 4);
	view->SetHighColor(kTabLight);
	view->StrokeLine(corners[0], corners[1]);
	view->StrokeLine(corners[1], corners[2]);
	view->SetHighColor(kTabShadow);
	view->StrokeLine(corners[2], corners[3]);
	view->PopState();
}

void ControlLook::DrawTabLabel(BView* view, BRect frame, const char* label, uint32 flags) const
{
	if (label == nullptr)
		return;
	view->_PushClip(frame);
	DrawLabel(view, label, TabShape(frame, flags), flags & kDisabled, B_ALIGN_CENTER);
	view->_PopClip();
}

// A line under the label, in the keyboard's colour.
void ControlLook::DrawTabFocusMark(BView* view, BRect frame, const char* label, uint32 flags) const
{
	if (label == nullptr)
		return;
	const BRect shape = TabShape(frame, flags);
	const float width = std::min(view->StringWidth(label), shape.Width());
	const float left = std::floor((shape.left + shape.right - width) / 2);
	const float y = std::min(shape.bottom - 1, BaselineIn(view, shape) + 2);
	view->PushState();
	view->SetHighColor(ui_color(B_KEYBOARD_NAVIGATION_COLOR));
	view->StrokeLine(BPoint(left, y), BPoint(left + width, y));
	view->PopState();
}

// An etched box whose top edge stops at the selected tab, which so joins
// the box.
void ControlLook::DrawTabViewBox(BView* view, BRect box, BRect selected, uint32) const
{
	DrawBoxFrame(view, box, B_FANCY_BORDER, nullptr);
	if (!selected.IsValid() || selected.Width() < 2)
		return;
	view->PushState();
	view->SetDrawingMode(B_OP_COPY);
	view->SetHighColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	view->FillRect(BRect(selected.left + 1, box.top, selected.right - 1, box.top + 1));
	view->SetHighColor(kTabLight);
	view->StrokeLine(BPoint(selected.left, box.top), BPoint(selected.left, box.top + 1));
	view->PopState();
}

BRect ControlLook::TabViewBoxInsets(const BView*) const
{
	return BRect(3, 3, 3, 3);
}

}  // namespace BPrivate
