#pragma once
// BTextControl: a label and a one-line text field beside it, split at the
// divider. Enter invokes it; every edit by the user also sends the
// modification message, when one is set.
//
// The field is the control's BTextView (TextView()), a child of one line
// standing where the display's look puts a field's text, which edits as
// every text view does and takes the focus on behalf of the control:
// gaining it selects the whole text, so that typing replaces it; a click
// then puts the caret at the clicked character (with Shift, extends the
// selection there), a drag selects from the press to the pointer, and a
// double click selects a word. A text longer than the field scrolls so
// that the caret stays in view. B_CUT, B_COPY, B_PASTE, B_SELECT_ALL and
// B_UNDO (the window's Alt-X, Alt-C, Alt-V and Alt-A) reach it; pasted lines
// become one line: the breaks between them (and tabs) turn into spaces,
// those at the ends go. Enter invokes the control; every edit by the user
// also sends the modification message, when one is set. The program may
// set the field's limits (SetMaxBytes, DisallowChar) through TextView().
//
// Look: the label left of the divider, then the field as the display's
// look draws it, with the text, the selection and, while focused, the
// caret; dimmed while disabled, when the field takes no input and Tab
// passes it by.
//
// The divider is the label's width in pixels. Until it is set, it is the
// label's width plus an "n", but at most half the control's width.
#include <Control.h>

#include <memory>
#include <string>

class BTextView;

class BTextControl : public BControl {
public:
	BTextControl(BRect frame, const char* name, const char* label, const char* initialText,
		BMessage* message, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	// Archives add the text ("_text"), the divider once set ("_divide")
	// and the modification message ("_mod_msg"); the field is made anew, not
	// archived among the children.
	BTextControl(BMessage* archive);
	virtual ~BTextControl();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void AttachedToWindow();
	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MessageReceived(BMessage* message);
	virtual void MakeFocus(bool focus = true);
	virtual void SetEnabled(bool enabled);
	virtual void FrameResized(float newWidth, float newHeight);
	virtual void GetPreferredSize(float* width, float* height);

	// Replaces the text, with the caret after it; posts nothing.
	virtual void SetText(const char* text);
	const char* Text() const;  // never null

	virtual void SetDivider(float divider);
	float Divider() const;

	BTextView* TextView() const;

	// Taken over; sent after every edit the user makes. nullptr for none.
	virtual void SetModificationMessage(BMessage* message);
	BMessage* ModificationMessage() const;

private:
	friend class BTextView;

	// Makes the field, a child of the control, with B_NAVIGABLE or not.
	void _MakeField(const char* initialText, uint32 navigable);

	// The field's frame, right of the divider.
	BRect _FieldFrame() const;
	// Puts the text view where the look shows a field's text.
	void _LayOutField();
	// The user edited the field's text.
	void _TextModified();

	BTextView* fText;  // a child
	float fDivider;    // negative until set
	std::unique_ptr<BMessage> fModificationMessage;
};
