#pragma once
// BPictureButton: a button drawn by pictures, one for each state: off and
// on, enabled and disabled. A one-state button shows its on picture only
// while it is pressed from the keyboard or the mouse, and is invoked; a
// two-state button turns on or off (its value, B_CONTROL_ON or
// B_CONTROL_OFF) at each press, and is invoked. The pictures are copied.
#include <Control.h>
#include <Picture.h>

#include <memory>

enum {
	B_ONE_STATE_BUTTON,
	B_TWO_STATE_BUTTON,
};

class BPictureButton : public BControl {
public:
	BPictureButton(BRect frame, const char* name, BPicture* off, BPicture* on, BMessage* message,
		uint32 behavior = B_ONE_STATE_BUTTON, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	// Archives add the behaviour ("_behave") and the pictures' archives
	// ("_e_on", "_e_off", "_d_on", "_d_off", those that are set).
	BPictureButton(BMessage* archive);
	virtual ~BPictureButton();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void KeyDown(const char* bytes, int32 numBytes);

	virtual void SetEnabledOn(BPicture* picture);
	virtual void SetEnabledOff(BPicture* picture);
	virtual void SetDisabledOn(BPicture* picture);
	virtual void SetDisabledOff(BPicture* picture);
	BPicture* EnabledOn() const;
	BPicture* EnabledOff() const;
	BPicture* DisabledOn() const;
	BPicture* DisabledOff() const;

	virtual void SetBehavior(uint32 behavior);
	uint32 Behavior() const;
	virtual status_t Invoke(BMessage* message = nullptr);

private:
	// The picture the button shows now.
	const BPicture* _Shown() const;
	void _Press();

	std::unique_ptr<BPicture> fEnabledOn;
	std::unique_ptr<BPicture> fEnabledOff;
	std::unique_ptr<BPicture> fDisabledOn;
	std::unique_ptr<BPicture> fDisabledOff;
	uint32 fBehavior;
	bool fPressed = false;  // a one-state button held down by the mouse
};
