#pragma once
// BFont: a font description: a family, a face and a size. Its
// measurements are the display's: on the terminal every glyph is one cell,
// so a font changes only the look (bold; the family and the size are kept
// but not shown), widths are measured in cells of 5 pixels and every line
// is a row of 20; a display that draws in pixels measures the glyphs it
// draws. The system fonts are constants, usable while the program starts,
// before main: be_plain_font is Liberation Sans at 10, be_bold_font its
// bold face at 12, be_fixed_font Liberation Mono at 12 (faces with the
// proportions of the platform's sans and mono, so that layouts made for
// them hold their texts); a default-constructed font is the plain one.
#include <Rect.h>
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

constexpr int B_FONT_FAMILY_LENGTH = 63;
typedef char font_family[B_FONT_FAMILY_LENGTH + 1];
constexpr int B_FONT_STYLE_LENGTH = 63;
typedef char font_style[B_FONT_STYLE_LENGTH + 1];

// How GetTruncatedStrings and TruncateString shorten a string that is too
// wide: "…" in place of its end, its beginning or its middle (and, the
// kit's smart way, its middle too).
enum {
	B_TRUNCATE_END = 0,
	B_TRUNCATE_BEGINNING = 1,
	B_TRUNCATE_MIDDLE = 2,
	B_TRUNCATE_SMART = 3,
};

enum font_metric_mode {
	B_SCREEN_METRIC = 0,
	B_PRINTING_METRIC = 1,
};

class BString;

struct font_height {
	float ascent;
	float descent;
	float leading;
};

class BFont {
public:
	constexpr BFont()
		: BFont("Liberation Sans", 10, B_REGULAR_FACE)
	{
	}
	constexpr BFont(const char* family, float size, uint16 face)
		: fFamily{},
		  fSize(size),
		  fFace(face)
	{
		_SetFamily(family);
	}
	BFont(const BFont& other) = default;
	BFont(const BFont* other);
	BFont& operator=(const BFont& other) = default;

	// A null family keeps the family; the style sets the face ("Bold",
	// "Italic", "Bold Italic", anything else regular).
	void SetFamilyAndStyle(const font_family family, const font_style style);
	void GetFamilyAndStyle(font_family* family, font_style* style) const;
	// A null family keeps the family.
	void SetFamilyAndFace(const font_family family, uint16 face);
	const char* Family() const { return fFamily; }
	void SetSize(float size);
	float Size() const;
	void SetFace(uint16 face);
	uint16 Face() const;
	bool IsBold() const;

	float StringWidth(const char* string) const;
	// The first length bytes, or up to the end of the string.
	float StringWidth(const char* string, int32 length) const;
	void GetHeight(font_height* height) const;
	// Each string cut to fit the width as the mode says, whole characters
	// only: unchanged when it fits.
	void GetTruncatedStrings(const char* stringArray[], int32 numStrings, uint32 mode, float width,
		BString resultArray[]) const;
	void GetTruncatedStrings(const char* stringArray[], int32 numStrings, uint32 mode, float width,
		char* resultArray[]) const;
	void TruncateString(BString* string, uint32 mode, float width) const;
	// How far each of the first numChars characters moves the pen, in
	// ems (the font's size).
	void GetEscapements(const char charArray[], int32 numChars, float escapementArray[]) const;
	// Each character's box, as wide as it moves the pen and as high as the
	// font's line, its baseline at 0.
	void GetBoundingBoxesAsGlyphs(const char charArray[], int32 numChars, font_metric_mode mode,
		BRect boundingBoxArray[]) const;

	bool operator==(const BFont& other) const;
	bool operator!=(const BFont& other) const;

	// Copies the properties that the mask names from another font.
	void Apply(const BFont& from, uint32 mask);

private:
	constexpr void _SetFamily(const char* family)
	{
		int length = 0;
		for (; family[length] != '\0' && length < B_FONT_FAMILY_LENGTH; length++)
			fFamily[length] = family[length];
		for (; length <= B_FONT_FAMILY_LENGTH; length++)
			fFamily[length] = '\0';
	}

	font_family fFamily;
	float fSize;
	uint16 fFace;
};

// The families of the display's fonts (in a window, those fontconfig has;
// in a terminal, the kit's own), and each family's styles. The flags are
// 0: no font is fixed, tuned or of another kind here.
int32 count_font_families();
status_t get_font_family(int32 index, font_family* name, uint32* flags = nullptr);
int32 count_font_styles(font_family name);
status_t get_font_style(font_family family, int32 index, font_style* name, uint32* flags = nullptr);
status_t get_font_style(
	font_family family, int32 index, font_style* name, uint16* face, uint32* flags = nullptr);

extern const BFont* be_plain_font;
extern const BFont* be_bold_font;
extern const BFont* be_fixed_font;
