#pragma once
// WindowLook: the look of the window display, the platform's classic one,
// drawn in pixels with BView's calls.
//
// Everything is drawn within the frame the control's code gives it, on the
// panel grey (216, 216, 216). Button: a dark outline with a raised bevel
// (light top and left, shadow bottom and right) on a lighter face, the
// label centred; the default button has a second, heavier outline inside
// the first; pressed, the bevel is sunken and the face darker. Check box:
// a white box in a sunken frame, vertically centred at the left edge, a
// check mark in it when marked, the label after it. Text field: white
// ground in a sunken frame. Box: an etched frame (a shadow line with a
// light one beside it), the label set into its top edge over the panel
// grey. Keyboard focus is the keyboard-navigation colour (blue): a ring
// inside a button, around a check box's box and under its label, the inner
// frame of a text field. Disabled controls draw their text and lines
// lighter. Alert: its mark on a darker stripe down the left. List: the
// highlighted row in the control highlight colour, lighter without focus.
// Menus, radio buttons, sliders, status and scroll bars, separators, an
// outline list's latches and a tab view's tabs are drawn in the same way,
// sized from the view's font.
#include "ControlLook.h"

namespace BPrivate {

class WindowLook : public ControlLook {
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
	BRect AlertStripeFrame(BRect bounds, BRect mark) const override;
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
