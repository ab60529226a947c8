/*
 * Keeps the tree of views that fills a window or a bitmap, and carries what they draw to a canvas.
 * A view's frame is in its parent's coordinates and its bounds start at its scroll offset, so
 * conversions climb the fParent chain one translation at a time. Drawing calls shift their
 * geometry with _OnCanvas and hand it to _Draw, which gets a canvas from _Target and repeats the
 * drawing for each rectangle of the clipping region. AddChild and RemoveChild run the hooks of a
 * whole branch and keep the window's records of pulses and pointer moves current.
 */
#include <View.h>

#include <Bitmap.h>
#include <Picture.h>
#include <Polygon.h>
#include <ScrollBar.h>
#include <Shape.h>
#include <Window.h>

#include "BitmapDrawing.h"
#include "Canvas.h"
#include "ColorSpaces.h"
#include "CursorPicture.h"
#include "PictureCanvas.h"
#include "WindowHost.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr rgb_color kWhite = {255, 255, 255, 255};
constexpr rgb_color kBlack = {0, 0, 0, 255};

// Children come first, so a view's hook runs after those of the views below it. Members call this
// as ::AllAttached, since the plain name would find BView's own hook.
void AllAttached(BView* view)
{
	for (int32 i = 0; i < view->CountChildren(); i++)
		AllAttached(view->ChildAt(i));
	view->AllAttached();
}

// Children before their parent here too, whereas _Detach runs DetachedFromWindow on the parent
// first.
void AllDetached(BView* view)
{
	for (int32 i = 0; i < view->CountChildren(); i++)
		AllDetached(view->ChildAt(i));
	view->AllDetached();
}

// The centre (10, 10) with radii 4 and 3 gives the rectangle from (6, 7) to (14, 13).
BRect EllipseRect(BPoint center, float xRadius, float yRadius)
{
	return BRect(center.x - xRadius, center.y - yRadius, center.x + xRadius, center.y + yRadius);
}

}  // namespace

// The font is a copy of *be_plain_font, so that pointer must be valid before a view is made, and
// later changes to the plain font do not reach views that exist.
BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
	: BHandler(name),
	  fFrame(frame),
	  fScroll(0, 0),
	  fResizingMode(resizingMode),
	  fFlags(flags),
	  fHideLevel(0),
	  fFontAliasing(false),
	  fParent(nullptr),
	  fWindow(nullptr),
	  fViewColor(kWhite),
	  fHighColor(kBlack),
	  fLowColor(kWhite),
	  fDrawingMode(B_OP_COPY),
	  fFont(*be_plain_font),
	  fPen(0, 0),
	  fPenSize(1)
{
}

// Parts added by derived classes are already destroyed here, so hooks that the detaching calls on
// this view are BView's empty ones. Its children are still whole and get their own hooks.
BView::~BView()
{
	// A bar that still targets the view lets it go.
	if (fHorizontalBar != nullptr)
		fHorizontalBar->SetTarget(static_cast<BView*>(nullptr));
	if (fVerticalBar != nullptr)
		fVerticalBar->SetTarget(static_cast<BView*>(nullptr));
	// RemoveChild does the detaching and the bitmap's bookkeeping itself, so the other two cases
	// are for a view at the top of its tree.
	if (fParent != nullptr)
		fParent->RemoveChild(this);
	else if (fAttached)
		_Detach();
	else if (fBitmap != nullptr)
		fBitmap->Forget(this);
	// The children go with the view: the tree owns them by plain pointer,
	// as AddChild hands them over. They are detached already, so each is
	// simply let go of and deleted.
	std::vector<BView*> children;
	// The list is emptied before anything is deleted, so no child's destructor can change the
	// vector being walked.
	children.swap(fChildren);
	for (BView* child : children) {
		// Without a parent, the child's destructor does not call RemoveChild on this view, which
		// is half destroyed by now.
		child->fParent = nullptr;
		delete child;
	}
}

void BView::AttachedToWindow() {}

void BView::AllAttached() {}

void BView::DetachedFromWindow() {}

void BView::AllDetached() {}

void BView::WindowActivated(bool) {}

void BView::Draw(BRect) {}

void BView::DrawAfterChildren(BRect) {}

void BView::MouseDown(BPoint) {}

void BView::MouseUp(BPoint) {}

void BView::MouseMoved(BPoint, uint32, const BMessage*) {}

void BView::KeyDown(const char*, int32) {}

void BView::KeyUp(const char*, int32) {}

// Giving up the focus matters only to the view that has it: MakeFocus(false) on another view
// leaves the window's focus alone.
void BView::MakeFocus(bool focus)
{
	if (fWindow == nullptr)
		return;
	if (focus)
		fWindow->_SetFocus(this);
	else if (fWindow->CurrentFocus() == this)
		fWindow->_SetFocus(nullptr);
}

void BView::FrameResized(float, float) {}

void BView::FrameMoved(BPoint) {}

void BView::Pulse() {}

void BView::MessageReceived(BMessage* message)
{
	// Scripting messages are tried first. What is neither scripting nor a wheel turn that some
	// view scrolls by ends up in BHandler.
	if (_ScriptView(message))
		return;
	// The wheel scrolls what the view's bars scroll; a view without bars
	// leaves it to the view it is in.
	if (message->what == B_MOUSE_WHEEL_CHANGED) {
		if (_ScrollByWheel(message, ScrollBar(B_HORIZONTAL), ScrollBar(B_VERTICAL)))
			return;
		if (fParent != nullptr) {
			// The parent's own MessageReceived runs, so the turn climbs until a view with a bar,
			// or one that overrides the hook, takes it.
			fParent->MessageReceived(message);
			return;
		}
	}
	BHandler::MessageReceived(message);
}

bool BView::_ScrollByWheel(BMessage* message, BScrollBar* horizontal, BScrollBar* vertical)
{
	// Three small steps a notch, a page with Shift or Command.
	if (horizontal == nullptr && vertical == nullptr)
		return false;
	float delta[2] = {0, 0};
	message->FindFloat("be:wheel_delta_x", &delta[0]);
	message->FindFloat("be:wheel_delta_y", &delta[1]);
	int32 modifiers = 0;
	message->FindInt32("modifiers", &modifiers);
	const bool byPage = (modifiers & (B_SHIFT_KEY | B_COMMAND_KEY)) != 0;
	BScrollBar* bars[2] = {horizontal, vertical};
	for (int i = 0; i < 2; i++) {
		if (bars[i] == nullptr || delta[i] == 0)
			continue;
		float small = 0;
		float large = 0;
		bars[i]->GetSteps(&small, &large);
		// With a small step of 10, a delta of 1 moves the bar by 30, and a delta of -1 moves it
		// back by 30.
		bars[i]->SetValue(bars[i]->Value() + delta[i] * (byPage ? large : 3 * small));
	}
	// One bar is enough to use up the message, even if the wheel turned the other way's axis and
	// nothing moved. The parent is not asked then.
	return true;
}

// Hides are counted: after two calls of Hide the first Show only lowers the level to 1, and the
// second makes the view visible and redraws it.
void BView::Show()
{
	// A Show with no Hide to undo does nothing.
	if (fHideLevel == 0 || --fHideLevel > 0)
		return;
	if (fAttached)
		fWindow->_UpdatePulse();
	Invalidate();
}

void BView::Hide()
{
	// Only the step from level 0 to 1 changes what shows; deeper calls just raise the count that
	// Show has to bring down.
	if (fHideLevel++ > 0)
		return;
	if (fWindow != nullptr) {
		BView* focus = fWindow->CurrentFocus();
		// The focus may be this view or lie anywhere below it. Climbing from the focus finds both
		// cases, and the window must hear of it because the focused view can no longer be seen.
		for (BView* view = focus; view != nullptr; view = view->fParent) {
			if (view == this) {
				fWindow->_FocusChanged();
				break;
			}
		}
		if (fAttached)
			fWindow->_UpdatePulse();
	}
	Invalidate();
}

void BView::GetPreferredSize(float* width, float* height)
{
	if (width != nullptr)
		*width = fFrame.Width();
	if (height != nullptr)
		*height = fFrame.Height();
}

void BView::ResizeToPreferred()
{
	float width;
	float height;
	GetPreferredSize(&width, &height);
	ResizeTo(width, height);
}

// The view takes the child over and deletes it in its destructor. A child that already has a
// parent is refused, so a view is in one list at most; it has to be removed there first.
void BView::AddChild(BView* child, BView* before)
{
	if (child == nullptr || child == this || child->fParent != nullptr)
		return;
	// A null before, or one that is not a child here, is not found: the position is then the end,
	// and the child is appended.
	auto position = std::find(fChildren.begin(), fChildren.end(), before);
	fChildren.insert(position, child);
	child->fParent = this;
	if (fBitmap != nullptr) {
		// The whole branch learns of the bitmap before its hooks run, so that they can already
		// draw into it.
		child->_SetBitmap(fBitmap);
		child->_AttachedToBitmap();
	}
	if (fAttached) {
		// _Attach runs AttachedToWindow from the parent down. AllAttached follows once the branch
		// is attached, so those hooks can count on the views below them.
		child->_Attach(fWindow);
		::AllAttached(child);
		fWindow->_UpdatePulse();
	}
	Invalidate();
}

// Ownership goes back to the caller: the child is detached but not deleted, and it can be added
// elsewhere.
bool BView::RemoveChild(BView* child)
{
	auto position = std::find(fChildren.begin(), fChildren.end(), child);
	if (child == nullptr || position == fChildren.end())
		return false;
	if (child->fAttached) {
		// The child is still in the list and still has its parent while it detaches, so its hooks
		// see the tree as it was.
		child->_Detach();
		::AllDetached(child);
	}
	if (fBitmap != nullptr) {
		// Forget comes while the child still belongs to the bitmap; the branch's pointers to it
		// are cleared last, after the hooks.
		fBitmap->Forget(child);
		child->_DetachedFromBitmap();
		child->_SetBitmap(nullptr);
	}
	fChildren.erase(position);
	child->fParent = nullptr;
	if (fAttached) {
		fWindow->_UpdatePulse();
		// The branch that left may have held a view cursor or an event mask that made the window
		// ask for pointer moves.
		fWindow->_UpdateMovesWanted();
	}
	Invalidate();
	return true;
}

bool BView::RemoveSelf()
{
	return fParent != nullptr && fParent->RemoveChild(this);
}

int32 BView::CountChildren() const
{
	return static_cast<int32>(fChildren.size());
}

BView* BView::ChildAt(int32 index) const
{
	if (index < 0 || index >= CountChildren())
		return nullptr;
	return fChildren[index];
}

// The window's top view is kept from callers: a view directly below it reports no parent. Code in
// here that must climb all the way uses fParent instead.
BView* BView::Parent() const
{
	if (fParent != nullptr && fParent->fIsTopView)
		return nullptr;
	return fParent;
}

// Null for the last child and for a view without a parent. The search is linear in the number of
// siblings.
BView* BView::NextSibling() const
{
	if (fParent == nullptr)
		return nullptr;
	const std::vector<BView*>& siblings = fParent->fChildren;
	auto position = std::find(siblings.begin(), siblings.end(), this);
	if (position == siblings.end() || position + 1 == siblings.end())
		return nullptr;
	return *(position + 1);
}

BView* BView::PreviousSibling() const
{
	if (fParent == nullptr)
		return nullptr;
	const std::vector<BView*>& siblings = fParent->fChildren;
	auto position = std::find(siblings.begin(), siblings.end(), this);
	if (position == siblings.end() || position == siblings.begin())
		return nullptr;
	return *(position - 1);
}

BWindow* BView::Window() const
{
	return fWindow;
}

// Searches depth first, the view itself before its children, so of several views with one name the
// first in that order is found. A null name finds nothing.
BView* BView::FindView(const char* name) const
{
	if (name == nullptr)
		return nullptr;
	if (Name() != nullptr && std::strcmp(Name(), name) == 0)
		return const_cast<BView*>(this);
	for (BView* child : fChildren) {
		if (BView* found = child->FindView(name))
			return found;
	}
	return nullptr;
}

BRect BView::Frame() const
{
	return fFrame;
}

// Width() is right minus left, so a frame from 0 to 99 has the width 99 and covers 100 pixels.
// Scrolled to (0, 50), a view with such a frame has bounds from (0, 50) to (99, 149).
BRect BView::Bounds() const
{
	return BRect(fScroll.x, fScroll.y, fScroll.x + fFrame.Width(), fScroll.y + fFrame.Height());
}

void BView::MoveTo(BPoint where)
{
	MoveTo(where.x, where.y);
}

// The parent is invalidated as well, since it has to draw where the view was. FrameMoved is called
// only for views with B_FRAME_EVENTS.
void BView::MoveTo(float x, float y)
{
	if (x == fFrame.left && y == fFrame.top)
		return;
	fFrame.OffsetTo(x, y);
	if (fParent != nullptr)
		fParent->Invalidate();
	Invalidate();
	if ((fFlags & B_FRAME_EVENTS) != 0)
		FrameMoved(fFrame.LeftTop());
}

void BView::MoveBy(float dx, float dy)
{
	MoveTo(fFrame.left + dx, fFrame.top + dy);
}

// The children are fitted before FrameResized, so that hook finds them at their new places and can
// still adjust them. An unchanged size returns early and calls no hook.
void BView::ResizeTo(float width, float height)
{
	const float dx = width - fFrame.Width();
	const float dy = height - fFrame.Height();
	if (dx == 0 && dy == 0)
		return;
	fFrame.right = fFrame.left + width;
	fFrame.bottom = fFrame.top + height;
	for (BView* child : fChildren)
		child->_FollowParent(dx, dy);
	// The parent draws where the view no longer reaches.
	if (fParent != nullptr)
		fParent->Invalidate();
	Invalidate();
	if ((fFlags & B_FRAME_EVENTS) != 0)
		FrameResized(width, height);
}

void BView::ResizeBy(float dx, float dy)
{
	ResizeTo(fFrame.Width() + dx, fFrame.Height() + dy);
}

void BView::ScrollTo(BPoint where)
{
	if (where == fScroll)
		return;
	// Set before the bars are told: they scroll the view in turn, and only the comparison above,
	// with the new value in place, stops that round.
	fScroll = where;
	Invalidate();
	// Setting a bar scrolls the view to where it is already, which ends
	// there.
	if (fHorizontalBar != nullptr)
		fHorizontalBar->SetValue(where.x);
	if (fVerticalBar != nullptr)
		fVerticalBar->SetValue(where.y);
}

void BView::ScrollTo(float x, float y)
{
	ScrollTo(BPoint(x, y));
}

void BView::ScrollBy(float dx, float dy)
{
	ScrollTo(BPoint(fScroll.x + dx, fScroll.y + dy));
}

BScrollBar* BView::ScrollBar(orientation posture) const
{
	return posture == B_HORIZONTAL ? fHorizontalBar : fVerticalBar;
}

void BView::_SetScrollBar(BScrollBar* bar, orientation posture)
{
	(posture == B_HORIZONTAL ? fHorizontalBar : fVerticalBar) = bar;
}

// For a frame at (10, 20) and a scroll offset of (0, 100), the point (5, 105) becomes (15, 25) in
// the parent.
void BView::ConvertToParent(BPoint* point) const
{
	*point += fFrame.LeftTop() - fScroll;
}

void BView::ConvertFromParent(BPoint* point) const
{
	*point -= fFrame.LeftTop() - fScroll;
}

// Climbs to the topmost view. For a tree without a window the result is in the coordinates of the
// space that holds its top view.
void BView::_ConvertToWindow(BPoint* point) const
{
	for (const BView* view = this; view != nullptr; view = view->fParent)
		view->ConvertToParent(point);
}

void BView::_ConvertFromWindow(BPoint* point) const
{
	// Each step only subtracts an offset, so starting from the innermost view gives the same
	// result as starting from the window.
	for (const BView* view = this; view != nullptr; view = view->fParent)
		view->ConvertFromParent(point);
}

void BView::ConvertToScreen(BPoint* point) const
{
	_ConvertToWindow(point);
	if (fWindow != nullptr)
		fWindow->ConvertToScreen(point);
}

BPoint BView::ConvertToScreen(BPoint point) const
{
	ConvertToScreen(&point);
	return point;
}

// Only the left top corner is converted and the size is kept, which is enough because the steps
// between views are pure shifts.
void BView::ConvertToScreen(BRect* rect) const
{
	BPoint leftTop = rect->LeftTop();
	ConvertToScreen(&leftTop);
	rect->OffsetTo(leftTop);
}

BRect BView::ConvertToScreen(BRect rect) const
{
	ConvertToScreen(&rect);
	return rect;
}

void BView::ConvertFromScreen(BPoint* point) const
{
	if (fWindow != nullptr)
		fWindow->ConvertFromScreen(point);
	_ConvertFromWindow(point);
}

BPoint BView::ConvertFromScreen(BPoint point) const
{
	ConvertFromScreen(&point);
	return point;
}

void BView::ConvertFromScreen(BRect* rect) const
{
	BPoint leftTop = rect->LeftTop();
	ConvertFromScreen(&leftTop);
	rect->OffsetTo(leftTop);
}

BRect BView::ConvertFromScreen(BRect rect) const
{
	ConvertFromScreen(&rect);
	return rect;
}

BPoint BView::ConvertToParent(BPoint point) const
{
	ConvertToParent(&point);
	return point;
}

BPoint BView::ConvertFromParent(BPoint point) const
{
	ConvertFromParent(&point);
	return point;
}

BRect BView::ConvertToParent(BRect rect) const
{
	return rect.OffsetByCopy(fFrame.left - fScroll.x, fFrame.top - fScroll.y);
}

BRect BView::ConvertFromParent(BRect rect) const
{
	return rect.OffsetByCopy(fScroll.x - fFrame.left, fScroll.y - fFrame.top);
}

bool BView::IsHidden() const
{
	return IsHidden(nullptr);
}

// Hidden if the view or an ancestor below lookingFrom is hidden. The walk stops before lookingFrom
// itself, so a view looked at from itself counts as shown, whatever its own hide level.
bool BView::IsHidden(const BView* lookingFrom) const
{
	for (const BView* view = this; view != nullptr && view != lookingFrom; view = view->fParent) {
		if (view->fHideLevel > 0)
			return true;
	}
	return false;
}

bool BView::IsFocus() const
{
	return fWindow != nullptr && fWindow->CurrentFocus() == this;
}

// Null takes the view's own cursor away. Set on an unattached view the cursor is simply kept, and
// _Attach tells the window about it later.
void BView::SetViewCursor(const BCursor* cursor, bool /*sync*/)
{
	fViewCursor = cursor != nullptr
		? std::make_shared<const BPrivate::CursorPicture>(BPrivate::CursorPicture::Of(cursor))
		: nullptr;
	if (fAttached) {
		fWindow->_UpdateMovesWanted();
		fWindow->_UpdateCursor();
	}
}

status_t BView::SetEventMask(uint32 mask, uint32)
{
	// Kept without a window too: _Attach looks at the mask when the view joins one.
	fEventMask = mask;
	if (fAttached)
		fWindow->_UpdateMovesWanted();
	return B_OK;
}

uint32 BView::EventMask()
{
	return fEventMask;
}

// Unlike the lasting mask of SetEventMask this one is kept by the window, so the call fails with
// B_ERROR on a view that is not attached.
status_t BView::SetMouseEventMask(uint32 mask, uint32 options)
{
	if (!fAttached)
		return B_ERROR;
	return fWindow->_SetMouseEventMask(this, mask, options);
}

void BView::DragMessage(BMessage* message, BRect dragRect, BHandler*)
{
	if (!fAttached || message == nullptr)
		return;
	BPoint where(0, 0);
	GetMouse(&where, nullptr);
	// The rectangle's outline goes with the pointer.
	BPrivate::DragImage image;
	image.width = dragRect.IntegerWidth() + 1;
	image.height = dragRect.IntegerHeight() + 1;
	// Where the pointer lies inside the rectangle: at (14, 12) over a rectangle that starts at
	// (10, 10), the offset is (4, 2). The pixels stay empty here, since only an outline is wanted.
	image.offset = where - dragRect.LeftTop();
	BPoint leftTop = dragRect.LeftTop();
	_ConvertToWindow(&leftTop);
	fWindow->_StartDrag(*message, leftTop, image);
}

void BView::DragMessage(BMessage* message, BBitmap* bitmap, BPoint offset, BHandler*)
{
	// The bitmap is the view's from now on.
	std::unique_ptr<BBitmap> owned(bitmap);
	if (!fAttached || message == nullptr || bitmap == nullptr || !bitmap->IsValid())
		return;
	BPrivate::DragImage image;
	image.width = bitmap->Bounds().IntegerWidth() + 1;
	image.height = bitmap->Bounds().IntegerHeight() + 1;
	image.offset = offset;
	// Its pixels as 32-bit words with alpha, whatever its colour space.
	std::unique_ptr<BBitmap> converted;
	const BBitmap* pixels = bitmap;
	// If the conversion fails, pixels still points to the original, the test below skips the
	// copying, and the drag image has a size but no pixels.
	if (bitmap->ColorSpace() != B_RGB32 && bitmap->ColorSpace() != B_RGBA32) {
		converted = std::make_unique<BBitmap>(bitmap->Bounds(), B_RGBA32);
		if (converted->ImportBits(bitmap) == B_OK)
			pixels = converted.get();
	}
	// B_RGB32 leaves its fourth byte undefined, so the copy sets it to full alpha; B_RGBA32 keeps
	// the alpha it has.
	const bool opaque = pixels->ColorSpace() == B_RGB32;
	if (pixels->ColorSpace() == B_RGB32 || pixels->ColorSpace() == B_RGBA32) {
		image.pixels.resize(size_t(image.width) * size_t(image.height));
		for (int y = 0; y < image.height; y++) {
			// Rows are found through BytesPerRow, as they may be padded, while the image's own
			// rows follow each other without gaps.
			const auto* row = reinterpret_cast<const uint32*>(
				static_cast<const uint8*>(pixels->Bits()) + size_t(y) * pixels->BytesPerRow());
			for (int x = 0; x < image.width; x++)
				image.pixels[size_t(y) * image.width + x] = opaque ? row[x] | 0xff000000 : row[x];
		}
	}
	BPoint where(0, 0);
	GetMouse(&where, nullptr);
	const BPoint leftTop = where - offset;
	BPoint inWindow = leftTop;
	_ConvertToWindow(&inWindow);
	fWindow->_StartDrag(*message, inWindow, image);
}

// The window's answer is brought into this view's coordinates. Either pointer may be null, and
// without a window no buttons are reported as held.
void BView::GetMouse(BPoint* location, uint32* buttons, bool)
{
	BPoint where(0, 0);
	uint32 held = 0;
	if (fWindow != nullptr)
		fWindow->_GetMouse(&where, &held);
	_ConvertFromWindow(&where);
	if (location != nullptr)
		*location = where;
	if (buttons != nullptr)
		*buttons = held;
}

uint32 BView::Flags() const
{
	return fFlags;
}

void BView::SetFlags(uint32 flags)
{
	const bool pulsed = (fFlags & B_PULSE_NEEDED) != 0;
	const bool pulses = (flags & B_PULSE_NEEDED) != 0;
	fFlags = flags;
	// The window recounts its pulsed views only when this flag changed; SetFlags must not be
	// bypassed for it.
	if (fAttached && pulsed != pulses)
		fWindow->_UpdatePulse();
	Invalidate();
}

uint32 BView::ResizingMode() const
{
	return fResizingMode;
}

void BView::SetResizingMode(uint32 mode)
{
	fResizingMode = mode;
}

void BView::SetViewColor(rgb_color color)
{
	fViewColor = color;
	Invalidate();
}

void BView::SetViewColor(uint8 red, uint8 green, uint8 blue, uint8 alpha)
{
	SetViewColor(rgb_color{red, green, blue, alpha});
}

rgb_color BView::ViewColor() const
{
	return fViewColor;
}

void BView::SetViewBitmap(
	const BBitmap* bitmap, BRect source, BRect destination, uint32, uint32 options)
{
	if (bitmap == nullptr || !bitmap->IsValid()) {
		ClearViewBitmap();
		return;
	}
	// The view keeps a copy of its own, so the caller may change or delete the bitmap afterwards
	// without altering the background.
	auto copy = std::make_shared<BBitmap>(bitmap->Bounds(), bitmap->ColorSpace());
	copy->ImportBits(bitmap);
	fViewBitmap = std::move(copy);
	fViewBitmapSource = source;
	fViewBitmapDestination = destination;
	fViewBitmapOptions = options;
	Invalidate();
}

void BView::SetViewBitmap(const BBitmap* bitmap, uint32 followFlags, uint32 options)
{
	if (bitmap == nullptr) {
		ClearViewBitmap();
		return;
	}
	SetViewBitmap(bitmap, bitmap->Bounds(), bitmap->Bounds(), followFlags, options);
}

void BView::ClearViewBitmap()
{
	fViewBitmap.reset();
	Invalidate();
}

// Origin is where the view's coordinate (0, 0) lies on the canvas. The destination must be valid,
// which makes the tile size at least 1: the loops below step by it and would not end on 0.
void BView::_DrawViewBitmap(BPrivate::Canvas& canvas, BPoint origin) const
{
	if (fViewBitmap == nullptr || !fViewBitmapDestination.IsValid())
		return;
	const BRect bounds = Bounds();
	const float width = fViewBitmapDestination.Width() + 1;
	const float height = fViewBitmapDestination.Height() + 1;
	// The tiles' first column and row: back from the destination to the
	// view's left and top edges when it repeats that way.
	auto first = [](float at, float size, float edge, bool tiled) {
		// Gives the tile that covers the edge or starts on it. With a tile at 10, size 4 and edge
		// 0, ceil(2.5) is 3 and the result is -2; a tile at -10 comes forward to -2 as well.
		return tiled ? at - std::ceil((at - edge) / size) * size : at;
	};
	const bool acrossX = (fViewBitmapOptions & B_TILE_BITMAP_X) != 0;
	const bool acrossY = (fViewBitmapOptions & B_TILE_BITMAP_Y) != 0;
	const float left = first(fViewBitmapDestination.left, width, bounds.left, acrossX);
	const float top = first(fViewBitmapDestination.top, height, bounds.top, acrossY);
	const BPrivate::Paint paint{fHighColor, fLowColor, B_SOLID_HIGH, B_OP_COPY};
	// Without tiling the limit is the starting value itself, so the loop runs once.
	for (float y = top; y <= (acrossY ? bounds.bottom : top); y += height) {
		for (float x = left; x <= (acrossX ? bounds.right : left); x += width) {
			const BRect tile(x, y, x + width - 1, y + height - 1);
			canvas.DrawBitmap(
				*fViewBitmap, fViewBitmapSource, tile.OffsetByCopy(origin.x, origin.y), paint);
		}
	}
}

// The drawing state asks for no drawing: the view draws with it next
// time it draws, or right after it was set outside Draw.
void BView::SetHighColor(rgb_color color)
{
	fHighColor = color;
}

void BView::SetHighColor(uint8 red, uint8 green, uint8 blue, uint8 alpha)
{
	SetHighColor(rgb_color{red, green, blue, alpha});
}

rgb_color BView::HighColor() const
{
	return fHighColor;
}

void BView::SetLowColor(rgb_color color)
{
	fLowColor = color;
}

void BView::SetLowColor(uint8 red, uint8 green, uint8 blue, uint8 alpha)
{
	SetLowColor(rgb_color{red, green, blue, alpha});
}

rgb_color BView::LowColor() const
{
	return fLowColor;
}

void BView::SetDrawingMode(drawing_mode mode)
{
	fDrawingMode = mode;
}

drawing_mode BView::DrawingMode() const
{
	return fDrawingMode;
}

// Only the attributes named by the mask are taken from the font; the others keep their values.
// Nothing is redrawn.
void BView::SetFont(const BFont* font, uint32 mask)
{
	if (font == nullptr)
		return;
	fFont.Apply(*font, mask);
}

void BView::GetFont(BFont* font) const
{
	if (font != nullptr)
		*font = fFont;
}

void BView::SetFontSize(float size)
{
	fFont.SetSize(size);
}

void BView::ForceFontAliasing(bool enable)
{
	fFontAliasing = enable;
}

bool BView::IsFontAliasingForced() const
{
	return fFontAliasing;
}

float BView::StringWidth(const char* string) const
{
	return fFont.StringWidth(string);
}

float BView::StringWidth(const char* string, int32 length) const
{
	return fFont.StringWidth(string, length);
}

void BView::GetFontHeight(font_height* height) const
{
	fFont.GetHeight(height);
}

void BView::SetPenSize(float size)
{
	// A negative size counts as 0.
	fPenSize = std::max(size, 0.0f);
}

float BView::PenSize() const
{
	return fPenSize;
}

void BView::SetLineMode(cap_mode lineCap, join_mode lineJoin, float miterLimit)
{
	fCap = lineCap;
	fJoin = lineJoin;
	fMiterLimit = miterLimit;
}

join_mode BView::LineJoinMode() const
{
	return fJoin;
}

cap_mode BView::LineCapMode() const
{
	return fCap;
}

float BView::LineMiterLimit() const
{
	return fMiterLimit;
}

void BView::SetOrigin(BPoint where)
{
	fOrigin = where;
}

void BView::SetOrigin(float x, float y)
{
	SetOrigin(BPoint(x, y));
}

BPoint BView::Origin() const
{
	return fOrigin;
}

// Limits later drawing to a copy of the region; null lifts the limit. A region without rectangles
// lets nothing through, as _Draw then has nothing to loop over.
void BView::ConstrainClippingRegion(BRegion* region)
{
	if (region == nullptr) {
		fClip.reset();
		return;
	}
	fClip = *region;
	// Stored without the drawing origin, in the view's plain coordinates, so a later SetOrigin
	// moves the drawing but not the clip. With the origin at (10, 0), a region from x 0 to 5 is
	// kept as 10 to 15.
	fClip->OffsetBy(int32(std::lround(fOrigin.x)), int32(std::lround(fOrigin.y)));
}

void BView::GetClippingRegion(BRegion* region) const
{
	if (region == nullptr)
		return;
	// While the view draws, what its canvas lets through; otherwise what
	// shows of it within its parents.
	BRect visible;
	if (fCanvas != nullptr) {
		visible = fCanvas->ClipBounds().OffsetByCopy(-fCanvasOrigin.x, -fCanvasOrigin.y);
	} else {
		visible = Bounds();
		BPoint offset(0, 0);
		for (const BView* view = this; view->fParent != nullptr; view = view->fParent) {
			// The offset is this view's (0, 0) in the coordinates of the ancestor reached. For a
			// view at (50, 0) in a parent with bounds 0 to 99, the parent spans -50 to 49 here, so
			// of the view only x up to 49 is visible.
			view->ConvertToParent(&offset);
			const BRect parent = view->fParent->Bounds();
			visible = visible & parent.OffsetByCopy(-offset.x, -offset.y);
		}
	}
	region->Set(visible);
	if (fClip)
		region->IntersectWith(&*fClip);
	// Back to the coordinates the caller draws in, undoing the shift by the present origin.
	region->OffsetBy(-int32(std::lround(fOrigin.x)), -int32(std::lround(fOrigin.y)));
}

// Saves what the drawing calls depend on, including the pen's place, the origin and the clip. The
// current values stay in force. The view colour, the scroll offset and forced font aliasing are
// not part of it.
void BView::PushState()
{
	fStates.push_back(State{fHighColor, fLowColor, fDrawingMode, fPenSize, fPen, fFont, fCap, fJoin,
		fMiterLimit, fOrigin, fClip});
}

void BView::PopState()
{
	// A PopState without a matching PushState changes nothing.
	if (fStates.empty())
		return;
	const State& state = fStates.back();
	fHighColor = state.high;
	fLowColor = state.low;
	fDrawingMode = state.mode;
	fPenSize = state.penSize;
	fPen = state.pen;
	fFont = state.font;
	fCap = state.cap;
	fJoin = state.join;
	fMiterLimit = state.miterLimit;
	fOrigin = state.origin;
	fClip = state.clip;
	// Last, since state refers to the element that this removes.
	fStates.pop_back();
}

void BView::Invalidate()
{
	if (fWindow != nullptr)
		fWindow->_Invalidate(this);
}

void BView::Invalidate(BRect rect)
{
	if (fWindow != nullptr)
		fWindow->_Invalidate(this, rect);
}

void BView::Flush() const
{
	// In a bitmap there is no window to flush, so finishing the bitmap's drawing takes its place,
	// here and in Sync.
	if (fBitmap != nullptr)
		fBitmap->Finish();
	else if (fWindow != nullptr)
		fWindow->Flush();
}

void BView::Sync() const
{
	if (fBitmap != nullptr)
		fBitmap->Finish();
	else if (fWindow != nullptr)
		fWindow->Sync();
}

void BView::MovePenTo(BPoint where)
{
	fPen = where;
}

void BView::MovePenTo(float x, float y)
{
	fPen.Set(x, y);
}

void BView::MovePenBy(float dx, float dy)
{
	fPen.Set(fPen.x + dx, fPen.y + dy);
}

BPoint BView::PenLocation() const
{
	return fPen;
}

void BView::DrawString(const char* string)
{
	DrawString(string, fPen);
}

void BView::DrawString(const char* string, BPoint where)
{
	if (string != nullptr)
		DrawString(string, int32(std::strlen(string)), where);
}

void BView::DrawString(const char* string, int32 length)
{
	DrawString(string, length, fPen);
}

void BView::DrawString(const char* string, int32 length, BPoint where)
{
	if (string == nullptr || length < 0)
		return;
	// Ends at the length or at a null byte, whichever comes first, so a string that is not
	// terminated is read no further than its length.
	const std::string_view text(string, strnlen(string, size_t(length)));
	// The pen moves to the end of the text even when nothing can be drawn, so strings drawn one
	// after another line up regardless.
	fPen = BPoint(where.x + fFont.StringWidth(text.data(), int32(text.size())), where.y);
	const BPoint baseline = _OnCanvas(where);
	_Draw([&](BPrivate::Canvas& canvas) {
		canvas.DrawText(text, baseline, fFont, _Paint(B_SOLID_HIGH));
	});
}

void BView::DrawChar(char character)
{
	DrawChar(character, fPen);
}

void BView::DrawChar(char character, BPoint where)
{
	DrawString(&character, 1, where);
}

void BView::FillRect(BRect rect, pattern fill)
{
	_Fill(BPrivate::Shape::Rect(_OnCanvas(rect)), fill);
}

void BView::FillRegion(BRegion* region, pattern fill)
{
	if (region == nullptr)
		return;
	for (int32 i = 0; i < region->CountRects(); i++)
		FillRect(region->RectAt(i), fill);
}

void BView::InvertRect(BRect rect)
{
	const drawing_mode mode = fDrawingMode;
	// The inversion is done by an ordinary fill, so the mode is borrowed for it and the caller's
	// is put back.
	fDrawingMode = B_OP_INVERT;
	FillRect(rect);
	fDrawingMode = mode;
}

void BView::FillTriangle(BPoint point1, BPoint point2, BPoint point3, pattern fill)
{
	const BPoint corners[] = {point1, point2, point3};
	_FillPolygon(corners, 3, nullptr, fill);
}

void BView::FillTriangle(BPoint point1, BPoint point2, BPoint point3, BRect bounds, pattern fill)
{
	const BPoint corners[] = {point1, point2, point3};
	_FillPolygon(corners, 3, &bounds, fill);
}

void BView::StrokeTriangle(BPoint point1, BPoint point2, BPoint point3, pattern stroke)
{
	const BPoint corners[] = {point1, point2, point3};
	StrokePolygon(corners, 3, true, stroke);
}

void BView::StrokeTriangle(BPoint point1, BPoint point2, BPoint point3, BRect, pattern stroke)
{
	StrokeTriangle(point1, point2, point3, stroke);
}

namespace {

// A shape's contours on the canvas, its curves cut into short lines.
struct Outline {
	std::vector<BPoint> points;
	std::vector<BPrivate::Contour> contours;

	void Start(BPoint point)
	{
		contours.push_back(BPrivate::Contour{0, false});
		Add(point);
	}
	void Add(BPoint point)
	{
		// Lines that come before any move still need a contour to be counted in.
		if (contours.empty())
			contours.push_back(BPrivate::Contour{0, false});
		points.push_back(point);
		contours.back().count++;
	}
};

// Adds the offset to every point it hands on, so the outline is in canvas coordinates, while fLast
// stays in the shape's own, like the points still to come.
class Flattener : public BShapeIterator {
public:
	Flattener(Outline* outline, BPoint offset)
		: fOutline(outline),
		  fOffset(offset)
	{
	}

	status_t IterateMoveTo(BPoint* point) override
	{
		fOutline->Start(*point + fOffset);
		fLast = *point;
		return B_OK;
	}
	status_t IterateLineTo(int32 count, BPoint* points) override
	{
		for (int32 i = 0; i < count; i++)
			fOutline->Add(points[i] + fOffset);
		// A curve after these lines starts where the last one ended.
		if (count > 0)
			fLast = points[count - 1];
		return B_OK;
	}
	status_t IterateBezierTo(int32 count, BPoint* points) override
	{
		// Three points a curve: two control points and the end, which is also the start of the
		// next curve.
		for (int32 i = 0; i < count; i++) {
			const BPoint p0 = fLast;
			const BPoint& p1 = points[3 * i];
			const BPoint& p2 = points[3 * i + 1];
			const BPoint& p3 = points[3 * i + 2];
			// About a step every two pixels along the control polygon.
			auto distance = [](BPoint a, BPoint b) { return std::hypot(b.x - a.x, b.y - a.y); };
			const float length = distance(p0, p1) + distance(p1, p2) + distance(p2, p3);
			// A control polygon 100 pixels long gives 50 steps, one of 3 pixels still gets 4, and
			// 256 is the limit for huge curves.
			const int steps = std::clamp(int(length / 2), 4, 256);
			// Step 0 is left out, as the start is in the outline already. At the last step t is 1
			// and the point is exactly p3.
			for (int step = 1; step <= steps; step++) {
				const float t = float(step) / float(steps);
				const float u = 1 - t;
				const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
				fOutline->Add(BPoint(a * p0.x + b * p1.x + c * p2.x + d * p3.x,
								  a * p0.y + b * p1.y + c * p2.y + d * p3.y)
					+ fOffset);
			}
			fLast = p3;
		}
		return B_OK;
	}
	status_t IterateClose() override
	{
		// No point is added: the flag alone makes the contour end where it began.
		if (!fOutline->contours.empty())
			fOutline->contours.back().closed = true;
		return B_OK;
	}

private:
	Outline* fOutline;
	BPoint fOffset;
	BPoint fLast;
};

}  // namespace

void BView::StrokeShape(BShape* shape, pattern stroke)
{
	if (shape == nullptr)
		return;
	Outline outline;
	// The offset is the one _OnCanvas adds, applied while flattening. An empty shape draws
	// nothing.
	Flattener(&outline, _CanvasOrigin() + fOrigin).Iterate(shape);
	if (!outline.points.empty())
		_Stroke(BPrivate::Shape::Path(outline.points, outline.contours), stroke);
}

void BView::FillShape(BShape* shape, pattern fill)
{
	if (shape == nullptr)
		return;
	Outline outline;
	Flattener(&outline, _CanvasOrigin() + fOrigin).Iterate(shape);
	if (!outline.points.empty())
		_Fill(BPrivate::Shape::Path(outline.points, outline.contours), fill);
}

// Starts an empty array, dropping the lines of one that was not ended. The count only reserves
// room: more lines may follow, and a negative one counts as 0.
void BView::BeginLineArray(int32 count)
{
	fLineArray.emplace();
	fLineArray->reserve(size_t(std::max<int32>(count, 0)));
}

void BView::AddLine(BPoint start, BPoint end, rgb_color color)
{
	// Outside BeginLineArray and EndLineArray the line is ignored.
	if (fLineArray)
		fLineArray->push_back(ArrayLine{start, end, color});
}

void BView::EndLineArray()
{
	if (!fLineArray)
		return;
	const std::vector<ArrayLine> lines = std::move(*fLineArray);
	fLineArray.reset();
	const rgb_color high = fHighColor;
	for (const ArrayLine& line : lines) {
		// _Paint reads fHighColor when the line is drawn, so each line's colour is put there in
		// turn and the caller's restored after the last. The pen does not move.
		fHighColor = line.color;
		_Stroke(BPrivate::Shape::Line(_OnCanvas(line.start), _OnCanvas(line.end)), B_SOLID_HIGH);
	}
	fHighColor = high;
}

void BView::CopyBits(BRect source, BRect destination)
{
	const BRect from = _OnCanvas(source);
	const BRect to = _OnCanvas(destination);
	_Draw([&](BPrivate::Canvas& canvas) { canvas.CopyPixels(from, to); });
}

bool BView::IsPrinting() const
{
	return false;
}

// Clears the picture and records into it. From here on _Target returns the recording, so drawing
// calls show nothing on the window until EndPicture.
void BView::BeginPicture(BPicture* picture)
{
	if (picture != nullptr)
		picture->_Recording().Clear();
	AppendToPicture(picture);
}

void BView::AppendToPicture(BPicture* picture)
{
	// One picture at a time: a second call replaces the first, and EndPicture returns only the
	// latest.
	fPicture = picture;
}

BPicture* BView::EndPicture()
{
	BPicture* picture = fPicture;
	fPicture = nullptr;
	return picture;
}

void BView::DrawPicture(const BPicture* picture)
{
	DrawPicture(picture, fPen);
}

void BView::DrawPicture(const BPicture* picture, BPoint where)
{
	// A picture that is being recorded is not drawn, as replaying it would append to the list
	// being read.
	if (picture == nullptr || picture == fPicture)
		return;
	const BPoint offset = _OnCanvas(where);
	_Draw([&](BPrivate::Canvas& canvas) { picture->_Recording().Replay(canvas, offset); });
}

void BView::DrawPictureAsync(const BPicture* picture)
{
	DrawPicture(picture);
}

void BView::DrawPictureAsync(const BPicture* picture, BPoint where)
{
	DrawPicture(picture, where);
}

void BView::StrokeRect(BRect rect, pattern stroke)
{
	_Stroke(BPrivate::Shape::Rect(_OnCanvas(rect)), stroke);
}

void BView::StrokeLine(BPoint start, BPoint end, pattern stroke)
{
	// The pen goes to the end of the line even if there is no canvas. This is what lets
	// StrokeLine(end) continue from the line before.
	fPen = end;
	_Stroke(BPrivate::Shape::Line(_OnCanvas(start), _OnCanvas(end)), stroke);
}

void BView::StrokeLine(BPoint end, pattern stroke)
{
	StrokeLine(fPen, end, stroke);
}

void BView::StrokeRoundRect(BRect rect, float xRadius, float yRadius, pattern stroke)
{
	_Stroke(BPrivate::Shape::RoundRect(_OnCanvas(rect), xRadius, yRadius), stroke);
}

void BView::FillRoundRect(BRect rect, float xRadius, float yRadius, pattern fill)
{
	_Fill(BPrivate::Shape::RoundRect(_OnCanvas(rect), xRadius, yRadius), fill);
}

void BView::StrokeEllipse(BRect rect, pattern stroke)
{
	_Stroke(BPrivate::Shape::Ellipse(_OnCanvas(rect)), stroke);
}

void BView::StrokeEllipse(BPoint center, float xRadius, float yRadius, pattern stroke)
{
	StrokeEllipse(EllipseRect(center, xRadius, yRadius), stroke);
}

void BView::FillEllipse(BRect rect, pattern fill)
{
	_Fill(BPrivate::Shape::Ellipse(_OnCanvas(rect)), fill);
}

void BView::FillEllipse(BPoint center, float xRadius, float yRadius, pattern fill)
{
	FillEllipse(EllipseRect(center, xRadius, yRadius), fill);
}

void BView::StrokeArc(BRect rect, float startAngle, float arcAngle, pattern stroke)
{
	_Stroke(BPrivate::Shape::Arc(_OnCanvas(rect), startAngle, arcAngle), stroke);
}

void BView::StrokeArc(
	BPoint center, float xRadius, float yRadius, float startAngle, float arcAngle, pattern stroke)
{
	StrokeArc(EllipseRect(center, xRadius, yRadius), startAngle, arcAngle, stroke);
}

void BView::FillArc(BRect rect, float startAngle, float arcAngle, pattern fill)
{
	_Fill(BPrivate::Shape::Arc(_OnCanvas(rect), startAngle, arcAngle), fill);
}

void BView::FillArc(
	BPoint center, float xRadius, float yRadius, float startAngle, float arcAngle, pattern fill)
{
	FillArc(EllipseRect(center, xRadius, yRadius), startAngle, arcAngle, fill);
}

void BView::FillPolygon(const BPolygon* polygon, pattern fill)
{
	if (polygon != nullptr)
		_FillPolygon(polygon->fPoints.data(), polygon->CountPoints(), nullptr, fill);
}

void BView::StrokePolygon(const BPolygon* polygon, bool closed, pattern stroke)
{
	if (polygon != nullptr)
		StrokePolygon(polygon->fPoints.data(), polygon->CountPoints(), closed, stroke);
}

void BView::StrokePolygon(const BPoint* pointList, int32 numPoints, bool closed, pattern stroke)
{
	if (pointList == nullptr || numPoints <= 0)
		return;
	// One path, so that its corners are joins.
	std::vector<BPoint> points(pointList, pointList + numPoints);
	for (BPoint& point : points)
		point = _OnCanvas(point);
	// Two points or one cannot enclose anything, so closed counts from three on.
	const BPrivate::Contour contour{uint32(numPoints), closed && numPoints > 2};
	// A closed path leaves the pen at its first corner, an open one at its last.
	fPen = contour.closed ? pointList[0] : pointList[numPoints - 1];
	_Stroke(BPrivate::Shape::Path(points, std::span(&contour, 1)), stroke);
}

void BView::StrokePolygon(
	const BPoint* pointList, int32 numPoints, BRect, bool closed, pattern stroke)
{
	StrokePolygon(pointList, numPoints, closed, stroke);
}

void BView::FillPolygon(const BPoint* pointList, int32 numPoints, pattern fill)
{
	_FillPolygon(pointList, numPoints, nullptr, fill);
}

void BView::FillPolygon(const BPoint* pointList, int32 numPoints, BRect rect, pattern fill)
{
	_FillPolygon(pointList, numPoints, &rect, fill);
}

void BView::DrawBitmap(const BBitmap* bitmap, BRect source, BRect destination)
{
	if (bitmap == nullptr || !bitmap->IsValid())
		return;
	// The canvases draw 32-bit pixels: others are drawn through a copy,
	// their transparent pixels clear.
	std::optional<BBitmap> converted;
	if (!BPrivate::ColorSpaces::IsThirtyTwoBit(bitmap->ColorSpace())) {
		// The copy lives until the function ends, which covers the drawing below; bitmap points to
		// it from here on.
		converted.emplace(bitmap->Bounds(), B_RGBA32);
		converted->ImportBits(bitmap);
		bitmap = &*converted;
	}
	const BRect to = _OnCanvas(destination);
	_Draw([&](BPrivate::Canvas& canvas) {
		canvas.DrawBitmap(*bitmap, source, to, _Paint(B_SOLID_HIGH));
	});
}

void BView::DrawBitmap(const BBitmap* bitmap, BRect destination)
{
	if (bitmap != nullptr)
		DrawBitmap(bitmap, bitmap->Bounds(), destination);
}

void BView::DrawBitmap(const BBitmap* bitmap, BPoint where)
{
	if (bitmap != nullptr)
		DrawBitmap(bitmap, bitmap->Bounds(), bitmap->Bounds().OffsetToCopy(where.x, where.y));
}

void BView::DrawBitmap(const BBitmap* bitmap)
{
	DrawBitmap(bitmap, fPen);
}

void BView::DrawBitmapAsync(const BBitmap* bitmap, BRect source, BRect destination)
{
	DrawBitmap(bitmap, source, destination);
}

void BView::DrawBitmapAsync(const BBitmap* bitmap, BRect destination)
{
	DrawBitmap(bitmap, destination);
}

void BView::DrawBitmapAsync(const BBitmap* bitmap, BPoint where)
{
	DrawBitmap(bitmap, where);
}

void BView::DrawBitmapAsync(const BBitmap* bitmap)
{
	DrawBitmap(bitmap);
}

// The whole branch must agree on the bitmap, since each view looks at its own fBitmap when it
// draws.
void BView::_SetBitmap(BPrivate::BitmapDrawing* bitmap)
{
	fBitmap = bitmap;
	for (BView* child : fChildren)
		child->_SetBitmap(bitmap);
}

// Runs the same hooks in the same order as joining a window, but sets no window and adds no
// handler, so Window() stays null in these hooks. The lambda gets itself as an argument in order
// to recurse.
void BView::_AttachedToBitmap()
{
	auto attach = [](BView* view, auto& self) -> void {
		view->AttachedToWindow();
		for (BView* child : view->fChildren)
			self(child, self);
	};
	attach(this, attach);
	::AllAttached(this);
}

// Called by RemoveChild before the bitmap pointers are cleared; AllDetached follows after the
// whole branch has had DetachedFromWindow.
void BView::_DetachedFromBitmap()
{
	auto detach = [](BView* view, auto& self) -> void {
		view->DetachedFromWindow();
		for (BView* child : view->fChildren)
			self(child, self);
	};
	detach(this, detach);
	::AllDetached(this);
}

bool BView::_TakesTypedRuns() const
{
	return false;
}

bool BView::_IsNavigableNow() const
{
	// The flag alone is not enough: a view inside a hidden parent cannot be reached by keyboard
	// either.
	return (fFlags & B_NAVIGABLE) != 0 && !IsHidden();
}

void BView::_SetWindow(BWindow* window)
{
	fWindow = window;
}

const BFont& BView::_Font() const
{
	return fFont;
}

BPrivate::Canvas* BView::_Canvas() const
{
	return fCanvas;
}

// Works only while the view has a canvas set for drawing, and does nothing otherwise. Each call
// needs its _PopClip before that drawing ends.
void BView::_PushClip(BRect rect)
{
	if (fCanvas != nullptr)
		fCanvas->PushClip(_OnCanvas(rect));
}

void BView::_PopClip()
{
	if (fCanvas != nullptr)
		fCanvas->PopClip();
}

// The window, the handler and the next handler are set before AttachedToWindow, so the hook can
// already use them. Messages the view does not handle go on to its parent, or from the top view to
// the window.
void BView::_Attach(BWindow* window)
{
	fWindow = window;
	fAttached = true;
	window->AddHandler(this);
	SetNextHandler(
		fParent != nullptr ? static_cast<BHandler*>(fParent) : static_cast<BHandler*>(window));
	AttachedToWindow();
	for (BView* child : fChildren)
		child->_Attach(window);
	// A mask or cursor set before the view had a window could not be reported then.
	if ((fEventMask & B_POINTER_EVENTS) != 0 || fViewCursor != nullptr)
		window->_UpdateMovesWanted();
}

void BView::_FollowParent(float dx, float dy)
{
	// Each direction: a centred view keeps its centre at the parent's, a
	// view that follows both edges stretches, one that follows the far
	// edge moves with it, and any other stays where it is.
	auto follow = [](uint32 mode, uint32 near, uint32 far, uint32 centre, float delta,
					  float* offset, float* growth) {
		if ((mode & centre) != 0)
			*offset = delta / 2;
		else if ((mode & near) != 0 && (mode & far) != 0)
			*growth = delta;
		else if ((mode & far) != 0)
			*offset = delta;
	};
	float left = 0;
	float top = 0;
	float wider = 0;
	float higher = 0;
	follow(fResizingMode, B_FOLLOW_LEFT, B_FOLLOW_RIGHT, B_FOLLOW_H_CENTER, dx, &left, &wider);
	follow(fResizingMode, B_FOLLOW_TOP, B_FOLLOW_BOTTOM, B_FOLLOW_V_CENTER, dy, &top, &higher);
	// When the parent gets 20 wider, a centred view moves by 10, one that follows the right edge
	// moves by 20, and one that follows both grows by 20. ResizeBy passes its own growth on to the
	// view's children.
	MoveBy(left, top);
	ResizeBy(wider, higher);
}

void BView::_Detach()
{
	BWindow* window = fWindow;
	// The window lets go of the view first, while the view is still fully attached.
	window->_ViewRemoved(this);
	// The hook runs with fWindow still set, so it can reach the window one last time. Parents are
	// told before their children.
	DetachedFromWindow();
	for (BView* child : fChildren) {
		if (child->fAttached)
			child->_Detach();
	}
	window->RemoveHandler(this);
	SetNextHandler(nullptr);
	fWindow = nullptr;
	fAttached = false;
}

BPrivate::Paint BView::_Paint(const pattern& fill) const
{
	return BPrivate::Paint{fHighColor, fLowColor, fill, fDrawingMode, fCap, fJoin, fMiterLimit};
}

// Calls draw once for each clipping rectangle, so the function passed must not move the pen or
// change other state; callers do that outside it. Without a canvas it is not called.
void BView::_Draw(const std::function<void(BPrivate::Canvas&)>& draw)
{
	BPrivate::Canvas* canvas = _Target();
	if (canvas == nullptr)
		return;
	if (!fClip) {
		draw(*canvas);
		return;
	}
	const BPoint origin = _CanvasOrigin();
	for (int32 i = 0; i < fClip->CountRects(); i++) {
		// The clip was stored with the drawing origin added already, so only the canvas origin is
		// applied here. _OnCanvas would add fOrigin twice.
		canvas->PushClip(fClip->RectAt(i).OffsetByCopy(origin.x, origin.y));
		draw(*canvas);
		canvas->PopClip();
	}
}

// The order decides: a picture being recorded comes before the canvas of a running Draw, then the
// bitmap, then the window directly. Recording therefore works on hidden and unattached views too.
// Null means that nothing is drawn.
BPrivate::Canvas* BView::_Target()
{
	if (fPicture != nullptr)
		return &fPicture->_Recording();
	if (fCanvas != nullptr)
		return fCanvas;
	if (fBitmap != nullptr)
		return IsHidden() ? nullptr : fBitmap->CanvasFor(this);
	// Outside Draw, only with the window locked, and not while it renders.
	if (!fAttached || IsHidden() || !fWindow->IsLocked())
		return nullptr;
	return fWindow->_DirectCanvas(this);
}

// Must go through the same cases as _Target, or shapes would land at the wrong place on the canvas
// chosen there. Bitmaps and direct drawing both use the view's place in its whole tree.
BPoint BView::_CanvasOrigin() const
{
	// A picture records in the view's own coordinates.
	if (fPicture != nullptr)
		return BPoint(0, 0);
	if (fCanvas != nullptr)
		return fCanvasOrigin;
	BPoint origin(0, 0);
	_ConvertToWindow(&origin);
	return origin;
}

// Canvas coordinates from those the caller draws in, with the origin of SetOrigin included. For a
// view whose (0, 0) is at (100, 50) on the canvas and an origin of (5, 5), the point (1, 1)
// becomes (106, 56).
BRect BView::_OnCanvas(BRect rect) const
{
	const BPoint origin = _CanvasOrigin() + fOrigin;
	return rect.OffsetByCopy(origin.x, origin.y);
}

BPoint BView::_OnCanvas(BPoint point) const
{
	return point + _CanvasOrigin() + fOrigin;
}

// Expects a shape in canvas coordinates: callers convert it with _OnCanvas first, and nothing is
// shifted from here on.
void BView::_Fill(BPrivate::Shape shape, const pattern& fill)
{
	_Draw([&](BPrivate::Canvas& canvas) { canvas.Fill(shape, _Paint(fill)); });
}

void BView::_FillPolygon(
	const BPoint* pointList, int32 numPoints, const BRect* bounds, const pattern& fill)
{
	if (pointList == nullptr || numPoints <= 0)
		return;
	std::vector<BPoint> points(pointList, pointList + numPoints);
	// Works on a copy, so the caller's points stay in view coordinates. Bounds, when given, has to
	// be moved along with them.
	for (BPoint& point : points)
		point = _OnCanvas(point);
	_Fill(bounds != nullptr ? BPrivate::Shape::Polygon(points, _OnCanvas(*bounds))
							: BPrivate::Shape::Polygon(points),
		fill);
}

void BView::_Stroke(BPrivate::Shape shape, const pattern& stroke)
{
	// The pen size goes with each stroke as it is now, so changing it later does not affect what
	// was drawn before.
	_Draw([&](BPrivate::Canvas& canvas) { canvas.Stroke(shape, _Paint(stroke), fPenSize); });
}
