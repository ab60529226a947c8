/*
 * Keeps a font's family, size and face, and passes measurements to whichever font backend is
 * current. The same font can therefore measure differently under another display, and no width or
 * height is stored here. Styles exist only as face bits: names are turned into bits on the way in
 * and made up again from them on the way out.
 */
#include <Font.h>

#include "FontBackend.h"

#include <cstring>
#include <string_view>

// The system fonts are constant objects, so the pointers to them are set
// before any dynamic initialiser runs.
namespace {
constinit const BFont sPlainFont("Liberation Sans", 10, B_REGULAR_FACE);
constinit const BFont sBoldFont("Liberation Sans", 12, B_BOLD_FACE);
constinit const BFont sFixedFont("Liberation Mono", 12, B_REGULAR_FACE);
}  // namespace

constinit const BFont* be_plain_font = &sPlainFont;
constinit const BFont* be_bold_font = &sBoldFont;
constinit const BFont* be_fixed_font = &sFixedFont;

// Null gives a copy of the plain font.
BFont::BFont(const BFont* other)
	: BFont(other != nullptr ? *other : *be_plain_font)
{
}

void BFont::SetFamilyAndStyle(const font_family family, const font_style style)
{
	if (family != nullptr)
		_SetFamily(family);
	if (style == nullptr)
		return;
	// The words are searched for anywhere in the name, with case respected: "Bold Oblique" gives
	// 0x20 | 0x01 = 0x21, while "bold" gives the regular face. A null style has already returned,
	// leaving the face alone.
	const std::string_view name(style);
	uint16 face = 0;
	// Any other style is the regular face.
	if (name.find("Bold") != std::string_view::npos)
		face |= B_BOLD_FACE;
	if (name.find("Italic") != std::string_view::npos
		|| name.find("Oblique") != std::string_view::npos)
		face |= B_ITALIC_FACE;
	fFace = face != 0 ? face : uint16(B_REGULAR_FACE);
}

void BFont::GetFamilyAndStyle(font_family* family, font_style* style) const
{
	if (family != nullptr)
		std::memcpy(*family, fFamily, sizeof fFamily);
	if (style != nullptr) {
		// Just bold and italic have names; a face with only other bits, such as underscore, is
		// reported as "Regular".
		const bool bold = (fFace & B_BOLD_FACE) != 0;
		const bool italic = (fFace & B_ITALIC_FACE) != 0;
		const char* name = bold && italic ? "Bold Italic"
			: bold                        ? "Bold"
			: italic                      ? "Italic"
										  : "Regular";
		// Clearing the whole array first guarantees the ending zero, as strncpy may fill only the
		// 63 bytes before it.
		std::memset(*style, 0, sizeof(font_style));
		std::strncpy(*style, name, B_FONT_STYLE_LENGTH);
	}
}

void BFont::SetSize(float size)
{
	fSize = size;
}

float BFont::Size() const
{
	return fSize;
}

void BFont::SetFace(uint16 face)
{
	fFace = face;
}

uint16 BFont::Face() const
{
	return fFace;
}

bool BFont::IsBold() const
{
	return (fFace & B_BOLD_FACE) != 0;
}

float BFont::StringWidth(const char* string) const
{
	if (string == nullptr)
		return 0;
	return BPrivate::CurrentFontBackend().StringWidth(*this, string);
}

float BFont::StringWidth(const char* string, int32 length) const
{
	if (string == nullptr || length <= 0)
		return 0;
	// Stops at the length or at the ending zero, whichever is first, so the text need not be
	// terminated within length bytes.
	const size_t available = strnlen(string, static_cast<size_t>(length));
	return BPrivate::CurrentFontBackend().StringWidth(*this, std::string_view(string, available));
}

void BFont::GetHeight(font_height* height) const
{
	if (height != nullptr)
		BPrivate::CurrentFontBackend().GetHeight(*this, height);
}

bool BFont::operator==(const BFont& other) const
{
	// Sizes must match exactly. strcmp is enough for the family because _SetFamily ends the name
	// with a zero.
	return fSize == other.fSize && fFace == other.fFace && std::strcmp(fFamily, other.fFamily) == 0;
}

bool BFont::operator!=(const BFont& other) const
{
	return !(*this == other);
}

// Mask bits for shear, rotation, spacing, encoding and flags have no effect, since a font here has
// no such fields.
void BFont::Apply(const BFont& from, uint32 mask)
{
	if ((mask & B_FONT_SIZE) != 0)
		fSize = from.fSize;
	if ((mask & B_FONT_FAMILY_AND_STYLE) != 0)
		std::memcpy(fFamily, from.fFamily, sizeof fFamily);
	// The face is the style part of the family and style.
	if ((mask & (B_FONT_FACE | B_FONT_FAMILY_AND_STYLE)) != 0)
		fFace = from.fFace;
}
