#include "WindowLook.h"

#include <View.h>

#include <algorithm>
#include <cmath>

namespace BPrivate {

namespace {

constexpr rgb_color kWhite = {255, 255, 255, 255};
constexpr rgb_color kFace = {232, 232, 232, 255};
constexpr rgb_color kPressedFace = {184, 184, 184, 255};
constexpr rgb_color kShadow = {152, 152, 152, 255};
constexpr rgb_color kDarkShadow = {96, 96, 96, 255};
constexpr rgb_color kOutline = {64, 64, 64, 255};
constexpr rgb_color kDisabledLine = {168, 168, 168, 255};
constexpr rgb_color kDisabledText = {144, 144, 144, 255};
constexpr rgb_color kSelection = {176, 200, 232, 255};
constexpr rgb_color kStripe = {184, 184, 184, 255};

bool Has(uint32 flags, uint32 flag)
{
	return (flags & flag) != 0;
}

rgb_color Navigation()
{
	return ui_color(B_KEYBOARD_NAVIGATION_COLOR);
}

// What a control stands on: its own colour, or its parent's when it has
// none.
rgb_color GroundOf(const BView* view)
{
	if (view->ViewColor() != B_TRANSPARENT_COLOR)
		return view->ViewColor();
	if (view->Parent() != nullptr && view->Parent()->ViewColor() != B_TRANSPARENT_COLOR)
		return view->Parent()->ViewColor();
	// Only the immediate parent is asked: when it is transparent too, or there is none, the panel
	// colour stands in.
	return ui_color(B_PANEL_BACKGROUND_COLOR);
}

void Line(BView* view, BPoint from, BPoint to, rgb_color colour)
{
	view->SetHighColor(colour);
	view->StrokeLine(from, to);
}

void Fill(BView* view, BRect rect, rgb_color colour)
{
	// Callers inset small frames without checking what is left; a rectangle turned inside out is
	// dropped here, as in Ring and Bevel.
	if (!rect.IsValid())
		return;
	view->SetHighColor(colour);
	view->FillRect(rect);
}

void Ring(BView* view, BRect rect, rgb_color colour)
{
	if (!rect.IsValid())
		return;
	view->SetHighColor(colour);
	view->StrokeRect(rect);
}

// Light on the top and left edges, dark on the bottom and right: raised;
// the other way round: sunken.
void Bevel(BView* view, BRect rect, rgb_color topLeft, rgb_color bottomRight)
{
	if (!rect.IsValid())
		return;
	Line(view, rect.LeftBottom(), rect.LeftTop(), topLeft);
	Line(view, rect.LeftTop(), rect.RightTop(), topLeft);
	// The dark lines start one pixel in, so the top right and bottom left corners keep the light
	// edge's colour. For (0, 0, 9, 9) they run from (9, 1) to (9, 9) and from (9, 9) to (1, 9).
	Line(view, rect.RightTop() + BPoint(0, 1), rect.RightBottom(), bottomRight);
	Line(view, rect.RightBottom(), rect.LeftBottom() + BPoint(1, 0), bottomRight);
}

// The baseline that centres a line of the view's font in the rectangle.
float Baseline(const BView* view, BRect rect)
{
	font_height height;
	view->GetFontHeight(&height);
	const float line = height.ascent + height.descent;
	// With a top of 0, a Height() of 19, an ascent of 10 and a descent of 3, the line is 13 high:
	// (20 - 13) / 2 + 10 = 13.5, floored to 13 so that text sits on a whole pixel.
	return std::floor(rect.top + (rect.Height() + 1 - line) / 2 + height.ascent);
}

// Text in B_OP_OVER, restoring the view's state after.
void Text(BView* view, const char* text, BPoint where, rgb_color colour)
{
	view->SetDrawingMode(B_OP_OVER);
	view->SetHighColor(colour);
	view->DrawString(text, where);
}

}  // namespace

BRect WindowLook::ControlInsets(const BView*, ControlKind kind) const
{
	switch (kind) {
		case kButtonControl:
			// The frame, its bevel and room for the label to breathe.
			return BRect(12, 5, 12, 6);
		case kCheckBoxControl:
			// The box (12 pixels from the frame's second column) and the gap
			// before the label; its focus ring above and below.
			return BRect(19, 2, 1, 2);
		case kTextFieldControl:
			break;
	}
	// The two frame lines and a pixel of ground on each side, and room for
	// the caret.
	return BRect(3, 3, 5, 3);
}

void WindowLook::DrawButton(BView* view, BRect frame, const char* label, uint32 flags) const
{
	view->PushState();
	const bool disabled = Has(flags, kDisabled);
	const bool pressed = Has(flags, kPressed);
	// The face goes down first, as the outline, bevel and focus ring are lines drawn on top of it.
	Fill(view, frame.InsetByCopy(1, 1), pressed ? kPressedFace : kFace);
	Ring(view, frame, disabled ? kDisabledLine : kOutline);
	BRect bevel = frame.InsetByCopy(1, 1);
	// A small button goes without the second outline, so that the bevel keeps some room: a frame
	// with a Width() of 6 leaves a bevel of 4, which is not enough.
	if (Has(flags, kDefault) && bevel.Width() > 4 && bevel.Height() > 4) {
		// The default button's heavier frame, inside the control's frame.
		Ring(view, bevel, disabled ? kDisabledLine : kOutline);
		// The bevel, and the focus ring placed from it, move inside the heavier frame rather than
		// over it.
		bevel.InsetBy(1, 1);
	}
	if (pressed)
		Bevel(view, bevel, kShadow, kWhite);
	else
		Bevel(view, bevel, kWhite, kShadow);
	if (Has(flags, kFocused))
		Ring(view, bevel.InsetByCopy(2, 2), Navigation());
	if (label != nullptr && label[0] != '\0') {
		const float width = view->StringWidth(label);
		// A label wider than the button makes the difference negative, so it sticks out evenly on
		// both sides; nothing is cut here.
		const float x = std::floor(frame.left + (frame.Width() + 1 - width) / 2);
		Text(view, label, BPoint(x, Baseline(view, frame)),
			disabled ? kDisabledText : ui_color(B_CONTROL_TEXT_COLOR));
	}
	view->PopState();
}

void WindowLook::DrawCheckBox(BView* view, BRect frame, const char* label, uint32 flags) const
{
	view->PushState();
	const bool disabled = Has(flags, kDisabled);
	// At most 12 pixels square, less in a low frame. A frame 20 pixels high gives a size of 12 and
	// a top 4 pixels down, so the box covers rows 4 to 15.
	const float size = std::min(12.0f, frame.Height() + 1);
	const float top = std::floor(frame.top + (frame.Height() + 1 - size) / 2);
	const BRect box(frame.left + 1, top, frame.left + size, top + size - 1);
	// Sunken: a shadow line outside, and a darker one within it.
	Bevel(view, box, kShadow, kWhite);
	const BRect inner = box.InsetByCopy(1, 1);
	Bevel(view, inner, disabled ? kDisabledLine : kDarkShadow, ui_color(B_PANEL_BACKGROUND_COLOR));
	const BRect ground = inner.InsetByCopy(1, 1);
	Fill(view, ground, disabled ? kFace : kWhite);
	// Two sunken lines take 2 pixels from each side, so a box of 12 pixels leaves a ground with a
	// Width() of 7. Below a box of 9 pixels the mark is left out.
	if (Has(flags, kMarked) && ground.Width() >= 4) {
		// A check mark: a short stroke down to the left, a long one up to
		// the right.
		view->SetPenSize(2);
		view->SetHighColor(disabled ? kDisabledText : ui_color(B_CONTROL_TEXT_COLOR));
		const BPoint low(ground.left + ground.Width() * 0.4f, ground.bottom - 1);
		view->StrokeLine(BPoint(ground.left + 1, ground.top + ground.Height() * 0.5f), low);
		view->StrokeLine(low, BPoint(ground.right - 1, ground.top + 1));
		// The focus ring and the underline below are one pixel wide, so the pen must be back at 1
		// before them.
		view->SetPenSize(1);
	}
	// The box starts one pixel in from the frame's left, which leaves the column this ring needs.
	if (Has(flags, kFocused))
		Ring(view, box.InsetByCopy(-1, -1), Navigation());
	if (label != nullptr && label[0] != '\0') {
		const float x = box.right + 6;
		const float baseline = Baseline(view, frame);
		Text(view, label, BPoint(x, baseline),
			disabled ? kDisabledText : ui_color(B_CONTROL_TEXT_COLOR));
		if (Has(flags, kFocused)) {
			const float width = view->StringWidth(label);
			Line(view, BPoint(x, baseline + 2), BPoint(x + width - 1, baseline + 2), Navigation());
		}
	}
	view->PopState();
}

void WindowLook::DrawLabel(
	BView* view, const char* label, BRect rect, uint32 flags, alignment align) const
{
	if (label == nullptr || label[0] == '\0')
		return;
	view->PushState();
	const float width = view->StringWidth(label);
	float x = rect.left;
	// The label's last pixel falls on rect.right: with a right of 99 and a width of 30, x is 70
	// and the text covers 70 to 99.
	if (align == B_ALIGN_RIGHT)
		x = rect.right + 1 - width;
	else if (align == B_ALIGN_CENTER)
		x = std::floor(rect.left + (rect.Width() + 1 - width) / 2);
	Text(view, label, BPoint(x, Baseline(view, rect)),
		Has(flags, kDisabled) ? kDisabledText : ui_color(B_CONTROL_TEXT_COLOR));
	view->PopState();
}

void WindowLook::DrawTextField(BView* view, BRect frame, uint32 flags) const
{
	view->PushState();
	const bool disabled = Has(flags, kDisabled);
	Bevel(view, frame, kShadow, kWhite);
	const BRect inner = frame.InsetByCopy(1, 1);
	// The flag shows focus whatever else is set, while the view's own focus counts only when the
	// field is enabled.
	if (Has(flags, kFocused) || (view->IsFocus() && !disabled))
		Ring(view, inner, Navigation());
	else
		Bevel(view, inner, disabled ? kDisabledLine : kDarkShadow,
			ui_color(B_PANEL_BACKGROUND_COLOR));
	Fill(view, inner.InsetByCopy(1, 1), disabled ? kFace : ui_color(B_DOCUMENT_BACKGROUND_COLOR));
	view->PopState();
}

BRect WindowLook::TextFieldTextRect(const BView* view, BRect frame) const
{
	// Inside the two frame lines and a pixel of ground, a line of the
	// view's font high, centred.
	font_height height;
	view->GetFontHeight(&height);
	const float line = std::ceil(height.ascent + height.descent);
	const BRect inside = frame.InsetByCopy(3, 2);
	// A frame too small for any text gives an invalid rectangle, which callers must expect.
	if (!inside.IsValid())
		return inside;
	// For a frame of (0, 0, 99, 23) and a line of 14, inside runs from row 2 to 21 and the text
	// from 5 to 18. A line too high for the field starts at inside.top and is cut at
	// inside.bottom.
	const float top = std::floor(inside.top + std::max(0.0f, (inside.Height() + 1 - line) / 2));
	return BRect(inside.left, top, inside.right, std::min(inside.bottom, top + line - 1));
}

rgb_color WindowLook::TextFieldTextColor(uint32 flags) const
{
	return Has(flags, kDisabled) ? kDisabledText : ui_color(B_DOCUMENT_TEXT_COLOR);
}

void WindowLook::DrawTextSelection(BView* view, BRect rect) const
{
	view->PushState();
	// This paints over what is there, so the text must be drawn after it.
	Fill(view, rect, kSelection);
	view->PopState();
}

void WindowLook::DrawCaret(BView* view, BPoint where, float lineHeight) const
{
	view->PushState();
	// The end point is part of the line: a height of 14 from y = 5 ends at 18. Heights below 1
	// still give one pixel.
	Line(view, where, BPoint(where.x, where.y + std::max(1.0f, lineHeight) - 1),
		ui_color(B_DOCUMENT_TEXT_COLOR));
	view->PopState();
}

void WindowLook::DrawBoxFrame(
	BView* view, BRect frame, border_style border, const char* label) const
{
	view->PushState();
	float top = frame.top;
	font_height height;
	view->GetFontHeight(&height);
	const bool labelled = label != nullptr && label[0] != '\0';
	if (labelled) {
		// The top edge runs through the middle of the label's line.
		top = std::floor(frame.top + (height.ascent + height.descent) / 2);
	}
	const BRect edge(frame.left, top, frame.right, frame.bottom);
	if (border == B_FANCY_BORDER) {
		// Etched: a shadow ring, and a light one a pixel to the lower
		// right.
		Ring(view, BRect(edge.left, edge.top, edge.right - 1, edge.bottom - 1), kShadow);
		// The shadow ring stops a pixel short at the right and bottom, where the outer light lines
		// go. These inner ones stop at right - 2 and bottom - 2 so as not to cross the ring's far
		// sides.
		Line(view, BPoint(edge.left + 1, edge.top + 1), BPoint(edge.right - 2, edge.top + 1),
			kWhite);
		Line(view, BPoint(edge.left + 1, edge.top + 1), BPoint(edge.left + 1, edge.bottom - 2),
			kWhite);
		Line(view, edge.RightTop(), edge.RightBottom(), kWhite);
		Line(view, edge.LeftBottom(), edge.RightBottom(), kWhite);
	} else if (border == B_PLAIN_BORDER) {
		Ring(view, edge, kShadow);
	}
	// The label is drawn for every border style, even one that draws no frame.
	if (labelled) {
		const float width = view->StringWidth(label);
		const float x = frame.left + 10;
		// Clears the frame's top lines behind the label, with a small gap on each side, but never
		// reaches the right edge's column.
		Fill(view, BRect(x - 3, frame.top, std::min(frame.right - 1, x + width + 2), top + 2),
			GroundOf(view));
		Text(view, label, BPoint(x, std::floor(frame.top + height.ascent)),
			ui_color(B_PANEL_TEXT_COLOR));
	}
	view->PopState();
}

BRect WindowLook::AlertStripeFrame(BRect bounds, BRect mark) const
{
	// From the alert's left edge down its whole height, as wide as the
	// mark's place and its margin.
	return BRect(bounds.left + 1, bounds.top + 1, mark.right, bounds.bottom - 1);
}

void WindowLook::DrawAlertIcon(BView* view, BRect stripe, alert_type type) const
{
	view->PushState();
	// The stripe down the left, and the mark on it at the height of the
	// text's first line.
	const BRect ground = stripe;
	Fill(view, ground, kStripe);
	// The mark is square. A stripe with a Width() of 40 and a Height() of 99 gives a size of 36, 2
	// pixels in from the left and 18 down. Under 4, only the stripe shows.
	const float size = std::min(ground.Width() - 4, ground.Height() - 1);
	if (size >= 4) {
		const BRect mark(std::floor(ground.left + (ground.Width() - size) / 2),
			std::floor(ground.top + std::min(18.0f, (ground.Height() - size) / 2)), 0, 0);
		// Only the left and top of mark count; the far corner comes from the size.
		const BRect icon(mark.left, mark.top, mark.left + size, mark.top + size);
		rgb_color colour = ui_color(B_KEYBOARD_NAVIGATION_COLOR);
		const char* sign = "i";
		switch (type) {
			case B_IDEA_ALERT:
				colour = rgb_color{232, 184, 0, 255};
				sign = "*";
				break;
			case B_WARNING_ALERT:
				colour = rgb_color{240, 176, 0, 255};
				sign = "!";
				break;
			case B_STOP_ALERT:
				colour = ui_color(B_FAILURE_COLOR);
				sign = "x";
				break;
			default:
				break;
		}
		view->SetHighColor(colour);
		// A warning gets a triangle with its point at the top centre, the other types a disc.
		if (type == B_WARNING_ALERT) {
			const BPoint corners[] = {BPoint((icon.left + icon.right) / 2, icon.top),
				icon.RightBottom(), icon.LeftBottom()};
			view->FillPolygon(corners, 3);
		} else {
			view->FillEllipse(icon);
		}
		const float width = view->StringWidth(sign);
		Text(view, sign,
			BPoint(std::floor((icon.left + icon.right + 1 - width) / 2), Baseline(view, icon) + 1),
			type == B_WARNING_ALERT || type == B_IDEA_ALERT ? rgb_color{0, 0, 0, 255} : kWhite);
	}
	view->PopState();
}

void WindowLook::DrawListHighlight(BView* view, BRect row, uint32 flags) const
{
	view->PushState();
	// Covers the whole row, so the row's content has to be drawn after it.
	Fill(view, row, Has(flags, kFocused) ? kSelection : kFace);
	view->PopState();
}

}  // namespace BPrivate
