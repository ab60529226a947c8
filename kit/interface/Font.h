#pragma once
// BFont: a font description. Its measurements are the display's: on the
// terminal every glyph is one cell, so a font changes only the look (bold,
// and the size, which is kept but not shown), widths are measured in cells
// of 5 pixels and every line is a row of 20. The system fonts are
// constants, usable while the program starts, before main.
#include <SupportDefs.h>

enum {
	B_FONT_FAMILY_AND_STYLE = 0x0001,
	B_FONT_SIZE = 0x0002,
	B_FONT_SHEAR = 0x0004,
	B_FONT_ROTATION = 0x0008,
	B_FONT_SPACING = 0x0010,
	B_FONT_ENCODING = 0x0020,
	B_FONT_FACE = 0x0040,
	B_FONT_FLAGS = 0x0080,
	B_FONT_ALL = 0x00FF,
};

enum {
	B_ITALIC_FACE = 0x0001,
	B_UNDERSCORE_FACE = 0x0002,
	B_NEGATIVE_FACE = 0x0004,
	B_OUTLINED_FACE = 0x0008,
	B_STRIKEOUT_FACE = 0x0010,
	B_BOLD_FACE = 0x0020,
	B_REGULAR_FACE = 0x0040,
};

struct font_height {
	float ascent;
	float descent;
	float leading;
};

class BFont {
public:
	constexpr BFont()
		: fSize(12),
		  fFace(B_REGULAR_FACE)
	{
	}
	constexpr BFont(float size, uint16 face)
		: fSize(size),
		  fFace(face)
	{
	}
	BFont(const BFont& other) = default;
	BFont(const BFont* other);
	BFont& operator=(const BFont& other) = default;

	void SetSize(float size);
	float Size() const;
	void SetFace(uint16 face);
	uint16 Face() const;
	bool IsBold() const;

	float StringWidth(const char* string) const;
	// The first length bytes, or up to the end of the string.
	float StringWidth(const char* string, int32 length) const;
	void GetHeight(font_height* height) const;

	bool operator==(const BFont& other) const;
	bool operator!=(const BFont& other) const;

	// Copies the properties that the mask names from another font.
	void Apply(const BFont& from, uint32 mask);

private:
	float fSize;
	uint16 fFace;
};

extern const BFont* be_plain_font;
extern const BFont* be_bold_font;
extern const BFont* be_fixed_font;
