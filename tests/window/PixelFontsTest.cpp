// Fonts on the window display: the families and styles are fontconfig's,
// as Pango lists them, and truncation measures as Pango sets the text.
#include "PixelWizardFixture.h"

#include <Font.h>
#include <String.h>

#include <cstring>
#include <set>
#include <string>

namespace pixeltest {
namespace {

TEST(PixelFonts, FamiliesAndStylesAreTheDesktopsAndTruncationFits)
{
	Watchdog dog(std::chrono::seconds(60), "pixel fonts");
	BPrivate::SetDisplayFactory(BPrivate::MakeOffscreenDisplay);
	auto* app = new BApplication("application/x-vnd.Trellwick-fonts");
	ASSERT_NE(BPrivate::OffscreenDisplay::Current(), nullptr);

	std::set<std::string> families;
	for (int32 i = 0; i < count_font_families(); i++) {
		font_family name;
		ASSERT_EQ(get_font_family(i, &name), B_OK);
		families.insert(name);
	}
	// fonts-dejavu-core, which the window display needs.
	EXPECT_TRUE(families.contains("DejaVu Sans"));
	EXPECT_TRUE(families.contains("DejaVu Sans Mono"));
	font_family sans = "DejaVu Sans";
	std::set<std::string> styles;
	for (int32 i = 0; i < count_font_styles(sans); i++) {
		font_style style;
		uint16 face = 0;
		ASSERT_EQ(get_font_style(sans, i, &style, &face), B_OK);
		styles.insert(style);
		if (std::strcmp(style, "Bold") == 0) {
			EXPECT_EQ(face, B_BOLD_FACE);
		}
	}
	EXPECT_TRUE(styles.contains("Bold"));

	const BFont font;
	const char* text = "A sentence far too long for the room it is given";
	const float width = font.StringWidth(text) / 2;
	for (uint32 mode : {B_TRUNCATE_END, B_TRUNCATE_BEGINNING, B_TRUNCATE_MIDDLE}) {
		SCOPED_TRACE(mode);
		BString cut(text);
		font.TruncateString(&cut, mode, width);
		EXPECT_GT(cut.Length(), 0);
		EXPECT_LE(font.StringWidth(cut.String()), width);
		EXPECT_NE(cut.FindFirst("\u2026"), B_ERROR);
	}
	delete app;
	BPrivate::SetDisplayFactory(nullptr);
}

}  // namespace
}  // namespace pixeltest
