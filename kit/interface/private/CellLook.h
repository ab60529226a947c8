#pragma once
// CellLook: the look of the cell displays (the terminal and its headless
// twin), in characters and cell attributes.
//
// Button: "[ Label ]" centred on its middle row, "< Label >" in bold for
// the default button, the label cut short when the button is too narrow
// for it; reversed while focused or pressed, dimmed grey while disabled.
// Check box: "[x] Label" or "[ ] Label" from its left edge, reversed while
// focused, dimmed while disabled. Text field: the document's colours on
// the middle row, marked as a field (kField), or the control's ground and
// dimmed while disabled; selected text reversed; the caret is the
// terminal's cursor. Box: a frame of line-drawing characters, heavy for
// B_FANCY_BORDER, with the label after one line cell and a space on either
// side. Alert: its mark, "(i)", "(*)", "(!)" or "(x)", in bold. List:
// the highlighted row reversed while the list has the focus, its text bold
// and underlined while it has not.
#include "ControlLook.h"

namespace BPrivate {

class CellLook : public ControlLook {
public:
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
};

}  // namespace BPrivate
