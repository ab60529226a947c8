#include <CheckBox.h>

#include "CellGeometry.h"
#include "ControlLook.h"
#include "Graphemes.h"

BCheckBox::BCheckBox(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags)
	: BControl(frame, name, label, message, resizingMode, flags)
{
}

BCheckBox::~BCheckBox() = default;

void BCheckBox::KeyDown(const char* bytes, int32 numBytes)
{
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
	if (width != nullptr)
		*width = (BPrivate::TextColumns(label) + 4) * BPrivate::kColumnWidth;
	if (height != nullptr)
		*height = BPrivate::kRowHeight;
}

void BCheckBox::_Toggle()
{
	if (!IsEnabled())
		return;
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
