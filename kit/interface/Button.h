#pragma once
// BButton: a push button. A click, or Space or Enter while it has the
// focus, presses it, which invokes it. The window's default button is the
// one Enter presses when the focused view does not take Enter itself.
//
// Drawn by the display's look, which shows the default button, and the
// focused, pressed (its value on) and disabled states.
#include <Control.h>

class BButton : public BControl {
public:
	BButton(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	// Archives add "_default" for the default button.
	BButton(BMessage* archive);
	virtual ~BButton();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void AttachedToWindow();
	virtual void DetachedFromWindow();
	virtual void Draw(BRect updateRect);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void MouseDown(BPoint where);
	virtual void GetPreferredSize(float* width, float* height);

	virtual void MakeDefault(bool flag);
	bool IsDefault() const;

private:
	bool fDefault;
};
