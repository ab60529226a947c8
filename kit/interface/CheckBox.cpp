#include <CheckBox.h>

#include "Painter.h"

#include <string>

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

void BCheckBox::_DrawContent(BPrivate::Painter& painter)
{
	// The window has filled the view with its colour already; a transparent
	// one leaves the parent's showing, which is the low colour.
	rgb_color back = ViewColor() != B_TRANSPARENT_COLOR ? ViewColor() : LowColor();

	BRect bounds = Bounds();
	int column = 0;
	int row = 0;
	painter.CellAt(BPoint(bounds.left, (bounds.top + bounds.bottom) / 2), &column, &row);
	column = painter.Cells().left;

	std::string text = Value() != B_CONTROL_OFF ? "[x]" : "[ ]";
	if (Label() != nullptr && Label()[0] != '\0')
		text += std::string(" ") + Label();

	uint8 attributes;
	rgb_color fore;
	_StateLook(&fore, &attributes);
	painter.Print(column, row, text, BPrivate::StyleOf(fore, back, attributes));
}
