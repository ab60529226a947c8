#pragma once
// BTextControl: a label and a one-line text field beside it, split at the
// divider. Enter invokes it; every edit by the user also sends the
// modification message, when one is set.
//
// Editing: gaining the focus selects the whole text, so that typing
// replaces it; a click then puts the caret at the clicked character (with
// Shift, extends the selection there), a drag selects from the press to the
// pointer, and a double click selects a word.
// Typing inserts at the caret, Backspace and Delete remove the selection or
// one character (a wide character, or a letter with its combining marks, is
// one), Left, Right, Home and End move the caret (with Shift they extend
// the selection). A text longer than the field scrolls so that the caret
// stays in view. B_CUT, B_COPY, B_PASTE and B_SELECT_ALL (the window's
// Alt-X, Alt-C, Alt-V and Alt-A) cut, copy and paste through be_clipboard's
// text and select the whole text. Pasted lines become one line: the
// breaks between them (and tabs) turn into spaces, those at the ends go.
//
// Look: the label left of the divider, then the field as the display's
// look draws it, with the text, the selection and, while focused, the
// caret; dimmed while disabled.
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
	virtual ~BTextControl();

	virtual void Draw(BRect updateRect);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void MouseDown(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void MouseUp(BPoint where);
	virtual void MessageReceived(BMessage* message);
	virtual void MakeFocus(bool focus = true);
	virtual void GetPreferredSize(float* width, float* height);

	// Replaces the text, with the caret after it; posts nothing.
	virtual void SetText(const char* text);
	const char* Text() const;  // never null

	virtual void SetDivider(float divider);
	float Divider() const;

	// The field is drawn by the control itself, so there is no separate
	// text view: always nullptr.
	BTextView* TextView() const;

	// Taken over; sent after every edit the user makes. nullptr for none.
	virtual void SetModificationMessage(BMessage* message);
	BMessage* ModificationMessage() const;

	virtual bool _TakesTypedRuns() const;

private:
	// The field's frame, right of the divider, and where its text goes.
	BRect _FieldFrame() const;
	BRect _TextRect() const;
	// How wide the text from one byte offset to another is.
	float _Width(int32 from, int32 to) const;
	// Where the longest run of text that ends at `end` and fits in `room`
	// begins.
	int32 _StartToFit(int32 end, float room) const;
	// The offset before the character drawn at x.
	int32 _OffsetAt(float x) const;
	void _Replace(int32 start, int32 finish, std::string_view text);
	void _MoveCaret(int32 offset, bool extend);
	void _ScrollToCaret(float width);
	// What the input method composes, from the caret at left.
	void _DrawComposing(BRect text, float left, float baseline, float line);

	std::string fText;
	int32 fAnchor;  // the selection runs from the anchor to the caret
	int32 fCaret;
	int32 fScroll;    // the first byte shown
	float fDivider;   // negative until set
	bool fSelecting;  // a press's drag selects until the release
	std::unique_ptr<BMessage> fModificationMessage;
	// What the input method is composing, shown at the caret over the
	// text until it stops, and the caret in it.
	std::string fComposing;
	int32 fComposingCaret;
};
