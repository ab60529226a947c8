/*
 * Works out what keys and clicks mean for edited text without touching the text itself: CaretKey
 * returns an edit for the caller to carry out, TypedText the bytes to insert, and WordAround the
 * range to select. Offsets count bytes, while caret steps go by whole graphemes. CurrentModifiers
 * and CurrentClicks read the message that the view's window is handling.
 */
#include "CaretKeys.h"

#include <InterfaceDefs.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include "Graphemes.h"
#include "Utf8.h"

#include <algorithm>
#include <cctype>

namespace BPrivate {

CaretKeyEdit CaretKey(uint8 key, std::string_view text, int32 caret, int32 anchor, bool extend)
{
	// The caret may lie on either side of the anchor; when the two are equal there is no
	// selection.
	const int32 start = std::min(anchor, caret);
	const int32 finish = std::max(anchor, caret);
	const bool selection = start < finish;
	const int32 length = int32(text.size());
	auto before = [&] { return int32(PreviousGraphemeOffset(text, size_t(caret))); };
	auto after = [&] { return caret + int32(NextGraphemeLength(text, size_t(caret))); };
	CaretKeyEdit edit;
	switch (key) {
		case B_BACKSPACE:
			if (selection)
				edit = {CaretKeyEdit::kReplace, start, finish};
			else if (caret > 0)
				edit = {CaretKeyEdit::kReplace, before(), caret};
			else
				edit.kind = CaretKeyEdit::kNothing;
			break;
		case B_DELETE:
			if (selection)
				edit = {CaretKeyEdit::kReplace, start, finish};
			else if (caret < length)
				edit = {CaretKeyEdit::kReplace, caret, after()};
			else
				edit.kind = CaretKeyEdit::kNothing;
			break;
		case B_LEFT_ARROW:
			// Without Shift, a selection collapses to its start.
			if (selection && !extend)
				edit = {CaretKeyEdit::kMove, start, start, false};
			else if (caret > 0)
				edit = {CaretKeyEdit::kMove, before(), before(), extend};
			else
				edit.kind = CaretKeyEdit::kNothing;
			break;
		// With bytes 1 to 3 of "hello" selected and the caret at 3, Right alone goes to 3, the
		// selection's end; with Shift it goes on from the caret to 4.
		case B_RIGHT_ARROW:
			if (selection && !extend)
				edit = {CaretKeyEdit::kMove, finish, finish, false};
			else if (caret < length)
				edit = {CaretKeyEdit::kMove, after(), after(), extend};
			else
				edit.kind = CaretKeyEdit::kNothing;
			break;
		default:
			break;
	}
	return edit;
}

std::string TypedText(std::string_view bytes, int32 modifiers)
{
	std::string text;
	if ((modifiers & B_CONTROL_KEY) != 0)
		return text;
	text.reserve(bytes.size());
	for (size_t offset = 0; offset < bytes.size();) {
		const Utf8Character character = DecodeUtf8(bytes, offset);
		// Malformed bytes are kept as they came; only valid control characters are dropped.
		if (character.kind != Utf8Character::kValid || !IsControlCharacter(character.code))
			text.append(bytes.substr(offset, character.length));
		offset += character.length;
	}
	return text;
}

namespace {

enum class CharacterKind { kWord, kSpace, kBreak, kOther };

CharacterKind KindOf(char c)
{
	// isalnum is undefined for negative values, which a plain char beyond ASCII may have.
	const unsigned char byte = static_cast<unsigned char>(c);
	if (byte >= 0x80 || std::isalnum(byte) || c == '_')
		return CharacterKind::kWord;
	if (c == '\n' || c == '\r')
		return CharacterKind::kBreak;
	if (c == ' ' || c == '\t')
		return CharacterKind::kSpace;
	return CharacterKind::kOther;
}

}  // namespace

void WordAround(std::string_view text, int32 offset, int32* start, int32* finish)
{
	const int32 length = int32(text.size());
	offset = std::clamp(offset, int32(0), length);
	// In "ab cd" a click at 5 steps back to the d and selects [3, 5). In a text of "a" and a
	// newline, offset 2 has no character before it on its line, so the range is empty at 2.
	if (offset == length || KindOf(text[size_t(offset)]) == CharacterKind::kBreak) {
		// Past a line's end: the character before, unless the line is empty.
		if (offset > 0 && KindOf(text[size_t(offset - 1)]) != CharacterKind::kBreak)
			offset--;
		else if (offset == length) {
			*start = *finish = offset;
			return;
		}
	}
	const CharacterKind kind = KindOf(text[size_t(offset)]);
	int32 from = offset;
	int32 to = offset + 1;
	// A break is not joined to its neighbours, so a click on one of several empty lines selects a
	// single byte.
	if (kind != CharacterKind::kBreak) {
		while (from > 0 && KindOf(text[size_t(from - 1)]) == kind)
			from--;
		while (to < length && KindOf(text[size_t(to)]) == kind)
			to++;
	}
	*start = from;
	*finish = to;
}

int32 CurrentModifiers(const BView* view)
{
	const BWindow* window = view->Window();
	const BMessage* current = window != nullptr ? window->CurrentMessage() : nullptr;
	int32 modifiers = 0;
	if (current == nullptr || current->FindInt32("modifiers", &modifiers) != B_OK)
		return 0;
	return modifiers;
}

int32 CurrentClicks(const BView* view)
{
	const BWindow* window = view->Window();
	const BMessage* current = window != nullptr ? window->CurrentMessage() : nullptr;
	int32 clicks = 1;
	if (current != nullptr)
		current->FindInt32("clicks", &clicks);
	return clicks;
}

}  // namespace BPrivate
