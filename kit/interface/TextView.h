#pragma once
// BTextView: an area of text, read-only or editable, optionally in several
// fonts and colours.
//
// The text lies inside the text rectangle, given in the view's own
// coordinates: its lines start at the rectangle's top and run down as far
// as the text needs, scrolled into view with ScrollTo, the view's scroll
// bars (whose range and proportion follow the text) or ScrollToOffset.
// With word wrap on, lines break at spaces to fit the width that the text
// rectangle and the bounds have in common, measured in the fonts of the
// text as the display sets them (a word longer than that breaks between
// characters); newlines always start a new line. A line is as high as the
// ascent, descent and leading of its tallest font. Typing, keys and pastes
// scroll the caret into view.
//
// Styles: every character has a font and a colour. The setters take effect
// in the order called, on the text that is there when they are called:
// SetFontAndColor with a range changes only the characters in it (none, if
// the text is empty); SetFont changes the view's font, all of its text and
// the style of text set later without runs. Text inserted without runs
// takes the style of the character before it. A view that is not stylable
// keeps one style for all of its text, so there a range means everything.
//
// Input: an editable text view takes typing at its caret; a selectable one
// takes clicks that move its caret and the focus (with Shift, extending the
// selection), drags that select from the press to the pointer, and double
// clicks that select a word. One that is neither takes no input and is
// never a stop of keyboard navigation.
//
// Cut, copy and paste go through a clipboard's "text/plain" data; the view
// answers B_CUT, B_COPY, B_PASTE and B_SELECT_ALL (the window's Alt-X,
// Alt-C, Alt-V and Alt-A) and B_UNDO with be_clipboard. Only the text goes:
// pasted text takes the style of the text it replaces, as typing does.
//
// Every edit of the text, the program's (Insert, Delete, the text SetText
// puts in) and the user's, goes through the InsertText and DeleteText
// hooks, which a subclass may override to watch or refuse edits (calling
// these to make them); SetText drops the old text without them. With SetDoesUndo,
// Undo takes the user's last edit back (a run of typing is one) and a
// second Undo makes it again. SetMaxBytes and DisallowChar limit what the
// user types and pastes, not what the program sets. What an input method
// composes shows at the caret, underlined, until it is typed.
//
// A BTextControl's field is a text view of one line: Enter invokes the
// control, pasted lines become one, gaining the focus selects the whole
// text and losing it leaves none selected.
#include <Font.h>
#include <GraphicsDefs.h>
#include <View.h>

#include <string>
#include <vector>

class BClipboard;
class BTextControl;

struct text_run {
	int32 offset;
	BFont font;
	rgb_color color;
};

struct text_run_array {
	int32 count;
	text_run runs[1];
};

class BTextView : public BView {
public:
	BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode, uint32 flags);
	// Archives add the text rectangle ("_trect"), the text ("_text"), the
	// selection ("_sel", start and end), the alignment ("_align"), "_nonedit",
	// "_nonsel", "_stylable", "_nowrap" and "_undo" as set, the byte limit
	// ("_max") and the disallowed characters ("_dis"); not the text's styles.
	BTextView(BMessage* archive);
	virtual ~BTextView();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void Draw(BRect updateRect);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void MouseDown(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void MouseUp(BPoint where);
	virtual void MessageReceived(BMessage* message);
	// Scripting: "Text" is got and set, all of it or (with a range
	// specifier) a range of bytes, and "selection" as its start and end.
	// The suite is "suite/vnd.Be-text-view".
	virtual BHandler* ResolveSpecifier(
		BMessage* message, int32 index, BMessage* specifier, int32 what, const char* property);
	virtual status_t GetSupportedSuites(BMessage* data);
	virtual void MakeFocus(bool focus = true);
	virtual void FrameResized(float newWidth, float newHeight);
	virtual void SetFont(const BFont* font, uint32 mask = B_FONT_ALL);

	void SetText(const char* text, const text_run_array* runs = nullptr);
	void SetText(const char* text, int32 length, const text_run_array* runs = nullptr);
	const char* Text() const;
	int32 TextLength() const;

	// At the caret (replacing the selection), or at an offset.
	void Insert(const char* text, const text_run_array* runs = nullptr);
	void Insert(const char* text, int32 length, const text_run_array* runs = nullptr);
	void Insert(int32 offset, const char* text, int32 length, const text_run_array* runs = nullptr);
	// The selection, or a range of bytes.
	void Delete();
	void Delete(int32 start, int32 finish);

	// Byte offsets; start == finish is a caret without a selection.
	void Select(int32 start, int32 finish);
	void SelectAll();
	void GetSelection(int32* start, int32* finish) const;

	// Copy puts the selection on the clipboard; Cut then deletes it, when
	// the view is editable. Paste replaces the selection with the
	// clipboard's text, putting the caret after it, when the view is
	// editable and the clipboard holds text (AcceptsPaste).
	virtual void Cut(BClipboard* clipboard);
	virtual void Copy(BClipboard* clipboard);
	virtual void Paste(BClipboard* clipboard);
	virtual bool AcceptsPaste(BClipboard* clipboard);

	void GetText(int32 offset, int32 length, char* buffer) const;
	uint8 ByteAt(int32 offset) const;

	void SetMaxBytes(int32 max);
	int32 MaxBytes() const;
	void DisallowChar(uint32 character);
	void AllowChar(uint32 character);

	void SetDoesUndo(bool undo);
	bool DoesUndo() const;
	virtual void Undo(BClipboard* clipboard);

	void MakeEditable(bool editable = true);
	bool IsEditable() const;
	void MakeSelectable(bool selectable = true);
	bool IsSelectable() const;
	void SetStylable(bool stylable);
	bool IsStylable() const;
	void SetWordWrap(bool wrap);
	bool DoesWordWrap() const;
	void SetAlignment(alignment flag);
	alignment Alignment() const;
	void SetTextRect(BRect rect);
	BRect TextRect() const;

	// The selection's style; with no selection, the style that typing at
	// the caret gets.
	void SetFontAndColor(
		const BFont* font, uint32 mode = B_FONT_ALL, const rgb_color* color = nullptr);
	void SetFontAndColor(int32 start, int32 end, const BFont* font, uint32 mode = B_FONT_ALL,
		const rgb_color* color = nullptr);
	void GetFontAndColor(int32 offset, BFont* font, rgb_color* color = nullptr) const;

	int32 CountLines() const;
	// The line (0 first) that holds the offset.
	int32 LineAt(int32 offset) const;
	// Where the caret stands before the offset: the top of its line, in the
	// view's coordinates, and the line's height.
	BPoint PointAt(int32 offset, float* height = nullptr) const;
	// The offset before the character at a point of the view.
	int32 OffsetAt(BPoint point) const;
	float LineWidth(int32 lineNumber = 0) const;
	float LineHeight(int32 lineNumber = 0) const;
	// From the top of one line to the bottom of another, both included.
	float TextHeight(int32 startLine, int32 endLine) const;
	// Scrolls as little as needed to show the offset, or the selection.
	void ScrollToOffset(int32 offset);
	void ScrollToSelection();

	virtual bool _IsNavigableNow() const;
	virtual bool _TakesTypedRuns() const;

protected:
	// Every edit of the text comes through these.
	virtual void InsertText(
		const char* text, int32 length, int32 offset, const text_run_array* runs);
	virtual void DeleteText(int32 fromOffset, int32 toOffset);

private:
	friend class BTextControl;
	// Answers the text view's own properties; false for other messages.
	bool _ScriptTextView(BMessage* message);
	// The user's last edit: text [start, start + inserted.size()) was
	// removed before it.
	struct Edit {
		int32 start = 0;
		std::string removed;
		std::string inserted;
		bool typing = false;
		bool valid = false;
	};

	struct Style {
		BFont font;
		rgb_color color;
		bool operator==(const Style& other) const
		{
			return font == other.font && color == other.color;
		}
	};
	struct Run {
		int32 offset;
		Style style;
	};
	// A line shows text[start, end); the next one starts at end, or after
	// the newline that ends it. Its top is below the text area's, and its
	// baseline ascent below that.
	struct Line {
		int32 start;
		int32 end;
		float top;
		float height;
		float ascent;
		float width = -1;  // of its text, once the horizontal bar asked; -1 before
	};
	// What the fonts of the text measure, kept for the words met.
	struct Measures;

	Style _StyleAt(int32 offset) const;
	void _SplitAt(int32 offset);
	void _MergeRuns();
	void _InsertRuns(int32 offset, int32 length, const text_run_array* runs, const Style& fallback);
	// Through DeleteText and InsertText.
	void _ReplaceText(int32 start, int32 finish, std::string_view text, const text_run_array* runs);
	// What the two hooks do.
	void _Change(int32 start, int32 finish, std::string_view text, const text_run_array* runs);
	// An edit of the user's: kept for Undo, within the limits, and told
	// to the control a field belongs to. False when nothing changed.
	bool _UserReplace(
		int32 start, int32 finish, std::string_view text, const text_run_array* runs, bool typing);
	// Takes the user's edits: editable, and for a field, enabled.
	bool _Editable() const;
	// Where the text is laid out, in the view's coordinates, as the display
	// sets it: the text rectangle's top, and the width it shares with the
	// bounds. Its bottom is the text rectangle's.
	BRect _TextArea() const;
	// The width lines wrap at: 0 for none.
	float _WrapWidth() const;
	Measures& _MeasuresOf(const BFont& font) const;
	float _WordWidth(const BFont& font, std::string_view word) const;
	float _WordWidth(Measures& measures, std::string_view word) const;
	// How wide the text [from, to) is, in its fonts; no line breaks in it.
	float _Width(int32 from, int32 to) const;
	float _MeasureRuns(int32 from, int32 to) const;
	// The lines for a wrap width (0 for no wrap), laid out again only when
	// the width has changed; edits keep them up to date.
	const std::vector<Line>& _Lines(float width) const;
	const std::vector<Line>& _Lines() const;
	// The line that starts at start, at top, for a wrap width.
	Line _LineFrom(float width, int32 start, float top) const;
	int32 _NextLineStart(const Line& line) const;
	// Brings the lines up to date after the bytes [start, start + removed)
	// were replaced by inserted ones, laying out again only the lines that
	// the change can move.
	void _Relayout(int32 start, int32 removed, int32 inserted);
	int32 _LineOf(const std::vector<Line>& lines, int32 offset) const;
	// The offset nearest to x pixels right of the line's left end, which
	// lies before the line's end on a wrapped line.
	int32 _OffsetAtX(const Line& line, float x) const;
	float _LineIndent(const Line& line, float width) const;
	void _MoveCaret(int32 offset, bool extend);
	float _TextHeight() const;
	// The scroll bars' range, proportion and steps, for the text's height
	// and, without word wrap, its longest line.
	void _UpdateScrollBars();
	float _WidestLine() const;
	void _DrawComposing(BPoint caret, float height, float ascent, float right);

	std::string fText;
	std::vector<Run> fRuns;  // sorted by offset; the first at 0 unless the text is empty
	Style fDefaultStyle;
	Style fTypingStyle;
	bool fHasTypingStyle;
	BRect fTextRect;
	int32 fAnchor;
	int32 fCaret;
	bool fEditable;
	bool fSelectable;
	bool fStylable;
	bool fWordWrap;
	alignment fAlignment;
	float fGoalX;     // kept while moving up and down; negative for none
	bool fSelecting;  // a press's drag selects until the release
	mutable std::vector<Line> fLines;
	mutable float fLinesWidth;  // the wrap width fLines is for; negative for none yet
	mutable std::vector<Measures> fMeasures;
	mutable const void* fMeasuredBy;  // the font backend fMeasures come from
	// The width of a long run of a line, [fPrefixStart, fPrefixEnd), kept
	// while the text before its end stays; fPrefixStart is -1 for none.
	mutable int32 fPrefixStart;
	mutable int32 fPrefixEnd;
	mutable float fPrefixWidth;
	int32 fMaxBytes;
	std::vector<uint32> fDisallowed;
	bool fDoesUndo;
	Edit fLastEdit;
	// What the input method is composing, and the caret in it.
	std::string fComposing;
	int32 fComposingCaret;
	BTextControl* fControl;  // the control whose field this is, or nullptr
};
