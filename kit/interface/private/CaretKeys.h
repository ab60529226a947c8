#pragma once
// CaretKeys: what Backspace, Delete, Left and Right do to an edited text, the
// same in a text field and a text view: they take the selection when there
// is one, else a whole character (with its combining marks) beside the
// caret. And what the other keys type, the word a double click selects,
// and the modifiers and clicks of the key or press being handled.
#include <SupportDefs.h>

#include <string>
#include <string_view>

class BView;

namespace BPrivate {

struct CaretKeyEdit {
	enum Kind {
		kNotHandled,  // not one of the four keys
		kNothing,     // one of them, with nothing to do (at an end of the text)
		kReplace,     // delete the bytes from start to finish
		kMove,        // move the caret to start, extending the selection or not
	};
	Kind kind = kNotHandled;
	int32 start = 0;
	int32 finish = 0;
	bool extend = false;
};

// The selection runs between anchor and caret, byte offsets into text.
CaretKeyEdit CaretKey(uint8 key, std::string_view text, int32 caret, int32 anchor, bool extend);

// What a key types into the text: its bytes without the control characters
// in them, which are not text; and nothing for a control character that
// comes as its letter with Control held (Control-_ as "_").
std::string TypedText(std::string_view bytes, int32 modifiers);

// The word a double click at the offset selects, as [*start, *finish): a
// run of letters, digits and underscores (any character beyond ASCII
// counts as a letter), or else a run of spaces, or of other punctuation.
// A click past a line's end takes the character before it; an empty
// line's break is a word of its own, and past an empty last line there is
// none.
void WordAround(std::string_view text, int32 offset, int32* start, int32* finish);

// The modifiers of the key or click that the view's window is handling
// (Shift extends the selection), 0 when it handles none.
int32 CurrentModifiers(const BView* view);
// How many clicks the press that the view's window is handling makes (2
// for a double click), 1 when it says nothing.
int32 CurrentClicks(const BView* view);

}  // namespace BPrivate
