/*
 * Keeps at most one radio button on among those sharing a parent, with no group object: the
 * siblings are walked afresh each time. SetValue turns the others off when this one turns on. A
 * click, Space or Enter goes through _Mark, which sets the value and then invokes; arrow keys go
 * through _FocusSibling, which moves the focus and leaves the values alone.
 */
#include <RadioButton.h>

#include "ArchiveFields.h"
#include "ControlLook.h"

#include <cmath>
#include <vector>

namespace {

// The first child of the button's parent (the window's own children
// included, which Parent() does not show).
BView* FirstSibling(BView* view)
{
	while (view->PreviousSibling() != nullptr)
		view = view->PreviousSibling();
	return view;
}

}  // namespace

BRadioButton::BRadioButton(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags)
	: BControl(frame, name, label, message, resizingMode, flags)
{
}

BRadioButton::~BRadioButton() = default;

void BRadioButton::Draw(BRect)
{
	uint32 flags = _LookFlags();
	if (Value() != B_CONTROL_OFF)
		flags |= BPrivate::ControlLook::kMarked;
	BPrivate::CurrentLook().DrawRadioButton(this, Bounds(), Label(), flags);
}

void BRadioButton::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes == 1) {
		switch (bytes[0]) {
			case B_SPACE:
			case B_ENTER:
				_Mark();
				return;
			case B_UP_ARROW:
			case B_LEFT_ARROW:
				_FocusSibling(false);
				return;
			case B_DOWN_ARROW:
			case B_RIGHT_ARROW:
				_FocusSibling(true);
				return;
		}
	}
	BControl::KeyDown(bytes, numBytes);
}

void BRadioButton::MouseDown(BPoint)
{
	_Mark();
}

void BRadioButton::GetPreferredSize(float* width, float* height)
{
	font_height line;
	GetFontHeight(&line);
	const float lineHeight = std::ceil(line.ascent + line.descent + line.leading);
	// The mark is a line high and as wide, and a space parts it from the
	// label.
	const char* label = Label() != nullptr ? Label() : "";
	if (width != nullptr)
		*width = std::ceil(
			BPrivate::CurrentLook().RadioMarkWidth(this) + StringWidth(" ") + StringWidth(label));
	if (height != nullptr)
		*height = lineHeight;
}

void BRadioButton::SetValue(int32 value)
{
	if (value != B_CONTROL_OFF) {
		// The others go off before this one goes on, so two are not on at once. Siblings of other
		// classes are passed over.
		for (BView* sibling = FirstSibling(this); sibling != nullptr;
			 sibling = sibling->NextSibling()) {
			auto* other = dynamic_cast<BRadioButton*>(sibling);
			// Naming BControl skips the virtual call, so turning a sibling off runs no SetValue
			// override.
			if (other != nullptr && other != this)
				other->BControl::SetValue(B_CONTROL_OFF);
		}
	}
	// Any value but B_CONTROL_OFF is stored as B_CONTROL_ON.
	BControl::SetValue(value != B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF);
}

void BRadioButton::_Mark()
{
	if (!IsEnabled())
		return;
	// A button already on is set and invoked again.
	SetValue(B_CONTROL_ON);
	Invoke();
}

void BRadioButton::_FocusSibling(bool forward)
{
	// The group in the order of the parent's children.
	std::vector<BRadioButton*> group;
	size_t self = 0;
	for (BView* sibling = FirstSibling(this); sibling != nullptr;
		 sibling = sibling->NextSibling()) {
		if (auto* button = dynamic_cast<BRadioButton*>(sibling)) {
			if (button == this)
				self = group.size();
			group.push_back(button);
		}
	}
	const size_t count = group.size();
	// Steps stop short of count, so this button is not tried, and a group of one does nothing.
	for (size_t step = 1; step < count; step++) {
		// Going back adds count - step because size_t cannot be negative. With four buttons and
		// self 0, back tries 3, 2, 1; from self 3, forward wraps to 0 first.
		BRadioButton* next = group[(self + (forward ? step : count - step)) % count];
		// Buttons that cannot take the focus now are skipped; if none can, the focus stays put.
		if (next->_IsNavigableNow()) {
			next->MakeFocus(true);
			return;
		}
	}
}

BRadioButton::BRadioButton(BMessage* archive)
	: BControl(archive)
{
}

BArchivable* BRadioButton::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BRadioButton") ? new BRadioButton(archive) : nullptr;
}
