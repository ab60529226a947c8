// Fonts on the window display: the families and styles are fontconfig's,
// as Pango lists them, and truncation measures as Pango sets the text.
#include "PixelWizardFixture.h"

#include <Bitmap.h>
#include <Font.h>
#include <String.h>

#include <atomic>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace pixeltest {
namespace {

// Checks the font families and styles the program lists, the truncation of text to a width, and
// measuring and drawing from several threads. The application is made for its connection to the
// offscreen display; its loop is never run, so the thread that made it can delete it directly.
// Drawn renders a text into a bitmap of its own and returns the bytes, which lets the thread test
// compare whole images with those taken beforehand on a single thread.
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
	// Half the full width, so the text cannot fit and every mode has to cut it.
	const float width = font.StringWidth(text) / 2;
	for (uint32 mode : {B_TRUNCATE_END, B_TRUNCATE_BEGINNING, B_TRUNCATE_MIDDLE}) {
		SCOPED_TRACE(mode);
		BString cut(text);
		font.TruncateString(&cut, mode, width);
		EXPECT_GT(cut.Length(), 0);
		EXPECT_LE(font.StringWidth(cut.String()), width);
		// FindFirst gives the offset of the ellipsis, or B_ERROR when the cut text has none.
		EXPECT_NE(cut.FindFirst("\u2026"), B_ERROR);
	}
	delete app;
	BPrivate::SetDisplayFactory(nullptr);
}

// One text drawn on a bitmap of its own.
std::vector<uint8> Drawn(const char* text, const BFont& font)
{
	BBitmap bitmap(BRect(0, 0, 239, 19), B_RGB32, true);
	auto* view = new BView(bitmap.Bounds(), "text", B_FOLLOW_NONE, 0);
	bitmap.AddChild(view);
	// A fatal assertion returns without a value and cannot be used in a function that returns one.
	EXPECT_TRUE(bitmap.Lock());
	view->SetFont(&font);
	view->SetLowColor(255, 255, 255);
	// Paints every pixel first, so that the bytes compared depend on the text and font alone.
	view->FillRect(view->Bounds(), B_SOLID_LOW);
	view->DrawString(text, BPoint(2, 14));
	view->Sync();
	bitmap.Unlock();
	const auto* bits = static_cast<const uint8*>(bitmap.Bits());
	// Copied out because the bitmap and its bits are gone on return.
	return std::vector<uint8>(bits, bits + bitmap.BitsLength());
}

// The program measures and draws with one Pango context: threads that
// measure and draw at once, each its own text, get what each gets alone.
TEST(PixelFonts, ThreadsMeasuringAndDrawingAtOnceGetWhatEachGetsAlone)
{
	Watchdog dog(std::chrono::seconds(60), "fonts on threads");
	BPrivate::SetDisplayFactory(BPrivate::MakeOffscreenDisplay);
	auto* app = new BApplication("application/x-vnd.Trellwick-font-threads");
	ASSERT_NE(BPrivate::OffscreenDisplay::Current(), nullptr);
	BFont bold(be_bold_font);
	const BFont plain;
	struct Case {
		const char* text;
		const BFont* font;
	};
	const std::vector<Case> cases = {{"Project name", &plain}, {"A window's title", &bold},
		{"iiiii", &plain}, {"WWW MMM", &bold}};
	std::vector<float> widths;
	std::vector<std::vector<uint8>> images;
	for (const Case& one : cases) {
		widths.push_back(one.font->StringWidth(one.text));
		images.push_back(Drawn(one.text, *one.font));
	}
	std::atomic<int> mismatches{0};
	std::vector<std::thread> threads;
	for (size_t i = 0; i < cases.size(); i++) {
		// The index is captured by value since the loop goes on changing it; the rest may be
		// references, as the threads are joined before any of it goes.
		threads.emplace_back([&, i] {
			for (int round = 0; round < 50; round++) {
				if (cases[i].font->StringWidth(cases[i].text) != widths[i]
					|| Drawn(cases[i].text, *cases[i].font) != images[i])
					mismatches++;
			}
		});
	}
	for (std::thread& thread : threads)
		thread.join();
	EXPECT_EQ(mismatches.load(), 0);
	// If different texts measured or drew alike, the comparisons above would prove nothing.
	EXPECT_NE(widths[0], widths[2]);
	EXPECT_NE(images[0], images[2]);
	delete app;
	BPrivate::SetDisplayFactory(nullptr);
}

}  // namespace
}  // namespace pixeltest
