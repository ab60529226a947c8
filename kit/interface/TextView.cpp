#include <TextView.h>

#include <AppDefs.h>
#include <Clipboard.h>
#include <Cursor.h>
#include <Message.h>
#include <ScrollBar.h>
#include <TextControl.h>

#include "ArchiveFields.h"
#include "CaretKeys.h"
#include "ClipboardText.h"
#include "ControlLook.h"
#include "FontBackend.h"
#include "Graphemes.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>

using BPrivate::CaretKey;
using BPrivate::CaretKeyEdit;
using BPrivate::CurrentModifiers;
using BPrivate::NextGraphemeLength;
using BPrivate::PreviousGraphemeOffset;
using BPrivate::TypedText;
using BPrivate::WordAround;

namespace {

bool IsBreakSpace(char c)
{
	return c == ' ' || c == '\t';
}

// Where an offset ends up when the bytes [start, start + removed) are
// replaced by inserted ones. An offset inside the removed bytes goes to
// their start; one at the start of a pure insertion moves past it.
int32 Adjusted(int32 offset, int32 start, int32 removed, int32 inserted)
{
	// Inserting 3 bytes at 5 moves offset 5 to 8 and leaves 4 alone. Replacing the 4 bytes from 2
	// by 1 byte moves offset 6 to 3, brings 4 back to 2 and leaves 1 alone.
	if (removed == 0)
		return offset >= start ? offset + inserted : offset;
	if (offset >= start + removed)
		return offset - removed + inserted;
	return std::min(offset, start);
}

}  // namespace

BTextView::BTextView(
	BRect frame, const char* name, BRect textRect, uint32 resizingMode, uint32 flags)
	: BView(frame, name, resizingMode, flags),
	  fDefaultStyle{_Font(), ui_color(B_DOCUMENT_TEXT_COLOR)},
	  fTypingStyle(fDefaultStyle),
	  fHasTypingStyle(false),
	  fTextRect(textRect),
	  fAnchor(0),
	  fCaret(0),
	  fEditable(true),
	  fSelectable(true),
	  fStylable(false),
	  fWordWrap(true),
	  fAlignment(B_ALIGN_LEFT),
	  fGoalX(-1),
	  fSelecting(false),
	  fLinesWidth(-1),
	  fMeasuredBy(nullptr),
	  fPrefixStart(-1),
	  fPrefixEnd(0),
	  fPrefixWidth(0),
	  fMaxBytes(std::numeric_limits<int32>::max()),
	  fDoesUndo(false),
	  fComposingCaret(0),
	  fControl(nullptr)
{
	// The I-beam over text that can be selected, as the platform shows it.
	SetViewCursor(B_CURSOR_I_BEAM);
}

BTextView::~BTextView() = default;

// Text

void BTextView::SetText(const char* text, const text_run_array* runs)
{
	SetText(text, text != nullptr ? int32(strlen(text)) : 0, runs);
}

void BTextView::SetText(const char* text, int32 length, const text_run_array* runs)
{
	fText.clear();
	fRuns.clear();
	fLines.clear();
	fLinesWidth = -1;
	fPrefixStart = -1;
	fLastEdit = Edit();
	fHasTypingStyle = false;
	if (text != nullptr && length > 0)
		InsertText(text, int32(strnlen(text, size_t(length))), 0, runs);
	fAnchor = fCaret = int32(fText.size());
	fGoalX = -1;
	Invalidate();
	_UpdateScrollBars();
}

const char* BTextView::Text() const
{
	return fText.c_str();
}

int32 BTextView::TextLength() const
{
	return int32(fText.size());
}

void BTextView::Insert(const char* text, const text_run_array* runs)
{
	Insert(text, text != nullptr ? int32(strlen(text)) : 0, runs);
}

void BTextView::Insert(const char* text, int32 length, const text_run_array* runs)
{
	int32 start = 0;
	// The text goes in before a selection and does not replace it. Inserting 3 bytes with 2 to 5
	// selected leaves 5 to 8 selected, because Adjusted moves an offset at the insertion point
	// past the new bytes.
	GetSelection(&start, nullptr);
	Insert(start, text, length, runs);
}

void BTextView::Insert(int32 offset, const char* text, int32 length, const text_run_array* runs)
{
	if (text == nullptr || length <= 0)
		return;
	offset = std::clamp(offset, int32(0), TextLength());
	_ReplaceText(offset, offset, std::string_view(text, strnlen(text, size_t(length))), runs);
}

void BTextView::Delete()
{
	int32 start = 0;
	int32 finish = 0;
	GetSelection(&start, &finish);
	Delete(start, finish);
}

void BTextView::Delete(int32 start, int32 finish)
{
	start = std::clamp(start, int32(0), TextLength());
	// A finish before start is raised to start, so Delete(7, 3) removes nothing.
	finish = std::clamp(finish, start, TextLength());
	if (finish > start)
		_ReplaceText(start, finish, {}, nullptr);
}

// Selection

void BTextView::Select(int32 start, int32 finish)
{
	start = std::clamp(start, int32(0), TextLength());
	finish = std::clamp(finish, start, TextLength());
	fAnchor = start;
	fCaret = finish;
	fHasTypingStyle = false;
	fGoalX = -1;
	Invalidate();
}

void BTextView::SelectAll()
{
	Select(0, TextLength());
}

void BTextView::GetSelection(int32* start, int32* finish) const
{
	if (start != nullptr)
		*start = std::min(fAnchor, fCaret);
	if (finish != nullptr)
		*finish = std::max(fAnchor, fCaret);
}

// The clipboard

void BTextView::Cut(BClipboard* clipboard)
{
	Copy(clipboard);
	int32 start = 0;
	int32 finish = 0;
	GetSelection(&start, &finish);
	if (fEditable && _UserReplace(start, finish, {}, nullptr, false))
		ScrollToOffset(fCaret);
}

void BTextView::Copy(BClipboard* clipboard)
{
	int32 start = 0;
	int32 finish = 0;
	GetSelection(&start, &finish);
	if (start < finish)
		BPrivate::PutClipboardText(
			clipboard, std::string_view(fText).substr(size_t(start), size_t(finish - start)));
}

void BTextView::Paste(BClipboard* clipboard)
{
	std::string text;
	if (!fEditable || !BPrivate::GetClipboardText(clipboard, &text))
		return;
	text.resize(strnlen(text.c_str(), text.size()));  // the text ends at a NUL
	if (fControl != nullptr)
		text = BPrivate::OneLineText(text);
	int32 start = 0;
	int32 finish = 0;
	GetSelection(&start, &finish);
	_UserReplace(start, finish, text, nullptr, false);
	fGoalX = -1;
	ScrollToOffset(fCaret);
}

bool BTextView::AcceptsPaste(BClipboard* clipboard)
{
	return _Editable() && BPrivate::GetClipboardText(clipboard, nullptr);
}

bool BTextView::_Editable() const
{
	return fEditable && (fControl == nullptr || fControl->IsEnabled());
}

bool BTextView::_UserReplace(
	int32 start, int32 finish, std::string_view text, const text_run_array* runs, bool typing)
{
	std::string kept;
	for (size_t offset = 0; offset < text.size();) {
		const BPrivate::Utf8Character character = BPrivate::DecodeUtf8(text, offset);
		if (!typing
			|| std::find(fDisallowed.begin(), fDisallowed.end(), uint32(character.code))
				== fDisallowed.end())
			kept.append(text.substr(offset, character.length));
		offset += character.length;
	}
	// No more than the bytes left, whole characters only.
	const int64 room = int64(fMaxBytes) - (TextLength() - (finish - start));
	if (int64(kept.size()) > room) {
		size_t fits = 0;
		while (fits < kept.size()) {
			const size_t next = fits + NextGraphemeLength(kept, fits);
			if (int64(next) > room)
				break;
			fits = next;
		}
		kept.resize(fits);
	}
	if (kept.empty() && finish == start)
		return false;

	if (fDoesUndo) {
		const bool continues = typing && fLastEdit.valid && fLastEdit.typing && start == finish
			&& start == fLastEdit.start + int32(fLastEdit.inserted.size());
		if (continues) {
			fLastEdit.inserted += kept;
		} else {
			fLastEdit = Edit{
				start, fText.substr(size_t(start), size_t(finish - start)), kept, typing, true};
		}
	}
	_ReplaceText(start, finish, kept, runs);
	_MoveCaret(start + int32(kept.size()), false);
	if (fControl != nullptr)
		fControl->_TextModified();
	return true;
}

void BTextView::Undo(BClipboard*)
{
	if (!fLastEdit.valid || !_Editable())
		return;
	// Undone, the edit is the other way round: a second Undo makes it again.
	Edit& edit = fLastEdit;
	_ReplaceText(edit.start, edit.start + int32(edit.inserted.size()), edit.removed, nullptr);
	std::swap(edit.removed, edit.inserted);
	edit.typing = false;
	Select(edit.start, edit.start + int32(edit.inserted.size()));
	ScrollToSelection();
	if (fControl != nullptr)
		fControl->_TextModified();
}

void BTextView::SetDoesUndo(bool undo)
{
	fDoesUndo = undo;
	if (!undo)
		fLastEdit = Edit();
}

bool BTextView::DoesUndo() const
{
	return fDoesUndo;
}

void BTextView::SetMaxBytes(int32 max)
{
	fMaxBytes = std::max(max, int32(0));
}

int32 BTextView::MaxBytes() const
{
	return fMaxBytes;
}

void BTextView::DisallowChar(uint32 character)
{
	if (std::find(fDisallowed.begin(), fDisallowed.end(), character) == fDisallowed.end())
		fDisallowed.push_back(character);
}

void BTextView::AllowChar(uint32 character)
{
	fDisallowed.erase(
		std::remove(fDisallowed.begin(), fDisallowed.end(), character), fDisallowed.end());
}

void BTextView::GetText(int32 offset, int32 length, char* buffer) const
{
	if (buffer == nullptr)
		return;
	offset = std::clamp(offset, int32(0), TextLength());
	length = std::clamp(length, int32(0), TextLength() - offset);
	std::memcpy(buffer, fText.data() + offset, size_t(length));
	buffer[length] = '\0';
}

uint8 BTextView::ByteAt(int32 offset) const
{
	return offset >= 0 && offset < TextLength() ? uint8(fText[size_t(offset)]) : 0;
}

void BTextView::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case B_CUT:
			Cut(be_clipboard);
			break;
		case B_COPY:
			Copy(be_clipboard);
			break;
		case B_PASTE:
			Paste(be_clipboard);
			break;
		case B_SELECT_ALL:
			if (fSelectable || fEditable)
				SelectAll();
			break;
		case B_UNDO:
			Undo(be_clipboard);
			break;
		case B_INPUT_METHOD_EVENT: {
			int32 opcode = -1;
			message->FindInt32("be:opcode", &opcode);
			const char* text = nullptr;
			if (opcode == B_INPUT_METHOD_CHANGED && _Editable()
				&& message->FindString("be:string", &text) == B_OK) {
				fComposing = text;
				fComposingCaret = int32(fComposing.size());
				message->FindInt32("be:selection", &fComposingCaret);
				fComposingCaret = std::clamp(fComposingCaret, int32(0), int32(fComposing.size()));
			} else if (opcode == B_INPUT_METHOD_STOPPED) {
				fComposing.clear();
			}
			Invalidate();
			break;
		}
		default:
			if (!_ScriptTextView(message))
				BView::MessageReceived(message);
			break;
	}
}

// Settings

void BTextView::MakeEditable(bool editable)
{
	fEditable = editable;
	SetViewCursor(fEditable || fSelectable ? B_CURSOR_I_BEAM : nullptr);
	Invalidate();
}

bool BTextView::IsEditable() const
{
	return fEditable;
}

void BTextView::MakeSelectable(bool selectable)
{
	fSelectable = selectable;
	SetViewCursor(fEditable || fSelectable ? B_CURSOR_I_BEAM : nullptr);
	Invalidate();
}

bool BTextView::IsSelectable() const
{
	return fSelectable;
}

void BTextView::SetStylable(bool stylable)
{
	fStylable = stylable;
}

bool BTextView::IsStylable() const
{
	return fStylable;
}

void BTextView::SetWordWrap(bool wrap)
{
	fWordWrap = wrap;
	fLinesWidth = -1;
	// Wrapped lines fit the width: nothing is left to the side.
	if (wrap && Bounds().left != 0)
		ScrollTo(0, Bounds().top);
	_UpdateScrollBars();
	Invalidate();
}

bool BTextView::DoesWordWrap() const
{
	return fWordWrap;
}

void BTextView::SetAlignment(alignment flag)
{
	fAlignment = flag;
	Invalidate();
}

alignment BTextView::Alignment() const
{
	return fAlignment;
}

void BTextView::SetTextRect(BRect rect)
{
	fTextRect = rect;
	Invalidate();
	_UpdateScrollBars();
}

BRect BTextView::TextRect() const
{
	return fTextRect;
}

void BTextView::FrameResized(float newWidth, float newHeight)
{
	BView::FrameResized(newWidth, newHeight);
	Invalidate();
	_UpdateScrollBars();
}

// Styles

void BTextView::SetFont(const BFont* font, uint32 mask)
{
	BView::SetFont(font, mask);
	if (font == nullptr)
		return;
	fDefaultStyle.font.Apply(*font, mask);
	fTypingStyle.font.Apply(*font, mask);
	for (Run& run : fRuns)
		run.style.font.Apply(*font, mask);
	_MergeRuns();
	fLinesWidth = -1;
	fPrefixStart = -1;
	Invalidate();
	_UpdateScrollBars();
}

void BTextView::SetFontAndColor(const BFont* font, uint32 mode, const rgb_color* color)
{
	int32 start = 0;
	int32 finish = 0;
	GetSelection(&start, &finish);
	if (start == finish && fStylable) {
		// Nothing selected: the style is for what is typed next, here.
		if (!fHasTypingStyle)
			fTypingStyle = start > 0 ? _StyleAt(start - 1)
				: fText.empty()      ? fDefaultStyle
									 : _StyleAt(0);
		// Further calls at the same caret add to the typing style, so a font followed by a colour
		// keeps both. Moving the caret or selecting drops it.
		if (font != nullptr)
			fTypingStyle.font.Apply(*font, mode);
		if (color != nullptr)
			fTypingStyle.color = *color;
		fHasTypingStyle = true;
		return;
	}
	SetFontAndColor(start, finish, font, mode, color);
}

void BTextView::SetFontAndColor(
	int32 start, int32 end, const BFont* font, uint32 mode, const rgb_color* color)
{
	auto apply = [&](Style& style) {
		if (font != nullptr)
			style.font.Apply(*font, mode);
		if (color != nullptr)
			style.color = *color;
	};
	if (!fStylable) {
		// One style for everything, including text set later.
		start = 0;
		end = TextLength();
		apply(fDefaultStyle);
	}
	start = std::clamp(start, int32(0), TextLength());
	end = std::clamp(end, start, TextLength());
	if (start < end) {
		_SplitAt(start);
		_SplitAt(end);
		for (Run& run : fRuns) {
			if (run.offset >= start && run.offset < end)
				apply(run.style);
		}
		_MergeRuns();
	}
	// Other fonts, other widths and heights.
	fLinesWidth = -1;
	fPrefixStart = -1;
	Invalidate();
	_UpdateScrollBars();
}

void BTextView::GetFontAndColor(int32 offset, BFont* font, rgb_color* color) const
{
	Style style
		= fText.empty() ? fDefaultStyle : _StyleAt(std::clamp(offset, int32(0), TextLength() - 1));
	if (font != nullptr)
		*font = style.font;
	if (color != nullptr)
		*color = style.color;
}

BTextView::Style BTextView::_StyleAt(int32 offset) const
{
	// Runs are sorted by offset and each holds until the next begins. With runs at 0, 4 and 9,
	// offset 4 finds 9 as the first one after it, and so takes the style of the run at 4.
	auto after = std::upper_bound(fRuns.begin(), fRuns.end(), offset,
		[](int32 value, const Run& run) { return value < run.offset; });
	if (after == fRuns.begin())
		return fDefaultStyle;
	return std::prev(after)->style;
}

void BTextView::_SplitAt(int32 offset)
{
	if (offset <= 0 || offset >= TextLength())
		return;
	auto after = std::upper_bound(fRuns.begin(), fRuns.end(), offset,
		[](int32 value, const Run& run) { return value < run.offset; });
	if (after == fRuns.begin())
		return;
	const Run& containing = *std::prev(after);
	if (containing.offset == offset)
		return;
	// Copied before the insert, which can move the runs in memory and leave the reference invalid.
	Style style = containing.style;
	fRuns.insert(after, Run{offset, style});
}

void BTextView::_MergeRuns()
{
	if (fText.empty()) {
		fRuns.clear();
		return;
	}
	// Restores what the other methods count on: sorted runs, the first at 0, equal neighbours
	// joined, none starting past the text. In 8 bytes with A at 0, B at 3, A at 3 and C at 5, the
	// second A replaces B and then joins the first, leaving A at 0 and C at 5. That works only
	// because equal offsets are settled before styles are compared.
	int32 length = TextLength();
	std::vector<Run> merged;
	for (const Run& run : fRuns) {
		if (run.offset >= length)
			break;
		// Of runs that start at the same offset, the last one counts.
		if (!merged.empty() && merged.back().offset == run.offset)
			merged.pop_back();
		if (!merged.empty() && merged.back().style == run.style)
			continue;
		merged.push_back(run);
	}
	if (merged.empty())
		merged.push_back(Run{0, fDefaultStyle});
	merged.front().offset = 0;
	fRuns.swap(merged);
}

// Inserts the runs for length bytes just put into the text at offset: the
// given ones when the view is stylable, else the fallback style.
void BTextView::_InsertRuns(
	int32 offset, int32 length, const text_run_array* runs, const Style& fallback)
{
	std::vector<Run> added;
	if (runs != nullptr && runs->count > 0 && fStylable) {
		int32 at = 0;
		for (int32 i = 0; i < runs->count; i++) {
			// The first run starts with the inserted text whatever its own offset says, and later
			// ones cannot go backwards or past the end. Offsets 0, 5 and 3 in 10 bytes become 0, 5
			// and 5, and the merge keeps the last of the two.
			if (i > 0)
				at = std::clamp(runs->runs[i].offset, at, length);
			if (at >= length)
				break;
			added.push_back(Run{offset + at, Style{runs->runs[i].font, runs->runs[i].color}});
		}
	} else {
		added.push_back(Run{offset, fallback});
	}
	// The caller has already moved the runs behind the insertion on by length, so the new ones
	// belong just before the first at or after offset + length.
	auto position = std::lower_bound(fRuns.begin(), fRuns.end(), offset + length,
		[](const Run& run, int32 value) { return run.offset < value; });
	fRuns.insert(position, added.begin(), added.end());
	_MergeRuns();
}

void BTextView::InsertText(const char* text, int32 length, int32 offset, const text_run_array* runs)
{
	if (text != nullptr && length > 0)
		_Change(std::clamp(offset, int32(0), TextLength()),
			std::clamp(offset, int32(0), TextLength()), std::string_view(text, size_t(length)),
			runs);
}

void BTextView::DeleteText(int32 fromOffset, int32 toOffset)
{
	fromOffset = std::clamp(fromOffset, int32(0), TextLength());
	toOffset = std::clamp(toOffset, fromOffset, TextLength());
	if (toOffset > fromOffset)
		_Change(fromOffset, toOffset, {}, nullptr);
}

void BTextView::_ReplaceText(
	int32 start, int32 finish, std::string_view text, const text_run_array* runs)
{
	// New text without runs of its own looks like the text it replaces.
	text_run_array one;
	if (runs == nullptr && finish > start) {
		const Style replaced = _StyleAt(start);
		one.count = 1;
		one.runs[0] = text_run{0, replaced.font, replaced.color};
		runs = &one;
	}
	if (finish > start)
		DeleteText(start, finish);
	if (!text.empty())
		InsertText(text.data(), int32(text.size()), start, runs);
}

void BTextView::_Change(
	int32 start, int32 finish, std::string_view text, const text_run_array* runs)
{
	// The kept prefix stays good up to the change; what it loses at its
	// end is measured while it is still there.
	// The change may join what it puts in with the characters before it (a
	// mark, or the rest of a character cut off): two characters back, and
	// back to where a character starts.
	int32 cut = start;
	for (int i = 0; i < 2 && cut > 0; i++)
		cut = int32(PreviousGraphemeOffset(fText, size_t(cut)));
	while (cut > 0 && (static_cast<unsigned char>(fText[size_t(cut)]) & 0xc0) == 0x80)
		cut--;
	if (fPrefixStart >= 0 && cut < fPrefixEnd) {
		constexpr int32 kNearTheEnd = 256;
		if (cut >= fPrefixStart && fPrefixEnd - cut <= kNearTheEnd) {
			fPrefixWidth -= _MeasureRuns(cut, fPrefixEnd);
			fPrefixEnd = cut;
		} else {
			fPrefixStart = -1;
		}
	}
	// What new text looks like without runs of its own: the text before it
	// (the first character's, at the start).
	Style inherited = fDefaultStyle;
	if (!fText.empty())
		inherited = _StyleAt(start > 0 ? start - 1 : 0);

	int32 removed = finish - start;
	if (removed > 0) {
		_SplitAt(start);
		_SplitAt(finish);
		std::vector<Run> kept;
		for (const Run& run : fRuns) {
			if (run.offset >= start && run.offset < finish)
				continue;
			kept.push_back(run.offset >= finish ? Run{run.offset - removed, run.style} : run);
		}
		fRuns.swap(kept);
		fText.erase(size_t(start), size_t(removed));
		_MergeRuns();
	}

	int32 inserted = int32(text.size());
	if (inserted > 0) {
		_SplitAt(start);
		for (Run& run : fRuns) {
			if (run.offset >= start)
				run.offset += inserted;
		}
		fText.insert(size_t(start), text);
		_InsertRuns(start, inserted, runs, inherited);
	}

	_Relayout(start, removed, inserted);
	fAnchor = Adjusted(fAnchor, start, removed, inserted);
	fCaret = Adjusted(fCaret, start, removed, inserted);
	Invalidate();
	_UpdateScrollBars();
}

// Layout

struct BTextView::Measures {
	BFont font;
	font_height height;
	// Words' widths, looked up by the text of the word.
	struct Hash {
		using is_transparent = void;
		size_t operator()(std::string_view text) const
		{
			return std::hash<std::string_view>()(text);
		}
	};
	std::unordered_map<std::string, float, Hash, std::equal_to<>> words;
	// An ASCII character alone (a space between words, mostly): negative
	// until measured.
	std::array<float, 128> characters;
};

BTextView::Measures& BTextView::_MeasuresOf(const BFont& font) const
{
	// A display that opens or closes changes how text is measured.
	const void* backend = &BPrivate::CurrentFontBackend();
	if (fMeasuredBy != backend) {
		fMeasures.clear();
		fMeasuredBy = backend;
		fPrefixStart = -1;
	}
	for (Measures& measures : fMeasures) {
		if (measures.font == font)
			return measures;
	}
	Measures& made = fMeasures.emplace_back();
	made.font = font;
	made.characters.fill(-1);
	font.GetHeight(&made.height);
	return made;
}

float BTextView::_WordWidth(const BFont& font, std::string_view word) const
{
	return _WordWidth(_MeasuresOf(font), word);
}

float BTextView::_WordWidth(Measures& measures, std::string_view word) const
{
	// Words recur: a text of any length costs a measurement per word it
	// uses, not per word it holds. Long runs are rare and not kept.
	constexpr size_t kLongestKept = 32;
	const BFont& font = measures.font;
	if (word.size() > kLongestKept)
		return font.StringWidth(word.data(), int32(word.size()));
	if (word.size() == 1 && static_cast<unsigned char>(word[0]) < 128) {
		float& width = measures.characters[size_t(word[0])];
		if (width < 0)
			width = font.StringWidth(word.data(), 1);
		return width;
	}
	auto found = measures.words.find(word);
	if (found != measures.words.end())
		return found->second;
	const float width = font.StringWidth(word.data(), int32(word.size()));
	measures.words.emplace(std::string(word), width);
	return width;
}

float BTextView::_Width(int32 from, int32 to) const
{
	// A long line's prefix is kept: typing at its end measures only what
	// was typed.
	constexpr int32 kLongPrefix = 4096;
	const int32 start = from;
	float width = 0;
	if (fPrefixStart == from && fPrefixEnd > from && fPrefixEnd <= to) {
		width = fPrefixWidth;
		from = fPrefixEnd;
	}
	width += _MeasureRuns(from, to);
	if (to - start >= kLongPrefix) {
		fPrefixStart = start;
		fPrefixEnd = to;
		fPrefixWidth = width;
	}
	return width;
}

float BTextView::_MeasureRuns(int32 from, int32 to) const
{
	float width = 0;
	while (from < to) {
		auto after = std::upper_bound(fRuns.begin(), fRuns.end(), from,
			[](int32 value, const Run& run) { return value < run.offset; });
		const int32 end = after != fRuns.end() ? std::min(to, after->offset) : to;
		const Style style = _StyleAt(from);
		width += style.font.StringWidth(fText.data() + from, end - from);
		from = end;
	}
	return width;
}

BRect BTextView::_TextArea() const
{
	// The width the text rectangle shares with the bounds where they are
	// unscrolled: scrolling moves what shows, not where the text lies.
	const BRect bounds = Bounds().OffsetToCopy(0, 0);
	BRect area(fTextRect.left, fTextRect.top, std::min(fTextRect.right, bounds.right),
		std::max(fTextRect.top, fTextRect.bottom));
	if (!area.IsValid())
		return area;
	BPoint offset(0, 0);
	_ConvertToWindow(&offset);
	return BPrivate::CurrentFontBackend()
		.TextArea(area.OffsetByCopy(offset.x, offset.y))
		.OffsetByCopy(-offset.x, -offset.y);
}

float BTextView::_WrapWidth() const
{
	if (!fWordWrap)
		return 0;
	const BRect area = _TextArea();
	return area.IsValid() ? area.Width() + 1 : 1;
}

BTextView::Line BTextView::_LineFrom(float width, int32 start, float top) const
{
	std::string_view text(fText);
	const int32 length = TextLength();
	Line line{start, start, top, 0, 0};
	auto measure = [&](const BFont& font) {
		const font_height& height = _MeasuresOf(font).height;
		line.ascent = std::max(line.ascent, height.ascent);
		line.height
			= std::max(line.height, std::ceil(height.ascent + height.descent + height.leading));
	};
	if (fText.empty() || start >= length) {
		measure(start > 0         ? _StyleAt(start - 1).font
				: fHasTypingStyle ? fTypingStyle.font
								  : fDefaultStyle.font);
		return line;
	}
	if (width <= 0) {
		// Without wrapping only newlines end lines: nothing to measure but
		// the heights of the fonts on the line.
		const size_t newline = text.find('\n', size_t(start));
		line.end = newline == std::string_view::npos ? length : int32(newline);
		auto run = std::prev(std::upper_bound(fRuns.begin(), fRuns.end(), start,
			[](int32 value, const Run& r) { return value < r.offset; }));
		for (; run != fRuns.end() && run->offset < std::max(line.end, start + 1); ++run)
			measure(run->style.font);
		return line;
	}

	// A word at a time, in the style of its run: spaces may hang past the
	// edge, anything else that passes it starts a new line after the last
	// spaces, or here when the line has none.
	int32 lastBreak = -1;
	float used = 0;
	int32 i = start;
	auto run = std::prev(std::upper_bound(fRuns.begin(), fRuns.end(), start,
		[](int32 value, const Run& r) { return value < r.offset; }));
	measure(run->style.font);
	// The run's measures, looked up again only when the run changes.
	Measures* measures = &_MeasuresOf(run->style.font);
	while (i < length && text[size_t(i)] != '\n') {
		while (std::next(run) != fRuns.end() && std::next(run)->offset <= i) {
			++run;
			measure(run->style.font);
			measures = &_MeasuresOf(run->style.font);
		}
		const int32 runEnd = std::next(run) != fRuns.end() ? std::next(run)->offset : length;
		const bool space = IsBreakSpace(text[size_t(i)]);
		int32 end = i;
		while (
			end < runEnd && text[size_t(end)] != '\n' && IsBreakSpace(text[size_t(end)]) == space)
			end++;
		const BFont& font = run->style.font;
		const float wordWidth = _WordWidth(*measures, text.substr(size_t(i), size_t(end - i)));
		if (!space && width > 0 && used + wordWidth > width) {
			if (lastBreak > start) {
				line.end = lastBreak;
				return line;
			}
			// A word longer than the line, or than what is left of it after
			// a word it continues: as many of its characters as fit, one at
			// least on a line.
			int32 fit = i;
			while (fit < end) {
				const int32 next = fit + int32(NextGraphemeLength(text, size_t(fit)));
				if (used + font.StringWidth(text.data() + i, next - i) > width && (fit > start))
					break;
				fit = next;
			}
			if (fit < end) {
				line.end = fit;
				return line;
			}
		}
		used += wordWidth;
		i = end;
		if (space)
			lastBreak = i;
	}
	line.end = i;
	return line;
}

int32 BTextView::_NextLineStart(const Line& line) const
{
	// A newline belongs to neither line and is stepped over; a wrapped line's end is already the
	// next one's start.
	return line.end < TextLength() && fText[size_t(line.end)] == '\n' ? line.end + 1 : line.end;
}

const std::vector<BTextView::Line>& BTextView::_Lines(float width) const
{
	if (fLinesWidth == width)
		return fLines;
	fLines.clear();
	for (int32 start = 0;;) {
		const Line line = _LineFrom(
			width, start, fLines.empty() ? 0 : fLines.back().top + fLines.back().height);
		fLines.push_back(line);
		if (line.end >= TextLength())
			break;
		start = _NextLineStart(line);
	}
	fLinesWidth = width;
	return fLines;
}

const std::vector<BTextView::Line>& BTextView::_Lines() const
{
	return _Lines(_WrapWidth());
}

void BTextView::_Relayout(int32 start, int32 removed, int32 inserted)
{
	if (fLinesWidth < 0)
		return;
	// The lines that end before the first character the change can touch
	// (the one before it, which marks put in may join) stay, but for the
	// last of them: where a line breaks depends on the first character
	// that did not fit on it, which the next line starts with or holds.
	const int32 touched = int32(PreviousGraphemeOffset(fText, size_t(start)));
	auto reaching = std::upper_bound(fLines.begin(), fLines.end(), touched,
		[](int32 value, const Line& line) { return value < line.end; });
	size_t first = size_t(reaching - fLines.begin());
	first = std::min(first >= 1 ? first - 1 : 0, fLines.size() - 1);
	const std::vector<Line> old(fLines.begin() + first, fLines.end());
	fLines.resize(first);

	// Laid out anew from there, until a line starts after the change where
	// one started before it: the text from there on is the same, and so
	// are its lines, moved by what the change added.
	const int32 moved = inserted - removed;
	const int32 changedEnd = start + inserted;
	size_t next = 0;
	for (int32 lineStart = old.front().start;;) {
		const float top = fLines.empty() ? 0 : fLines.back().top + fLines.back().height;
		if (lineStart >= changedEnd) {
			while (next < old.size() && old[next].start + moved < lineStart)
				next++;
			if (next < old.size() && old[next].start + moved == lineStart) {
				const float down = top - old[next].top;
				for (; next < old.size(); next++) {
					Line line = old[next];
					fLines.push_back(Line{line.start + moved, line.end + moved, line.top + down,
						line.height, line.ascent, line.width});
				}
				return;
			}
		}
		const Line line = _LineFrom(fLinesWidth, lineStart, top);
		fLines.push_back(line);
		if (line.end >= TextLength())
			return;
		lineStart = _NextLineStart(line);
	}
}

int32 BTextView::_LineOf(const std::vector<Line>& lines, int32 offset) const
{
	auto after = std::upper_bound(lines.begin(), lines.end(), offset,
		[](int32 value, const Line& line) { return value < line.start; });
	return after == lines.begin() ? 0 : int32(after - lines.begin()) - 1;
}

int32 BTextView::_OffsetAtX(const Line& line, float x) const
{
	// Before the character whose left half holds x, or after the one whose
	// right half does.
	std::string_view text(fText);
	float used = 0;
	int32 i = line.start;
	int32 last = line.start;
	// Whole words before the one that holds x, as the layout measures them.
	for (int32 end = i; i < line.end; i = end) {
		const bool space = IsBreakSpace(text[size_t(i)]);
		end = i;
		while (end < line.end && IsBreakSpace(text[size_t(end)]) == space)
			end++;
		const float width = _WordWidth(_StyleAt(i).font, text.substr(size_t(i), size_t(end - i)));
		if (x <= used + width || _StyleAt(end - 1) != _StyleAt(i))
			break;
		used += width;
		last = int32(PreviousGraphemeOffset(text, size_t(end)));
	}
	while (i < line.end) {
		const size_t size = NextGraphemeLength(text, size_t(i));
		const float width = _Width(i, i + int32(size));
		if (x <= used + width / 2)
			return i;
		used += width;
		last = i;
		i += int32(size);
	}
	// A wrapped line's end is the next line's start; stay on this line.
	const bool wrapped = line.end < TextLength() && fText[size_t(line.end)] != '\n';
	return wrapped && line.end > line.start ? last : line.end;
}

float BTextView::_LineIndent(const Line& line, float width) const
{
	if (fAlignment == B_ALIGN_LEFT)
		return 0;
	int32 end = line.end;
	while (end > line.start && IsBreakSpace(fText[size_t(end - 1)]))
		end--;
	const float free = std::max(0.0f, width - _Width(line.start, end));
	return fAlignment == B_ALIGN_CENTER ? std::floor(free / 2) : free;
}

int32 BTextView::CountLines() const
{
	return int32(_Lines().size());
}

int32 BTextView::LineAt(int32 offset) const
{
	return _LineOf(_Lines(), std::clamp(offset, int32(0), TextLength()));
}

BPoint BTextView::PointAt(int32 offset, float* height) const
{
	offset = std::clamp(offset, int32(0), TextLength());
	const BRect area = _TextArea();
	const std::vector<Line>& lines = _Lines();
	const Line& line = lines[size_t(_LineOf(lines, offset))];
	if (height != nullptr)
		*height = line.height;
	return BPoint(area.left + _LineIndent(line, area.Width() + 1) + _Width(line.start, offset),
		area.top + line.top);
}

int32 BTextView::OffsetAt(BPoint point) const
{
	const BRect area = _TextArea();
	const std::vector<Line>& lines = _Lines();
	const float y = point.y - area.top;
	auto below = std::upper_bound(lines.begin(), lines.end(), y,
		[](float value, const Line& line) { return value < line.top; });
	const Line& line = below == lines.begin() ? lines.front() : *std::prev(below);
	return _OffsetAtX(line, point.x - area.left - _LineIndent(line, area.Width() + 1));
}

float BTextView::LineWidth(int32 lineNumber) const
{
	const std::vector<Line>& lines = _Lines();
	if (lineNumber < 0 || lineNumber >= int32(lines.size()))
		return 0;
	return _Width(lines[size_t(lineNumber)].start, lines[size_t(lineNumber)].end);
}

float BTextView::LineHeight(int32 lineNumber) const
{
	const std::vector<Line>& lines = _Lines();
	return lines[size_t(std::clamp(lineNumber, int32(0), int32(lines.size()) - 1))].height;
}

float BTextView::TextHeight(int32 startLine, int32 endLine) const
{
	const std::vector<Line>& lines = _Lines();
	const int32 last = int32(lines.size()) - 1;
	startLine = std::clamp(startLine, int32(0), last);
	endLine = std::clamp(endLine, startLine, last);
	return lines[size_t(endLine)].top + lines[size_t(endLine)].height
		- lines[size_t(startLine)].top;
}

float BTextView::_TextHeight() const
{
	const Line& last = _Lines().back();
	return last.top + last.height;
}

void BTextView::ScrollToOffset(int32 offset)
{
	float height = 0;
	const BPoint point = PointAt(offset, &height);
	const BRect bounds = Bounds();
	BPoint to = bounds.LeftTop();
	if (point.y < bounds.top)
		to.y = point.y;
	else if (point.y + height - 1 > bounds.bottom)
		to.y = point.y + height - 1 - bounds.Height();
	if (!fWordWrap) {
		// The caret needs room of its own, a space's width, after the text
		// before it; and as much shows as fits once the line's end is in
		// view.
		const float room = std::max(1.0f, fDefaultStyle.font.StringWidth(" "));
		if (point.x < bounds.left)
			to.x = point.x;
		else if (point.x + room - 1 > bounds.right)
			to.x = point.x + room - 1 - bounds.Width();
		const std::vector<Line>& lines = _Lines();
		const float end
			= point.x + _MeasureRuns(offset, lines[size_t(_LineOf(lines, offset))].end) + room;
		to.x = std::max(0.0f, std::min(to.x, end - (bounds.Width() + 1)));
	}
	if (to != bounds.LeftTop())
		ScrollTo(to);
}

void BTextView::ScrollToSelection()
{
	int32 start = 0;
	int32 finish = 0;
	GetSelection(&start, &finish);
	ScrollToOffset(finish);
	ScrollToOffset(start);
}

void BTextView::_UpdateScrollBars()
{
	const float line = LineHeight(0);
	if (BScrollBar* vertical = ScrollBar(B_VERTICAL)) {
		// The text, with room above and below it as the text rectangle leaves.
		const float shown = Bounds().Height() + 1;
		const float whole = std::max(fTextRect.top, 0.0f) * 2 + _TextHeight();
		vertical->SetRange(0, std::max(0.0f, whole - shown));
		vertical->SetProportion(whole > 0 ? std::min(1.0f, shown / whole) : 1.0f);
		vertical->SetSteps(line, std::max(line, shown - line));
	}
	if (BScrollBar* horizontal = ScrollBar(B_HORIZONTAL)) {
		// Wrapped text fits the width; else the longest line does, with the
		// text rectangle's margin on both sides and room for the caret
		// after it, as ScrollToOffset leaves.
		const float shown = Bounds().Width() + 1;
		const float room = std::max(1.0f, fDefaultStyle.font.StringWidth(" "));
		const float whole
			= fWordWrap ? shown : std::max(fTextRect.left, 0.0f) * 2 + _WidestLine() + room;
		horizontal->SetRange(0, std::max(0.0f, whole - shown));
		horizontal->SetProportion(whole > 0 ? std::min(1.0f, shown / whole) : 1.0f);
		const float step = room * 4;
		horizontal->SetSteps(step, std::max(step, shown - step));
	}
}

float BTextView::_WidestLine() const
{
	// Each line is measured once; an edit measures only the lines it laid
	// out again.
	_Lines();
	float widest = 0;
	for (Line& line : fLines) {
		if (line.width < 0)
			line.width = _Width(line.start, line.end);
		widest = std::max(widest, line.width);
	}
	return widest;
}

// Input

bool BTextView::_IsNavigableNow() const
{
	return (fEditable || fSelectable) && (fControl == nullptr || fControl->IsEnabled())
		&& BView::_IsNavigableNow();
}

bool BTextView::_TakesTypedRuns() const
{
	return true;
}

void BTextView::MakeFocus(bool focus)
{
	bool wasFocus = IsFocus();
	BView::MakeFocus(focus);
	if (fControl == nullptr) {
		if (wasFocus != IsFocus())
			Invalidate();
		return;
	}
	// A field gains the focus with its whole text selected, so that typing
	// replaces it, and keeps no selection without it. The window may have
	// moved the focus already when it tells the field it lost it.
	if (IsFocus() && !wasFocus) {
		fAnchor = 0;
		fCaret = TextLength();
		ScrollToOffset(fCaret);
	} else if (!IsFocus()) {
		fAnchor = fCaret;
		ScrollTo(0, 0);
	}
	Invalidate();
	fControl->Invalidate();
}

void BTextView::_MoveCaret(int32 offset, bool extend)
{
	fCaret = std::clamp(offset, int32(0), TextLength());
	if (!extend)
		fAnchor = fCaret;
	// The typing style was meant for the old place. fGoalColumn is left to the callers, because Up
	// and Down carry it from one move to the next.
	fHasTypingStyle = false;
	Invalidate();
}

void BTextView::KeyDown(const char* bytes, int32 numBytes)
{
	if (!_Editable() || numBytes <= 0) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	bool extend = (CurrentModifiers(this) & B_SHIFT_KEY) != 0;
	int32 start = 0;
	int32 finish = 0;
	GetSelection(&start, &finish);
	std::string_view text(fText);
	unsigned char key = static_cast<unsigned char>(bytes[0]);
	float goalX = -1;

	// Enter is a new line, but in a control's field, where it invokes.
	if (numBytes == 1 && (key < 0x20 || key == B_DELETE)
		&& (key != B_ENTER || fControl != nullptr)) {
		const CaretKeyEdit edit = CaretKey(key, text, fCaret, fAnchor, extend);
		switch (edit.kind) {
			case CaretKeyEdit::kReplace:
				_UserReplace(edit.start, edit.finish, {}, nullptr, false);
				break;
			case CaretKeyEdit::kMove:
				_MoveCaret(edit.start, edit.extend);
				break;
			case CaretKeyEdit::kNothing:
			case CaretKeyEdit::kNotHandled:
				break;
		}
		if (edit.kind != CaretKeyEdit::kNotHandled) {
			fGoalX = -1;
			ScrollToOffset(fCaret);
			return;
		}
		const std::vector<Line>& lines = _Lines();
		const Line line = lines[size_t(_LineOf(lines, fCaret))];
		switch (key) {
			case B_ENTER:
				fControl->Invoke();
				break;
			case B_HOME:
				_MoveCaret(line.start, extend);
				break;
			case B_END:
				_MoveCaret(_OffsetAtX(line, 1e30f), extend);
				break;
			case B_UP_ARROW:
			case B_DOWN_ARROW: {
				int32 index = _LineOf(lines, fCaret);
				int32 target = index + (key == B_UP_ARROW ? -1 : 1);
				if (target < 0 || target >= int32(lines.size()))
					break;
				const float width = _TextArea().Width() + 1;
				goalX
					= fGoalX >= 0 ? fGoalX : _LineIndent(line, width) + _Width(line.start, fCaret);
				const Line& to = lines[size_t(target)];
				_MoveCaret(_OffsetAtX(to, goalX - _LineIndent(to, width)), extend);
				break;
			}
			default:
				BView::KeyDown(bytes, numBytes);
				return;
		}
		fGoalX = goalX;
		ScrollToOffset(fCaret);
		return;
	}

	// Text, or Enter for a new line: it replaces the selection.
	const std::string typed = numBytes == 1 && key == B_ENTER
		? std::string("\n")
		: TypedText(std::string_view(bytes, size_t(numBytes)), CurrentModifiers(this));
	if (typed.empty()) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	text_run_array one;
	one.count = 1;
	one.runs[0] = text_run{0, fTypingStyle.font, fTypingStyle.color};
	_UserReplace(start, finish, typed, fHasTypingStyle ? &one : nullptr, true);
	fGoalX = -1;
	ScrollToOffset(fCaret);
}

void BTextView::MouseDown(BPoint where)
{
	if ((!fEditable && !fSelectable) || (fControl != nullptr && !fControl->IsEnabled())) {
		BView::MouseDown(where);
		return;
	}
	// Where the text was when the button went down.
	const int32 offset = OffsetAt(where);
	const bool hadFocus = IsFocus();
	if (!hadFocus)
		MakeFocus(true);
	fGoalX = -1;
	if (BPrivate::CurrentClicks(this) >= 2) {
		int32 start = 0;
		int32 finish = 0;
		WordAround(fText, offset, &start, &finish);
		fAnchor = start;
		_MoveCaret(finish, true);
		return;
	}
	_MoveCaret(offset, hadFocus && (CurrentModifiers(this) & B_SHIFT_KEY) != 0);
	ScrollToOffset(fCaret);
	fSelecting = SetMouseEventMask(B_POINTER_EVENTS) == B_OK;
}

void BTextView::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
	if (fSelecting) {
		const int32 offset = OffsetAt(where);
		if (offset != fCaret) {
			_MoveCaret(offset, true);
			ScrollToOffset(fCaret);
		}
	}
	BView::MouseMoved(where, transit, dragMessage);
}

void BTextView::MouseUp(BPoint where)
{
	if (fSelecting) {
		fSelecting = false;
		_MoveCaret(OffsetAt(where), true);
	}
	BView::MouseUp(where);
}

// Drawing

void BTextView::Draw(BRect updateRect)
{
	const BRect area = _TextArea();
	if (!area.IsValid())
		return;
	const float width = area.Width() + 1;
	const std::vector<Line>& lines = _Lines();

	int32 selectionStart = 0;
	int32 selectionEnd = 0;
	GetSelection(&selectionStart, &selectionEnd);
	const bool showSelection
		= (fSelectable || fEditable) && IsFocus() && selectionStart < selectionEnd;
	const BPrivate::ControlLook& look = BPrivate::CurrentLook();
	// A field's text is in the colour its control's look gives it.
	const rgb_color fieldColor = look.TextFieldTextColor(
		fControl != nullptr && !fControl->IsEnabled() ? BPrivate::ControlLook::kDisabled : 0);

	PushState();
	SetDrawingMode(B_OP_OVER);
	std::string_view text(fText);
	// Only the lines and the part of a line that the update reaches are
	// drawn, however long the text.
	auto below = std::upper_bound(lines.begin(), lines.end(), updateRect.top - area.top,
		[](float value, const Line& line) { return value < line.top + line.height; });
	for (auto it = below; it != lines.end(); ++it) {
		const Line& line = *it;
		const float lineTop = area.top + line.top;
		if (lineTop > updateRect.bottom)
			break;
		float x = area.left + _LineIndent(line, width);
		const float baseline = lineTop + line.ascent;
		int32 position = line.start;
		if (fPrefixStart == line.start && fPrefixEnd <= line.end) {
			// A long line shown far along: from the end of its kept prefix,
			// back to the update's left edge.
			position = fPrefixEnd;
			x += fPrefixWidth;
			while (position > line.start && x > updateRect.left) {
				const int32 previous = int32(PreviousGraphemeOffset(text, size_t(position)));
				x -= _MeasureRuns(previous, position);
				position = previous;
			}
		}
		while (position < line.end && x <= updateRect.right) {
			// A piece of one style: up to the next run or selection edge.
			int32 next = line.end;
			auto after = std::upper_bound(fRuns.begin(), fRuns.end(), position,
				[](int32 value, const Run& run) { return value < run.offset; });
			if (after != fRuns.end())
				next = std::min(next, after->offset);
			const bool selected
				= showSelection && position >= selectionStart && position < selectionEnd;
			if (showSelection && position < selectionStart)
				next = std::min(next, selectionStart);
			if (selected)
				next = std::min(next, selectionEnd);
			// A long line goes in pieces, so that the part past the
			// update's edge is not drawn.
			constexpr int32 kPiece = 256;
			if (next - position > kPiece) {
				int32 end = position;
				while (end < next && end - position < kPiece)
					end += int32(NextGraphemeLength(text, size_t(end)));
				next = end;
			}

			const Style style = _StyleAt(position);
			const std::string piece(text.substr(size_t(position), size_t(next - position)));
			const float pieceWidth = style.font.StringWidth(piece.c_str());
			if (selected) {
				look.DrawTextSelection(
					this, BRect(x, lineTop, x + pieceWidth - 1, lineTop + line.height - 1));
			}
			if (x + pieceWidth >= updateRect.left) {
				SetHighColor(fControl != nullptr ? fieldColor : style.color);
				// The view's font for this piece only, not the text's.
				BView::SetFont(&style.font);
				DrawString(piece.c_str(), BPoint(x, baseline));
			}
			x += pieceWidth;
			position = next;
		}
	}
	PopState();

	if (_Editable() && IsFocus()) {
		float height = 0;
		const BPoint caret = PointAt(fCaret, &height);
		const std::vector<Line>& all = _Lines();
		if (!fComposing.empty())
			_DrawComposing(caret, height, all[size_t(_LineOf(all, fCaret))].ascent,
				std::max(area.right, Bounds().right));
		else
			look.DrawCaret(this, caret, height);
	}
}

void BTextView::_DrawComposing(BPoint caret, float height, float ascent, float right)
{
	// Over the text after the caret, on the document's ground, underlined:
	// as much of it as fits before the right edge.
	const BPrivate::ControlLook& look = BPrivate::CurrentLook();
	const BFont font = _StyleAt(fCaret > 0 ? fCaret - 1 : 0).font;
	std::string_view composing(fComposing);
	size_t shown = 0;
	while (shown < composing.size()) {
		const size_t next = shown + NextGraphemeLength(composing, shown);
		if (caret.x + font.StringWidth(composing.data(), int32(next)) > right + 1)
			break;
		shown = next;
	}
	const std::string visible(composing.substr(0, shown));
	const float end = caret.x + font.StringWidth(visible.c_str());
	const float baseline = caret.y + ascent;
	PushState();
	SetDrawingMode(B_OP_COPY);
	SetLowColor(ui_color(B_DOCUMENT_BACKGROUND_COLOR));
	FillRect(BRect(caret.x, caret.y, right, caret.y + height - 1), B_SOLID_LOW);
	SetDrawingMode(B_OP_OVER);
	SetHighColor(look.TextFieldTextColor(0));
	BView::SetFont(&font);
	DrawString(visible.c_str(), BPoint(caret.x, baseline));
	if (end > caret.x)
		StrokeLine(BPoint(caret.x, baseline + 1), BPoint(end - 1, baseline + 1));
	const float inside
		= caret.x + font.StringWidth(composing.data(), std::min(fComposingCaret, int32(shown)));
	PopState();
	if (inside <= right)
		look.DrawCaret(this, BPoint(inside, caret.y), height);
}

BTextView::BTextView(BMessage* archive)
	: BView(archive),
	  fDefaultStyle{_Font(), ui_color(B_DOCUMENT_TEXT_COLOR)},
	  fTypingStyle(fDefaultStyle),
	  fHasTypingStyle(false),
	  fTextRect(BPrivate::ArchiveFields(archive).GetRect("_trect", Bounds())),
	  fAnchor(0),
	  fCaret(0),
	  fEditable(!BPrivate::ArchiveFields(archive).GetBool("_nonedit", false)),
	  fSelectable(!BPrivate::ArchiveFields(archive).GetBool("_nonsel", false)),
	  fStylable(BPrivate::ArchiveFields(archive).GetBool("_stylable", false)),
	  fWordWrap(!BPrivate::ArchiveFields(archive).GetBool("_nowrap", false)),
	  fAlignment(alignment(BPrivate::ArchiveFields(archive).GetInt32("_align", B_ALIGN_LEFT))),
	  fGoalX(-1),
	  fSelecting(false),
	  fLinesWidth(-1),
	  fMeasuredBy(nullptr),
	  fPrefixStart(-1),
	  fPrefixEnd(0),
	  fPrefixWidth(0),
	  fMaxBytes(
		  BPrivate::ArchiveFields(archive).GetInt32("_max", std::numeric_limits<int32>::max())),
	  fDoesUndo(BPrivate::ArchiveFields(archive).GetBool("_undo", false)),
	  fComposingCaret(0),
	  fControl(nullptr)
{
	const BMessage& fields = BPrivate::ArchiveFields(archive);
	for (int32 i = 0, character = 0; fields.FindInt32("_dis", i, &character) == B_OK; i++)
		fDisallowed.push_back(uint32(character));
	SetText(fields.GetString("_text", ""));
	Select(fields.GetInt32("_sel", 0, 0), fields.GetInt32("_sel", 1, 0));
	SetViewCursor(fEditable || fSelectable ? B_CURSOR_I_BEAM : nullptr);
}

status_t BTextView::Archive(BMessage* into, bool deep) const
{
	status_t status = BView::Archive(into, deep);
	auto add = [&status](status_t added) {
		if (status == B_OK)
			status = added;
	};
	add(into->AddRect("_trect", fTextRect));
	add(into->AddString("_text", fText.c_str()));
	add(into->AddInt32("_sel", std::min(fAnchor, fCaret)));
	add(into->AddInt32("_sel", std::max(fAnchor, fCaret)));
	add(into->AddInt32("_align", fAlignment));
	for (const auto& [name, set] : {std::pair("_nonedit", !fEditable),
			 std::pair("_nonsel", !fSelectable), std::pair("_stylable", fStylable),
			 std::pair("_nowrap", !fWordWrap), std::pair("_undo", fDoesUndo)}) {
		if (set)
			add(into->AddBool(name, true));
	}
	if (fMaxBytes != std::numeric_limits<int32>::max())
		add(into->AddInt32("_max", fMaxBytes));
	for (uint32 character : fDisallowed)
		add(into->AddInt32("_dis", int32(character)));
	return status;
}

BArchivable* BTextView::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BTextView") ? new BTextView(archive) : nullptr;
}
