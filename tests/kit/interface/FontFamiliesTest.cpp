// The fonts' families and styles as the cells measure them, a family with
// a face, truncation in each mode, and per-character measurements.
#include <Font.h>
#include <String.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

namespace {

// Collects the family names by index. Every index below the count must succeed; since the result
// is a set, a name listed twice would appear once.
std::set<std::string> Families()
{
	std::set<std::string> names;
	for (int32 i = 0; i < count_font_families(); i++) {
		font_family name;
		EXPECT_EQ(get_font_family(i, &name), B_OK);
		names.insert(name);
	}
	return names;
}

TEST(FontFamilies, TheSystemFontsFamiliesAreListedWithTheirStyles)
{
	const std::set<std::string> families = Families();
	EXPECT_TRUE(families.contains(be_plain_font->Family()));
	EXPECT_TRUE(families.contains(be_fixed_font->Family()));
	font_family name;
	// Valid indices run from 0 to count - 1, so the count itself is the first one past the end.
	EXPECT_EQ(get_font_family(count_font_families(), &name), B_BAD_VALUE);
	EXPECT_EQ(get_font_family(-1, &name), B_BAD_VALUE);

	font_family plain;
	// The style calls take a font_family, which is a writable char array, so the name is copied
	// into one first.
	std::strcpy(plain, be_plain_font->Family());
	const int32 styles = count_font_styles(plain);
	bool boldItalicSeen = false;
	for (int32 i = 0; i < styles; i++) {
		font_style style;
		uint16 face = 0;
		// Starts at a wrong value, so that the check for 0 shows that the call has written it.
		uint32 flags = 1;
		ASSERT_EQ(get_font_style(plain, i, &style, &face, &flags), B_OK);
		EXPECT_EQ(flags, 0u);
		if (std::strcmp(style, "Bold Italic") == 0) {
			boldItalicSeen = true;
			EXPECT_EQ(face, B_BOLD_FACE | B_ITALIC_FACE);
		}
	}
	// The face check in the loop runs only if the style turns up. This makes a missing "Bold
	// Italic" fail instead of passing unnoticed.
	EXPECT_TRUE(boldItalicSeen);
	font_style style;
	EXPECT_EQ(get_font_style(plain, styles, &style), B_BAD_VALUE);
	font_family unknown = "No Such Family";
	EXPECT_EQ(count_font_styles(unknown), 0);

	BFont font;
	font_family mono;
	std::strcpy(mono, be_fixed_font->Family());
	font.SetFamilyAndFace(mono, B_BOLD_FACE);
	EXPECT_STREQ(font.Family(), be_fixed_font->Family());
	EXPECT_TRUE(font.IsBold());
	// A null family changes the face and leaves the family as it was set above.
	font.SetFamilyAndFace(nullptr, B_REGULAR_FACE);
	EXPECT_STREQ(font.Family(), be_fixed_font->Family());
	EXPECT_FALSE(font.IsBold());
}

struct TruncationCase {
	uint32 mode;
	const char* result;
};

// In cells a character is 5 pixels wide, the ellipsis too: 30 pixels hold
// five characters and the ellipsis.
TEST(FontFamilies, TruncationKeepsTheEndsTheModeSays)
{
	// For the middle and smart modes the five characters that fit are split three before the
	// ellipsis and two after it.
	const TruncationCase cases[] = {
		{B_TRUNCATE_END, "abcde\u2026"},
		{B_TRUNCATE_BEGINNING, "\u2026fghij"},
		{B_TRUNCATE_MIDDLE, "abc\u2026ij"},
		{B_TRUNCATE_SMART, "abc\u2026ij"},
	};
	const BFont font;
	// Six cells of 5 pixels, so 30. Taking the width from the font keeps it exact for the results
	// expected here.
	const float width = font.StringWidth("abcde\u2026");
	for (const TruncationCase& c : cases) {
		SCOPED_TRACE(c.mode);
		// The first string is 50 pixels wide and must be cut; "abc" (15) and the empty string fit
		// and come back unchanged.
		const char* strings[] = {"abcdefghij", "abc", ""};
		BString results[3];
		font.GetTruncatedStrings(strings, 3, c.mode, width, results);
		EXPECT_STREQ(results[0].String(), c.result);
		EXPECT_STREQ(results[1].String(), "abc");
		EXPECT_STREQ(results[2].String(), "");

		// The char* form writes into the caller's buffers. The longest result is five letters, a
		// three-byte ellipsis in UTF-8 and the terminator, 9 bytes, so 16 are enough.
		char buffer[16];
		char* into[] = {buffer};
		font.GetTruncatedStrings(strings, 1, c.mode, width, into);
		EXPECT_STREQ(buffer, c.result);

		BString string("abcdefghij");
		font.TruncateString(&string, c.mode, width);
		EXPECT_STREQ(string.String(), c.result);
	}
	// Not even the ellipsis fits: nothing.
	BString string("abcdefghij");
	// One pixel short of the ellipsis: 5 - 1 = 4.
	font.TruncateString(&string, B_TRUNCATE_END, font.StringWidth("\u2026") - 1);
	EXPECT_STREQ(string.String(), "");
}

TEST(FontFamilies, EscapementsAndBoxesAddUpToTheStringsWidth)
{
	BFont font;
	font.SetSize(20);
	const char* text = "Wi\u00e9x";
	// The count is in characters, not bytes: the text has 4 characters in 5 bytes, and the arrays
	// need one element for each character.
	float escapements[4];
	font.GetEscapements(text, 4, escapements);
	float sum = 0;
	// Escapements are fractions of the font size. A 5-pixel cell at size 20 is 0.25, and 0.25 * 20
	// gives the pixels back.
	for (float escapement : escapements)
		sum += escapement * font.Size();
	EXPECT_FLOAT_EQ(sum, font.StringWidth(text));
	EXPECT_FLOAT_EQ(escapements[2] * font.Size(), font.StringWidth("\u00e9"));

	BRect boxes[4];
	font.GetBoundingBoxesAsGlyphs(text, 4, B_SCREEN_METRIC, boxes);
	font_height height;
	font.GetHeight(&height);
	for (int i = 0; i < 4; i++) {
		// A BRect includes both edges, so a box 5 pixels wide has a Width() of 4; hence the + 1.
		EXPECT_FLOAT_EQ(boxes[i].Width() + 1, escapements[i] * font.Size()) << i;
		// Boxes are relative to the baseline with y growing downwards, so the top lies at minus
		// the ascent.
		EXPECT_FLOAT_EQ(boxes[i].top, -height.ascent) << i;
	}
}

}  // namespace
