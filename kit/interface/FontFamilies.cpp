// The families and styles of the display's fonts, and BFont's family with a
// face.
#include <Font.h>

#include "FontBackend.h"

#include <algorithm>
#include <cstring>

namespace {

// Size is deduced from the array, so the copy can't outgrow it: a 70-byte name in a 64-byte array
// is cut to 63 bytes and a zero.
template <size_t Size>
void CopyName(const std::string& from, char (&to)[Size])
{
	const size_t length = std::min(from.size(), Size - 1);
	std::memcpy(to, from.data(), length);
	to[length] = '\0';
}

// The same rule as in BFont::SetFamilyAndStyle; the two must change together, or a listed face
// would differ from the one its style name sets.
uint16 FaceOf(std::string_view style)
{
	uint16 face = 0;
	if (style.find("Bold") != std::string_view::npos)
		face |= B_BOLD_FACE;
	if (style.find("Italic") != std::string_view::npos
		|| style.find("Oblique") != std::string_view::npos)
		face |= B_ITALIC_FACE;
	return face != 0 ? face : uint16(B_REGULAR_FACE);
}

}  // namespace

int32 count_font_families()
{
	return int32(BPrivate::CurrentFontBackend().Families().size());
}

status_t get_font_family(int32 index, font_family* name, uint32* flags)
{
	// The list is fetched anew on each call, so an index holds only as long as the backend's list
	// stays the same.
	const std::vector<std::string> families = BPrivate::CurrentFontBackend().Families();
	// The negative test comes before the cast, which would turn -1 into a huge size_t.
	if (name == nullptr || index < 0 || size_t(index) >= families.size())
		return B_BAD_VALUE;
	CopyName(families[size_t(index)], *name);
	if (flags != nullptr)
		*flags = 0;
	return B_OK;
}

int32 count_font_styles(font_family name)
{
	if (name == nullptr)
		return 0;
	return int32(BPrivate::CurrentFontBackend().Styles(name).size());
}

status_t get_font_style(font_family family, int32 index, font_style* name, uint32* flags)
{
	// The extra null selects the overload with a face and tells it to skip that result.
	return get_font_style(family, index, name, nullptr, flags);
}

status_t get_font_style(
	font_family family, int32 index, font_style* name, uint16* face, uint32* flags)
{
	if (family == nullptr || name == nullptr)
		return B_BAD_VALUE;
	const std::vector<std::string> styles = BPrivate::CurrentFontBackend().Styles(family);
	if (index < 0 || size_t(index) >= styles.size())
		return B_BAD_VALUE;
	CopyName(styles[size_t(index)], *name);
	// Worked out from the full style name, not from the copy that may have been cut.
	if (face != nullptr)
		*face = FaceOf(styles[size_t(index)]);
	if (flags != nullptr)
		*flags = 0;
	return B_OK;
}

void BFont::SetFamilyAndFace(const font_family family, uint16 face)
{
	if (family != nullptr)
		_SetFamily(family);
	// The face is stored as given, without the fallback to regular that style names get.
	SetFace(face);
}
