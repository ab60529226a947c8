#pragma once
// ControlLook: how the kit's own controls look on a display.
//
// Controls lay themselves out and draw their text with BView's calls, as
// any view does. What each display draws in a way of its own they ask of
// the look that display provides: a button's frame, a check box and its
// mark, a field's ground, a box's frame with its label set into it, the
// ground of selected text or of a list's highlighted row, the caret, an
// alert's mark. The cell displays draw them in characters and cell
// attributes (CellLook); a pixel display draws bevels.
//
// The drawing calls take rectangles in the view's coordinates and draw
// while the view draws (in Draw or DrawAfterChildren), within its clip;
// text drawn over what they draw is drawn in B_OP_OVER. The other calls
// may be made at any time.
#include <Alert.h>
#include <InterfaceDefs.h>
#include <Rect.h>
#include <Slider.h>

#include <functional>

class BView;

namespace BPrivate {

class ControlLook {
public:
	// What a control's state is, for the look to show.
	static constexpr uint32 kFocused = 0x01;   // has the keyboard focus
	static constexpr uint32 kDisabled = 0x02;  // takes no input
	static constexpr uint32 kDefault = 0x04;   // the window's default button
	static constexpr uint32 kPressed = 0x08;   // a button held down
	static constexpr uint32 kMarked = 0x10;    // a check box that is on, a marked menu item
	static constexpr uint32 kSelected = 0x20;  // a menu item highlighted, a bar's open title
	static constexpr uint32 kSubmenu = 0x40;   // a menu item that opens a menu of its own
	static constexpr uint32 kInBar = 0x80;     // a menu item that is a menu bar's title

	virtual ~ControlLook() = default;

	// What a control's frame adds around a line of its label (a button's,
	// a check box's) or its text (a text field's), for its preferred size:
	// how far it stands out of the line on each side (left, top, right,
	// bottom). A check box's left side holds its mark, a text field's right
	// side room for the caret after the text.
	enum ControlKind { kButtonControl, kCheckBoxControl, kTextFieldControl };
	virtual BRect ControlInsets(const BView* view, ControlKind kind) const = 0;
	// A line of the view's font: how high a control's label or text is.
	static float LineHeight(const BView* view);

	// A push button: its frame and its label, centred.
	virtual void DrawButton(BView* view, BRect frame, const char* label, uint32 flags) const = 0;
	// A check box, and its label beside it, from the frame's left edge.
	virtual void DrawCheckBox(BView* view, BRect frame, const char* label, uint32 flags) const = 0;
	// A label of a control, or a note, on the line through the middle of
	// the rectangle.
	virtual void DrawLabel(BView* view, const char* label, BRect rect, uint32 flags,
		alignment align = B_ALIGN_LEFT) const = 0;
	// A text field's ground and border.
	virtual void DrawTextField(BView* view, BRect frame, uint32 flags) const = 0;
	// Where a field drawn in the frame shows its text: the line the text
	// stands on, from where it starts to where it must end.
	virtual BRect TextFieldTextRect(const BView* view, BRect frame) const = 0;
	// The colour of the text a field shows.
	virtual rgb_color TextFieldTextColor(uint32 flags) const = 0;
	// The ground of selected text, on the text's line.
	virtual void DrawTextSelection(BView* view, BRect rect) const = 0;
	// The caret, before the character whose line starts at where.
	virtual void DrawCaret(BView* view, BPoint where, float lineHeight) const = 0;
	// A box's frame with the label set into its top edge; B_NO_BORDER
	// shows only the label.
	virtual void DrawBoxFrame(
		BView* view, BRect frame, border_style border, const char* label) const = 0;
	// The mark of an alert's type, in the stripe beside its text.
	virtual void DrawAlertIcon(BView* view, BRect stripe, alert_type type) const = 0;
	// Where the stripe goes in an alert whose ground is bounds, given the
	// place the layout keeps for the mark: that place, unless the look runs
	// its stripe further.
	virtual BRect AlertStripeFrame(BRect /*bounds*/, BRect mark) const { return mark; }
	// The ground of a list's highlighted row, in the view's high and low
	// colours.
	virtual void DrawListHighlight(BView* view, BRect row, uint32 flags) const = 0;

	// Menus.
	//
	// What a menu's items stand inside of: the width of its border at each
	// edge (left, top, right, bottom).
	virtual BRect MenuInsets(const BView* menu) const = 0;
	// The height of a menu bar, from its font.
	virtual float MenuBarHeight(const BView* bar) const = 0;
	// A menu's ground and border; a menu bar's ground.
	virtual void DrawMenuBackground(BView* menu, BRect frame, uint32 flags) const = 0;
	virtual void DrawMenuBarBackground(BView* bar, BRect frame, uint32 flags) const = 0;
	// A menu item, or a bar's title (kInBar): the mark for kMarked, the
	// content (the label), the shortcut as it reads ("Alt-S", or nullptr)
	// and the sign of a submenu; highlighted for kSelected, dimmed for
	// kDisabled.
	virtual void GetMenuItemSize(const BView* menu, const char* label, const char* shortcut,
		uint32 flags, float* width, float* height) const;
	// The left top of the item's content, after the mark's place.
	virtual BPoint MenuItemContentLocation(const BView* menu, BRect frame, uint32 flags) const = 0;
	// All of the item but its content, which drawContent draws with the pen
	// at the content location and the high colour the item's text colour;
	// the menu's state is restored afterwards.
	virtual void DrawMenuItem(BView* menu, BRect frame, const char* shortcut, uint32 flags,
		const std::function<void()>& drawContent) const = 0;
	// The content an item has by default: its label at the content
	// location, with the character at the byte offset (-1: none)
	// underlined as its trigger.
	virtual void DrawMenuItemLabel(
		BView* menu, BRect frame, const char* label, int32 triggerOffset, uint32 flags) const = 0;
	// The marks at the top and bottom of a menu that scrolls, pointing up
	// or down; kDisabled when there is nothing more that way.
	virtual float MenuScrollMarkHeight(const BView* menu) const = 0;
	virtual void DrawMenuScrollMark(BView* menu, BRect frame, bool up, uint32 flags) const = 0;
	virtual float MenuSeparatorHeight(const BView* menu) const = 0;
	virtual void DrawMenuSeparator(BView* menu, BRect frame) const = 0;
	// A menu field's box: the label of its choice and the sign that it
	// opens a menu.
	virtual void DrawMenuField(BView* view, BRect frame, const char* label, uint32 flags) const = 0;

	// Controls, bars and lists.
	//
	// A radio button's mark, filled while on (kMarked), and its label
	// beside it, from the frame's left edge; and how wide the mark is.
	virtual void DrawRadioButton(
		BView* view, BRect frame, const char* label, uint32 flags) const = 0;
	virtual float RadioMarkWidth(const BView* view) const = 0;

	// A slider's bar, horizontal or vertical, with the thumb's centre at
	// `thumb` along it (an x, or a y): the part on the minimum's side of it
	// (left, or below) in the fill colour when there is one. The thumb goes
	// over it.
	virtual void DrawSliderBar(BView* view, BRect bar, float thumb, orientation direction,
		rgb_color barColor, const rgb_color* fillColor, uint32 flags) const = 0;
	virtual void DrawSliderThumb(BView* view, BRect bar, float thumb, orientation direction,
		thumb_style style, uint32 flags) const = 0;
	// Hash marks from one end of the rectangle to the other along the bar,
	// count >= 2, before the bar (above it, or left of it) or after it.
	virtual void DrawSliderHashMarks(BView* view, BRect rect, int32 count, orientation direction,
		bool before, uint32 flags) const = 0;
	// How long the thumb is along a bar, how far hash marks reach out from
	// it, and how thick the bar is across.
	virtual float SliderThumbLength(const BView* view, orientation direction) const = 0;
	virtual float SliderHashMarkDepth(const BView* view, orientation direction) const = 0;
	virtual float SliderBarThickness(const BView* view, orientation direction) const = 0;

	// A status bar's bar, filled in the bar colour from the left to the
	// fraction (0 to 1) of its width.
	virtual void DrawStatusBar(
		BView* view, BRect bar, float fraction, rgb_color barColor, uint32 flags) const = 0;

	// A separator's line through the middle of the frame, the label set
	// into a horizontal one where the alignment puts it.
	virtual void DrawSeparator(BView* view, BRect frame, orientation direction, border_style border,
		const char* label, alignment align) const = 0;

	// A scroll bar: its arrows at both ends, ScrollArrowLength long, and
	// between them the track with the thumb (none when invalid: nothing
	// to scroll, shown with kDisabled). ScrollBarThickness is how wide a
	// vertical bar (how high a horizontal one) a scroll view lays out.
	virtual void DrawScrollBar(
		BView* view, BRect frame, orientation direction, BRect thumb, uint32 flags) const = 0;
	virtual float ScrollArrowLength(const BView* view, orientation direction) const = 0;
	virtual float ScrollBarThickness(orientation direction) const = 0;
	// How thick a scroll view's border is on its left and right sides
	// (B_HORIZONTAL) or its top and bottom (B_VERTICAL); the border is
	// drawn as a box's frame.
	virtual float ScrollViewBorderSize(border_style border, orientation side) const = 0;
	// Where a scroll view keeps a target that its program placed at frame
	// (in the target's parent): the scroll view's frame is this grown by
	// the border and bars.
	virtual BRect ScrollViewTargetFrame(BRect frame) const = 0;

	// An outline list's latch in front of an item that has subitems,
	// pointing down while expanded; and how wide a latch (and each level's
	// indent) is.
	virtual void DrawOutlineLatch(BView* view, BRect rect, bool expanded, uint32 flags) const = 0;
	virtual float OutlineLatchWidth(const BView* view) const = 0;

	// A tab view's tabs and the box below them.
	//
	// How high the row of tabs is, unless the program sets it; how far a
	// label stands in from its tab's sides, and the first tab from the
	// box's left edge.
	virtual float TabHeight(const BView* view) const = 0;
	virtual float TabLabelInset(const BView* view) const = 0;
	// A tab's shape (the selected one, in front, with kSelected), then its
	// label, centred, and, for the focus tab while the tab view has the
	// focus, the focus mark with the label.
	virtual void DrawTab(BView* view, BRect frame, uint32 flags) const = 0;
	virtual void DrawTabLabel(BView* view, BRect frame, const char* label, uint32 flags) const = 0;
	virtual void DrawTabFocusMark(
		BView* view, BRect frame, const char* label, uint32 flags) const = 0;
	// The box below the tabs, open to the selected tab (an invalid
	// rectangle when there is none); and how thick its border is at each
	// edge (left, top, right, bottom), which the container of the tabs'
	// views stands inside.
	virtual void DrawTabViewBox(BView* view, BRect box, BRect selected, uint32 flags) const = 0;
	virtual BRect TabViewBoxInsets(const BView* view) const = 0;
};

// The look of the display in use: the one set last, or the cells'. A
// display with a look of its own sets it when it opens and takes it back
// when it closes; the look must stay until then.
const ControlLook& CurrentLook();
void SetLook(const ControlLook* look);
// The cells' look. It is defined with the cell displays (kit/cells), above
// this layer, so that this layer names no look.
const ControlLook& DefaultLook();

}  // namespace BPrivate
