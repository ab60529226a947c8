/*
 * Holds the state that controls share (label, value, enabled) and ties it to drawing, focus,
 * archiving and scripting. The setters store the new state and ask for a redraw; SetValue and
 * SetEnabled do so only on a real change. Invoke hands the message to the shared sending code,
 * with the window as the fallback target. A scripting message is first claimed in ResolveSpecifier
 * and then answered in MessageReceived, which goes through the same public setters as the program
 * does.
 */
#include <Control.h>

#include <AppDefs.h>
#include <Message.h>
#include <PropertyInfo.h>
#include <Window.h>

#include "ArchiveFields.h"
#include "ControlLook.h"
#include "Invocation.h"
#include "ScriptReply.h"

BControl::BControl(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags)
	: BView(frame, name, resizingMode, flags),
	  BInvoker(message, nullptr),
	  fHasLabel(label != nullptr),
	  fValue(B_CONTROL_OFF),
	  fEnabled(true)
{
	// A std::string can't be made from a null pointer; fHasLabel records that there was no label.
	if (label != nullptr)
		fLabel = label;
}

BControl::~BControl() = default;

void BControl::AttachedToWindow()
{
	// A control has no background of its own: it stands on its parent's.
	rgb_color back
		= Parent() != nullptr ? Parent()->ViewColor() : ui_color(B_PANEL_BACKGROUND_COLOR);
	// A transparent parent passes its transparency on as the view colour, but the low colour has
	// to be a real one, so it falls back to the panel background.
	SetViewColor(back);
	SetLowColor(back != B_TRANSPARENT_COLOR ? back : ui_color(B_PANEL_BACKGROUND_COLOR));
	BView::AttachedToWindow();
}

void BControl::MakeFocus(bool focus)
{
	// The focus is compared before and after the base call, not with the argument, since the base
	// decides whether it really moves.
	bool wasFocus = IsFocus();
	BView::MakeFocus(focus);
	if (wasFocus != IsFocus())
		Invalidate();
}

void BControl::SetLabel(const char* label)
{
	// Null and "" both store an empty string; only the flag lets Label give back null for the
	// first.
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
	// Subclasses and scripts may set the same value repeatedly; the early return spares the
	// redraw.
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
	// Stored before the window is told, so that _IsNavigableNow already answers false for this
	// control when the window looks for a new focus.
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
	// Disabled wins over focused: the two flags are not combined.
	if (!IsEnabled())
		return BPrivate::ControlLook::kDisabled;
	return IsFocus() ? BPrivate::ControlLook::kFocused : 0;
}

// The fields are set directly, without the setters, so nothing is redrawn or invoked while the
// object is being built. No "_disable" means enabled, no "_val" means off.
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
	// Each step runs only if those before it succeeded, so the first error is the one returned.
	// Optional fields are left out, which the archive constructor reads as their defaults.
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

namespace {

// The empty last entry ends the table, which carries no count. A property added here also needs
// its branch in MessageReceived.
property_info sControlProperties[] = {
	{"Label", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER}, "The control's label.", 0,
		{B_STRING_TYPE}, {}, {}},
	{"Value", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER}, "The control's value.", 0,
		{B_INT32_TYPE}, {}, {}},
	{"Enabled", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER},
		"Whether the control is enabled.", 0, {B_BOOL_TYPE}, {}, {}},
	{},
};

}  // namespace

BHandler* BControl::ResolveSpecifier(
	BMessage* message, int32 index, BMessage* specifier, int32 what, const char* property)
{
	BPropertyInfo properties(sControlProperties);
	// FindMatch gives the index of the matching entry, or a negative number when the property is
	// not one of these and the base class should look.
	if (properties.FindMatch(message, index, specifier, what, property) >= 0)
		return this;
	return BView::ResolveSpecifier(message, index, specifier, what, property);
}

status_t BControl::GetSupportedSuites(BMessage* data)
{
	if (data == nullptr)
		return B_BAD_VALUE;
	// This class's suite is added before the base's, and an error stops the chain.
	status_t status
		= BPrivate::AddSuite(data, "suite/vnd.Be-control", BPropertyInfo(sControlProperties));
	return status == B_OK ? BView::GetSupportedSuites(data) : status;
}

void BControl::MessageReceived(BMessage* message)
{
	using BPrivate::SetData;
	const BPrivate::CurrentSpecifier current(message);
	BMessage reply;
	if (current.Is(message, "Label", B_GET_PROPERTY)) {
		// A missing label is answered as "", because a string field can't hold null.
		reply.AddString("result", fHasLabel ? fLabel.c_str() : "");
	} else if (current.Is(message, "Label", B_SET_PROPERTY)) {
		const char* label = nullptr;
		// When the data can't be read, the handler leaves at once: the label stays as it was and
		// ReplyDone is not reached. Value and Enabled follow the same pattern.
		if (!SetData(message, &label, "the control's Label"))
			return;
		SetLabel(label);
	} else if (current.Is(message, "Value", B_GET_PROPERTY)) {
		reply.AddInt32("result", Value());
	} else if (current.Is(message, "Value", B_SET_PROPERTY)) {
		int32 value = 0;
		if (!SetData(message, &value, "the control's Value"))
			return;
		// The setter is virtual, so a subclass's own handling of a new value runs here too.
		// Setting the value does not invoke the control.
		SetValue(value);
	} else if (current.Is(message, "Enabled", B_GET_PROPERTY)) {
		reply.AddBool("result", IsEnabled());
	} else if (current.Is(message, "Enabled", B_SET_PROPERTY)) {
		bool enabled = false;
		if (!SetData(message, &enabled, "the control's Enabled"))
			return;
		SetEnabled(enabled);
	} else {
		// Messages for other properties, and ordinary ones, go to the base, which then has charge
		// of any reply.
		BView::MessageReceived(message);
		return;
	}
	BPrivate::ReplyDone(message, reply);
}
