#include <Control.h>

#include <Message.h>
#include <Window.h>

#include "ArchiveFields.h"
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

BControl::BControl(BMessage* archive)
	: BView(archive),
	  BInvoker(BPrivate::ArchivedMessage(archive, "_msg"), nullptr),
	  fHasLabel(BPrivate::ArchiveFields(archive).HasString("_label")),
	  fValue(BPrivate::ArchiveFields(archive).GetInt32("_val", B_CONTROL_OFF)),
	  fEnabled(!BPrivate::ArchiveFields(archive).GetBool("_disable", false))
{
	if (fHasLabel)
		fLabel = archive->FindString("_label");
}

status_t BControl::Archive(BMessage* into, bool deep) const
{
	status_t status = BView::Archive(into, deep);
	if (status == B_OK && fHasLabel)
		status = into->AddString("_label", fLabel.c_str());
	if (status == B_OK)
		status = into->AddInt32("_val", fValue);
	if (status == B_OK && !fEnabled)
		status = into->AddBool("_disable", true);
	if (status == B_OK && Message() != nullptr)
		status = into->AddMessage("_msg", Message());
	return status;
}

BArchivable* BControl::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BControl") ? new BControl(archive) : nullptr;
}
