#pragma once
// UTF-8 as the kit reads it, and how much room a character takes on a
// terminal.
//
// Decoding is strict: an overlong form, a surrogate, a value past U+10FFFF
// or a stray continuation byte is malformed, and a malformed sequence counts
// as its first byte alone, so that reading goes on at the next one.
//
// Widths come from a table of the kit's own (Utf8Widths.h), so that they
// are the same whatever locale the program has set, or none.
#include <SupportDefs.h>

#include <string_view>

namespace BPrivate {

constexpr char32_t kReplacementCharacter = 0xfffd;

struct Utf8Character {
	enum Kind {
		kValid,
		kMalformed,   // length is 1
		kIncomplete,  // a valid start cut off by the end of the text
	};
	Kind kind = kMalformed;
	char32_t code = kReplacementCharacter;  // the replacement unless valid
	size_t length = 0;                      // bytes
};

// The character that starts at offset, which must lie inside the text.
Utf8Character DecodeUtf8(std::string_view text, size_t offset);

// C0, DEL and C1: not text, and never shown.
bool IsControlCharacter(char32_t code);

// The cells the character takes: 0 for one that joins the character before
// it (a combining mark, a zero-width format character), 2 for a wide one,
// else 1. A control character takes none.
int CharacterColumns(char32_t code);

}  // namespace BPrivate
