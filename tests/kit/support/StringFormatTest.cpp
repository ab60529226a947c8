/*
 * Checks the ways BString rewrites or produces text: ASCII case changes, escaping and its reverse,
 * appending with << and printf-style formatting. Each test runs a table and gives each row new
 * strings, often filled beforehand to tell replacing from appending. The escape test feeds its own
 * escaped result back in to get the original again. The failing %ls conversion relies on the C
 * locale, in which a program starts.
 */
#include <String.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

namespace {

TEST(StringFormat, CaseChangesTouchAsciiLettersOnly)
{
	// Both capitalizing calls also lower the other letters. For CapitalizeEachWord a word begins
	// at a letter that follows an ASCII byte other than a letter, so '-', '_' and the digit in
	// "words2go" each start one: "Words2Go".
	struct {
		const char* text;
		const char* lower;
		const char* upper;
		const char* capitalized;
		const char* eachWord;
	} cases[] = {
		{"hello WORLD", "hello world", "HELLO WORLD", "Hello world", "Hello World"},
		{"", "", "", "", ""},
		// Capitalize is about the first byte, even when it is no letter.
		{" lead", " lead", " LEAD", " lead", " Lead"},
		{"mIxEd-case_words2go", "mixed-case_words2go", "MIXED-CASE_WORDS2GO", "Mixed-case_words2go",
			"Mixed-Case_Words2Go"},
		// é stays as it is and does not start a new word at "l"; À has no
		// ASCII case.
		{"\u00e9lan vital", "\u00e9lan vital", "\u00e9LAN VITAL", "\u00e9lan vital",
			"\u00e9lan Vital"},
		{"\u00c0B", "\u00c0b", "\u00c0B", "\u00c0b", "\u00c0b"},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(std::string("\"") + c.text + "\"");
		EXPECT_STREQ(BString(c.text).ToLower().String(), c.lower);
		EXPECT_STREQ(BString(c.text).ToUpper().String(), c.upper);
		EXPECT_STREQ(BString(c.text).Capitalize().String(), c.capitalized);
		EXPECT_STREQ(BString(c.text).CapitalizeEachWord().String(), c.eachWord);
	}
}

TEST(StringFormat, EscapesComeOffAgain)
{
	// The escape byte is itself escaped only if the set names it, as in the "\\x" row. An original
	// holding one that is not in the set would not come back, since unescaping drops it.
	struct {
		const char* original;
		const char* set;
		char escape;
		const char* escaped;
	} cases[] = {
		{"a\"b", "\"", '\\', "a\\\"b"},
		{"a b\tc", " \t", '\\', "a\\ b\\\tc"},
		{"plain", "xyz", '\\', "plain"},
		{"\\x", "\\", '\\', "\\\\x"},
		{"50%", "%", '%', "50%%"},
		{"", "\"", '\\', ""},
		{"a\"b", "", '\\', "a\"b"},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(std::string("\"") + c.original + "\" escaping \"" + c.set + "\"");
		BString fromOriginal("stale");
		EXPECT_STREQ(fromOriginal.CharacterEscape(c.original, c.set, c.escape).String(), c.escaped);
		// This string is escaped here and unescaped at the end of the loop body, so both in-place
		// forms run on the same object.
		BString inPlace(c.original);
		EXPECT_STREQ(inPlace.CharacterEscape(c.set, c.escape).String(), c.escaped);

		BString back("stale");
		EXPECT_STREQ(back.CharacterDeescape(c.escaped, c.escape).String(), c.original);
		EXPECT_STREQ(inPlace.CharacterDeescape(c.escape).String(), c.original);
	}

	// An escape with nothing behind it is dropped. Of three backslashes the first two make one and
	// the third goes.
	struct {
		const char* escaped;
		const char* plain;
	} deescapes[] = {
		{"abc\\", "abc"},
		{"\\\\\\", "\\"},
		{"\\a\\b", "ab"},
		{"none", "none"},
	};
	for (auto& d : deescapes) {
		SCOPED_TRACE(std::string("\"") + d.escaped + "\"");
		EXPECT_STREQ(BString(d.escaped).CharacterDeescape('\\').String(), d.plain);
	}

	BString self("a b");
	// The text to escape lies in the string's own buffer, so it must be read before the longer
	// result replaces it.
	self.CharacterEscape(self.String(), " ", '\\');
	EXPECT_STREQ(self.String(), "a\\ b");
	EXPECT_STREQ(BString("a b").CharacterEscape(nullptr, '\\').String(), "a b");
}

TEST(StringFormat, NumbersAndTextAppend)
{
	// Floating point values get two decimals, rounded: 2.0 / 3 gives 0.67, and -0.004 keeps its
	// sign as -0.00. A null text adds nothing.
	struct {
		const char* what;
		std::function<void(BString&)> append;
		const char* expected;
	} cases[] = {
		{"int32", [](BString& s) { s << int32(-42); }, "-42"},
		{"int32 lowest", [](BString& s) { s << int32(INT32_MIN); }, "-2147483648"},
		{"uint32 highest", [](BString& s) { s << uint32(UINT32_MAX); }, "4294967295"},
		{"int64 lowest", [](BString& s) { s << int64(INT64_MIN); }, "-9223372036854775808"},
		{"uint64 highest", [](BString& s) { s << uint64(UINT64_MAX); }, "18446744073709551615"},
		{"long long", [](BString& s) { s << 5LL; }, "5"},
		{"unsigned long long", [](BString& s) { s << 6ULL; }, "6"},
		{"short", [](BString& s) { s << short(-7); }, "-7"},
		{"float", [](BString& s) { s << 1.5f; }, "1.50"},
		{"float rounds", [](BString& s) { s << 0.1f; }, "0.10"},
		{"double rounds", [](BString& s) { s << 2.0 / 3; }, "0.67"},
		{"small negative double", [](BString& s) { s << -0.004; }, "-0.00"},
		{"large double", [](BString& s) { s << 1e20; }, "100000000000000000000.00"},
		{"char", [](BString& s) { s << 'c'; }, "c"},
		{"texts",
			[](BString& s) { s << "text" << BString("!") << static_cast<const char*>(nullptr); },
			"text!"},
		{"in a row", [](BString& s) { s << "n=" << 3 << ',' << 2.5 << ' ' << 7u; }, "n=3,2.50 7"},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(c.what);
		// The leading byte shows that << appends and keeps what was there.
		BString string(">");
		c.append(string);
		EXPECT_STREQ(string.String(), (std::string(">") + c.expected).c_str());
	}

	// The largest double in full: 309 digits, the point and two decimals.
	BString largest;
	largest << DBL_MAX;
	EXPECT_EQ(largest.Length(), 309 + 3);
	// The digits fill positions 0 to 308, so the point stands at 309.
	EXPECT_EQ(largest.FindFirst('.'), 309);
}

TEST(StringFormat, SetToFormat)
{
	struct {
		const char* what;
		std::function<void(BString&)> format;
		std::string expected;
	} cases[] = {
		{"numbers and text", [](BString& s) { s.SetToFormat("%d-%s-%.3f", 7, "x", 3.14159); },
			"7-x-3.142"},
		{"percent", [](BString& s) { s.SetToFormat("100%%"); }, "100%"},
		{"longer than a first guess",
			[](BString& s) { s.SetToFormat("[%s]", std::string(1000, 'y').c_str()); },
			"[" + std::string(1000, 'y') + "]"},
		{"from itself", [](BString& s) { s.SetToFormat("%s and %s", s.String(), s.String()); },
			"old and old"},
		{"empty", [](BString& s) { s.SetToFormat("%s", ""); }, ""},
		// The C locale cannot write é as a multibyte character.
		{"a conversion that fails", [](BString& s) { s.SetToFormat("%ls", L"\u00e9"); }, ""},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(c.what);
		// The old content must be gone afterwards, even when formatting fails, yet stay readable
		// while the "from itself" row formats it.
		BString string("old");
		c.format(string);
		EXPECT_EQ(std::string(string.String()), c.expected);
		EXPECT_EQ(string.Length(), int32(c.expected.size()));
	}
}

}  // namespace
