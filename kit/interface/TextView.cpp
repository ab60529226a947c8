#include <TextView.h>

#include <AppDefs.h>
#include <Clipboard.h>
#include <Message.h>

#include "CaretKeys.h"
#include "CellGeometry.h"
#include "ClipboardText.h"
#include "ControlLook.h"
#include "Graphemes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using BPrivate::CaretKey;
using BPrivate::CaretKeyEdit;
using BPrivate::CurrentModifiers;
using BPrivate::NextGraphemeLength;
using BPrivate::PreviousGraphemeOffset;
using BPrivate::TextColumns;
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
	  fGoalColumn(-1),
	  fSelecting(false),
	  fLinesColumns(-1)
{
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
	if (text != nullptr && length > 0)
		fText.assign(text, strnlen(text, size_t(length)));
	if (!fText.empty())
		_InsertRuns(0, int32(fText.size()), runs, fDefaultStyle);
	fAnchor = fCaret = int32(fText.size());
	fHasTypingStyle = false;
	fGoalColumn = -1;
	fLines.clear();
	fLinesColumns = -1;
	Invalidate();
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
	fGoalColumn = -1;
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
	if (fEditable)
		Delete();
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
	int32 start = 0;
	int32 finish = 0;
	GetSelection(&start, &finish);
	_ReplaceText(start, finish, text, nullptr);
	_MoveCaret(start + int32(text.size()), false);
	fGoalColumn = -1;
}

bool BTextView::AcceptsPaste(BClipboard* clipboard)
{
	return fEditable && BPrivate::GetClipboardText(clipboard, nullptr);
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
		default:
			BView::MessageReceived(message);
			break;
	}
}

// Settings

void BTextView::MakeEditable(bool editable)
{
	fEditable = editable;
	Invalidate();
}

bool BTextView::IsEditable() const
{
	return fEditable;
}

void BTextView::MakeSelectable(bool selectable)
{
	fSelectable = selectable;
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
	fLinesColumns = -1;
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
}

BRect BTextView::TextRect() const
{
	return fTextRect;
}

void BTextView::FrameResized(float newWidth, float newHeight)
{
	BView::FrameResized(newWidth, newHeight);
	Invalidate();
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
	Invalidate();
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
	Invalidate();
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
	Style style = containing.style;
	fRuns.insert(after, Run{offset, style});
}

void BTextView::_MergeRuns()
{
	if (fText.empty()) {
		fRuns.clear();
		return;
	}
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
			if (i > 0)
				at = std::clamp(runs->runs[i].offset, at, length);
			if (at >= length)
				break;
			added.push_back(Run{offset + at, Style{runs->runs[i].font, runs->runs[i].color}});
		}
	} else {
		added.push_back(Run{offset, fallback});
	}
	auto position = std::lower_bound(fRuns.begin(), fRuns.end(), offset + length,
		[](const Run& run, int32 value) { return run.offset < value; });
	fRuns.insert(position, added.begin(), added.end());
	_MergeRuns();
}

void BTextView::_ReplaceText(
	int32 start, int32 finish, std::string_view text, const text_run_array* runs)
{
	// What new text looks like without runs of its own: the replaced text,
	// or the text before it (the first character's, at the start).
	Style inherited = fDefaultStyle;
	if (!fText.empty()) {
		if (finish > start || start == 0)
			inherited = _StyleAt(std::min(start, TextLength() - 1));
		else
			inherited = _StyleAt(start - 1);
	}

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
}

// Layout

BPrivate::CellRect BTextView::_AreaCells() const
{
	BRect area = fTextRect & Bounds();
	if (!area.IsValid())
		return {};
	BPoint leftTop = area.LeftTop();
	BPoint rightBottom = area.RightBottom();
	_ConvertToWindow(&leftTop);
	_ConvertToWindow(&rightBottom);
	return BPrivate::CellsOf(BRect(leftTop, rightBottom));
}

int BTextView::_WrapColumns() const
{
	return _AreaCells().Width();
}

BTextView::Line BTextView::_LineFrom(int columns, int32 start) const
{
	std::string_view text(fText);
	const int32 length = TextLength();
	if (columns <= 0) {
		const size_t newline = text.find('\n', size_t(start));
		return Line{start, newline == std::string_view::npos ? length : int32(newline)};
	}
	int32 lastBreak = -1;  // where the line may end: after a run of spaces
	int used = 0;
	int32 i = start;
	while (i < length && text[size_t(i)] != '\n') {
		size_t size = NextGraphemeLength(text, size_t(i));
		int width = TextColumns(text.substr(size_t(i), size));
		bool space = IsBreakSpace(text[size_t(i)]);
		// Spaces may hang past the edge; anything else starts a new line.
		if (!space && used + width > columns && i > start)
			return Line{start, lastBreak > start ? lastBreak : i};
		used += width;
		i += int32(size);
		if (space)
			lastBreak = i;
	}
	return Line{start, i};
}

int32 BTextView::_NextLineStart(const Line& line) const
{
	return line.end < TextLength() && fText[size_t(line.end)] == '\n' ? line.end + 1 : line.end;
}

const std::vector<BTextView::Line>& BTextView::_Lines(int columns) const
{
	if (fLinesColumns == columns)
		return fLines;
	fLines.clear();
	for (int32 start = 0;;) {
		const Line line = _LineFrom(columns, start);
		fLines.push_back(line);
		if (line.end >= TextLength())
			break;
		start = _NextLineStart(line);
	}
	fLinesColumns = columns;
	return fLines;
}

void BTextView::_Relayout(int32 start, int32 removed, int32 inserted)
{
	if (fLinesColumns < 0)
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
		if (lineStart >= changedEnd) {
			while (next < old.size() && old[next].start + moved < lineStart)
				next++;
			if (next < old.size() && old[next].start + moved == lineStart) {
				for (; next < old.size(); next++)
					fLines.push_back(Line{old[next].start + moved, old[next].end + moved});
				return;
			}
		}
		const Line line = _LineFrom(fLinesColumns, lineStart);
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

// The offset before the character that covers the column of the line, or
// the line's end when the column lies past its text.
int32 BTextView::_OffsetAtColumn(const Line& line, int column) const
{
	std::string_view text(fText);
	int used = 0;
	int32 i = line.start;
	int32 last = line.start;
	while (i < line.end) {
		size_t size = NextGraphemeLength(text, size_t(i));
		int width = TextColumns(text.substr(size_t(i), size));
		if (column < used + width)
			return i;
		used += width;
		last = i;
		i += int32(size);
	}
	// A wrapped line's end is the next line's start; stay on this line.
	bool wrapped = line.end < TextLength() && fText[size_t(line.end)] != '\n';
	return wrapped && line.end > line.start ? last : line.end;
}

int BTextView::_LineIndent(const Line& line, int columns) const
{
	if (fAlignment == B_ALIGN_LEFT)
		return 0;
	int32 end = line.end;
	while (end > line.start && IsBreakSpace(fText[size_t(end - 1)]))
		end--;
	int width = TextColumns(
		std::string_view(fText).substr(size_t(line.start), size_t(end - line.start)), columns);
	int free = std::max(0, columns - width);
	return fAlignment == B_ALIGN_CENTER ? free / 2 : free;
}

int32 BTextView::CountLines() const
{
	return int32(_Lines(fWordWrap ? _WrapColumns() : 0).size());
}

int32 BTextView::LineAt(int32 offset) const
{
	return _LineOf(
		_Lines(fWordWrap ? _WrapColumns() : 0), std::clamp(offset, int32(0), TextLength()));
}

void BTextView::_CellOf(BPoint viewPoint, int* column, int* row) const
{
	_ConvertToWindow(&viewPoint);
	BPrivate::CellRect cell = BPrivate::CellsOf(BRect(viewPoint, viewPoint));
	*column = cell.left;
	*row = cell.top;
}

// Input

bool BTextView::_IsNavigableNow() const
{
	return (fEditable || fSelectable) && BView::_IsNavigableNow();
}

bool BTextView::_TakesTypedRuns() const
{
	return true;
}

void BTextView::MakeFocus(bool focus)
{
	bool wasFocus = IsFocus();
	BView::MakeFocus(focus);
	if (wasFocus != IsFocus())
		Invalidate();
}

void BTextView::_MoveCaret(int32 offset, bool extend)
{
	fCaret = std::clamp(offset, int32(0), TextLength());
	if (!extend)
		fAnchor = fCaret;
	fHasTypingStyle = false;
	Invalidate();
}

void BTextView::KeyDown(const char* bytes, int32 numBytes)
{
	if (!fEditable || numBytes <= 0) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	bool extend = (CurrentModifiers(this) & B_SHIFT_KEY) != 0;
	int32 start = 0;
	int32 finish = 0;
	GetSelection(&start, &finish);
	std::string_view text(fText);
	unsigned char key = static_cast<unsigned char>(bytes[0]);
	int goalColumn = -1;

	if (numBytes == 1 && (key < 0x20 || key == B_DELETE) && key != B_ENTER) {
		const CaretKeyEdit edit = CaretKey(key, text, fCaret, fAnchor, extend);
		switch (edit.kind) {
			case CaretKeyEdit::kReplace:
				_ReplaceText(edit.start, edit.finish, {}, nullptr);
				break;
			case CaretKeyEdit::kMove:
				_MoveCaret(edit.start, edit.extend);
				break;
			case CaretKeyEdit::kNothing:
			case CaretKeyEdit::kNotHandled:
				break;
		}
		if (edit.kind != CaretKeyEdit::kNotHandled) {
			fGoalColumn = -1;
			return;
		}
		const std::vector<Line>& lines = _Lines(fWordWrap ? _WrapColumns() : 0);
		const Line line = lines[size_t(_LineOf(lines, fCaret))];
		switch (key) {
			case B_HOME:
				_MoveCaret(line.start, extend);
				break;
			case B_END:
				_MoveCaret(_OffsetAtColumn(line, 1 << 20), extend);
				break;
			case B_UP_ARROW:
			case B_DOWN_ARROW: {
				int32 index = _LineOf(lines, fCaret);
				int32 target = index + (key == B_UP_ARROW ? -1 : 1);
				if (target < 0 || target >= int32(lines.size()))
					break;
				int columns = fWordWrap ? _WrapColumns() : 0;
				goalColumn = fGoalColumn >= 0 ? fGoalColumn
											  : _LineIndent(line, columns)
						+ TextColumns(text.substr(size_t(line.start), size_t(fCaret - line.start)));
				const Line& to = lines[size_t(target)];
				_MoveCaret(_OffsetAtColumn(to, goalColumn - _LineIndent(to, columns)), extend);
				break;
			}
			default:
				BView::KeyDown(bytes, numBytes);
				return;
		}
		fGoalColumn = goalColumn;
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
	if (fHasTypingStyle) {
		text_run_array one;
		one.count = 1;
		one.runs[0] = text_run{0, fTypingStyle.font, fTypingStyle.color};
		_ReplaceText(start, finish, typed, &one);
	} else {
		_ReplaceText(start, finish, typed, nullptr);
	}
	_MoveCaret(start + int32(typed.size()), false);
	fGoalColumn = -1;
}

int32 BTextView::_OffsetAt(BPoint where) const
{
	BPrivate::CellRect areaCells = _AreaCells();
	const std::vector<Line>& lines = _Lines(fWordWrap ? areaCells.Width() : 0);
	int firstColumn = 0;
	int firstRow = 0;
	_CellOf(
		BPoint(fTextRect.left, fTextRect.top + BPrivate::kRowHeight / 2), &firstColumn, &firstRow);
	int column = 0;
	int row = 0;
	_CellOf(where, &column, &row);

	int32 index = std::clamp(row - firstRow, 0, int(lines.size()) - 1);
	const Line& line = lines[size_t(index)];
	return _OffsetAtColumn(line, column - areaCells.left - _LineIndent(line, areaCells.Width()));
}

void BTextView::MouseDown(BPoint where)
{
	if (!fEditable && !fSelectable) {
		BView::MouseDown(where);
		return;
	}
	if (!IsFocus())
		MakeFocus(true);
	const int32 offset = _OffsetAt(where);
	fGoalColumn = -1;
	if (BPrivate::CurrentClicks(this) >= 2) {
		int32 start = 0;
		int32 finish = 0;
		WordAround(fText, offset, &start, &finish);
		fAnchor = start;
		_MoveCaret(finish, true);
		return;
	}
	_MoveCaret(offset, (CurrentModifiers(this) & B_SHIFT_KEY) != 0);
	fSelecting = SetMouseEventMask(B_POINTER_EVENTS) == B_OK;
}

void BTextView::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
	if (fSelecting) {
		const int32 offset = _OffsetAt(where);
		if (offset != fCaret)
			_MoveCaret(offset, true);
	}
	BView::MouseMoved(where, transit, dragMessage);
}

void BTextView::MouseUp(BPoint where)
{
	if (fSelecting) {
		fSelecting = false;
		_MoveCaret(_OffsetAt(where), true);
	}
	BView::MouseUp(where);
}

// Drawing

void BTextView::Draw(BRect updateRect)
{
	const BRect area = fTextRect & Bounds();
	if (!area.IsValid())
		return;
	const BPrivate::CellRect areaCells = _AreaCells();
	const int columns = areaCells.Width();
	const std::vector<Line>& lines = _Lines(fWordWrap ? columns : 0);
	// The text is laid out in cells: where a cell of the window lies in
	// the view.
	BPoint offset(0, 0);
	_ConvertToWindow(&offset);
	auto pointOf = [&](int column, int row) {
		return BPoint(column * BPrivate::kColumnWidth - offset.x,
			(row - BPrivate::kTitleRows) * BPrivate::kRowHeight - offset.y);
	};
	int firstColumn = 0;
	int firstRow = 0;
	BPrivate::CellAt(BPoint(area.left, fTextRect.top + BPrivate::kRowHeight / 2) + offset,
		&firstColumn, &firstRow);

	int32 selectionStart = 0;
	int32 selectionEnd = 0;
	GetSelection(&selectionStart, &selectionEnd);
	const bool showSelection
		= (fSelectable || fEditable) && IsFocus() && selectionStart < selectionEnd;
	const BPrivate::ControlLook& look = BPrivate::CurrentLook();
	font_height height;
	GetFontHeight(&height);

	_PushClip(area);
	PushState();
	SetDrawingMode(B_OP_OVER);
	std::string_view text(fText);
	// Only the lines and the part of a line that the update reaches are
	// drawn, however long the text.
	const float firstTop = pointOf(areaCells.left, firstRow).y;
	const size_t firstLine
		= size_t(std::max(0.0f, std::floor((updateRect.top - firstTop) / BPrivate::kRowHeight)));
	for (size_t i = firstLine; i < lines.size(); i++) {
		const BPoint lineTop = pointOf(areaCells.left, firstRow + int(i));
		if (lineTop.y > updateRect.bottom)
			break;
		const Line& line = lines[i];
		MovePenTo(pointOf(areaCells.left + _LineIndent(line, columns), firstRow + int(i)).x,
			lineTop.y + height.ascent);
		int32 position = line.start;
		while (position < line.end && PenLocation().x <= updateRect.right) {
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
			// No more of it than the columns left before the update's edge.
			const int room = int((updateRect.right - PenLocation().x) / BPrivate::kColumnWidth) + 1;
			for (int32 end = position, used = 0; end < next;) {
				const size_t length = NextGraphemeLength(text, size_t(end));
				used += TextColumns(text.substr(size_t(end), length));
				if (used > room) {
					next = end + int32(length);
					break;
				}
				end += int32(length);
			}

			const std::string piece(text.substr(size_t(position), size_t(next - position)));
			if (selected) {
				const float left = PenLocation().x;
				look.DrawTextSelection(this,
					BRect(left, lineTop.y, left + StringWidth(piece.c_str()) - 1,
						lineTop.y + BPrivate::kRowHeight - 1));
			}
			const Style style = _StyleAt(position);
			SetHighColor(style.color);
			// The view's font for this piece only, not the text's.
			BView::SetFont(&style.font);
			DrawString(piece.c_str());
			position = next;
		}
	}
	PopState();

	if (fEditable && IsFocus()) {
		const int32 index = _LineOf(lines, fCaret);
		const Line& line = lines[size_t(index)];
		const int column = areaCells.left + _LineIndent(line, columns)
			+ TextColumns(text.substr(size_t(line.start), size_t(fCaret - line.start)), columns);
		look.DrawCaret(this, pointOf(column, firstRow + index), BPrivate::kRowHeight);
	}
	_PopClip();
}
