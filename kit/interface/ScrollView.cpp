/*
 * Places a target view and up to two scroll bars inside a border. The constructor works outwards
 * from the target's frame to its own; after that _Layout works inwards, from the bounds to the
 * target and the bars, using the same border and bar sizes from the look. _Layout must run again
 * whenever the border or the target changes. Scrolling itself is left to the bars, which are given
 * the same target as this view.
 */
#include <ScrollView.h>

#include "ArchiveFields.h"
#include "ControlLook.h"

namespace {

float BarWidth(bool present)
{
	return present ? BPrivate::CurrentLook().ScrollBarThickness(B_VERTICAL) : 0;
}

float BarHeight(bool present)
{
	return present ? BPrivate::CurrentLook().ScrollBarThickness(B_HORIZONTAL) : 0;
}

// The scroll view's frame around a target's, with the border and bars.
BRect FrameAround(BView* target, border_style border, bool horizontal, bool vertical)
{
	const BPrivate::ControlLook& look = BPrivate::CurrentLook();
	const float x = look.ScrollViewBorderSize(border, B_HORIZONTAL);
	const float y = look.ScrollViewBorderSize(border, B_VERTICAL);
	const BRect frame
		= target != nullptr ? look.ScrollViewTargetFrame(target->Frame()) : BRect(0, 0, 0, 0);
	// A vertical bar adds width and a horizontal one height. A target frame of (0, 0, 99, 99),
	// border 2 and a vertical bar of 14 give (-2, -2, 115, 101).
	return BRect(frame.left - x, frame.top - y, frame.right + x + BarWidth(vertical),
		frame.bottom + y + BarHeight(horizontal));
}

}  // namespace

BScrollView::BScrollView(const char* name, BView* target, uint32 resizingMode, uint32 flags,
	bool horizontal, bool vertical, border_style border)
	: BView(
		FrameAround(target, border, horizontal, vertical), name, resizingMode, flags | B_WILL_DRAW),
	  fTarget(target),
	  fHorizontalBar(nullptr),
	  fVerticalBar(nullptr),
	  fBorder(border),
	  fHighlighted(false)
{
	if (horizontal) {
		// The size is a placeholder until _Layout, and the empty range keeps the bar without a
		// thumb until someone sets a range.
		fHorizontalBar = new BScrollBar(BRect(0, 0, 1, 1), "_HSB_", target, 0, 0, B_HORIZONTAL);
		AddChild(fHorizontalBar);
	}
	if (vertical) {
		fVerticalBar = new BScrollBar(BRect(0, 0, 1, 1), "_VSB_", target, 0, 0, B_VERTICAL);
		AddChild(fVerticalBar);
	}
	if (target != nullptr) {
		target->RemoveSelf();
		// Goes in before the bars, making the target the first child.
		AddChild(target, ChildAt(0));
	}
	_Layout();
}

BScrollView::~BScrollView() = default;

void BScrollView::Draw(BRect)
{
	if (fBorder != B_NO_BORDER)
		BPrivate::CurrentLook().DrawBoxFrame(this, Bounds(), fBorder, nullptr);
}

BScrollBar* BScrollView::ScrollBar(orientation posture) const
{
	return posture == B_HORIZONTAL ? fHorizontalBar : fVerticalBar;
}

void BScrollView::SetBorder(border_style border)
{
	if (border == fBorder)
		return;
	// The frame stays; what is inside it grows or shrinks.
	fBorder = border;
	// Must follow the change of fBorder, which _TargetFrame reads through _BorderWidth and
	// _BorderHeight.
	_Layout();
	Invalidate();
}

border_style BScrollView::Border() const
{
	return fBorder;
}

status_t BScrollView::SetBorderHighlighted(bool highlighted)
{
	// Only a fancy border can be highlighted; with another one the state stays as it was.
	if (fBorder != B_FANCY_BORDER)
		return B_ERROR;
	fHighlighted = highlighted;
	Invalidate();
	return B_OK;
}

bool BScrollView::IsBorderHighlighted() const
{
	return fHighlighted;
}

void BScrollView::SetTarget(BView* target)
{
	if (target == fTarget)
		return;
	// The old target must still exist here: it is removed as a child, and each bar then clears its
	// own pointer in it.
	if (fTarget != nullptr)
		RemoveChild(fTarget);
	fTarget = target;
	if (target != nullptr) {
		target->RemoveSelf();
		AddChild(target, ChildAt(0));
	}
	if (fHorizontalBar != nullptr)
		fHorizontalBar->SetTarget(target);
	if (fVerticalBar != nullptr)
		fVerticalBar->SetTarget(target);
	_Layout();
}

BView* BScrollView::Target() const
{
	return fTarget;
}

BRect BScrollView::_TargetFrame() const
{
	// Moved to the origin so that right and bottom are plain width and height, whatever the view's
	// scroll position.
	const BRect bounds = Bounds().OffsetToCopy(0, 0);
	// The reverse of FrameAround: bounds of 117 by 103 with border 2 and a vertical bar of 14 give
	// (2, 2, 101, 101), again 99 by 99.
	return BRect(_BorderWidth(), _BorderHeight(),
		bounds.right - _BorderWidth() - BarWidth(fVerticalBar != nullptr),
		bounds.bottom - _BorderHeight() - BarHeight(fHorizontalBar != nullptr));
}

void BScrollView::_Layout()
{
	const BRect inside = _TargetFrame();
	if (fTarget != nullptr) {
		fTarget->MoveTo(inside.LeftTop());
		fTarget->ResizeTo(inside.Width(), inside.Height());
	}
	if (fVerticalBar != nullptr) {
		// The edge at inside.right belongs to the target, so the bar starts one pixel on.
		fVerticalBar->MoveTo(inside.right + 1, inside.top);
		// A view resized to 13 covers 14 pixels, hence the - 1.
		fVerticalBar->ResizeTo(BarWidth(true) - 1, inside.Height());
	}
	if (fHorizontalBar != nullptr) {
		fHorizontalBar->MoveTo(inside.left, inside.bottom + 1);
		fHorizontalBar->ResizeTo(inside.Width(), BarHeight(true) - 1);
	}
}

float BScrollView::_BorderWidth() const
{
	return BPrivate::CurrentLook().ScrollViewBorderSize(fBorder, B_HORIZONTAL);
}

float BScrollView::_BorderHeight() const
{
	return BPrivate::CurrentLook().ScrollViewBorderSize(fBorder, B_VERTICAL);
}

void BScrollView::MessageReceived(BMessage* message)
{
	// An absent bar is passed as nullptr, and a message that _ScrollByWheel declines goes on to
	// BView.
	if (message->what != B_MOUSE_WHEEL_CHANGED
		|| !_ScrollByWheel(message, ScrollBar(B_HORIZONTAL), ScrollBar(B_VERTICAL)))
		BView::MessageReceived(message);
}

BScrollView::BScrollView(BMessage* archive)
	: BView(archive),
	  fTarget(nullptr),
	  fHorizontalBar(nullptr),
	  fVerticalBar(nullptr),
	  fBorder(border_style(BPrivate::ArchiveFields(archive).GetInt32("_style", B_FANCY_BORDER))),
	  fHighlighted(false)
{
	// The children made from the archive: the bars by their orientation,
	// and the target, the one other view.
	for (int32 i = 0; i < CountChildren(); i++) {
		// BView's constructor has already made the children, if the archive held any. The first
		// bar of each orientation is taken, and the first child that fits neither case becomes the
		// target.
		BView* child = ChildAt(i);
		auto* bar = dynamic_cast<BScrollBar*>(child);
		if (bar != nullptr && bar->Orientation() == B_HORIZONTAL && fHorizontalBar == nullptr)
			fHorizontalBar = bar;
		else if (bar != nullptr && bar->Orientation() == B_VERTICAL && fVerticalBar == nullptr)
			fVerticalBar = bar;
		else if (fTarget == nullptr)
			fTarget = child;
	}
	for (BScrollBar* bar : {fHorizontalBar, fVerticalBar}) {
		// Links the bars to the view directly, which also drops the target name each read from its
		// own archive, so nothing is looked up on attaching.
		if (bar != nullptr)
			bar->SetTarget(fTarget);
	}
	_Layout();
}

status_t BScrollView::Archive(BMessage* into, bool deep) const
{
	status_t status = BView::Archive(into, deep);
	// The highlight is not stored; a view made from an archive starts without it.
	if (status == B_OK)
		status = into->AddInt32("_style", fBorder);
	return status;
}

BArchivable* BScrollView::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BScrollView") ? new BScrollView(archive) : nullptr;
}
