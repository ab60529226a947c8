/*
 * Draws controls, menus, tabs and text fields as characters on a grid of cells, and reports their
 * sizes and insets in pixels for layout. A drawing method first gets the view's cell canvas and
 * does nothing when the view draws on another kind. Rectangles come in the view's coordinates, so
 * helpers shift them by the view's place in its window before turning them into cells, whose right
 * and bottom are exclusive. Flags become a style of text colour, ground and attributes. A clip
 * pushed on the canvas is popped before the method returns.
 */
#include "CellLook.h"

#include <View.h>

#include "CellCanvas.h"
#include "Graphemes.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace BPrivate {

namespace {

constexpr rgb_color kDisabledText = {128, 128, 128, 255};

// The canvas the view draws on, when it is a cell display's.
CellCanvas* CanvasOf(BView* view)
{
	// A failed cast gives null, and so does a view without a canvas, so callers must test the
	// result before they draw.
	return dynamic_cast<CellCanvas*>(view->_Canvas());
}

// Where the view's (0, 0) lies in its window's content.
BPoint OffsetOf(const BView* view)
{
	BPoint offset(0, 0);
	// The conversion changes the point in place, so the view's origin comes back as its position
	// in the window.
	view->_ConvertToWindow(&offset);
	return offset;
}

// The cells are counted from the window's corner, not the view's, because one canvas grid serves
// positions across the window. Turning them back into view pixels needs OffsetOf subtracted again,
// as TextFieldTextRect does.
CellRect CellsIn(const BView* view, BRect rect)
{
	const BPoint offset = OffsetOf(view);
	return CellsOf(rect.OffsetByCopy(offset.x, offset.y));
}

// The cell that holds a point of the view.
void CellOf(const BView* view, BPoint point, int* column, int* row)
{
	CellAt(point + OffsetOf(view), column, row);
}

// The row through the rectangle's middle, kept within its cells.
int MiddleRow(const BView* view, BRect rect)
{
	const CellRect cells = CellsIn(view, rect);
	int column;
	int row;
	CellOf(view, BPoint(rect.left, (rect.top + rect.bottom) / 2), &column, &row);
	// The middle can round to a row just outside the cells. With top 3 and bottom 5, row 5 becomes
	// 4. The inner max keeps the upper limit from falling below the lower one when there are no
	// cells, which std::clamp does not allow.
	return std::clamp(row, cells.top, std::max(cells.top, cells.bottom - 1));
}

// What a control stands on: its own colour, or, when it has none, the low
// colour, which is its parent's.
rgb_color GroundOf(const BView* view)
{
	return view->ViewColor() != B_TRANSPARENT_COLOR ? view->ViewColor() : view->LowColor();
}

// The text colour and attributes that show a control's state: dimmed grey
// when disabled, reversed when focused or pressed.
CellStyle StateStyle(const BView* view, uint32 flags)
{
	// Disabled is tested first, so a control that is both disabled and focused shows dim grey and
	// is not reversed.
	if ((flags & ControlLook::kDisabled) != 0)
		return StyleOf(kDisabledText, GroundOf(view), kDim);
	const uint8 attributes
		= (flags & (ControlLook::kFocused | ControlLook::kPressed)) != 0 ? kReverse : 0;
	return StyleOf(ui_color(B_CONTROL_TEXT_COLOR), GroundOf(view), attributes);
}

// The longest run of whole characters from the start of text that fits in
// the columns.
std::string_view Fit(std::string_view text, int columns)
{
	// Adds up widths one grapheme at a time, so neither a multi-byte sequence nor a wide character
	// is split. With three columns and two characters of two columns each, only the first is kept
	// and one column stays unused. The result points into the caller's text, which must outlive
	// it. A columns value below zero gives an empty result.
	size_t end = 0;
	int used = 0;
	while (end < text.size()) {
		const size_t length = NextGraphemeLength(text, end);
		const int width = TextColumns(text.substr(end, length));
		if (used + width > columns)
			break;
		used += width;
		end += length;
	}
	return text.substr(0, end);
}

// A check box's or radio button's mark and its label, from the frame's
// left edge on its middle row.
void MarkAndLabel(BView* view, BRect frame, const char* mark, const char* label, uint32 flags)
{
	CellCanvas* canvas = CanvasOf(view);
	if (canvas == nullptr)
		return;
	// Mark and label are joined into one string and printed once, so a single style covers both:
	// focus reverses the mark, the space and the label together. A null or empty label leaves the
	// mark alone, with no trailing space.
	std::string text = mark;
	if (label != nullptr && label[0] != '\0')
		text += std::string(" ") + label;
	canvas->Print(CellsIn(view, frame).left, MiddleRow(view, frame), text, StateStyle(view, flags));
}

const char* MarkOf(alert_type type)
{
	switch (type) {
		case B_INFO_ALERT:
			return "(i)";
		case B_IDEA_ALERT:
			return "(*)";
		case B_WARNING_ALERT:
			return "(!)";
		case B_STOP_ALERT:
			return "(x)";
		// Null means that the alert type has no mark, and DrawAlertIcon then draws nothing.
		default:
			return nullptr;
	}
}

// A frame of line-drawing characters, heavier for fancy, with an optional
// label set into its top edge.
void Frame(CellCanvas& canvas, const CellRect& rect, const CellStyle& style, bool fancy,
	std::string_view label)
{
	if (rect.IsEmpty())
		return;
	const char* horizontal = fancy ? "━" : "─";
	const char* vertical = fancy ? "┃" : "│";
	// The rectangle's right and bottom are exclusive, so the last column and row that belong to
	// the frame are one less.
	const int right = rect.right - 1;
	const int bottom = rect.bottom - 1;
	// Four separate corners need at least two rows and two columns. A rectangle one cell high or
	// wide is drawn as a plain line instead, since its corners would overwrite each other.
	if (rect.Height() == 1) {
		for (int column = rect.left; column <= right; column++)
			canvas.Print(column, rect.top, horizontal, style);
	} else if (rect.Width() == 1) {
		for (int row = rect.top; row <= bottom; row++)
			canvas.Print(rect.left, row, vertical, style);
	} else {
		for (int column = rect.left + 1; column < right; column++) {
			canvas.Print(column, rect.top, horizontal, style);
			canvas.Print(column, bottom, horizontal, style);
		}
		for (int row = rect.top + 1; row < bottom; row++) {
			canvas.Print(rect.left, row, vertical, style);
			canvas.Print(right, row, vertical, style);
		}
		canvas.Print(rect.left, rect.top, fancy ? "┏" : "┌", style);
		canvas.Print(right, rect.top, fancy ? "┓" : "┐", style);
		canvas.Print(rect.left, bottom, fancy ? "┗" : "└", style);
		canvas.Print(right, bottom, fancy ? "┛" : "┘", style);
	}
	if (!label.empty() && rect.Width() > 2) {
		// The label sits in the top edge after one line cell, with a space on
		// either side, and is cut where the corner begins.
		canvas.PushClip(CellRect{rect.left + 1, rect.top, right, rect.top + 1});
		int column = canvas.Print(rect.left + 1, rect.top, " ", style);
		column = canvas.Print(column, rect.top, label, style);
		canvas.Print(column, rect.top, " ", style);
		canvas.PopClip();
	}
}

// The columns from the one that holds the left edge to the one that holds
// the right, inclusive, on the rectangle's middle row.
CellRect RowThrough(const BView* view, BRect rect)
{
	int left;
	int right;
	int row;
	CellOf(view, BPoint(rect.left, rect.top), &left, &row);
	CellOf(view, BPoint(rect.right, rect.top), &right, &row);
	// The two lookups above are made only for their columns. The row they leave behind is replaced
	// here by the clamped middle row.
	row = MiddleRow(view, rect);
	// CellOf gives the column that holds the right edge, so one is added to make the exclusive
	// bound that loops over the cells expect.
	return CellRect{left, row, right + 1, row + 1};
}

int ColumnOf(const BView* view, float x)
{
	int column;
	int row;
	CellOf(view, BPoint(x, 0), &column, &row);
	return column;
}

int RowOf(const BView* view, float y)
{
	int column;
	int row;
	CellOf(view, BPoint(0, y), &column, &row);
	return row;
}

// The column through the rectangle's middle, kept within its cells.
int MiddleColumn(const BView* view, BRect rect)
{
	const CellRect cells = CellsIn(view, rect);
	// Like MiddleRow, this keeps the upper limit at or above the lower one, so an empty rectangle
	// yields its left column instead of breaking std::clamp's precondition.
	return std::clamp(ColumnOf(view, (rect.left + rect.right) / 2), cells.left,
		std::max(cells.left, cells.right - 1));
}

// The column through the rectangle's middle, from its top row to its
// bottom one.
CellRect ColumnThrough(const BView* view, BRect rect)
{
	const int column = MiddleColumn(view, rect);
	return CellRect{column, RowOf(view, rect.top), column + 1, RowOf(view, rect.bottom) + 1};
}

}  // namespace

// The returned BRect holds four separate insets, in the order left, top, right, bottom, and is not
// an area. The vertical ones are zero here, since these controls draw their text on one row
// without a border above or below.
BRect CellLook::ControlInsets(const BView* view, ControlKind kind) const
{
	// In columns of the view's font: a button's brackets and spaces, a
	// check box's "[x] ", a cell for a field's caret.
	const float column = view->StringWidth("n");
	switch (kind) {
		case kButtonControl:
			return BRect(2 * column, 0, 2 * column, 0);
		case kCheckBoxControl:
			return BRect(4 * column, 0, 0, 0);
		case kTextFieldControl:
			break;
	}
	// The text field leaves the switch by break to reach this line, and a kind without a case of
	// its own gets the same single column at the right.
	return BRect(0, 0, column, 0);
}

void CellLook::DrawButton(BView* view, BRect frame, const char* label, uint32 flags) const
{
	CellCanvas* canvas = CanvasOf(view);
	if (canvas == nullptr)
		return;
	const CellRect cells = CellsIn(view, frame);
	int column;
	int row;
	CellOf(view, BPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2), &column,
		&row);

	const bool isDefault = (flags & kDefault) != 0;
	const std::string open = isDefault ? "<" : "[";
	const std::string close = isDefault ? ">" : "]";
	const std::string_view name = label != nullptr ? label : "";
	std::string text;
	// Brackets and inner spaces take four columns. In 10 columns "OK" becomes "[ OK ]", which
	// starts two cells in. In 5 columns "Cancel" does not fit, so the spaces are dropped and the
	// name is cut to the three columns between the brackets, giving "[Can]".
	if (TextColumns(name) + 4 <= cells.Width())
		text = open + " " + std::string(name) + " " + close;
	else
		text = open + std::string(Fit(name, cells.Width() - 2)) + close;

	CellStyle style = StateStyle(view, flags);
	// Bold is added to the state style instead of replacing it, so a default button still shows as
	// focused, pressed or disabled.
	if (isDefault)
		style.attributes |= kBold;
	canvas->Print(cells.left + (cells.Width() - TextColumns(text)) / 2, row, text, style);
}

void CellLook::DrawCheckBox(BView* view, BRect frame, const char* label, uint32 flags) const
{
	MarkAndLabel(view, frame, (flags & kMarked) != 0 ? "[x]" : "[ ]", label, flags);
}

void CellLook::DrawRadioButton(BView* view, BRect frame, const char* label, uint32 flags) const
{
	MarkAndLabel(view, frame, (flags & kMarked) != 0 ? "(*)" : "( )", label, flags);
}

float CellLook::RadioMarkWidth(const BView*) const
{
	// Covers the three characters of "(*)" or "( )" only. The space before the label is added by
	// MarkAndLabel.
	return 3 * kColumnWidth;
}

// The thumb position is a pixel coordinate of the view along the slider's direction: y when
// vertical, x when horizontal. The bar's colours go into the cells' background, with the line
// character in the text colour on top.
void CellLook::DrawSliderBar(BView* view, BRect bar, float thumb, orientation direction,
	rgb_color barColor, const rgb_color* fillColor, uint32 flags) const
{
	CellCanvas* canvas = CanvasOf(view);
	if (canvas == nullptr)
		return;
	const bool disabled = (flags & kDisabled) != 0;
	const rgb_color text = disabled ? kDisabledText : ui_color(B_CONTROL_TEXT_COLOR);
	const uint8 attributes = disabled ? kDim : 0;
	if (direction == B_VERTICAL) {
		const CellRect cells = ColumnThrough(view, bar);
		const int thumbRow = RowOf(view, thumb);
		for (int row = cells.top; row < cells.bottom; row++) {
			// A vertical bar fills from the bottom, so the filled part is the rows below the
			// thumb. A horizontal bar, further down, fills the columns to the left of it. The
			// thumb's own cell gets the unfilled look in both, and without a fill colour the whole
			// bar does.
			if (fillColor != nullptr && row > thumbRow)
				canvas->Print(cells.left, row, "┃", StyleOf(text, *fillColor, attributes));
			else
				canvas->Print(cells.left, row, "│", StyleOf(text, barColor, attributes));
		}
		return;
	}
	const CellRect cells = RowThrough(view, bar);
	const int thumbColumn = ColumnOf(view, thumb);
	for (int column = cells.left; column < cells.right; column++) {
		if (fillColor != nullptr && column < thumbColumn)
			canvas->Print(column, cells.top, "━", StyleOf(text, *fillColor, attributes));
		else
			canvas->Print(column, cells.top, "─", StyleOf(text, barColor, attributes));
	}
}

void CellLook::DrawSliderThumb(BView* view, BRect bar, float thumb, orientation direction,
	thumb_style style, uint32 flags) const
{
	CellCanvas* canvas = CanvasOf(view);
	if (canvas == nullptr)
		return;
	const bool disabled = (flags & kDisabled) != 0;
	// Disabled outranks focus here as it does in StateStyle, but focus is shown by a colour
	// instead of by reversing, which would turn the solid block into an empty cell.
	const rgb_color colour = disabled ? kDisabledText
		: (flags & kFocused) != 0     ? ui_color(B_KEYBOARD_NAVIGATION_COLOR)
									  : ui_color(B_CONTROL_TEXT_COLOR);
	const CellStyle cellStyle = StyleOf(colour, GroundOf(view), disabled ? kDim : 0);
	if (direction == B_VERTICAL) {
		// Across the bar the thumb is kept within the bar's cells, while along it the position is
		// used as given. The caller has to pass a thumb that lies on the bar.
		canvas->Print(MiddleColumn(view, bar), RowOf(view, thumb),
			style == B_TRIANGLE_THUMB ? "◀" : "█", cellStyle);
		return;
	}
	canvas->Print(ColumnOf(view, thumb), MiddleRow(view, bar),
		style == B_TRIANGLE_THUMB ? "▲" : "█", cellStyle);
}

void CellLook::DrawSliderHashMarks(
	BView* view, BRect rect, int32 count, orientation direction, bool before, uint32 flags) const
{
	CellCanvas* canvas = CanvasOf(view);
	if (canvas == nullptr)
		return;
	const bool disabled = (flags & kDisabled) != 0;
	const CellStyle style = StyleOf(disabled ? kDisabledText : ui_color(B_CONTROL_TEXT_COLOR),
		GroundOf(view), disabled ? kDim : 0);
	if (direction == B_VERTICAL) {
		const int column = MiddleColumn(view, rect);
		for (int32 i = 0; i < count; i++) {
			// The marks are spread evenly from edge to edge: five marks stand at 0, 1/4, 1/2, 3/4
			// and the full height. Each position is turned into a cell separately, so rounding
			// errors do not add up along the bar.
			const float y = rect.top + rect.Height() * i / (count - 1);
			canvas->Print(column, RowOf(view, y), before ? "╶" : "╴", style);
		}
		return;
	}
	const int row = MiddleRow(view, rect);
	for (int32 i = 0; i < count; i++) {
		const float x = rect.left + rect.Width() * i / (count - 1);
		canvas->Print(ColumnOf(view, x), row, before ? "╷" : "╵", style);
	}
}

void CellLook::DrawStatusBar(
	BView* view, BRect bar, float fraction, rgb_color barColor, uint32) const
{
	CellCanvas* canvas = CanvasOf(view);
	if (canvas == nullptr)
		return;
	const CellRect cells = CellsIn(view, bar);
	// The filled width is rounded to the nearest cell, with halves going up: 0.5 of 5 columns is
	// 2.5, so 3 are filled. A fraction above 1 fills the whole bar and one below 0 fills none of
	// it, because the loop below stays within the bar's cells.
	const int done = cells.left + static_cast<int>(std::lround(fraction * cells.Width()));
	const CellStyle doneStyle = StyleOf(barColor, GroundOf(view));
	const CellStyle restStyle = StyleOf(ui_color(B_CONTROL_TEXT_COLOR), GroundOf(view));
	for (int row = cells.top; row < cells.bottom; row++) {
		for (int column = cells.left; column < cells.right; column++)
			canvas->Print(
				column, row, column < done ? "█" : "░", column < done ? doneStyle : restStyle);
	}
}

void CellLook::DrawSeparator(BView* view, BRect frame, orientation direction, border_style border,
	const char* label, alignment align) const
{
	CellCanvas* canvas = CanvasOf(view);
	if (canvas == nullptr)
		return;
	const CellStyle style = StyleOf(ui_color(B_PANEL_TEXT_COLOR), GroundOf(view));
	const bool fancy = border == B_FANCY_BORDER;
	const CellRect cells = CellsIn(view, frame);
	if (direction == B_VERTICAL) {
		// A vertical separator is nothing but its line, so without a border there is nothing to
		// draw, and a label is not shown in this direction.
		if (border == B_NO_BORDER)
			return;
		const int column = ColumnOf(view, (frame.left + frame.right) / 2);
		for (int row = cells.top; row < cells.bottom; row++)
			canvas->Print(column, row, fancy ? "┃" : "│", style);
		return;
	}
	const int row = MiddleRow(view, frame);
	if (border != B_NO_BORDER) {
		for (int column = cells.left; column < cells.right; column++)
			canvas->Print(column, row, fancy ? "━" : "─", style);
	}
	// A label is drawn even without a border, so this test comes after the line and not inside the
	// border's branch.
	if (label == nullptr || label[0] == '\0')
		return;
	// The spaces blank out the line on both sides of the label, which is printed over it. In 20
	// columns "Mode" takes 6 with its spaces and starts at column 2, 7 or 12 from the left edge
	// for left, centre and right alignment.
	const std::string text = std::string(" ") + label + " ";
	const int width = TextColumns(text);
	int column = cells.left + 2;
	if (align == B_ALIGN_RIGHT)
		column = cells.right - 2 - width;
	else if (align == B_ALIGN_CENTER)
		column = cells.left + (cells.Width() - width) / 2;
	// A label wider than the separator gets a start column left of the frame when centred or
	// right-aligned. The clip keeps it from spilling over neighbouring cells.
	canvas->PushClip(CellRect{cells.left, row, cells.right, row + 1});
	canvas->Print(column, row, text, style);
	canvas->PopClip();
}

void CellLook::DrawScrollBar(
	BView* view, BRect frame, orientation direction, BRect thumb, uint32 flags) const
{
	CellCanvas* canvas = CanvasOf(view);
	if (canvas == nullptr)
		return;
	const bool vertical = direction == B_VERTICAL;
	const bool disabled = (flags & kDisabled) != 0;
	const CellStyle style = StyleOf(disabled ? kDisabledText : ui_color(B_CONTROL_TEXT_COLOR),
		GroundOf(view), disabled ? kDim : 0);
	const CellRect cells = CellsIn(view, frame);
	// An invalid thumb rectangle means that there is no knob to show, so an empty cell rectangle
	// takes its place.
	const CellRect knob = thumb.IsValid() ? CellsIn(view, thumb) : CellRect{};
	for (int row = cells.top; row < cells.bottom; row++) {
		for (int column = cells.left; column < cells.right; column++) {
			const int at = vertical ? row : column;
			const int first = vertical ? cells.top : cells.left;
			const int last = (vertical ? cells.bottom : cells.right) - 1;
			const char* text = "░";
			// The arrows are tested before the knob, so a thumb rectangle that reaches the ends
			// cannot cover them. A bar only one cell long shows just the first arrow.
			if (at == first)
				text = vertical ? "▲" : "◀";
			else if (at == last)
				text = vertical ? "▼" : "▶";
			else if (knob.Contains(column, row))
				text = "█";
			canvas->Print(column, row, text, style);
		}
	}
}

float CellLook::ScrollArrowLength(const BView*, orientation direction) const
{
	return direction == B_VERTICAL ? kRowHeight : kColumnWidth;
}

float CellLook::ScrollBarThickness(orientation direction) const
{
	return direction == B_VERTICAL ? kColumnWidth : kRowHeight;
}

float CellLook::ScrollViewBorderSize(border_style border, orientation side) const
{
	if (border == B_NO_BORDER)
		return 0;
	return side == B_HORIZONTAL ? kColumnWidth : kRowHeight;
}

BRect CellLook::ScrollViewTargetFrame(BRect frame) const
{
	// The target keeps the whole cells it covers. Half a row off the grid it
	// would share that row with the border, which needs a row of its own.
	auto inward = [](float low, float high, float size, float* first, float* last) {
		*first = std::ceil(low / size) * size;
		*last = std::floor((high + 1) / size) * size - 1;
	};
	BRect cells;
	inward(frame.left, frame.right, kColumnWidth, &cells.left, &cells.right);
	inward(frame.top, frame.bottom, kRowHeight, &cells.top, &cells.bottom);
	// When no whole cell fits, the rounded edges cross. With a cell size of 8, edges 3 and 9 would
	// give 8 and 7, an invalid rectangle, so the frame is returned unchanged.
	return cells.IsValid() ? cells : frame;
}

void CellLook::DrawOutlineLatch(BView* view, BRect rect, bool expanded, uint32) const
{
	CellCanvas* canvas = CanvasOf(view);
	if (canvas == nullptr)
		return;
	canvas->Print(CellsIn(view, rect).left, MiddleRow(view, rect), expanded ? "▾" : "▸",
		StyleOf(view->HighColor(), GroundOf(view)));
}

float CellLook::OutlineLatchWidth(const BView*) const
{
	// One cell for the latch and one that separates it from the item's text.
	return 2 * kColumnWidth;
}

float CellLook::SliderThumbLength(const BView*, orientation direction) const
{
	return direction == B_VERTICAL ? kRowHeight : kColumnWidth;
}

float CellLook::SliderHashMarkDepth(const BView*, orientation direction) const
{
	return direction == B_VERTICAL ? kColumnWidth : kRowHeight;
}

float CellLook::SliderBarThickness(const BView*, orientation direction) const
{
	return direction == B_VERTICAL ? kColumnWidth : kRowHeight;
}

void CellLook::DrawLabel(
	BView* view, const char* label, BRect rect, uint32 flags, alignment align) const
{
	CellCanvas* canvas = CanvasOf(view);
	if (canvas == nullptr || label == nullptr)
		return;
	const CellRect cells = CellsIn(view, rect);
	const int row = MiddleRow(view, rect);
	const bool disabled = (flags & kDisabled) != 0;
	const CellStyle style = StyleOf(disabled ? kDisabledText : ui_color(B_CONTROL_TEXT_COLOR),
		GroundOf(view), disabled ? kDim : 0);
	int column = cells.left;
	if (align == B_ALIGN_RIGHT)
		column = cells.right - TextColumns(label);
	else if (align == B_ALIGN_CENTER)
		column = cells.left + (cells.Width() - TextColumns(label)) / 2;
	// The start column falls left of the rectangle when a centred or right-aligned label is too
	// wide, so the clip cuts the label at both ends as needed.
	canvas->PushClip(CellRect{cells.left, row, cells.right, row + 1});
	canvas->Print(column, row, label, style);
	canvas->PopClip();
}

void CellLook::DrawTextField(BView* view, BRect frame, uint32 flags) const
{
	CellCanvas* canvas = CanvasOf(view);
	if (canvas == nullptr)
		return;
	const CellRect cells = CellsIn(view, frame);
	const int row = MiddleRow(view, frame);
	const CellStyle ground = (flags & kDisabled) != 0
		? StyleOf(kDisabledText, GroundOf(view), kDim)
		: StyleOf(ui_color(B_DOCUMENT_TEXT_COLOR), ui_color(B_DOCUMENT_BACKGROUND_COLOR), kField);
	// Only the middle row is filled, however tall the frame is. TextFieldTextRect picks the same
	// row, and the two must agree or the text would land beside its background.
	canvas->FillCells(CellRect{cells.left, row, cells.right, row + 1}, ground);
}

BRect CellLook::TextFieldTextRect(const BView* view, BRect frame) const
{
	const CellRect cells = CellsIn(view, frame);
	const int row = MiddleRow(view, frame);
	const BPoint offset = OffsetOf(view);
	// PixelsOf works in the window's coordinates, so the view's offset is taken off again to give
	// the caller a rectangle in the view's own.
	return PixelsOf(CellRect{cells.left, row, cells.right, row + 1})
		.OffsetByCopy(-offset.x, -offset.y);
}

rgb_color CellLook::TextFieldTextColor(uint32 flags) const
{
	return (flags & kDisabled) != 0 ? kDisabledText : ui_color(B_DOCUMENT_TEXT_COLOR);
}

void CellLook::DrawTextSelection(BView* view, BRect rect) const
{
	CellCanvas* canvas = CanvasOf(view);
	if (canvas == nullptr)
		return;
	// The cells are changed directly in the target instead of through Print, so the clip has to be
	// applied by hand here.
	const CellRect cells = CellsIn(view, rect).Intersect(canvas->Clip());
	for (int row = cells.top; row < cells.bottom; row++) {
		for (int column = cells.left; column < cells.right; column++)
			canvas->Target().At(column, row).style.attributes |= kReverse;
	}
}

void CellLook::DrawCaret(BView* view, BPoint where, float lineHeight) const
{
	CellCanvas* canvas = CanvasOf(view);
	if (canvas == nullptr)
		return;
	int column;
	int row;
	// Half a line height is added so that the point lies in the middle of the text line. A
	// position at the line's very top could otherwise fall into the row above.
	CellOf(view, BPoint(where.x, where.y + lineHeight / 2), &column, &row);
	canvas->SetCursor(column, row);
}

void CellLook::DrawBoxFrame(BView* view, BRect frame, border_style border, const char* label) const
{
	CellCanvas* canvas = CanvasOf(view);
	if (canvas == nullptr)
		return;
	rgb_color back = view->ViewColor();
	// Unlike GroundOf, a box without a colour of its own takes its parent's view colour, or the
	// panel background when it has no parent, and does not look at its low colour.
	if (back == B_TRANSPARENT_COLOR) {
		back = view->Parent() != nullptr ? view->Parent()->ViewColor()
										 : ui_color(B_PANEL_BACKGROUND_COLOR);
	}
	const CellStyle style = StyleOf(ui_color(B_PANEL_TEXT_COLOR), back);
	const CellRect cells = CellsIn(view, frame);
	const std::string_view text = label != nullptr ? label : "";
	if (border == B_NO_BORDER) {
		if (!text.empty())
			canvas->Print(cells.left, cells.top, text, style);
		return;
	}
	Frame(*canvas, cells, style, border == B_FANCY_BORDER, text);
}

void CellLook::DrawAlertIcon(BView* view, BRect stripe, alert_type type) const
{
	CellCanvas* canvas = CanvasOf(view);
	const char* mark = MarkOf(type);
	if (canvas == nullptr || mark == nullptr)
		return;
	const rgb_color colour
		= ui_color(type == B_INFO_ALERT || type == B_IDEA_ALERT ? B_KEYBOARD_NAVIGATION_COLOR
																: B_FAILURE_COLOR);
	const CellRect cells = CellsIn(view, stripe);
	canvas->Print(cells.left, cells.top, mark, StyleOf(colour, GroundOf(view), kBold));
}

void CellLook::DrawListHighlight(BView* view, BRect row, uint32 flags) const
{
	CellCanvas* canvas = CanvasOf(view);
	if (canvas == nullptr)
		return;
	// A list without focus still shows its selection, by bold and underline, so that it can be
	// told from the reversed one in the focused list.
	const uint8 attributes = (flags & kFocused) != 0 ? kReverse : kBold | kUnderline;
	canvas->FillCells(CellsIn(view, row), StyleOf(view->HighColor(), view->LowColor(), attributes));
}

namespace {

CellStyle MenuStyle(uint32 flags)
{
	const rgb_color ground = ui_color(B_MENU_BACKGROUND_COLOR);
	// Disabled comes first, so an item that is both disabled and selected is dimmed and not
	// reversed.
	if ((flags & ControlLook::kDisabled) != 0)
		return StyleOf(kDisabledText, ground, kDim);
	const uint8 attributes = (flags & ControlLook::kSelected) != 0 ? kReverse : 0;
	return StyleOf(ui_color(B_MENU_ITEM_TEXT_COLOR), ground, attributes);
}

}  // namespace

BRect CellLook::MenuInsets(const BView*) const
{
	// A cell of frame on every side.
	return BRect(kColumnWidth, kRowHeight, kColumnWidth, kRowHeight);
}

float CellLook::MenuBarHeight(const BView*) const
{
	return kRowHeight;
}

void CellLook::DrawMenuBackground(BView* menu, BRect frame, uint32) const
{
	CellCanvas* canvas = CanvasOf(menu);
	if (canvas == nullptr)
		return;
	const CellRect cells = CellsIn(menu, frame);
	const CellStyle style = MenuStyle(0);
	canvas->FillCells(cells, style);
	// The frame is drawn after the fill because both cover the border cells. MenuInsets keeps one
	// cell free on each side for it.
	Frame(*canvas, cells, style, false, {});
}

void CellLook::DrawMenuBarBackground(BView* bar, BRect frame, uint32) const
{
	CellCanvas* canvas = CanvasOf(bar);
	if (canvas != nullptr)
		canvas->FillCells(CellsIn(bar, frame), MenuStyle(0));
}

// Where an item's content starts: after a space and the mark's place.
static int ContentColumn(const CellRect& cells, uint32 flags)
{
	// With the cells starting at column 4, content begins at column 7 in a menu and at 5 in a menu
	// bar, where items have no place for a mark.
	return cells.left + 1 + ((flags & ControlLook::kInBar) == 0 ? 2 : 0);
}

BPoint CellLook::MenuItemContentLocation(const BView* menu, BRect frame, uint32 flags) const
{
	// Items stand on whole cells: counted from the frame's.
	const CellRect cells = CellsIn(menu, frame);
	// Whole cells are added to the frame's own corner in pixels, so the result stays in the view's
	// coordinates without going through the window's. In a menu that is three columns in from the
	// left.
	return BPoint(frame.left + float(ContentColumn(cells, flags) - cells.left) * kColumnWidth,
		frame.top + float(MiddleRow(menu, frame) - cells.top) * kRowHeight);
}

void CellLook::DrawMenuItem(BView* menu, BRect frame, const char* shortcut, uint32 flags,
	const std::function<void()>& drawContent) const
{
	CellCanvas* canvas = CanvasOf(menu);
	if (canvas == nullptr)
		return;
	const CellRect cells = CellsIn(menu, frame);
	const int row = MiddleRow(menu, frame);
	const CellRect line{cells.left, row, cells.right, row + 1};
	const CellStyle style = MenuStyle(flags);
	canvas->FillCells(line, style);
	canvas->PushClip(line);
	// The comparison holds only when kMarked is set and kInBar is not, since a bar item has no
	// room for the mark.
	if ((flags & (kInBar | kMarked)) == kMarked)
		canvas->Print(cells.left + 1, row, "✓", style);
	// Places things from the right edge inward. With cells.right at 20 and a one-column arrow, the
	// arrow goes to column 18, 17 stays blank, and a five-column shortcut takes 12 to 16. Without
	// a submenu the shortcut ends at 18, so column 19 is blank in both cases.
	int right = cells.right - 1;
	if ((flags & kSubmenu) != 0) {
		right -= TextColumns("▸");
		canvas->Print(right, row, "▸", style);
		right--;
	}
	if (shortcut != nullptr && shortcut[0] != '\0')
		canvas->Print(right - TextColumns(shortcut), row, shortcut, style);
	canvas->PopClip();
	menu->PushState();
	// What the content draws in shows as the label would.
	const bool reversed = (style.attributes & kReverse) != 0;
	// The content draws with the view's colours and knows nothing of the reverse attribute, so the
	// colours are swapped here instead. PushState and PopState keep this change and the pen
	// position from leaking out of the item.
	menu->SetHighColor(reversed ? style.back : style.fore);
	menu->SetLowColor(reversed ? style.fore : style.back);
	menu->MovePenTo(MenuItemContentLocation(menu, frame, flags));
	// Runs after the line has been filled, or the fill would cover the content. On a view without
	// a cell canvas the method has returned earlier and the callback is not called.
	drawContent();
	menu->PopState();
}

void CellLook::DrawMenuItemLabel(
	BView* menu, BRect frame, const char* label, int32 offset, uint32 flags) const
{
	CellCanvas* canvas = CanvasOf(menu);
	if (canvas == nullptr || label == nullptr)
		return;
	const std::string_view text = label;
	const CellRect cells = CellsIn(menu, frame);
	const int row = MiddleRow(menu, frame);
	const CellRect line{cells.left, row, cells.right, row + 1};
	const int left = ContentColumn(cells, flags);
	canvas->PushClip(line);
	canvas->Print(left, row, text, MenuStyle(flags));
	canvas->PopClip();
	// The offset counts bytes in the label. A negative one, or one past the end, means that no
	// character is underlined.
	if (offset < 0 || size_t(offset) >= text.size())
		return;
	// Bytes and columns differ, so the text before the character is measured. In "Öffnen" the
	// first letter takes two bytes but one column, so offset 2 underlines the cell at left + 1.
	const int column = left + TextColumns(text.substr(0, offset));
	size_t end = offset + 1;
	// Takes in the UTF-8 continuation bytes, which have the form 10xxxxxx, so that the whole
	// character is printed again and not just its first byte.
	while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80)
		end++;
	CellStyle style = MenuStyle(flags);
	style.attributes |= kUnderline;
	canvas->PushClip(line);
	canvas->Print(column, row, text.substr(offset, end - offset), style);
	canvas->PopClip();
}

float CellLook::MenuScrollMarkHeight(const BView*) const
{
	return kRowHeight;
}

void CellLook::DrawMenuScrollMark(BView* menu, BRect frame, bool up, uint32 flags) const
{
	CellCanvas* canvas = CanvasOf(menu);
	if (canvas == nullptr)
		return;
	const CellRect cells = CellsIn(menu, frame);
	const int row = MiddleRow(menu, frame);
	// Only the disabled flag is passed on, so a selected flag does not reverse the scroll mark.
	const CellStyle style = MenuStyle(flags & kDisabled);
	canvas->FillCells(CellRect{cells.left, row, cells.right, row + 1}, style);
	canvas->Print((cells.left + cells.right - 1) / 2, row, up ? "▲" : "▼", style);
}

float CellLook::MenuSeparatorHeight(const BView*) const
{
	return kRowHeight;
}

void CellLook::DrawMenuSeparator(BView* menu, BRect frame) const
{
	CellCanvas* canvas = CanvasOf(menu);
	if (canvas == nullptr)
		return;
	const CellRect cells = CellsIn(menu, frame);
	const int row = MiddleRow(menu, frame);
	const CellStyle style = MenuStyle(0);
	for (int column = cells.left; column < cells.right; column++)
		canvas->Print(column, row, "─", style);
	// Joined to the menu's frame, where the frame is.
	const CellRect menuCells = CellsIn(menu, menu->Bounds());
	// The separator's frame lies inside the menu's border, so the joints go one cell outside it,
	// over the vertical lines. If the frame already reaches the menu's edge, that cell would lie
	// outside the menu and the joint is left out.
	if (cells.left > menuCells.left)
		canvas->Print(cells.left - 1, row, "├", style);
	if (cells.right < menuCells.right)
		canvas->Print(cells.right, row, "┤", style);
}

void CellLook::DrawMenuField(BView* view, BRect frame, const char* label, uint32 flags) const
{
	CellCanvas* canvas = CanvasOf(view);
	if (canvas == nullptr)
		return;
	const CellRect cells = CellsIn(view, frame);
	const int row = MiddleRow(view, frame);
	const CellRect line{cells.left, row, cells.right, row + 1};
	CellStyle style = MenuStyle(flags & kDisabled);
	// Focus is added after the style is made, so a disabled field that has the focus is both dim
	// and reversed, unlike a menu item.
	if ((flags & kFocused) != 0)
		style.attributes |= kReverse;
	canvas->FillCells(line, style);
	canvas->PushClip(line);
	canvas->Print(cells.left + 1, row, label != nullptr ? label : "", style);
	// The arrow is printed after the label and so replaces whatever a long label put in that cell.
	// One blank cell stays to its right.
	canvas->Print(cells.right - 2, row, "▾", style);
	canvas->PopClip();
}

}  // namespace BPrivate

namespace BPrivate {

namespace {

// A tab's label centred on its row, in the tab's state; attributes added.
void TabLabelCells(BView* view, BRect frame, const char* label, uint32 flags, uint8 extra)
{
	CellCanvas* canvas = CanvasOf(view);
	if (canvas == nullptr || label == nullptr)
		return;
	const CellRect cells = CellsIn(view, frame);
	const int row = MiddleRow(view, frame);
	uint8 attributes = extra;
	rgb_color text = ui_color(B_CONTROL_TEXT_COLOR);
	if ((flags & ControlLook::kSelected) != 0)
		attributes |= kReverse | kBold;
	if ((flags & ControlLook::kDisabled) != 0) {
		attributes |= kDim;
		text = kDisabledText;
	}
	// The label is cut before it is centred, so its start cannot fall left of the tab and it loses
	// characters only at its end. In 10 columns a label of 3 starts 3 cells in.
	const std::string_view shown = Fit(label, cells.Width());
	canvas->PushClip(CellRect{cells.left, row, cells.right, row + 1});
	canvas->Print(cells.left + (cells.Width() - TextColumns(shown)) / 2, row, shown,
		StyleOf(text, GroundOf(view), attributes));
	canvas->PopClip();
}

}  // namespace

float CellLook::TabHeight(const BView*) const
{
	return kRowHeight;
}

float CellLook::TabLabelInset(const BView*) const
{
	return kColumnWidth;
}

void CellLook::DrawTab(BView* view, BRect frame, uint32 flags) const
{
	CellCanvas* canvas = CanvasOf(view);
	// Only the selected tab has a background of its own. The others keep what is already on the
	// canvas.
	if (canvas == nullptr || (flags & kSelected) == 0)
		return;
	const uint8 dim = (flags & kDisabled) != 0 ? kDim : 0;
	canvas->FillCells(CellsIn(view, frame),
		StyleOf(ui_color(B_CONTROL_TEXT_COLOR), GroundOf(view), kReverse | dim));
}

void CellLook::DrawTabLabel(BView* view, BRect frame, const char* label, uint32 flags) const
{
	TabLabelCells(view, frame, label, flags, 0);
}

void CellLook::DrawTabFocusMark(BView* view, BRect frame, const char* label, uint32 flags) const
{
	// Prints the whole label again with an underline, in the same place and state as DrawTabLabel,
	// so the flags must match those the label was drawn with.
	TabLabelCells(view, frame, label, flags, kUnderline);
}

void CellLook::DrawTabViewBox(BView* view, BRect box, BRect, uint32) const
{
	DrawBoxFrame(view, box, B_PLAIN_BORDER, nullptr);
}

BRect CellLook::TabViewBoxInsets(const BView*) const
{
	return BRect(kColumnWidth, kRowHeight, kColumnWidth, kRowHeight);
}

const ControlLook& DefaultLook()
{
	// Created on the first call and shared by all callers from then on. Initialising a local
	// static is thread-safe in C++, and callers get a const reference that they must not delete.
	static const CellLook sCells;
	return sCells;
}

}  // namespace BPrivate
