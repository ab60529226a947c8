/*
 * Turns clicks and the Space and Enter keys into Invoke calls, and keeps the button's default flag
 * in step with its window. The flag can be set before there is a window; attaching then announces
 * the button, and detaching withdraws it. Drawing passes the flag and the control's value to the
 * current look.
 */
#include <Button.h>

#include <Window.h>

#include "ArchiveFields.h"
#include "ControlLook.h"
#include "Graphemes.h"

#include <cmath>

BButton::BButton(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags)
	: BControl(frame, name, label, message, resizingMode, flags),
	  fDefault(false)
{
}

BButton::~BButton() = default;

void BButton::AttachedToWindow()
{
	BControl::AttachedToWindow();
	if (fDefault)
		Window()->SetDefaultButton(this);
}

void BButton::DetachedFromWindow()
{
	// The window must not keep pointing at a button that left it.
	if (fDefault && Window() != nullptr && Window()->DefaultButton() == this)
		Window()->SetDefaultButton(nullptr);
	BControl::DetachedFromWindow();
}

void BButton::KeyDown(const char* bytes, int32 numBytes)
{
	// A disabled button still consumes these keys; they are not handed on to BControl.
	if (numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER)) {
		if (IsEnabled())
			Invoke();
		return;
	}
	BControl::KeyDown(bytes, numBytes);
}

void BButton::MouseDown(BPoint)
{
	if (IsEnabled())
		Invoke();
}

void BButton::GetPreferredSize(float* width, float* height)
{
	const char* label = Label() != nullptr ? Label() : "";
	const BPrivate::ControlLook& look = BPrivate::CurrentLook();
	const BRect insets = look.ControlInsets(this, BPrivate::ControlLook::kButtonControl);
	// Either pointer may be null. The width rounds up, so insets of 10 and 10 around a label 42.3
	// wide give 63.
	if (width != nullptr)
		*width = std::ceil(insets.left + StringWidth(label) + insets.right);
	if (height != nullptr)
		*height = insets.top + BPrivate::ControlLook::LineHeight(this) + insets.bottom;
}

void BButton::MakeDefault(bool flag)
{
	// The window may call back here when its default button changes; the
	// early return ends that exchange.
	if (flag == fDefault)
		return;
	// Set before the window is told, so that a call back with the same flag meets the early return
	// above.
	fDefault = flag;
	if (BWindow* window = Window()) {
		if (flag)
			window->SetDefaultButton(this);
		else if (window->DefaultButton() == this)
			window->SetDefaultButton(nullptr);
	}
	Invalidate();
}

bool BButton::IsDefault() const
{
	return fDefault;
}

void BButton::Draw(BRect)
{
	uint32 flags = _LookFlags();
	if (fDefault)
		flags |= BPrivate::ControlLook::kDefault;
	if (Value() == B_CONTROL_ON)
		flags |= BPrivate::ControlLook::kPressed;
	BPrivate::CurrentLook().DrawButton(this, Bounds(), Label(), flags);
}

BButton::BButton(BMessage* archive)
	: BControl(archive),
	  fDefault(BPrivate::ArchiveFields(archive).GetBool("_default", false))
{
}

status_t BButton::Archive(BMessage* into, bool deep) const
{
	status_t status = BControl::Archive(into, deep);
	if (status == B_OK && fDefault)
		status = into->AddBool("_default", true);
	return status;
}

BArchivable* BButton::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BButton") ? new BButton(archive) : nullptr;
}
