#include "Graphemes.h"

#include "Utf8.h"

#include <algorithm>
#include <limits>

namespace BPrivate {

namespace {

// A combining mark (or another character that takes no cell of its own):
// it joins the character before it, unless that is malformed or a control.
bool JoinsThePrevious(const Utf8Character& character)
{
	return character.kind == Utf8Character::kValid && !IsControlCharacter(character.code)
		&& CharacterColumns(character.code) == 0;
}

// The character that ends at end (more than 0), and where it starts: the
// bytes before end that decode as one character up to it, else the byte
// before end on its own, which then is malformed.
Utf8Character CharacterBefore(std::string_view text, size_t end, size_t* start)
{
	const size_t lowest = end > 4 ? end - 4 : 0;
	for (size_t at = end - 1;; at--) {
		if ((static_cast<uint8>(text[at]) & 0xc0) != 0x80) {
			const Utf8Character character = DecodeUtf8(text, at);
			if (character.kind == Utf8Character::kValid && at + character.length == end) {
				*start = at;
				return character;
			}
			break;
		}
		if (at == lowest)
			break;
	}
	*start = end - 1;
	return Utf8Character{Utf8Character::kMalformed, kReplacementCharacter, 1};
}

}  // namespace

Grapheme GraphemeAt(std::string_view text, size_t offset)
{
	Grapheme grapheme;
	if (offset >= text.size())
		return grapheme;
	const Utf8Character first = DecodeUtf8(text, offset);
	if (first.kind != Utf8Character::kValid) {
		grapheme.length = 1;
		grapheme.bad = true;
		grapheme.width = 1;
		return grapheme;
	}
	grapheme.length = first.length;
	if (IsControlCharacter(first.code))
		return grapheme;
	grapheme.width = CharacterColumns(first.code);
	if (grapheme.width == 0) {
		grapheme.baseless = true;
		grapheme.width = 1;
	}
	while (offset + grapheme.length < text.size()) {
		const Utf8Character next = DecodeUtf8(text, offset + grapheme.length);
		if (!JoinsThePrevious(next))
			break;
		grapheme.length += next.length;
	}
	return grapheme;
}

int TextColumns(std::string_view text)
{
	return TextColumns(text, std::numeric_limits<int>::max());
}

int TextColumns(std::string_view text, int limit)
{
	int columns = 0;
	for (size_t offset = 0; offset < text.size() && columns <= limit;) {
		const Grapheme grapheme = GraphemeAt(text, offset);
		columns += grapheme.width;
		offset += grapheme.length;
	}
	return columns;
}

size_t StartToFit(std::string_view text, size_t end, int columns)
{
	size_t start = std::min(end, text.size());
	int used = 0;
	while (start > 0) {
		const size_t previous = PreviousGraphemeOffset(text, start);
		used += GraphemeAt(text, previous).width;
		if (used > columns)
			break;
		start = previous;
	}
	return start;
}

size_t NextGraphemeLength(std::string_view text, size_t offset)
{
	return GraphemeAt(text, offset).length;
}

size_t PreviousGraphemeOffset(std::string_view text, size_t offset)
{
	offset = std::min(offset, text.size());
	if (offset == 0)
		return 0;
	// Back over the marks before offset to the character they join, if
	// there is one that they can join.
	size_t start;
	Utf8Character character = CharacterBefore(text, offset, &start);
	while (JoinsThePrevious(character) && start > 0) {
		size_t before;
		const Utf8Character previous = CharacterBefore(text, start, &before);
		if (previous.kind != Utf8Character::kValid || IsControlCharacter(previous.code))
			break;
		start = before;
		character = previous;
	}
	return start;
}

}  // namespace BPrivate
