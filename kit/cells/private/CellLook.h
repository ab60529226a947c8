#pragma once
// CellLook: the look of the cell displays (the terminal and its headless
// twin), in characters and cell attributes.
//
// Button: "[ Label ]" centred on its middle row, "< Label >" in bold for
// the default button, the label cut short when the button is too narrow
// for it; reversed while focused or pressed, dimmed grey while disabled.
// Check box: "[x] Label" or "[ ] Label" from its left edge, reversed while
// focused, dimmed while disabled; a radio button the same with "(*)" and
// "( )". Text field: the document's colours on the middle row, marked as a
// field (kField), or the control's ground and dimmed while disabled;
// selected text reversed; the caret is the terminal's cursor. Box: a frame
// of line-drawing characters, heavy for B_FANCY_BORDER, with the label
// after one line cell and a space on either side. Slider: its bar a row of
// "─" on the bar colour, "━" on the fill colour below the thumb when there
// is one, the thumb "█" ("▲" for the triangle), in the navigation colour
// while focused; hash marks "╷" above the bar and "╵" below, a row each. A
// vertical one is a column of "│" ("┃" filled, below the thumb), the
// triangle "◀", the hash marks "╶" left of it and "╴" right, a column each.
// Status bar: "█" in the bar colour for the part done, "░" for the rest.
// Separator: a row of "─" ("━" for B_FANCY_BORDER) or a column of "│"
// ("┃"), the label two cells in from its end or centred, a space either
// side. Scroll bar: a column (a row) of cells, "▲" and "▼" ("◀" and "▶")
// at its ends, the track "░", the thumb "█"; dimmed when there is nothing
// to scroll; a scroll view's border a cell thick. Outline latch: "▸" or
// "▾" and a space, two cells, the indent of each level. Alert: its mark,
// "(i)", "(*)", "(!)" or "(x)", in bold. List: the highlighted row
// reversed while the list has the focus, its text bold and underlined
// while it has not. Menus: a frame of line-drawing characters, each item a
// row " ✓ Label  Alt-S ▸ " (the mark for a marked item, the shortcut and
// the submenu's sign only where they apply), the trigger underlined, the
// highlighted item reversed and a disabled one dimmed; a separator is a
// line across, joined to the frame. A menu that scrolls has a row with "▲"
// at its top and one with "▼" at its bottom, dimmed at the end. A bar is a
// row of titles, " Label ", the open one reversed. A menu field's box
// shows its choice and "▾", reversed while focused. Tab view: its tabs a
// row of labels, a space either side, one cell in from the box; the
// selected tab reversed and bold, a disabled one dimmed, the focus tab's
// label underlined while the tab view has the focus; the box a plain frame
// a cell thick in the rows below.
#include "ControlLook.h"

namespace BPrivate {

class CellLook : public ControlLook {
public:
	BRect ControlInsets(const BView* view, ControlKind kind) const override;
	void DrawButton(BView* view, BRect frame, const char* label, uint32 flags) const override;
	void DrawCheckBox(BView* view, BRect frame, const char* label, uint32 flags) const override;
	void DrawLabel(BView* view, const char* label, BRect rect, uint32 flags,
		alignment align = B_ALIGN_LEFT) const override;
	void DrawTextField(BView* view, BRect frame, uint32 flags) const override;
	BRect TextFieldTextRect(const BView* view, BRect frame) const override;
	rgb_color TextFieldTextColor(uint32 flags) const override;
	void DrawTextSelection(BView* view, BRect rect) const override;
	void DrawCaret(BView* view, BPoint where, float lineHeight) const override;
	void DrawBoxFrame(
		BView* view, BRect frame, border_style border, const char* label) const override;
	void DrawAlertIcon(BView* view, BRect stripe, alert_type type) const override;
	void DrawListHighlight(BView* view, BRect row, uint32 flags) const override;
	BRect MenuInsets(const BView* menu) const override;
	float MenuBarHeight(const BView* bar) const override;
	void DrawMenuBackground(BView* menu, BRect frame, uint32 flags) const override;
	void DrawMenuBarBackground(BView* bar, BRect frame, uint32 flags) const override;
	BPoint MenuItemContentLocation(const BView* menu, BRect frame, uint32 flags) const override;
	void DrawMenuItem(BView* menu, BRect frame, const char* shortcut, uint32 flags,
		const std::function<void()>& drawContent) const override;
	void DrawMenuItemLabel(BView* menu, BRect frame, const char* label, int32 triggerOffset,
		uint32 flags) const override;
	float MenuScrollMarkHeight(const BView* menu) const override;
	void DrawMenuScrollMark(BView* menu, BRect frame, bool up, uint32 flags) const override;
	float MenuSeparatorHeight(const BView* menu) const override;
	void DrawMenuSeparator(BView* menu, BRect frame) const override;
	void DrawMenuField(BView* view, BRect frame, const char* label, uint32 flags) const override;
	void DrawRadioButton(BView* view, BRect frame, const char* label, uint32 flags) const override;
	float RadioMarkWidth(const BView* view) const override;
	void DrawSliderBar(BView* view, BRect bar, float thumb, orientation direction,
		rgb_color barColor, const rgb_color* fillColor, uint32 flags) const override;
	void DrawSliderThumb(BView* view, BRect bar, float thumb, orientation direction,
		thumb_style style, uint32 flags) const override;
	void DrawSliderHashMarks(BView* view, BRect rect, int32 count, orientation direction,
		bool before, uint32 flags) const override;
	float SliderThumbLength(const BView* view, orientation direction) const override;
	float SliderHashMarkDepth(const BView* view, orientation direction) const override;
	float SliderBarThickness(const BView* view, orientation direction) const override;
	void DrawStatusBar(
		BView* view, BRect bar, float fraction, rgb_color barColor, uint32 flags) const override;
	void DrawSeparator(BView* view, BRect frame, orientation direction, border_style border,
		const char* label, alignment align) const override;
	void DrawScrollBar(
		BView* view, BRect frame, orientation direction, BRect thumb, uint32 flags) const override;
	float ScrollArrowLength(const BView* view, orientation direction) const override;
	float ScrollBarThickness(orientation direction) const override;
	float ScrollViewBorderSize(border_style border, orientation side) const override;
	BRect ScrollViewTargetFrame(BRect frame) const override;
	void DrawOutlineLatch(BView* view, BRect rect, bool expanded, uint32 flags) const override;
	float OutlineLatchWidth(const BView* view) const override;
	float TabHeight(const BView* view) const override;
	float TabLabelInset(const BView* view) const override;
	void DrawTab(BView* view, BRect frame, uint32 flags) const override;
	void DrawTabLabel(BView* view, BRect frame, const char* label, uint32 flags) const override;
	void DrawTabFocusMark(BView* view, BRect frame, const char* label, uint32 flags) const override;
	void DrawTabViewBox(BView* view, BRect box, BRect selected, uint32 flags) const override;
	BRect TabViewBoxInsets(const BView* view) const override;
};

}  // namespace BPrivate
