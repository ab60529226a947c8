/*
 * Turns clicks, drags, wheel messages and calls into a value, and the value into a scroll position
 * of the target. Input goes through SetValue, which limits and rounds it, redraws and calls
 * ValueChanged. _Track and _ThumbFrame derive the geometry afresh from the bounds, range and
 * proportion, for drawing and hit testing alike, and _ValueForThumbAt runs the same sum backwards.
 * The target holds a pointer back to its bar, which SetTarget sets and clears.
 */
#include <ScrollBar.h>

#include <Window.h>

#include "ArchiveFields.h"
#include "ControlLook.h"

#include <algorithm>
#include <cmath>

BScrollBar::BScrollBar(
	BRect frame, const char* name, BView* target, float min, float max, orientation direction)
	: BView(frame, name,
		direction == B_VERTICAL ? B_FOLLOW_TOP_BOTTOM | B_FOLLOW_RIGHT
								: B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM,
		B_WILL_DRAW),
	  fTarget(nullptr),
	  fOrientation(direction),
	  fMin(std::min(min, max)),
	  fMax(std::max(min, max)),
	  fValue(fMin),
	  fProportion(0),
	  fSmallStep(1),
	  fLargeStep(10),
	  fDragging(false),
	  fDragOffset(0)
{
	// Run in the body, once fTarget is null and fOrientation is set, because SetTarget reads both.
	SetTarget(target);
}

BScrollBar::~BScrollBar()
{
	// Clears the target's pointer to this bar. The cast picks the BView overload, as a bare
	// nullptr would also fit the name overload.
	SetTarget(static_cast<BView*>(nullptr));
}

void BScrollBar::AttachedToWindow()
{
	// Looks up a name kept from an archive or from SetTarget before there was a window. The lookup
	// finishes before SetTarget clears the name; if no view is found, the name is gone as well.
	if (fTarget == nullptr && !fTargetName.empty())
		SetTarget(Window()->FindView(fTargetName.c_str()));
	BView::AttachedToWindow();
}

void BScrollBar::Draw(BRect)
{
	uint32 flags = 0;
	if (fMax <= fMin)
		flags |= BPrivate::ControlLook::kDisabled;
	BPrivate::CurrentLook().DrawScrollBar(this, Bounds(), fOrientation, _ThumbFrame(), flags);
}

void BScrollBar::MouseDown(BPoint where)
{
	const float along = _Along(where);
	const BRect track = _Track();
	const BRect thumb = _ThumbFrame();
	const float start = fOrientation == B_VERTICAL ? track.top : track.left;
	const float end = fOrientation == B_VERTICAL ? track.bottom : track.right;
	// The arrows are tested first, as they lie outside the track. With an empty range the thumb is
	// invalid and a press on the track does nothing.
	if (along < start)
		SetValue(fValue - fSmallStep);
	else if (along > end)
		SetValue(fValue + fSmallStep);
	else if (thumb.IsValid() && along < _Along(thumb.LeftTop()))
		SetValue(fValue - fLargeStep);
	else if (thumb.IsValid() && along > _Along(thumb.RightBottom()))
		SetValue(fValue + fLargeStep);
	else if (thumb.IsValid() && SetMouseEventMask(B_POINTER_EVENTS) == B_OK) {
		// On the thumb: it follows the pointer until the button is let go,
		// the pointer keeping its place in it.
		fDragging = true;
		// If the thumb starts at 30 and is pressed at 34, the offset is 4; moving the pointer to
		// 50 then puts the thumb's start at 46, without a jump at the first move.
		fDragOffset = along - _Along(thumb.LeftTop());
	}
}

void BScrollBar::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
	if (fDragging)
		SetValue(_ValueForThumbAt(_Along(where) - fDragOffset));
	BView::MouseMoved(where, transit, dragMessage);
}

void BScrollBar::MouseUp(BPoint where)
{
	if (fDragging) {
		// Takes the release point too, in case the pointer moved since the last MouseMoved.
		SetValue(_ValueForThumbAt(_Along(where) - fDragOffset));
		fDragging = false;
	}
	BView::MouseUp(where);
}

void BScrollBar::GetPreferredSize(float* width, float* height)
{
	const BRect bounds = Bounds();
	if (width != nullptr)
		*width = fOrientation == B_VERTICAL ? B_V_SCROLL_BAR_WIDTH : bounds.Width();
	if (height != nullptr)
		*height = fOrientation == B_VERTICAL ? bounds.Height() : B_H_SCROLL_BAR_HEIGHT;
}

void BScrollBar::ValueChanged(float newValue)
{
	if (fTarget == nullptr)
		return;
	// Starts from the target's present position so that the other axis keeps its scroll offset.
	BPoint where = fTarget->Bounds().LeftTop();
	(fOrientation == B_VERTICAL ? where.y : where.x) = newValue;
	fTarget->ScrollTo(where);
}

void BScrollBar::SetValue(float value)
{
	value = std::round(std::clamp(value, fMin, fMax));
	// Ends the circle between bar and target: ValueChanged scrolls the target, which may set this
	// bar again. fValue is stored before that call, so the repeated value stops here.
	if (value == fValue)
		return;
	fValue = value;
	Invalidate();
	ValueChanged(fValue);
}

float BScrollBar::Value() const
{
	return fValue;
}

void BScrollBar::SetProportion(float proportion)
{
	proportion = std::clamp(proportion, 0.0f, 1.0f);
	if (proportion == fProportion)
		return;
	fProportion = proportion;
	Invalidate();
}

float BScrollBar::Proportion() const
{
	return fProportion;
}

void BScrollBar::SetRange(float min, float max)
{
	fMin = std::min(min, max);
	fMax = std::max(min, max);
	// Needed even if the value still fits: SetValue then returns early, yet the thumb has a new
	// place. A value of 80 under a new range of 0 to 50 becomes 50 and scrolls the target.
	Invalidate();
	SetValue(fValue);
}

void BScrollBar::GetRange(float* min, float* max) const
{
	if (min != nullptr)
		*min = fMin;
	if (max != nullptr)
		*max = fMax;
}

void BScrollBar::SetSteps(float smallStep, float largeStep)
{
	// A negative step would make the arrows and the track scroll the wrong way.
	fSmallStep = std::max(smallStep, 0.0f);
	fLargeStep = std::max(largeStep, 0.0f);
}

void BScrollBar::GetSteps(float* smallStep, float* largeStep) const
{
	if (smallStep != nullptr)
		*smallStep = fSmallStep;
	if (largeStep != nullptr)
		*largeStep = fLargeStep;
}

void BScrollBar::SetTarget(BView* target)
{
	// Clears the old target's pointer only if it still names this bar; another bar may have taken
	// the place since.
	if (fTarget != nullptr && fTarget->ScrollBar(fOrientation) == this)
		fTarget->_SetScrollBar(nullptr, fOrientation);
	fTarget = target;
	fTargetName.clear();
	if (target != nullptr)
		target->_SetScrollBar(this, fOrientation);
}

void BScrollBar::SetTarget(const char* targetName)
{
	BView* target = nullptr;
	if (targetName != nullptr && Window() != nullptr)
		target = Window()->FindView(targetName);
	SetTarget(target);
	// Set after the call above, which clears the name. It is kept only while there is no window to
	// search; AttachedToWindow uses it later.
	if (target == nullptr && targetName != nullptr && Window() == nullptr)
		fTargetName = targetName;
}

BView* BScrollBar::Target() const
{
	return fTarget;
}

orientation BScrollBar::Orientation() const
{
	return fOrientation;
}

BRect BScrollBar::_Track() const
{
	const BRect bounds = Bounds();
	const float arrow = BPrivate::CurrentLook().ScrollArrowLength(this, fOrientation);
	if (fOrientation == B_VERTICAL)
		return BRect(bounds.left, bounds.top + arrow, bounds.right, bounds.bottom - arrow);
	return BRect(bounds.left + arrow, bounds.top, bounds.right - arrow, bounds.bottom);
}

BRect BScrollBar::_ThumbFrame() const
{
	// An empty range has nothing to scroll and would make the division below divide by zero.
	if (fMax <= fMin)
		return BRect();
	const BRect track = _Track();
	// A BRect's height is one less than the pixels it covers, hence the + 1.
	const float length = fOrientation == B_VERTICAL ? track.Height() + 1 : track.Width() + 1;
	const float shortest = BPrivate::CurrentLook().ScrollArrowLength(this, fOrientation);
	// At least an arrow's length, so it can be grabbed, but no longer than the track. On a track
	// of 100 with proportion 0.25 and arrows of 14, the thumb is 25. A value of 100 in 0 to 200
	// then starts it at round(0.5 * 75) = 38, covering 38 to 62.
	const float thumb = std::min(length, std::max(shortest, std::round(fProportion * length)));
	const float start = std::round((fValue - fMin) / (fMax - fMin) * (length - thumb));
	if (fOrientation == B_VERTICAL)
		return BRect(track.left, track.top + start, track.right, track.top + start + thumb - 1);
	return BRect(track.left + start, track.top, track.left + start + thumb - 1, track.bottom);
}

float BScrollBar::_ValueForThumbAt(float start) const
{
	const BRect track = _Track();
	const BRect thumb = _ThumbFrame();
	if (!thumb.IsValid())
		return fValue;
	// The thumb's start travels the track less its own length.
	const float travel = fOrientation == B_VERTICAL ? track.Height() - thumb.Height()
													: track.Width() - thumb.Width();
	// The thumb fills the track, so no movement is possible and dividing by travel would fail.
	if (travel <= 0)
		return fValue;
	const float from = fOrientation == B_VERTICAL ? track.top : track.left;
	// With a travel of 75 and a range of 0 to 200, a start 15 pixels into the track gives 15 / 75
	// * 200 = 40. The clamp holds a pointer dragged past either end at that end.
	return fMin + std::clamp((start - from) / travel, 0.0f, 1.0f) * (fMax - fMin);
}

float BScrollBar::_Along(BPoint point) const
{
	return fOrientation == B_VERTICAL ? point.y : point.x;
}

void BScrollBar::MessageReceived(BMessage* message)
{
	const bool horizontal = Orientation() == B_HORIZONTAL;
	// Offers itself for its own axis only; a wheel message that _ScrollByWheel declines goes on to
	// BView.
	if (message->what != B_MOUSE_WHEEL_CHANGED
		|| !_ScrollByWheel(message, horizontal ? this : nullptr, horizontal ? nullptr : this))
		BView::MessageReceived(message);
}

BScrollBar::BScrollBar(BMessage* archive)
	: BView(archive),
	  fTarget(nullptr),
	  fTargetName(BPrivate::ArchiveFields(archive).GetString("_target", "")),
	  fOrientation(orientation(BPrivate::ArchiveFields(archive).GetInt32("_orient", B_VERTICAL))),
	  fMin(BPrivate::ArchiveFields(archive).GetFloat("_range", 0, 0)),
	  fMax(std::max(fMin, BPrivate::ArchiveFields(archive).GetFloat("_range", 1, 0))),
	  fValue(std::clamp(BPrivate::ArchiveFields(archive).GetFloat("_val", fMin), fMin, fMax)),
	  fProportion(BPrivate::ArchiveFields(archive).GetFloat("_prop", 0)),
	  fSmallStep(BPrivate::ArchiveFields(archive).GetFloat("_steps", 0, 1)),
	  fLargeStep(BPrivate::ArchiveFields(archive).GetFloat("_steps", 1, 10)),
	  fDragging(false),
	  fDragOffset(0)
{
}

status_t BScrollBar::Archive(BMessage* into, bool deep) const
{
	status_t status = BView::Archive(into, deep);
	// Keeps the first failure as the result; the later fields are still added.
	auto add = [&status](status_t added) {
		if (status == B_OK)
			status = added;
	};
	// Minimum before maximum, and likewise small step before large: the archive constructor reads
	// them back by index.
	add(into->AddFloat("_range", fMin));
	add(into->AddFloat("_range", fMax));
	add(into->AddFloat("_val", fValue));
	add(into->AddFloat("_steps", fSmallStep));
	add(into->AddFloat("_steps", fLargeStep));
	add(into->AddFloat("_prop", fProportion));
	add(into->AddInt32("_orient", fOrientation));
	// A bar whose target has not been found yet passes on the pending name, so archiving it again
	// does not lose the target.
	const char* target = fTarget != nullptr ? fTarget->Name() : fTargetName.c_str();
	if (target != nullptr && target[0] != '\0')
		add(into->AddString("_target", target));
	return status;
}

BArchivable* BScrollBar::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BScrollBar") ? new BScrollBar(archive) : nullptr;
}
