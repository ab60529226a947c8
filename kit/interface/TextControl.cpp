#include <TextControl.h>

#include <AppDefs.h>
#include <Clipboard.h>
#include <Message.h>
#include <Window.h>

#include "CaretKeys.h"
#include "ClipboardText.h"
#include "ControlLook.h"
#include "Surface.h"

#include <algorithm>
#include <cmath>

using BPrivate::CaretKey;
using BPrivate::CaretKeyEdit;
using BPrivate::ControlLook;
using BPrivate::CurrentModifiers;
using BPrivate::NextGraphemeLength;
using BPrivate::PreviousGraphemeOffset;
using BPrivate::TypedText;

BTextControl::BTextControl(BRect frame, const char* name, const char* label,
	const char* initialText, BMessage* message, uint32 resizingMode, uint32 flags)
	: BControl(frame, name, label, message, resizingMode, flags),
	  fText(initialText != nullptr ? initialText : ""),
	  fAnchor(int32(fText.size())),
	  fCaret(int32(fText.size())),
	  fScroll(0),
	  fDivider(-1),
	  fSelecting(false),
	  fComposingCaret(0)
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
	return std::min(StringWidth(Label()) + StringWidth("n"), Bounds().Width() / 2);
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
	const BPrivate::ControlLook& look = BPrivate::CurrentLook();
	const BRect insets = look.ControlInsets(this, ControlLook::kTextFieldControl);
	if (width != nullptr)
		*width = std::ceil(Divider() + insets.left + StringWidth(fText.c_str()) + insets.right);
	if (height != nullptr)
		*height = insets.top + ControlLook::LineHeight(this) + insets.bottom;
}

BRect BTextControl::_FieldFrame() const
{
	const BRect bounds = Bounds();
	return BRect(Divider(), bounds.top, bounds.right, bounds.bottom);
}

BRect BTextControl::_TextRect() const
{
	return BPrivate::CurrentLook().TextFieldTextRect(this, _FieldFrame());
}

float BTextControl::_Width(int32 from, int32 to) const
{
	return to > from ? StringWidth(fText.c_str() + from, to - from) : 0;
}

int32 BTextControl::_StartToFit(int32 end, float room) const
{
	// Back from the end a character at a time, so that a long text costs no
	// more than the part of it that fits.
	std::string_view text(fText);
	int32 start = end;
	for (float used = 0; start > 0;) {
		const int32 previous = int32(PreviousGraphemeOffset(text, size_t(start)));
		used += _Width(previous, start);
		if (used > room)
			break;
		start = previous;
	}
	return start;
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

int32 BTextControl::_OffsetAt(float x) const
{
	// The caret goes before the character drawn where the pointer is.
	std::string_view shown(fText);
	float used = _TextRect().left;
	size_t offset = size_t(fScroll);
	while (offset < shown.size()) {
		const size_t size = NextGraphemeLength(shown, offset);
		const float width = _Width(int32(offset), int32(offset + size));
		if (x < used + width)
			break;
		used += width;
		offset += size;
	}
	return int32(offset);
}

void BTextControl::MouseDown(BPoint where)
{
	if (!IsEnabled())
		return;
	bool hadFocus = IsFocus();
	if (!hadFocus)
		MakeFocus(true);

	if (where.x < _TextRect().left) {
		// A click on the label only brings the focus, as Tab does.
		return;
	}
	const int32 offset = _OffsetAt(where.x);
	if (BPrivate::CurrentClicks(this) >= 2) {
		int32 start = 0;
		int32 finish = 0;
		BPrivate::WordAround(fText, offset, &start, &finish);
		fAnchor = start;
		_MoveCaret(finish, true);
		return;
	}
	_MoveCaret(offset, hadFocus && (CurrentModifiers(this) & B_SHIFT_KEY) != 0);
	fSelecting = SetMouseEventMask(B_POINTER_EVENTS) == B_OK;
}

void BTextControl::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
	if (fSelecting) {
		const int32 offset = _OffsetAt(where.x);
		if (offset != fCaret)
			_MoveCaret(offset, true);
	}
	BControl::MouseMoved(where, transit, dragMessage);
}

void BTextControl::MouseUp(BPoint where)
{
	if (fSelecting) {
		fSelecting = false;
		_MoveCaret(_OffsetAt(where.x), true);
	}
	BControl::MouseUp(where);
}

void BTextControl::MessageReceived(BMessage* message)
{
	const int32 start = std::min(fAnchor, fCaret);
	const int32 finish = std::max(fAnchor, fCaret);
	switch (message->what) {
		case B_CUT:
		case B_COPY:
			if (IsEnabled() && start < finish) {
				BPrivate::PutClipboardText(be_clipboard,
					std::string_view(fText).substr(size_t(start), size_t(finish - start)));
				if (message->what == B_CUT)
					_Replace(start, finish, {});
			}
			break;
		case B_PASTE: {
			std::string text;
			if (IsEnabled() && BPrivate::GetClipboardText(be_clipboard, &text)) {
				text = BPrivate::OneLineText(text);
				if (!text.empty() || start < finish)
					_Replace(start, finish, text);
			}
			break;
		}
		case B_SELECT_ALL:
			if (IsEnabled()) {
				fAnchor = 0;
				_MoveCaret(int32(fText.size()), true);
			}
			break;
		case B_INPUT_METHOD_EVENT: {
			int32 opcode = -1;
			message->FindInt32("be:opcode", &opcode);
			const char* text = nullptr;
			if (opcode == B_INPUT_METHOD_CHANGED && IsEnabled()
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
			BControl::MessageReceived(message);
			break;
	}
}

bool BTextControl::_TakesTypedRuns() const
{
	return true;
}

// Drawing

void BTextControl::_ScrollToCaret(float width)
{
	fScroll = std::clamp(fScroll, int32(0), fCaret);
	// The caret needs room of its own, a space's width, after the text
	// before it. Only what can show is measured, however long the text.
	const float room = std::max(0.0f, width - StringWidth(" "));
	fScroll = std::max(fScroll, _StartToFit(fCaret, room));
	// Show as much as fits when the end of the text comes into view.
	fScroll = std::min(fScroll, _StartToFit(int32(fText.size()), room));
}

void BTextControl::Draw(BRect)
{
	const ControlLook& look = BPrivate::CurrentLook();
	const bool enabled = IsEnabled();
	const uint32 flags = enabled ? 0 : ControlLook::kDisabled;
	const BRect bounds = Bounds();
	// The field is drawn over the label's end, should the label reach it.
	look.DrawLabel(this, Label(), BRect(bounds.left, bounds.top, Divider(), bounds.bottom), flags);
	const BRect field = _FieldFrame();
	look.DrawTextField(this, field, flags);
	const BRect text = look.TextFieldTextRect(this, field);
	if (!text.IsValid())
		return;

	const float width = text.Width() + 1;
	const bool focused = IsFocus() && enabled;
	if (focused)
		_ScrollToCaret(width);
	else
		fScroll = std::min(fScroll, int32(fText.size()));

	// What fits in the field, from the first character shown.
	std::string_view all(fText);
	int32 end = fScroll;
	for (float used = 0; end < int32(all.size());) {
		const int32 next = end + int32(NextGraphemeLength(all, size_t(end)));
		used += _Width(end, next);
		if (used > width)
			break;
		end = next;
	}
	auto x = [&](int32 offset) { return text.left + _Width(fScroll, offset); };

	const int32 start = std::clamp(std::min(fAnchor, fCaret), fScroll, end);
	const int32 finish = std::clamp(std::max(fAnchor, fCaret), fScroll, end);
	if (focused && start < finish)
		look.DrawTextSelection(this, BRect(x(start), text.top, x(finish) - 1, text.bottom));

	font_height height;
	GetFontHeight(&height);
	const float line = text.Height() + 1;
	const float baseline = text.top + (line - height.ascent - height.descent) / 2 + height.ascent;
	PushState();
	SetDrawingMode(B_OP_OVER);
	SetHighColor(look.TextFieldTextColor(flags));
	DrawString(std::string(all.substr(size_t(fScroll), size_t(end - fScroll))).c_str(),
		BPoint(text.left, baseline));
	PopState();

	if (focused && !fComposing.empty()) {
		_DrawComposing(text, x(fCaret), baseline, line);
		return;
	}
	if (focused && x(fCaret) <= text.right)
		look.DrawCaret(this, BPoint(x(fCaret), text.top), line);
}

void BTextControl::_DrawComposing(BRect text, float left, float baseline, float line)
{
	// Over the text after the caret, on the field's ground, underlined: as
	// much of it as fits in the field.
	const ControlLook& look = BPrivate::CurrentLook();
	std::string_view composing(fComposing);
	size_t shown = 0;
	while (shown < composing.size()) {
		const size_t next = shown + BPrivate::NextGraphemeLength(composing, shown);
		if (left + StringWidth(std::string(composing.substr(0, next)).c_str()) > text.right + 1)
			break;
		shown = next;
	}
	const std::string visible(composing.substr(0, shown));
	const float right = left + StringWidth(visible.c_str());
	PushState();
	SetDrawingMode(B_OP_COPY);
	SetLowColor(ui_color(B_DOCUMENT_BACKGROUND_COLOR));
	FillRect(BRect(left, text.top, text.right, text.bottom), B_SOLID_LOW);
	SetDrawingMode(B_OP_OVER);
	SetHighColor(look.TextFieldTextColor(0));
	DrawString(visible.c_str(), BPoint(left, baseline));
	if (right > left)
		StrokeLine(BPoint(left, baseline + 1), BPoint(right - 1, baseline + 1));
	PopState();
	const std::string beforeCaret(
		composing.substr(0, size_t(std::min(fComposingCaret, int32(shown)))));
	const float caret = left + StringWidth(beforeCaret.c_str());
	if (caret <= text.right)
		look.DrawCaret(this, BPoint(caret, text.top), line);
}
