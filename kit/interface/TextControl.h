#pragma once
// BTextControl: a label and a one-line text field beside it, split at the
// divider. Enter invokes it; every edit by the user also sends the
// modification message, when one is set.
//
// Editing: gaining the focus selects the whole text, so that typing
// replaces it; a click then puts the caret at the clicked character.
// Typing inserts at the caret, Backspace and Delete remove the selection or
// one character (a wide character, or a letter with its combining marks, is
// one), Left, Right, Home and End move the caret (with Shift they extend
// the selection). A text longer than the field scrolls so that the caret
// stays in view.
//
// Look: the label in the cells left of the divider, then the text on the
// field's own background, the selection reversed and the terminal's cursor
// at the caret while focused; dimmed while disabled.
//
// The divider is the label's width in pixels. Until it is set, it is the
// label's width plus one cell, but at most half the control's width.
#include <Control.h>

#include <memory>
#include <string>

class BTextView;

namespace BPrivate {
struct CellRect;
}

class BTextControl : public BControl {
public:
	BTextControl(BRect frame, const char* name, const char* label, const char* initialText,
		BMessage* message, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	virtual ~BTextControl();

	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void MouseDown(BPoint where);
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

	virtual void _DrawContent(BPrivate::Painter& painter);
	virtual bool _TakesTypedRuns() const;

private:
	// The cells of the label and of the field, on the row the control's
	// text stands on.
	void _Layout(BPrivate::CellRect* label, BPrivate::CellRect* field) const;
	void _Replace(int32 start, int32 finish, std::string_view text);
	void _MoveCaret(int32 offset, bool extend);
	void _ScrollToCaret(int columns);

	std::string fText;
	int32 fAnchor;  // the selection runs from the anchor to the caret
	int32 fCaret;
	int32 fScroll;   // the first byte shown
	float fDivider;  // negative until set
	std::unique_ptr<BMessage> fModificationMessage;
};
