/*
 * Paints controls, menus, tabs, sliders and scroll bars into a BView, and gives the sizes and
 * insets that go with them. A drawing method takes a frame in the view's coordinates and a word of
 * flags, picks colours from the constants here or from ui_color, and wraps its changes in
 * PushState and PopState. Sizes come mostly from the view's font, and drawing methods call the
 * measuring ones, so changing a measure moves what is painted too. BRect edges are inclusive:
 * Width() is one less than the number of pixel columns, which is why + 1 and - 1 recur throughout.
 */
#include "WindowLook.h"

#include <ScrollBar.h>
#include <View.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace BPrivate {

namespace {

constexpr rgb_color kWhite = {255, 255, 255, 255};
// The face of a button at rest; also the ground of disabled check boxes and text fields, and the
// list highlight without focus.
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
	// Looks one level up only: a transparent parent leads to the panel colour, not to the
	// grandparent's.
	if (view->ViewColor() != B_TRANSPARENT_COLOR)
		return view->ViewColor();
	if (view->Parent() != nullptr && view->Parent()->ViewColor() != B_TRANSPARENT_COLOR)
		return view->Parent()->ViewColor();
	return ui_color(B_PANEL_BACKGROUND_COLOR);
}

void Line(BView* view, BPoint from, BPoint to, rgb_color colour)
{
	view->SetHighColor(colour);
	view->StrokeLine(from, to);
}

void Fill(BView* view, BRect rect, rgb_color colour)
{
	// Insetting a very small frame can make its edges cross; such a rectangle is skipped, so
	// callers needn't check after InsetByCopy. The view's high colour stays changed after a fill.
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
	// The light lines take the top left, top right and bottom left corners. The other two start a
	// pixel further on, so those shared corners keep the topLeft colour.
	Line(view, rect.LeftBottom(), rect.LeftTop(), topLeft);
	Line(view, rect.LeftTop(), rect.RightTop(), topLeft);
	Line(view, rect.RightTop() + BPoint(0, 1), rect.RightBottom(), bottomRight);
	Line(view, rect.RightBottom(), rect.LeftBottom() + BPoint(1, 0), bottomRight);
}

// The baseline that centres a line of the view's font in the rectangle.
float Baseline(const BView* view, BRect rect)
{
	font_height height;
	view->GetFontHeight(&height);
	const float line = height.ascent + height.descent;
	// With 21 rows from top 0, ascent 12 and descent 3, the line needs 15, leaving 3 above it: the
	// baseline is at 3 + 12 = 15. Rounding down keeps it on a whole pixel.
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
	// The result is four insets (left, top, right, bottom) carried in a BRect, not a place on the
	// screen.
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

// Paints from the outside in: face, frame, the default button's second ring, bevel, focus ring,
// label. For a default button with a frame from 0 to 20, the bevel starts as 1 to 19, shrinks to 2
// to 18 after the second ring, and the focus ring runs from 4 to 16.
void WindowLook::DrawButton(BView* view, BRect frame, const char* label, uint32 flags) const
{
	view->PushState();
	const bool disabled = Has(flags, kDisabled);
	const bool pressed = Has(flags, kPressed);
	Fill(view, frame.InsetByCopy(1, 1), pressed ? kPressedFace : kFace);
	Ring(view, frame, disabled ? kDisabledLine : kOutline);
	BRect bevel = frame.InsetByCopy(1, 1);
	// The size test keeps a bevel inside the heavier frame; a button too small for both is drawn
	// like an ordinary one.
	if (Has(flags, kDefault) && bevel.Width() > 4 && bevel.Height() > 4) {
		// The default button's heavier frame, inside the control's frame.
		Ring(view, bevel, disabled ? kDisabledLine : kOutline);
		bevel.InsetBy(1, 1);
	}
	// Swapping the two colours turns the raised edge into a sunken one.
	if (pressed)
		Bevel(view, bevel, kShadow, kWhite);
	else
		Bevel(view, bevel, kWhite, kShadow);
	if (Has(flags, kFocused))
		Ring(view, bevel.InsetByCopy(2, 2), Navigation());
	if (label != nullptr && label[0] != '\0') {
		const float width = view->StringWidth(label);
		// In a frame of 80 columns, a label 30 wide starts 25 from the left. A label wider than
		// the frame gives a negative margin and starts left of it.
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
	// The box is 12 pixels square, or smaller when the frame has fewer rows. In a frame of 20 rows
	// it is centred with 4 rows above it.
	const float size = std::min(12.0f, frame.Height() + 1);
	const float top = std::floor(frame.top + (frame.Height() + 1 - size) / 2);
	// Starts one column in, which leaves frame.left free for the focus ring drawn a pixel outside
	// the box.
	const BRect box(frame.left + 1, top, frame.left + size, top + size - 1);
	// Sunken: a shadow line outside, and a darker one within it.
	Bevel(view, box, kShadow, kWhite);
	const BRect inner = box.InsetByCopy(1, 1);
	Bevel(view, inner, disabled ? kDisabledLine : kDarkShadow, ui_color(B_PANEL_BACKGROUND_COLOR));
	const BRect ground = inner.InsetByCopy(1, 1);
	Fill(view, ground, disabled ? kFace : kWhite);
	// Two insets take 4 from the box's width: a full box of 12 has a ground with Width() 7. Boxes
	// under 9 pixels have no room for the mark and show none, even when marked.
	if (Has(flags, kMarked) && ground.Width() >= 4) {
		// A check mark: a short stroke down to the left, a long one up to
		// the right.
		view->SetPenSize(2);
		view->SetHighColor(disabled ? kDisabledText : ui_color(B_CONTROL_TEXT_COLOR));
		const BPoint low(ground.left + ground.Width() * 0.4f, ground.bottom - 1);
		view->StrokeLine(BPoint(ground.left + 1, ground.top + ground.Height() * 0.5f), low);
		view->StrokeLine(low, BPoint(ground.right - 1, ground.top + 1));
		view->SetPenSize(1);
	}
	if (Has(flags, kFocused))
		Ring(view, box.InsetByCopy(-1, -1), Navigation());
	if (label != nullptr && label[0] != '\0') {
		const float x = box.right + 6;
		const float baseline = Baseline(view, frame);
		Text(view, label, BPoint(x, baseline),
			disabled ? kDisabledText : ui_color(B_CONTROL_TEXT_COLOR));
		// Focus shows twice on a labelled box: the ring around the box, and this line two pixels
		// under the baseline, as long as the label.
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
	// The + 1 puts the label's last column on rect.right itself. Alignments other than right and
	// centre fall back to the left edge.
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
	// The ring shows when the caller passes kFocused, or when the view itself has the focus and
	// the field is enabled. It takes the place of the inner bevel, so gaining focus doesn't move
	// the text.
	if (Has(flags, kFocused) || (view->IsFocus() && !disabled))
		Ring(view, inner, Navigation());
	else
		Bevel(view, inner, disabled ? kDisabledLine : kDarkShadow,
			ui_color(B_PANEL_BACKGROUND_COLOR));
	Fill(view, inner.InsetByCopy(1, 1), disabled ? kFace : ui_color(B_DOCUMENT_BACKGROUND_COLOR));
	view->PopState();
}

// A frame from (0, 0) to (100, 23) has its inside at rows 2 to 21, 20 in all. A line of 14 leaves
// 3 above, so the result covers rows 5 to 18. A font too tall for the frame starts at the inside's
// top and is cut at its bottom.
BRect WindowLook::TextFieldTextRect(const BView* view, BRect frame) const
{
	// Inside the two frame lines and a pixel of ground, a line of the
	// view's font high, centred.
	font_height height;
	view->GetFontHeight(&height);
	const float line = std::ceil(height.ascent + height.descent);
	const BRect inside = frame.InsetByCopy(3, 2);
	// A frame too small for the margins comes back as an invalid rectangle, which the caller has
	// to expect.
	if (!inside.IsValid())
		return inside;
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
	Fill(view, rect, kSelection);
	view->PopState();
}

void WindowLook::DrawCaret(BView* view, BPoint where, float lineHeight) const
{
	view->PushState();
	// A line height of 14 from y = 5 ends at y = 18. Heights below 1 count as 1, so the caret's
	// end never rises above its start.
	Line(view, where, BPoint(where.x, where.y + std::max(1.0f, lineHeight) - 1),
		ui_color(B_DOCUMENT_TEXT_COLOR));
	view->PopState();
}

// Draws the edge first and the label after it, because the label clears its own gap in the top
// edge. A border that is neither fancy nor plain gets no edge, but its label still appears.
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
		Line(view, BPoint(edge.left + 1, edge.top + 1), BPoint(edge.right - 2, edge.top + 1),
			kWhite);
		Line(view, BPoint(edge.left + 1, edge.top + 1), BPoint(edge.left + 1, edge.bottom - 2),
			kWhite);
		Line(view, edge.RightTop(), edge.RightBottom(), kWhite);
		Line(view, edge.LeftBottom(), edge.RightBottom(), kWhite);
	} else if (border == B_PLAIN_BORDER) {
		Ring(view, edge, kShadow);
	}
	if (labelled) {
		const float width = view->StringWidth(label);
		const float x = frame.left + 10;
		// Reaches down to top + 2 to cover both lines of an etched edge, at top and top + 1. The
		// fill uses the colour of the ground beneath, so the gap looks like bare background, and
		// it stops short of the frame's right edge.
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
	// A stripe with Width() 40 and Height() 100 gives a size of 36. The icon then runs from 2 to
	// 38 across, and from 18 to 54 down, since half the spare height, 32, is more than the limit
	// of 18. Under a size of 4 only the stripe is painted.
	const float size = std::min(ground.Width() - 4, ground.Height() - 1);
	if (size >= 4) {
		// Only the left and top of this rectangle are used, as the icon's corner.
		const BRect mark(std::floor(ground.left + (ground.Width() - size) / 2),
			std::floor(ground.top + std::min(18.0f, (ground.Height() - size) / 2)), 0, 0);
		const BRect icon(mark.left, mark.top, mark.left + size, mark.top + size);
		// Alert types without a case below keep this colour and the "i".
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
		if (type == B_WARNING_ALERT) {
			const BPoint corners[] = {BPoint((icon.left + icon.right) / 2, icon.top),
				icon.RightBottom(), icon.LeftBottom()};
			view->FillPolygon(corners, 3);
		} else {
			view->FillEllipse(icon);
		}
		const float width = view->StringWidth(sign);
		// The warning and idea signs are black because their grounds are yellowish; the others are
		// white.
		Text(view, sign,
			BPoint(std::floor((icon.left + icon.right + 1 - width) / 2), Baseline(view, icon) + 1),
			type == B_WARNING_ALERT || type == B_IDEA_ALERT ? rgb_color{0, 0, 0, 255} : kWhite);
	}
	view->PopState();
}

void WindowLook::DrawListHighlight(BView* view, BRect row, uint32 flags) const
{
	view->PushState();
	// The same row is painted in the selection colour with kFocused and in pale grey without it.
	Fill(view, row, Has(flags, kFocused) ? kSelection : kFace);
	view->PopState();
}

namespace {

constexpr rgb_color kDisabledMark = {152, 152, 152, 255};
constexpr rgb_color kTrackColor = {200, 200, 200, 255};

// The colour of a mark's outline, which shows the focus too.
rgb_color OutlineColor(uint32 flags)
{
	// Disabled wins over focused. Callers that don't want focus to show in an outline pass flags &
	// kDisabled, or 0 for the ordinary border colour.
	if ((flags & ControlLook::kDisabled) != 0)
		return kDisabledMark;
	return ui_color((flags & ControlLook::kFocused) != 0 ? B_KEYBOARD_NAVIGATION_COLOR
														 : B_CONTROL_BORDER_COLOR);
}

}  // namespace

void WindowLook::DrawRadioButton(BView* view, BRect frame, const char* label, uint32 flags) const
{
	// The mark grows with the font. With a size of 16 and a frame from 0 to 19, middle is 9 and
	// the circle spans 2 to 14 across and 3 to 15 down; the dot of a marked button is inset by
	// another 4.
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
	// The label starts a space after the mark's full width. It is drawn after PopState because
	// DrawLabel saves and restores the state itself.
	const float labelLeft = frame.left + size + view->StringWidth(" ");
	DrawLabel(view, label, BRect(labelLeft, frame.top, frame.right, frame.bottom), flags);
}

float WindowLook::RadioMarkWidth(const BView* view) const
{
	return LineHeight(view);
}

// The thumb is a coordinate in the view, not a fraction. The filled part runs from the left end to
// the thumb, or from the thumb down to the bottom end when vertical, so a vertical bar fills
// upwards. The track is 7 pixels thick, centred across the bar: one from 0 to 15 has it at 4 to
// 10.
void WindowLook::DrawSliderBar(BView* view, BRect bar, float thumb, orientation direction,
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
	// A null fill colour means a track of one colour. A thumb before the track's start, or below
	// its end when vertical, makes the part invalid and leaves it out.
	if (fillColor != nullptr && filled.IsValid()) {
		view->SetHighColor(*fillColor);
		view->FillRoundRect(filled, 3, 3);
	}
	// The outline comes last, over the edge of the fill, and shows disabled but not focus.
	view->SetHighColor(OutlineColor(flags & kDisabled));
	view->StrokeRoundRect(track, 3, 3);
	view->PopState();
}

void WindowLook::DrawSliderThumb(BView* view, BRect bar, float thumb, orientation direction,
	thumb_style style, uint32 flags) const
{
	// The thumb coordinate marks the centre, so the shape reaches half its length to either side:
	// with a length of 10 and the thumb at 50, from 45 to 55.
	const float half = SliderThumbLength(view, direction) / 2;
	const bool vertical = direction == B_VERTICAL;
	view->PushState();
	view->SetDrawingMode(B_OP_COPY);
	if (style == B_TRIANGLE_THUMB) {
		// Below a horizontal bar pointing up, right of a vertical one
		// pointing left.
		const float middle = vertical ? (bar.left + bar.right) / 2 : (bar.top + bar.bottom) / 2;
		// The tip lies on the bar's middle line and the base on its bottom or right edge.
		const BPoint corners[] = {vertical ? BPoint(middle, thumb) : BPoint(thumb, middle),
			vertical ? BPoint(bar.right, thumb - half) : BPoint(thumb + half, bar.bottom),
			vertical ? BPoint(bar.right, thumb + half) : BPoint(thumb - half, bar.bottom)};
		// A triangle is filled with the outline colour, so focus changes its whole body; a block
		// shows focus by its edge's colour and a thicker pen.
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

void WindowLook::DrawSliderHashMarks(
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

float WindowLook::SliderThumbLength(const BView* view, orientation) const
{
	// A line height of 16 gives 9.6, rounded to 10. One of 12 gives 7, which the minimum raises to
	// 8.
	return std::max(8.0f, std::round(LineHeight(view) * 0.6f));
}

float WindowLook::SliderHashMarkDepth(const BView*, orientation) const
{
	return 6;
}

float WindowLook::SliderBarThickness(const BView* view, orientation) const
{
	return LineHeight(view);
}

void WindowLook::DrawStatusBar(
	BView* view, BRect bar, float fraction, rgb_color barColor, uint32 flags) const
{
	view->PushState();
	view->SetDrawingMode(B_OP_COPY);
	view->SetHighColor(ui_color(B_DOCUMENT_BACKGROUND_COLOR));
	view->FillRect(bar);
	// Tested because edges are inclusive: at 0 the rectangle would still be one column wide, and
	// an empty bar would show a sliver of colour.
	if (fraction > 0) {
		view->SetHighColor(barColor);
		view->FillRect(BRect(bar.left, bar.top, bar.left + fraction * bar.Width(), bar.bottom));
	}
	view->SetHighColor(OutlineColor(flags & kDisabled));
	view->StrokeRect(bar);
	view->PopState();
}

void WindowLook::DrawSeparator(BView* view, BRect frame, orientation direction, border_style border,
	const char* label, alignment align) const
{
	// A vertical separator ignores its label.
	const bool hasLabel = direction == B_HORIZONTAL && label != nullptr && label[0] != '\0';
	// The label's place on the line, a space either side of it.
	float labelLeft = frame.left;
	// One less than the frame's left, so that without a label the first stretch below is skipped
	// and the second starts at frame.left and covers the whole width.
	float labelRight = frame.left - 1;
	if (hasLabel) {
		const float space = view->StringWidth(" ");
		const float width = view->StringWidth(label) + 2 * space;
		const float indent = 2 * space;
		// With a frame from 0 to 199, a space of 4 and text 40 wide, width is 48 and indent 8.
		// Aligned left, the label's place runs from 8 to 56, and the line is drawn from 0 to 7 and
		// from 57 to 199.
		if (align == B_ALIGN_RIGHT)
			labelLeft = frame.right - indent - width;
		else if (align == B_ALIGN_CENTER)
			labelLeft = std::floor((frame.left + frame.right - width) / 2);
		else
			labelLeft = frame.left + indent;
		labelRight = labelLeft + width;
		DrawLabel(view, label, BRect(labelLeft + space, frame.top, labelRight, frame.bottom), 0);
	}
	// Comes after the label, so a separator without a border still shows its text.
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

// Paints the track over the whole frame, then the two arrow boxes and the thumb on top of it, so
// the order matters. The thumb's rectangle comes ready from the caller; an invalid one means no
// thumb is drawn.
void WindowLook::DrawScrollBar(
	BView* view, BRect frame, orientation direction, BRect thumb, uint32 flags) const
{
	const bool vertical = direction == B_VERTICAL;
	const float arrow = ScrollArrowLength(view, direction);
	// With an arrow length of 14 and a vertical frame from 0 to 99, the boxes take 0 to 13 and 86
	// to 99.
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
			// Tip and base swap between the two ends, so one set of corners serves both arrows.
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

float WindowLook::ScrollArrowLength(const BView*, orientation direction) const
{
	// An arrow box is as long as the bar is thick, which makes it square in a bar of the standard
	// thickness.
	return ScrollBarThickness(direction);
}

float WindowLook::ScrollBarThickness(orientation direction) const
{
	return direction == B_VERTICAL ? B_V_SCROLL_BAR_WIDTH : B_H_SCROLL_BAR_HEIGHT;
}

BRect WindowLook::ScrollViewTargetFrame(BRect frame) const
{
	return frame;
}

float WindowLook::ScrollViewBorderSize(border_style border, orientation) const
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

// The triangle points down when expanded and right when not. In a rectangle from 0 to 16 both
// ways, size is 8 and the middle (8, 8): expanded, the corners are (4, 6), (12, 6) and (8, 12).
void WindowLook::DrawOutlineLatch(BView* view, BRect rect, bool expanded, uint32 flags) const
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

float WindowLook::OutlineLatchWidth(const BView* view) const
{
	return LineHeight(view);
}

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
	// Disabled wins over selected, so a disabled item keeps its grey text on the selection colour.
	if ((flags & ControlLook::kDisabled) != 0)
		return kDisabledMenuText;
	return ui_color((flags & ControlLook::kSelected) != 0 ? B_MENU_SELECTED_ITEM_TEXT_COLOR
														  : B_MENU_ITEM_TEXT_COLOR);
}

}  // namespace

BRect WindowLook::MenuInsets(const BView*) const
{
	// Room for the one-pixel outline that DrawMenuBackground strokes on the frame's edge.
	return BRect(1, 1, 1, 1);
}

float WindowLook::MenuBarHeight(const BView* bar) const
{
	return LineHeight(bar) + 4;
}

void WindowLook::DrawMenuBackground(BView* menu, BRect frame, uint32) const
{
	menu->PushState();
	menu->SetHighColor(ui_color(B_MENU_BACKGROUND_COLOR));
	menu->FillRect(frame);
	menu->SetHighColor(ui_color(B_CONTROL_BORDER_COLOR));
	menu->StrokeRect(frame);
	menu->PopState();
}

void WindowLook::DrawMenuBarBackground(BView* bar, BRect frame, uint32) const
{
	bar->PushState();
	bar->SetHighColor(ui_color(B_MENU_BACKGROUND_COLOR));
	bar->FillRect(frame);
	bar->SetHighColor(ui_color(B_CONTROL_BORDER_COLOR));
	// A bar has just this bottom line, where a menu is outlined all round.
	bar->StrokeLine(frame.LeftBottom(), frame.RightBottom());
	bar->PopState();
}

// With a space of 4 and a check mark 9 wide, content starts 17 from the left in a menu and 4 in a
// bar. The mark's column is kept for unmarked items too, so their labels line up. The y is the
// frame's top, not a baseline.
BPoint WindowLook::MenuItemContentLocation(const BView* menu, BRect frame, uint32 flags) const
{
	const float space = menu->StringWidth(" ");
	float x = frame.left + space;
	if ((flags & kInBar) == 0)
		x += menu->StringWidth("✓") + space;
	return BPoint(x, frame.top);
}

// Lays down the selection's ground first, then the check mark, submenu arrow and shortcut, and
// last calls drawContent for the item's own content. The callback must not be empty: calling an
// empty std::function throws.
void WindowLook::DrawMenuItem(BView* menu, BRect frame, const char* shortcut, uint32 flags,
	const std::function<void()>& drawContent) const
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
	// True for a marked item outside a bar only; bar items have no column for the mark.
	if ((flags & (kInBar | kMarked)) == kMarked) {
		const float x = frame.left + space;
		// The character serves only to measure the column, the same way as MenuItemContentLocation
		// does; the mark itself is two strokes.
		const float mark = menu->StringWidth("✓");
		const float middle = (frame.top + frame.bottom) / 2;
		menu->SetPenSize(2);
		menu->StrokeLine(BPoint(x, middle), BPoint(x + mark / 3, middle + mark / 3));
		menu->StrokeLine(
			BPoint(x + mark / 3, middle + mark / 3), BPoint(x + mark, middle - mark / 2));
		menu->SetPenSize(1);
	}
	float right = frame.right - space;
	if ((flags & kSubmenu) != 0) {
		const float arrow = menu->StringWidth("▸");
		const float middle = (frame.top + frame.bottom) / 2;
		const BPoint corners[] = {BPoint(right - arrow, middle - arrow / 2), BPoint(right, middle),
			BPoint(right - arrow, middle + arrow / 2)};
		menu->FillPolygon(corners, 3);
		// Moves the shortcut's right end left of the arrow. From 196, with an arrow of 8 and a
		// space of 4, it goes to 184.
		right -= arrow + space;
	}
	if (shortcut != nullptr && shortcut[0] != '\0')
		menu->DrawString(shortcut, BPoint(right - menu->StringWidth(shortcut), baseline));
	// The inner state lets the callback start with the item's colour, mode and pen position, and
	// drops whatever it changes.
	menu->PushState();
	menu->MovePenTo(MenuItemContentLocation(menu, frame, flags));
	drawContent();
	menu->PopState();
	menu->PopState();
}

// Draws the label, then underlines the character at offset. The offset counts bytes, not
// characters, and has to fall on a character's first byte; a negative one, or one at or past the
// end, means no underline.
void WindowLook::DrawMenuItemLabel(
	BView* menu, BRect frame, const char* label, int32 offset, uint32 flags) const
{
	if (label == nullptr)
		return;
	const float left = MenuItemContentLocation(menu, frame, flags).x;
	menu->PushState();
	menu->SetDrawingMode(B_OP_OVER);
	menu->SetHighColor(MenuTextColor(flags));
	menu->DrawString(label, BPoint(left, BaselineIn(menu, frame)));
	menu->PopState();
	const int32 length = static_cast<int32>(std::strlen(label));
	if (offset < 0 || offset >= length)
		return;
	const float x = left + menu->StringWidth(label, offset);
	// One UTF-8 character: its lead byte and the bytes that follow it.
	int32 end = offset + 1;
	// Continuation bytes in UTF-8 have 10 as their top two bits. For a two-byte "Ö" at offset 0,
	// end moves from 1 to 2, and the line is as wide as the whole letter.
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

float WindowLook::MenuScrollMarkHeight(const BView* menu) const
{
	return std::ceil(LineHeight(menu) / 2);
}

void WindowLook::DrawMenuScrollMark(BView* menu, BRect frame, bool up, uint32 flags) const
{
	menu->PushState();
	menu->SetHighColor(ui_color(B_MENU_BACKGROUND_COLOR));
	menu->FillRect(frame);
	// Masked so that only disabled changes the colour; a selected flag has no effect on the mark.
	menu->SetHighColor(MenuTextColor(flags & kDisabled));
	const float middle = std::floor((frame.left + frame.right) / 2);
	// A frame of 9 rows from 0 gives half = 3, top = 2 and bottom = 5. The base is twice as wide
	// as the triangle is high, and up decides which end has the tip.
	const float half = std::max(1.0f, std::floor((frame.Height() + 1) / 3));
	const float top = std::floor((frame.top + frame.bottom) / 2 - half / 2);
	const float bottom = top + half;
	const BPoint corners[] = {BPoint(middle - half, up ? bottom : top),
		BPoint(middle + half, up ? bottom : top), BPoint(middle, up ? top : bottom)};
	menu->FillPolygon(corners, 3);
	menu->PopState();
}

float WindowLook::MenuSeparatorHeight(const BView* menu) const
{
	return std::ceil(LineHeight(menu) / 2);
}

void WindowLook::DrawMenuSeparator(BView* menu, BRect frame) const
{
	menu->PushState();
	menu->SetHighColor(ui_color(B_CONTROL_BORDER_COLOR));
	// The line is in the middle of the frame, so the height from MenuSeparatorHeight becomes empty
	// space above and below it.
	const float middle = std::floor((frame.top + frame.bottom) / 2);
	menu->StrokeLine(BPoint(frame.left, middle), BPoint(frame.right, middle));
	menu->PopState();
}

void WindowLook::DrawMenuField(BView* view, BRect frame, const char* label, uint32 flags) const
{
	view->PushState();
	view->SetHighColor(ui_color(B_MENU_BACKGROUND_COLOR));
	view->FillRect(frame);
	view->SetHighColor(
		ui_color((flags & kFocused) != 0 ? B_KEYBOARD_NAVIGATION_COLOR : B_CONTROL_BORDER_COLOR));
	view->StrokeRect(frame);
	view->SetDrawingMode(B_OP_OVER);
	// Focus shows in the outline only; the text and arrow change just for disabled.
	view->SetHighColor(MenuTextColor(flags & kDisabled));
	const float space = view->StringWidth(" ");
	// A null label is drawn as empty text, so the field still gets its frame and arrow.
	view->DrawString(
		label != nullptr ? label : "", BPoint(frame.left + space, BaselineIn(view, frame)));
	const float arrow = view->StringWidth("▾");
	const float middle = (frame.top + frame.bottom) / 2;
	// With the right edge at 100, a space of 4 and an arrow of 8, the triangle spans 88 to 96 with
	// its tip down at 92.
	const BPoint corners[] = {BPoint(frame.right - space - arrow, middle - arrow / 4),
		BPoint(frame.right - space, middle - arrow / 4),
		BPoint(frame.right - space - arrow / 2, middle + arrow / 4)};
	view->FillPolygon(corners, 3);
	view->PopState();
}

namespace {

constexpr rgb_color kTabShadow = {152, 152, 152, 255};
constexpr rgb_color kTabLight = {255, 255, 255, 255};
constexpr rgb_color kBackTab = {200, 200, 200, 255};

// A tab behind the selected one stands lower, as the classic tabs do.
BRect TabShape(BRect frame, uint32 flags)
{
	// The lower top edge is limited to the bottom, so a very flat tab stays a valid rectangle.
	// Shape, label and focus mark all go through here and so move down together.
	if ((flags & ControlLook::kSelected) == 0)
		frame.top = std::min(frame.bottom, frame.top + 2);
	return frame;
}

}  // namespace

float WindowLook::TabHeight(const BView* view) const
{
	return LineHeight(view) + 8;
}

float WindowLook::TabLabelInset(const BView* view) const
{
	return std::ceil(LineHeight(view) / 2);
}

// Slanted sides under a flat top: light on the left and along the top, a
// shadow down the right.
void WindowLook::DrawTab(BView* view, BRect frame, uint32 flags) const
{
	const BRect shape = TabShape(frame, flags);
	// The sides lean by 4 pixels, or by a quarter of a narrow tab's width: 3 when Width() is 12.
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
	// The bottom edge gets no line, which leaves the tab open towards the box below it.
	view->StrokeLine(corners[2], corners[3]);
	view->PopState();
}

void WindowLook::DrawTabLabel(BView* view, BRect frame, const char* label, uint32 flags) const
{
	if (label == nullptr)
		return;
	// Clipped to the tab's frame, so a long label can't run into its neighbours. The null test
	// comes before the clip is pushed, which keeps push and pop paired.
	view->_PushClip(frame);
	DrawLabel(view, label, TabShape(frame, flags), flags & kDisabled, B_ALIGN_CENTER);
	view->_PopClip();
}

// A line under the label, in the keyboard's colour.
void WindowLook::DrawTabFocusMark(BView* view, BRect frame, const char* label, uint32 flags) const
{
	if (label == nullptr)
		return;
	const BRect shape = TabShape(frame, flags);
	// Centred like the label and never wider than the tab; the y below stays at least a pixel
	// above the tab's bottom.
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
void WindowLook::DrawTabViewBox(BView* view, BRect box, BRect selected, uint32) const
{
	DrawBoxFrame(view, box, B_FANCY_BORDER, nullptr);
	// The gap leaves out the first and last column of the tab, so with a Width() under 2 nothing
	// would remain to clear. An invalid rectangle leaves the box closed.
	if (!selected.IsValid() || selected.Width() < 2)
		return;
	view->PushState();
	view->SetDrawingMode(B_OP_COPY);
	view->SetHighColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	// Covers both lines of the etched top edge, at box.top and box.top + 1, with the selected
	// tab's colour. It has to follow DrawBoxFrame, which would paint the edge over it.
	view->FillRect(BRect(selected.left + 1, box.top, selected.right - 1, box.top + 1));
	view->SetHighColor(kTabLight);
	// Carries the tab's light left side down through the two rows of the edge.
	view->StrokeLine(BPoint(selected.left, box.top), BPoint(selected.left, box.top + 1));
	view->PopState();
}

BRect WindowLook::TabViewBoxInsets(const BView*) const
{
	// Two lines of etched edge and a pixel of ground on each side.
	return BRect(3, 3, 3, 3);
}

}  // namespace BPrivate
