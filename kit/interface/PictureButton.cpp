/*
 * Draws a control as one of four pictures and turns clicks and keys into value changes and
 * messages. _Shown picks the picture from the value, the enabled state and fPressed each time Draw
 * runs, so a change needs only an Invalidate to appear. A two-state button acts on mouse down; a
 * one-state button sets fPressed there and acts on mouse up. Both go through _Press, as do Space
 * and Enter.
 */
#include <PictureButton.h>

#include <InterfaceDefs.h>
#include <Message.h>

#include "ArchiveFields.h"

namespace {

// Null stays null, which _Shown and Draw take as a picture that is not set.
std::unique_ptr<BPicture> CopyOf(const BPicture* picture)
{
	return picture != nullptr ? std::make_unique<BPicture>(*picture) : nullptr;
}

}  // namespace

BPictureButton::BPictureButton(BRect frame, const char* name, BPicture* off, BPicture* on,
	BMessage* message, uint32 behavior, uint32 resizingMode, uint32 flags)
	: BControl(frame, name, nullptr, message, resizingMode, flags),
	  fEnabledOn(CopyOf(on)),
	  fEnabledOff(CopyOf(off)),
	  fBehavior(behavior)
{
}

BPictureButton::~BPictureButton() = default;

const BPicture* BPictureButton::_Shown() const
{
	// A held one-state button counts as on though its value is still B_CONTROL_OFF.
	const bool on = Value() == B_CONTROL_ON || fPressed;
	if (!IsEnabled()) {
		// Without a disabled picture, the enabled one.
		const BPicture* disabled = on ? fDisabledOn.get() : fDisabledOff.get();
		// The fallback keeps the on or off choice: a disabled button that is on and lacks
		// fDisabledOn shows fEnabledOn, not fDisabledOff.
		if (disabled != nullptr)
			return disabled;
	}
	return on ? fEnabledOn.get() : fEnabledOff.get();
}

void BPictureButton::Draw(BRect)
{
	if (const BPicture* picture = _Shown())
		DrawPicture(picture, BPoint(0, 0));
}

void BPictureButton::_Press()
{
	// The value changes before Invoke, so whatever Invoke runs finds the new state.
	if (fBehavior == B_TWO_STATE_BUTTON)
		SetValue(Value() == B_CONTROL_ON ? B_CONTROL_OFF : B_CONTROL_ON);
	Invoke();
}

void BPictureButton::MouseDown(BPoint)
{
	if (!IsEnabled())
		return;
	if (fBehavior == B_TWO_STATE_BUTTON) {
		// fPressed stays false here, so the mouse up that follows does not press a second time.
		_Press();
		return;
	}
	// On while held; invoked when let go over the button.
	fPressed = true;
	// Mouse events keep coming here until the release, even outside the button; without this, a
	// release elsewhere could leave fPressed set.
	SetMouseEventMask(B_POINTER_EVENTS);
	Invalidate();
}

void BPictureButton::MouseUp(BPoint where)
{
	if (fPressed) {
		fPressed = false;
		Invalidate();
		if (Bounds().Contains(where))
			_Press();
	}
	BControl::MouseUp(where);
}

void BPictureButton::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER)) {
		if (IsEnabled())
			_Press();
		return;
	}
	BControl::KeyDown(bytes, numBytes);
}

void BPictureButton::SetEnabledOn(BPicture* picture)
{
	// The copy is made before the old picture is freed, so the picture EnabledOn returned can be
	// passed back in.
	fEnabledOn = CopyOf(picture);
	Invalidate();
}

void BPictureButton::SetEnabledOff(BPicture* picture)
{
	fEnabledOff = CopyOf(picture);
	Invalidate();
}

void BPictureButton::SetDisabledOn(BPicture* picture)
{
	fDisabledOn = CopyOf(picture);
	Invalidate();
}

void BPictureButton::SetDisabledOff(BPicture* picture)
{
	fDisabledOff = CopyOf(picture);
	Invalidate();
}

BPicture* BPictureButton::EnabledOn() const
{
	// This is the button's own copy; the next SetEnabledOn, or deleting the button, frees it.
	return fEnabledOn.get();
}

BPicture* BPictureButton::EnabledOff() const
{
	return fEnabledOff.get();
}

BPicture* BPictureButton::DisabledOn() const
{
	return fDisabledOn.get();
}

BPicture* BPictureButton::DisabledOff() const
{
	return fDisabledOff.get();
}

void BPictureButton::SetBehavior(uint32 behavior)
{
	fBehavior = behavior;
}

uint32 BPictureButton::Behavior() const
{
	return fBehavior;
}

status_t BPictureButton::Invoke(BMessage* message)
{
	return BControl::Invoke(message);
}

BPictureButton::BPictureButton(BMessage* archive)
	: BControl(archive),
	  fEnabledOn(BPrivate::InstantiateField<BPicture>(archive, "_e_on", 0)),
	  fEnabledOff(BPrivate::InstantiateField<BPicture>(archive, "_e_off", 0)),
	  fDisabledOn(BPrivate::InstantiateField<BPicture>(archive, "_d_on", 0)),
	  fDisabledOff(BPrivate::InstantiateField<BPicture>(archive, "_d_off", 0)),
	  fBehavior(uint32(BPrivate::ArchiveFields(archive).GetInt32("_behave", B_ONE_STATE_BUTTON)))
{
}

status_t BPictureButton::Archive(BMessage* into, bool deep) const
{
	status_t status = BControl::Archive(into, deep);
	if (status == B_OK)
		status = into->AddInt32("_behave", int32(fBehavior));
	const std::pair<const char*, const BPicture*> pictures[]
		= {{"_e_on", fEnabledOn.get()}, {"_e_off", fEnabledOff.get()}, {"_d_on", fDisabledOn.get()},
			{"_d_off", fDisabledOff.get()}};
	for (const auto& [name, picture] : pictures) {
		// After a failure nothing more is added, and the first error is what gets returned.
		if (status == B_OK && picture != nullptr)
			status = BPrivate::AddArchive(into, name, *picture, deep);
	}
	return status;
}

BArchivable* BPictureButton::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BPictureButton") ? new BPictureButton(archive)
															 : nullptr;
}
