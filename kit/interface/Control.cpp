#include <Control.h>

#include <Message.h>
#include <Window.h>

#include "ControlLook.h"
#include "Invocation.h"

BControl::BControl(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags)
	: BView(frame, name, resizingMode, flags),
	  BInvoker(message, nullptr),
	  fHasLabel(label != nullptr),
	  fValue(B_CONTROL_OFF),
	  fEnabled(true)
{
	if (label != nullptr)
		fLabel = label;
}

BControl::~BControl() = default;

void BControl::AttachedToWindow()
{
	// A control has no background of its own: it stands on its parent's.
	rgb_color back
		= Parent() != nullptr ? Parent()->ViewColor() : ui_color(B_PANEL_BACKGROUND_COLOR);
	SetViewColor(back);
	SetLowColor(back != B_TRANSPARENT_COLOR ? back : ui_color(B_PANEL_BACKGROUND_COLOR));
	BView::AttachedToWindow();
}

void BControl::MakeFocus(bool focus)
{
	bool wasFocus = IsFocus();
	BView::MakeFocus(focus);
	if (wasFocus != IsFocus())
		Invalidate();
}

void BControl::SetLabel(const char* label)
{
	fHasLabel = label != nullptr;
	fLabel = label != nullptr ? label : "";
	Invalidate();
}

const char* BControl::Label() const
{
	return fHasLabel ? fLabel.c_str() : nullptr;
}

void BControl::SetValue(int32 value)
{
	if (value == fValue)
		return;
	fValue = value;
	Invalidate();
}

int32 BControl::Value() const
{
	return fValue;
}

void BControl::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	// A focused control that can no longer take input gives the focus up;
	// the window decides where it goes.
	if (!enabled && IsFocus() && Window() != nullptr)
		Window()->_FocusChanged();
	Invalidate();
}

bool BControl::IsEnabled() const
{
	return fEnabled;
}

status_t BControl::Invoke(BMessage* message)
{
	return BPrivate::SendInvocation(*this, message, this, Window(), BPrivate::NoTarget::kWindow);
}

bool BControl::_IsNavigableNow() const
{
	return fEnabled && BView::_IsNavigableNow();
}

uint32 BControl::_LookFlags() const
{
	if (!IsEnabled())
		return BPrivate::ControlLook::kDisabled;
	return IsFocus() ? BPrivate::ControlLook::kFocused : 0;
}
