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
};

}  // namespace BPrivate
