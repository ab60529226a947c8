// UTF-8 decoding and character widths, the kit's one reading of text.
#include "Utf8.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

using BPrivate::CharacterColumns;
using BPrivate::DecodeUtf8;
using BPrivate::kReplacementCharacter;
using BPrivate::Utf8Character;

namespace {

// Gives the bytes for a failure message as hex, so that invalid input can be printed: "\xc3\xa9"
// reads "c3 a9 ".
std::string Hex(const std::string& bytes)
{
	std::string text;
	// Unsigned, since a plain char above 0x7f may be negative and would print as ffffffc3 instead
	// of c3.
	for (unsigned char c : bytes) {
		// Two digits, the space and the terminating null fill the four bytes exactly.
		char hex[4];
		std::snprintf(hex, sizeof hex, "%02x ", c);
		text += hex;
	}
	return text;
}

}  // namespace

TEST(Utf8Test, DecodesStrictlyOneCharacterAtATime)
{
	struct Case {
		const char* what;
		std::string bytes;
		Utf8Character::Kind kind;
		char32_t code;
		// How many bytes the result covers. A malformed start counts as 1, however many bytes
		// follow, so that reading can go on at the very next byte; a cut-off one counts all the
		// bytes that are there, 3 for f0 9f 98.
		size_t length;
	};
	constexpr auto kValid = Utf8Character::kValid;
	constexpr auto kMalformed = Utf8Character::kMalformed;
	constexpr auto kIncomplete = Utf8Character::kIncomplete;
	constexpr char32_t kBad = kReplacementCharacter;
	// Valid rows sit on both sides of each limit: ed 9f bf gives 0xd7ff, while ed a0 80 would be
	// the surrogate 0xd800 and is malformed. Incomplete means that more bytes could still finish
	// the character. So e2 82 is incomplete, but e0 80 is malformed already, as the byte after e0
	// must be at least a0. NUL is built with a count, because a literal would end at it and give
	// an empty string.
	const Case cases[] = {
		{"ASCII", "a", kValid, 'a', 1},
		{"NUL is a character", std::string(1, '\0'), kValid, 0, 1},
		{"two bytes", "\xc3\xa9", kValid, 0xe9, 2},
		{"three bytes", "\xe2\x82\xac", kValid, 0x20ac, 3},
		{"four bytes", "\xf0\x9f\x98\x80", kValid, 0x1f600, 4},
		{"only the first character is read", "\xc3\xa9z", kValid, 0xe9, 2},
		{"the first of three bytes", "\xe0\xa0\x80", kValid, 0x800, 3},
		{"the last before the surrogates", "\xed\x9f\xbf", kValid, 0xd7ff, 3},
		{"the first after the surrogates", "\xee\x80\x80", kValid, 0xe000, 3},
		{"the last of all", "\xf4\x8f\xbf\xbf", kValid, 0x10ffff, 4},
		{"the replacement character itself", "\xef\xbf\xbd", kValid, 0xfffd, 3},
		{"overlong in two bytes", "\xc0\xaf", kMalformed, kBad, 1},
		{"overlong in two bytes, C1", "\xc1\xbf", kMalformed, kBad, 1},
		{"overlong in three bytes", "\xe0\x80\xaf", kMalformed, kBad, 1},
		{"overlong in four bytes", "\xf0\x80\x80\xaf", kMalformed, kBad, 1},
		{"a high surrogate", "\xed\xa0\x80", kMalformed, kBad, 1},
		{"a low surrogate", "\xed\xbf\xbf", kMalformed, kBad, 1},
		{"past U+10FFFF", "\xf4\x90\x80\x80", kMalformed, kBad, 1},
		{"a lead byte that no character has", "\xf5\x80\x80\x80", kMalformed, kBad, 1},
		{"a stray continuation byte", "\x80", kMalformed, kBad, 1},
		{"another stray continuation byte", "\xbf\x41", kMalformed, kBad, 1},
		{"FF", "\xff", kMalformed, kBad, 1},
		{"broken off by ASCII", "\xe2\x82z", kMalformed, kBad, 1},
		{"broken off by a new lead byte", "\xc3\xc3\xa9", kMalformed, kBad, 1},
		{"two bytes of two, cut off", "\xc3", kIncomplete, kBad, 1},
		{"two of three, cut off", "\xe2\x82", kIncomplete, kBad, 2},
		{"three of four, cut off", "\xf0\x9f\x98", kIncomplete, kBad, 3},
		{"a cut-off start that could never be valid", "\xe0\x80", kMalformed, kBad, 1},
	};
	for (const Case& c : cases) {
		const Utf8Character character = DecodeUtf8(c.bytes, 0);
		EXPECT_EQ(character.kind, c.kind) << c.what << ": " << Hex(c.bytes);
		EXPECT_EQ(character.code, c.code) << c.what << ": " << Hex(c.bytes);
		EXPECT_EQ(character.length, c.length) << c.what << ": " << Hex(c.bytes);
	}

	// Decoding starts at the offset given.
	const Utf8Character second = DecodeUtf8("a\xe2\x82\xac", 1);
	// The offset skips the "a"; e2 82 ac then gives 0x2000 + 0x80 + 0x2c = 0x20ac. The length
	// counts from the offset, so it is 3 and not 4.
	EXPECT_EQ(second.code, char32_t(0x20ac));
	EXPECT_EQ(second.length, 3u);
}

TEST(Utf8Test, CharacterColumns)
{
	struct Case {
		const char* what;
		char32_t code;
		// Cells taken on a terminal: 0 for controls and for marks that join the character before
		// them, 2 for wide characters, otherwise 1. It is never negative, not even for controls.
		int columns;
	};
	const Case cases[] = {
		{"a letter", 'a', 1},
		{"a Latin-1 letter", 0xe9, 1},
		{"the soft hyphen, which shows", 0xad, 1},
		{"a Greek letter", 0x3b1, 1},
		{"a combining acute accent", 0x301, 0},
		{"an enclosing circle", 0x20dd, 0},
		{"a variation selector", 0xfe0f, 0},
		{"the zero-width space", 0x200b, 0},
		{"the zero-width joiner", 0x200d, 0},
		{"a Hangul medial vowel", 0x1161, 0},
		{"an ideograph", 0x65e5, 2},
		{"a Hangul syllable", 0xac00, 2},
		{"the ideographic space", 0x3000, 2},
		{"a full-width letter", 0xff21, 2},
		{"a half-width katakana", 0xff71, 1},
		{"an emoji", 0x1f600, 2},
		{"an ideograph of the second plane", 0x20000, 2},
		{"unassigned, reserved for ideographs", 0x2fffd, 2},
		{"unassigned elsewhere", 0x378, 1},
		{"private use", 0xe000, 1},
		{"the last character", 0x10ffff, 1},
		{"NUL", 0, 0},
		{"a C0 control", 0x1f, 0},
		{"DEL", 0x7f, 0},
		{"a C1 control", 0x85, 0},
	};
	for (const Case& c : cases)
		EXPECT_EQ(CharacterColumns(c.code), c.columns) << c.what;
}

TEST(Utf8Test, WidthsDoNotDependOnTheProgramsLocale)
{
	// Copied into a string at once, since a later setlocale call may overwrite the text that the
	// returned pointer refers to.
	const std::string saved = std::setlocale(LC_ALL, nullptr);
	for (const char* locale : {"C", "C.UTF-8"}) {
		// A null result means that the system lacks this locale and the current one is unchanged.
		// "C" is part of the standard, so at least one round runs.
		if (std::setlocale(LC_ALL, locale) == nullptr)
			continue;
		// One character of each width, 2, 0 and 1, so that a width looked up in the locale's own
		// tables would show as a difference.
		EXPECT_EQ(CharacterColumns(0x65e5), 2) << locale;
		EXPECT_EQ(CharacterColumns(0x301), 0) << locale;
		EXPECT_EQ(CharacterColumns(0xe9), 1) << locale;
	}
	// The locale belongs to the whole process, so tests that run later would otherwise inherit the
	// last one set here.
	std::setlocale(LC_ALL, saved.c_str());
}
