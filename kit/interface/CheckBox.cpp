/*
 * Flips between on and off at a click, Space or Enter and then invokes its message; both input
 * paths meet in _Toggle, which ignores a disabled box.
 */
#include <CheckBox.h>

#include "ArchiveFields.h"
#include "ControlLook.h"
#include "Graphemes.h"

#include <cmath>

BCheckBox::BCheckBox(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags)
	: BControl(frame, name, label, message, resizingMode, flags)
{
}

BCheckBox::~BCheckBox() = default;

void BCheckBox::KeyDown(const char* bytes, int32 numBytes)
{
	// The key is consumed even when the box is disabled and _Toggle does nothing.
	if (numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER)) {
		_Toggle();
		return;
	}
	BControl::KeyDown(bytes, numBytes);
}

void BCheckBox::MouseDown(BPoint)
{
	_Toggle();
}

void BCheckBox::GetPreferredSize(float* width, float* height)
{
	const char* label = Label() != nullptr ? Label() : "";
	const BPrivate::ControlLook& look = BPrivate::CurrentLook();
	const BRect insets = look.ControlInsets(this, BPrivate::ControlLook::kCheckBoxControl);
	if (width != nullptr)
		*width = std::ceil(insets.left + StringWidth(label) + insets.right);
	if (height != nullptr)
		*height = insets.top + BPrivate::ControlLook::LineHeight(this) + insets.bottom;
}

void BCheckBox::_Toggle()
{
	if (!IsEnabled())
		return;
	// A value other than B_CONTROL_OFF turns off, matching Draw, which marks the box for the same
	// values. The value changes before Invoke, so whatever the invocation reads from the box is
	// the new state.
	SetValue(Value() == B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF);
	Invoke();
}

void BCheckBox::Draw(BRect)
{
	uint32 flags = _LookFlags();
	if (Value() != B_CONTROL_OFF)
		flags |= BPrivate::ControlLook::kMarked;
	BPrivate::CurrentLook().DrawCheckBox(this, Bounds(), Label(), flags);
}

BCheckBox::BCheckBox(BMessage* archive)
	: BControl(archive)
{
}

BArchivable* BCheckBox::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BCheckBox") ? new BCheckBox(archive) : nullptr;
}
