// BTextView lays its text out as the display measures it: lines wrap by
// measured width, the caret and hit tests follow the glyphs' widths, lines
// are as high as their fonts, and the view scrolls over a text taller than
// itself.
#include <ScrollBar.h>
#include <ScrollView.h>
#include <TextView.h>

#include "ControlTestWindow.h"
#include "FontBackend.h"
#include "HeadlessApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Proportional, and unlike the cells: "i" is 2 pixels wide, "m" 10, a
// space 3, anything else 6, at any size; a line of a font of size s is
// 0.8 s above the baseline, 0.2 s below it and 2 of leading.
class ProportionalBackend : public BPrivate::FontBackend {
public:
	float StringWidth(const BFont&, std::string_view text) const override
	{
		float width = 0;
		for (char c : text)
			width += c == 'i' ? 2 : c == 'm' ? 10 : c == ' ' ? 3 : 6;
		return width;
	}
	void GetHeight(const BFont& font, font_height* height) const override
	{
		*height = font_height{font.Size() * 0.8f, font.Size() * 0.2f, 2};
	}
};

// The backend is the process's: set for the test's length.
class TextLayout : public ::testing::Test {
protected:
	void SetUp() override { BPrivate::SetFontBackend(&fBackend); }
	void TearDown() override { BPrivate::SetFontBackend(nullptr); }

	// A view 60 pixels wide in the plain font (10: lines of 12) with the
	// text rectangle its bounds.
	static BTextView* MakeView(float height = 100)
	{
		const BRect frame(0, 0, 59, height - 1);
		return new BTextView(frame, "text", frame, B_FOLLOW_NONE, B_WILL_DRAW);
	}

	// Each line's text, the newline that ends it included.
	static std::vector<std::string> Lines(const BTextView& view)
	{
		std::vector<std::string> lines(size_t(view.CountLines()));
		for (int32 offset = 0; offset < view.TextLength(); offset++)
			lines[size_t(view.LineAt(offset))] += view.Text()[offset];
		return lines;
	}

	ProportionalBackend fBackend;
};

}  // namespace

TEST_F(TextLayout, LinesWrapAtWordsByMeasuredWidth)
{
	struct Case {
		const char* what;
		const char* text;
		std::vector<std::string> lines;
	};
	// Eleven characters, 55 pixels in cells: one line there, not here.
	const Case cases[] = {
		{"a word past the edge moves down", "mmm iii mmm", {"mmm iii ", "mmm"}},
		{"narrow letters share a line", "iiiii iiiii iiiii", {"iiiii iiiii iiiii"}},
		{"spaces hang past the edge", "mmmmm      m", {"mmmmm      ", "m"}},
		{"a word wider than the line breaks where it passes", "mmmmmmmmm", {"mmmmmm", "mmm"}},
		{"newlines start lines", "ii\nmm", {"ii\n", "mm"}},
	};
	std::unique_ptr<BTextView> view(MakeView());
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		view->SetText(c.text);
		EXPECT_EQ(Lines(*view), c.lines);
		EXPECT_EQ(view->CountLines(), int32(c.lines.size()));
	}
}

TEST_F(TextLayout, TheCaretAndHitsFollowTheGlyphsAndLinesTheirFonts)
{
	std::unique_ptr<BTextView> view(MakeView());
	view->SetStylable(true);
	view->SetText("mmi mm\nmim\nii");
	// The third line in a font of 20: 16 + 4 + 2 high.
	BFont big;
	big.SetSize(20);
	view->SetFontAndColor(11, 13, &big);

	struct Point {
		int32 offset;
		BPoint where;
		float height;
	};
	const Point points[] = {
		{0, BPoint(0, 0), 12},
		{2, BPoint(20, 0), 12},
		{3, BPoint(22, 0), 12},
		{8, BPoint(10, 12), 12},
		{9, BPoint(12, 12), 12},
		{12, BPoint(2, 24), 22},
		{13, BPoint(4, 24), 22},
	};
	for (const Point& p : points) {
		SCOPED_TRACE(p.offset);
		float height = 0;
		EXPECT_EQ(view->PointAt(p.offset, &height), p.where);
		EXPECT_EQ(height, p.height);
	}
	EXPECT_EQ(view->LineHeight(2), 22);
	EXPECT_EQ(view->TextHeight(0, 2), 46);
	EXPECT_EQ(view->LineWidth(0), 45);

	// A point goes to the nearer side of the glyph it is on; past a line's
	// end, to the end; below the text, to its last line.
	struct Hit {
		BPoint where;
		int32 offset;
	};
	const Hit hits[] = {
		{BPoint(4, 5), 0},
		{BPoint(6, 5), 1},
		{BPoint(20.5f, 5), 2},
		{BPoint(21.5f, 5), 3},
		{BPoint(55, 5), 6},
		{BPoint(11, 13), 8},
		{BPoint(55, 13), 10},
		{BPoint(3, 40), 12},
		{BPoint(3, 90), 12},
	};
	for (const Hit& hit : hits)
		EXPECT_EQ(view->OffsetAt(hit.where), hit.offset) << hit.where.x << ", " << hit.where.y;
}

TEST_F(TextLayout, ATallTextScrollsToTheCaretAndItsBarFollows)
{
	HeadlessApp app;
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 200, 200));
	// Three lines of twelve show at once.
	BTextView* view = MakeView(36);
	BScrollBar* bar = new BScrollBar(BRect(60, 0, 75, 35), "bar", view, 0, 0, B_VERTICAL);
	window->AddChild(view);
	window->AddChild(bar);
	window->Show();

	std::string text;
	for (int i = 0; i < 10; i++)
		text += "m\n";
	text += "m";
	HeadlessApp::Locked(window, [&] {
		view->SetText(text.c_str());
		float low = -1;
		float high = -1;
		bar->GetRange(&low, &high);
		EXPECT_EQ(low, 0);
		EXPECT_EQ(high, 11 * 12 - 36);
		EXPECT_FLOAT_EQ(bar->Proportion(), 36.0f / (11 * 12));

		view->ScrollToOffset(view->TextLength());
		EXPECT_EQ(view->Bounds().top, 11 * 12 - 36);
		EXPECT_EQ(bar->Value(), 11 * 12 - 36);
		view->ScrollToOffset(2);  // the second line's start: it comes to the top
		EXPECT_EQ(view->Bounds().top, 12);
		view->Select(0, 1);
		view->ScrollToSelection();
		EXPECT_EQ(view->Bounds().top, 0);
		view->MakeFocus(true);
	});

	// Typing at the end scrolls the caret into view, a line at a time.
	HeadlessApp::Locked(window, [&] { view->Select(view->TextLength(), view->TextLength()); });
	app.Screen().Press(B_ENTER);
	app.Screen().Type("x");
	ASSERT_TRUE(window->Sync());
	HeadlessApp::Locked(window, [&] {
		EXPECT_STREQ(view->Text() + view->TextLength() - 3, "m\nx");
		EXPECT_EQ(view->Bounds().top, 12 * 12 - 36);
		float low = -1;
		float high = -1;
		bar->GetRange(&low, &high);
		EXPECT_EQ(high, 12 * 12 - 36);
	});
}

// Without word wrap, a scroll view's horizontal bar spans the longest line
// (and the caret's room after it) as edits change it, and the view scrolls
// sideways to keep the caret in view.
TEST_F(TextLayout, WithoutWordWrapTheHorizontalBarFollowsTheLongestLine)
{
	HeadlessApp app;
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 200, 200));
	BTextView* view = MakeView(36);
	BScrollView* scroll = new BScrollView("scroll", view, B_FOLLOW_NONE, 0, true, true);
	window->AddChild(scroll);
	window->Show();
	BScrollBar* bar = scroll->ScrollBar(B_HORIZONTAL);
	ASSERT_NE(bar, nullptr);

	// The longest line's width in the test's font, and the bar then: the
	// caret's room is a space, 3 pixels.
	auto expectSpan = [&](float widest, const char* what) {
		SCOPED_TRACE(what);
		const float shown = view->Bounds().Width() + 1;
		float low = -1;
		float high = -1;
		bar->GetRange(&low, &high);
		EXPECT_EQ(low, 0);
		EXPECT_EQ(high, std::max(0.0f, widest + 3 - shown));
		EXPECT_FLOAT_EQ(bar->Proportion(), std::min(1.0f, shown / (widest + 3)));
	};
	HeadlessApp::Locked(window, [&] {
		view->SetWordWrap(false);
		view->SetText("mm\nmmmmmmmmmm\nii");
		expectSpan(100, "ten m's");
		view->Insert(view->TextLength(), "mm", 2);
		expectSpan(100, "a shorter line grows");
		view->Insert(13, "mmmm", 4);
		expectSpan(140, "the longest line grows");
		view->Delete(3, 18);
		expectSpan(24, "the longest line gone");
		view->SetText("mm\nmmmmmmmmmm\nii");
		view->SetWordWrap(true);
		expectSpan(view->Bounds().Width() + 1 - 3, "wrapped");
		view->SetWordWrap(false);
		expectSpan(100, "unwrapped again");
		view->Select(13, 13);  // the long line's end
		view->MakeFocus(true);
	});

	// Typing there scrolls the view, and the bar with it, to the caret.
	app.Screen().Type("m");
	ASSERT_TRUE(window->Sync());
	HeadlessApp::Locked(window, [&] {
		EXPECT_STREQ(view->Text(), "mm\nmmmmmmmmmmm\nii");
		expectSpan(110, "typed");
		const BRect bounds = view->Bounds();
		const BPoint caret = view->PointAt(14);
		EXPECT_GT(bounds.left, 0);
		EXPECT_GE(caret.x, bounds.left);
		EXPECT_LE(caret.x + 3 - 1, bounds.right);
		EXPECT_EQ(bar->Value(), bounds.left);
		view->ScrollToOffset(0);
		EXPECT_EQ(view->Bounds().left, 0);
		EXPECT_EQ(bar->Value(), 0);
		// Scrolled sideways, then wrapped: back at the left edge.
		view->ScrollToOffset(14);
		ASSERT_GT(view->Bounds().left, 0);
		view->SetWordWrap(true);
		EXPECT_EQ(view->Bounds().left, 0);
		EXPECT_EQ(bar->Value(), 0);
	});
}
