#include <TextControl.h>

#include <Message.h>
#include <Window.h>

#include "CaretKeys.h"
#include "Painter.h"

#include <algorithm>

using BPrivate::CaretKey;
using BPrivate::CaretKeyEdit;
using BPrivate::CellRect;
using BPrivate::CurrentModifiers;
using BPrivate::NextGraphemeLength;
using BPrivate::StartToFit;
using BPrivate::TextColumns;
using BPrivate::TypedText;

BTextControl::BTextControl(BRect frame, const char* name, const char* label,
	const char* initialText, BMessage* message, uint32 resizingMode, uint32 flags)
	: BControl(frame, name, label, message, resizingMode, flags),
	  fText(initialText != nullptr ? initialText : ""),
	  fAnchor(int32(fText.size())),
	  fCaret(int32(fText.size())),
	  fScroll(0),
	  fDivider(-1)
{
}

BTextControl::~BTextControl() = default;

void BTextControl::SetText(const char* text)
{
	fText = text != nullptr ? text : "";
	fAnchor = fCaret = int32(fText.size());
	fScroll = 0;
	Invalidate();
}

const char* BTextControl::Text() const
{
	return fText.c_str();
}

void BTextControl::SetDivider(float divider)
{
	fDivider = std::max(0.0f, divider);
	Invalidate();
}

float BTextControl::Divider() const
{
	if (fDivider >= 0)
		return fDivider;
	if (Label() == nullptr || Label()[0] == '\0')
		return 0;
	return std::min(StringWidth(Label()) + BPrivate::kColumnWidth, Bounds().Width() / 2);
}

BTextView* BTextControl::TextView() const
{
	return nullptr;
}

void BTextControl::SetModificationMessage(BMessage* message)
{
	if (message != fModificationMessage.get())
		fModificationMessage.reset(message);
}

BMessage* BTextControl::ModificationMessage() const
{
	return fModificationMessage.get();
}

void BTextControl::GetPreferredSize(float* width, float* height)
{
	if (width != nullptr)
		*width = Divider() + (TextColumns(fText) + 1) * BPrivate::kColumnWidth;
	if (height != nullptr)
		*height = BPrivate::kRowHeight;
}

void BTextControl::_Layout(CellRect* label, CellRect* field) const
{
	BRect bounds = Bounds();
	BPoint leftTop = bounds.LeftTop();
	BPoint rightBottom = bounds.RightBottom();
	BPoint middle(bounds.left, (bounds.top + bounds.bottom) / 2);
	ConvertToScreen(&leftTop);
	ConvertToScreen(&rightBottom);
	ConvertToScreen(&middle);
	CellRect cells = BPrivate::CellsOf(BRect(leftTop, rightBottom));
	int row = std::clamp(BPrivate::CellsOf(BRect(middle, middle)).top, cells.top,
		std::max(cells.top, cells.bottom - 1));

	// The label has the columns whose centres lie left of the divider.
	float divider = Divider();
	int split = cells.left;
	while (split < cells.right && BPrivate::PixelAt(split, row).x - leftTop.x < divider)
		split++;
	*label = CellRect{cells.left, row, split, row + 1};
	*field = CellRect{split, row, cells.right, row + 1};
}

// Editing

void BTextControl::MakeFocus(bool focus)
{
	bool wasFocus = IsFocus();
	BControl::MakeFocus(focus);
	if (IsFocus() && !wasFocus) {
		fAnchor = 0;
		fCaret = int32(fText.size());
		Invalidate();
	} else if (!IsFocus()) {
		// The window may have moved the focus already when it tells this
		// control it lost it.
		fAnchor = fCaret;
		fScroll = 0;
		Invalidate();
	}
}

void BTextControl::_MoveCaret(int32 offset, bool extend)
{
	fCaret = std::clamp(offset, int32(0), int32(fText.size()));
	if (!extend)
		fAnchor = fCaret;
	Invalidate();
}

void BTextControl::_Replace(int32 start, int32 finish, std::string_view text)
{
	fText.replace(size_t(start), size_t(finish - start), text);
	fAnchor = fCaret = start + int32(text.size());
	fScroll = std::min(fScroll, start);
	Invalidate();
	if (fModificationMessage != nullptr)
		Invoke(fModificationMessage.get());
}

void BTextControl::KeyDown(const char* bytes, int32 numBytes)
{
	if (!IsEnabled() || numBytes <= 0) {
		BControl::KeyDown(bytes, numBytes);
		return;
	}
	bool extend = (CurrentModifiers(this) & B_SHIFT_KEY) != 0;
	int32 start = std::min(fAnchor, fCaret);
	int32 finish = std::max(fAnchor, fCaret);
	unsigned char key = static_cast<unsigned char>(bytes[0]);

	if (numBytes == 1 && (key < 0x20 || key == B_DELETE)) {
		const CaretKeyEdit edit = CaretKey(key, fText, fCaret, fAnchor, extend);
		switch (edit.kind) {
			case CaretKeyEdit::kReplace:
				_Replace(edit.start, edit.finish, {});
				return;
			case CaretKeyEdit::kMove:
				_MoveCaret(edit.start, edit.extend);
				return;
			case CaretKeyEdit::kNothing:
				return;
			case CaretKeyEdit::kNotHandled:
				break;
		}
		switch (key) {
			case B_ENTER:
				Invoke();
				break;
			case B_HOME:
				_MoveCaret(0, extend);
				break;
			case B_END:
				_MoveCaret(int32(fText.size()), extend);
				break;
			default:
				// Tab, Escape, function keys and the like are not text.
				BControl::KeyDown(bytes, numBytes);
				break;
		}
		return;
	}
	const std::string typed
		= TypedText(std::string_view(bytes, size_t(numBytes)), CurrentModifiers(this));
	if (typed.empty()) {
		BControl::KeyDown(bytes, numBytes);
		return;
	}
	_Replace(start, finish, typed);
}

void BTextControl::MouseDown(BPoint where)
{
	if (!IsEnabled())
		return;
	bool hadFocus = IsFocus();
	if (!hadFocus)
		MakeFocus(true);

	CellRect label;
	CellRect field;
	_Layout(&label, &field);
	ConvertToScreen(&where);
	int column = BPrivate::CellsOf(BRect(where, where)).left;
	if (column < field.left) {
		// A click on the label only brings the focus, as Tab does.
		return;
	}

	// The caret goes before the character drawn in the clicked cell.
	std::string_view text(fText);
	int used = field.left;
	size_t offset = size_t(fScroll);
	while (offset < text.size()) {
		size_t size = NextGraphemeLength(text, offset);
		int width = TextColumns(text.substr(offset, size));
		if (column < used + width)
			break;
		used += width;
		offset += size;
	}
	_MoveCaret(int32(offset), false);
}

bool BTextControl::_TakesTypedRuns() const
{
	return true;
}

// Drawing

void BTextControl::_ScrollToCaret(int columns)
{
	std::string_view text(fText);
	fScroll = std::clamp(fScroll, int32(0), fCaret);
	// The caret needs a cell of its own after the text before it. Only what
	// can show is measured, however long the text.
	const int room = std::max(0, columns - 1);
	if (TextColumns(text.substr(size_t(fScroll), size_t(fCaret - fScroll)), room) > room)
		fScroll = int32(StartToFit(text, size_t(fCaret), room));
	// Show as much as fits when the end of the text comes into view.
	const int rest = TextColumns(text.substr(size_t(fScroll)), room);
	if (rest <= room)
		fScroll = int32(StartToFit(text, size_t(fScroll), room - rest));
}

void BTextControl::_DrawContent(BPrivate::Painter& painter)
{
	// The window has filled the view with its colour already; a transparent
	// one leaves the parent's showing, which is the low colour.
	rgb_color back = ViewColor() != B_TRANSPARENT_COLOR ? ViewColor() : LowColor();

	CellRect label;
	CellRect field;
	_Layout(&label, &field);
	const CellRect& clip = painter.Clip();
	bool enabled = IsEnabled();
	uint8 dim = enabled ? 0 : BPrivate::kDim;
	rgb_color grey = {128, 128, 128, 255};

	if (Label() != nullptr) {
		rgb_color fore = enabled ? ui_color(B_CONTROL_TEXT_COLOR) : grey;
		painter.Target().Print(label.left, label.top, Label(), BPrivate::StyleOf(fore, back, dim),
			label.Intersect(clip));
	}

	rgb_color fieldBack = enabled ? ui_color(B_DOCUMENT_BACKGROUND_COLOR) : back;
	rgb_color fieldFore = enabled ? ui_color(B_DOCUMENT_TEXT_COLOR) : grey;
	uint8 typing = enabled ? BPrivate::kField : 0;
	BPrivate::CellStyle plain = BPrivate::StyleOf(fieldFore, fieldBack, dim | typing);
	BPrivate::CellStyle selected
		= BPrivate::StyleOf(fieldFore, fieldBack, BPrivate::kReverse | typing);
	CellRect fieldClip = field.Intersect(clip);
	painter.Fill(fieldClip, plain);

	bool focused = IsFocus() && enabled;
	if (focused)
		_ScrollToCaret(field.Width());
	else
		fScroll = std::min(fScroll, int32(fText.size()));

	std::string_view text(fText);
	int32 start = std::min(fAnchor, fCaret);
	int32 finish = std::max(fAnchor, fCaret);
	int column = field.left;
	int32 position = fScroll;
	auto print = [&](int32 end, const BPrivate::CellStyle& style) {
		if (end > position) {
			column = painter.Target().Print(column, field.top,
				text.substr(size_t(position), size_t(end - position)), style, fieldClip);
			position = end;
		}
	};
	if (focused && start < finish) {
		print(std::max(start, position), plain);
		print(std::max(finish, position), selected);
	}
	print(int32(text.size()), plain);

	if (focused) {
		int caret
			= field.left + TextColumns(text.substr(size_t(fScroll), size_t(fCaret - fScroll)));
		if (fieldClip.Contains(caret, field.top))
			painter.SetCursor(caret, field.top);
	}
}
