// BFont measures text with the backend of the display in use.
#include <Font.h>
#include <View.h>

#include <FontBackend.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Measures a byte as the font's size, so that it shows which font and how
// much of the text it was given.
class ByteBackend : public BPrivate::FontBackend {
public:
	float StringWidth(const BFont& font, std::string_view text) const override
	{
		// The length is that of the string_view, so bytes count and not characters: "日本x" is 3 + 3
		// + 1 = 7 bytes and measures 70 at size 10.
		return font.Size() * text.size();
	}
	void GetHeight(const BFont& font, font_height* height) const override
	{
		*height = font_height{font.Size(), font.Size() / 4, 1};
	}
};

}  // namespace

TEST(FontBackend, CellsUntilADisplaySetsItsOwn)
{
	BFont font;
	// Before a backend is set, text is measured in cells 5 pixels wide. 日 and 本 take two cells, x
	// takes one, so 5 cells give 25.
	EXPECT_EQ(font.StringWidth("日本x"), 25);  // five cells
	// The length counts bytes: the first three are 日 alone, two cells wide, hence 10.
	EXPECT_EQ(font.StringWidth("日本x", 3), 10);
	EXPECT_EQ(font.StringWidth(nullptr), 0);
	font_height height;
	font.GetHeight(&height);
	EXPECT_EQ(height.ascent, 15);
	EXPECT_EQ(height.descent, 5);
	EXPECT_EQ(height.leading, 0);

	ByteBackend bytes;
	// The backend is passed by pointer to a local object, so it has to be unset again before this
	// test returns.
	BPrivate::SetFontBackend(&bytes);
	font.SetSize(10);
	EXPECT_EQ(font.StringWidth("日本x"), 70);
	EXPECT_EQ(font.StringWidth("abcdef", 4), 40);
	EXPECT_EQ(font.StringWidth("ab", 100), 20) << "a length past the end stops at the end";
	font.GetHeight(&height);
	EXPECT_EQ(height.ascent, 10);
	// A quarter of the size: 10 / 4. The default backend's descent was 5, so the new backend has
	// answered.
	EXPECT_EQ(height.descent, 2.5f);
	// A view measures with its own font but through the same backend, even in no window: 3 bytes
	// at size 20 make 60.
	BView view(BRect(0, 0, 10, 10), "view", B_FOLLOW_NONE, 0);
	view.SetFontSize(20);
	EXPECT_EQ(view.StringWidth("abc"), 60);

	// Null brings the cells back. Without this, later tests in the same process would measure
	// through a destroyed object.
	BPrivate::SetFontBackend(nullptr);
	EXPECT_EQ(font.StringWidth("日本x"), 25);
}

TEST(Font, SystemFontsAndFamilies)
{
	struct Case {
		const BFont* font;
		const char* family;
		const char* style;
		float size;
	};
	const Case cases[] = {
		{be_plain_font, "Liberation Sans", "Regular", 10},
		{be_bold_font, "Liberation Sans", "Bold", 12},
		{be_fixed_font, "Liberation Mono", "Regular", 12},
	};
	for (const Case& c : cases) {
		font_family family;
		font_style style;
		c.font->GetFamilyAndStyle(&family, &style);
		EXPECT_STREQ(family, c.family);
		EXPECT_STREQ(style, c.style);
		EXPECT_EQ(c.font->Size(), c.size) << c.family << " " << c.style;
	}
	// A default-constructed font starts as the plain system font, which the steps below rely on
	// when they expect its family.
	EXPECT_EQ(BFont(), *be_plain_font);

	BFont font;
	// The style name decides the face bits: "Bold Oblique" gives bold and italic together.
	font.SetFamilyAndStyle("Liberation Mono", "Bold Oblique");
	EXPECT_STREQ(font.Family(), "Liberation Mono");
	EXPECT_EQ(font.Face(), B_BOLD_FACE | B_ITALIC_FACE);
	EXPECT_NE(font, *be_fixed_font);
	font.SetFamilyAndStyle(nullptr, "Book");
	EXPECT_STREQ(font.Family(), "Liberation Mono") << "a null family keeps the family";
	EXPECT_EQ(font.Face(), B_REGULAR_FACE);

	// The family comes with the family-and-style mask only.
	BFont copy;
	// With the size mask alone, copy takes the size 12 and keeps its own family.
	copy.Apply(*be_fixed_font, B_FONT_SIZE);
	EXPECT_STREQ(copy.Family(), "Liberation Sans");
	copy.Apply(*be_fixed_font, B_FONT_FAMILY_AND_STYLE);
	// Equality needs both calls: the size came from the first Apply, the family and style from the
	// second.
	EXPECT_EQ(copy, *be_fixed_font);
}
