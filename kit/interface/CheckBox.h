#pragma once
// BCheckBox: a box that is on (1) or off (0). A click, or Space or Enter
// while it has the focus, toggles it and invokes it.
//
// Drawn by the display's look, with its mark while on, and the focused
// and disabled states.
#include <Control.h>

class BCheckBox : public BControl {
public:
	BCheckBox(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	BCheckBox(BMessage* archive);
	virtual ~BCheckBox();
	static BArchivable* Instantiate(BMessage* archive);

	virtual void Draw(BRect updateRect);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void MouseDown(BPoint where);
	virtual void GetPreferredSize(float* width, float* height);

private:
	void _Toggle();
};
