#pragma once
// BRadioButton: one of a group of choices, the radio buttons that share a
// parent. Marking one (SetValue(B_CONTROL_ON), a click, or Space or Enter
// while it has the focus) unmarks the others, so at most one of a group is
// on. A click or key invokes the button, marked already or not.
//
// Tab moves the focus as between any controls; Up and Left move it to the
// previous button of the group, Down and Right to the next (around the
// group's end), without marking it.
#include <Control.h>

class BRadioButton : public BControl {
public:
	BRadioButton(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	BRadioButton(BMessage* archive);
	virtual ~BRadioButton();
	static BArchivable* Instantiate(BMessage* archive);

	virtual void Draw(BRect updateRect);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void MouseDown(BPoint where);
	virtual void GetPreferredSize(float* width, float* height);
	// Turning the button on turns its siblings off.
	virtual void SetValue(int32 value);

private:
	void _Mark();
	void _FocusSibling(bool forward);
};
