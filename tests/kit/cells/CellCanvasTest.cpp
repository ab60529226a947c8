// The cell canvas: which cells each primitive covers, how patterns and
// drawing modes paint them, and clipping.
#include <CellCanvas.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using BPrivate::CellCanvas;
using BPrivate::CellGrid;
using BPrivate::CellRect;
using BPrivate::CellStyle;
using BPrivate::Paint;
using BPrivate::Shape;

namespace {

// Picture compares a cell's ground with this colour exactly, so a cell painted in kPaper shows as
// '.', just as an untouched one does.
constexpr rgb_color kInk = {200, 0, 0, 255};
constexpr rgb_color kPaper = {255, 255, 255, 255};

// The ink is the high colour and the paper the low one, so a fill with B_SOLID_HIGH shows in a
// Picture and one with B_SOLID_LOW does not.
Paint Ink(pattern fill = B_SOLID_HIGH, drawing_mode mode = B_OP_COPY)
{
	return Paint{kInk, kPaper, fill, mode};
}

// A window's surface of 16 by 4 content cells (80 by 80 pixels) under its
// title row.
CellGrid Window()
{
	// A cell stands for 5 by 20 pixels. The canvas measures from below the title row, so pixel (0,
	// 0) is in cell (0, 1) and pixel (12, 25) in cell (2, 2).
	return CellGrid(16, 5);
}

// The content rows: '#' for a blank cell in the ink, '.' for any other
// blank one, a character as itself.
std::vector<std::string> Picture(const CellGrid& surface)
{
	std::vector<std::string> rows;
	// Row 0 is the title's, so the first string of a picture is surface row 1.
	for (int row = 1; row < surface.Rows(); row++) {
		std::string text;
		for (int column = 0; column < surface.Columns(); column++) {
			const BPrivate::Cell& cell = surface.At(column, row);
			if (cell.Glyph() != " ")
				text += cell.Glyph();
			else
				text += cell.style.back == kInk ? "#" : ".";
		}
		rows.push_back(text);
	}
	return rows;
}

// One drawing and the whole content it must leave behind. The lambdas that capture a local polygon
// or pattern run while the test still holds it.
struct Case {
	const char* what;
	std::function<void(CellCanvas&)> draw;
	std::vector<std::string> picture;
};

void Check(const Case& c)
{
	// Each case gets a surface and a canvas of its own, so no paint or clip is left over for the
	// next one.
	CellGrid surface = Window();
	CellCanvas canvas(surface);
	c.draw(canvas);
	EXPECT_EQ(Picture(surface), c.picture) << c.what;
}

// A BRect includes its right and bottom edges, so 0 to 79 is 80 pixels: the whole content, 16
// columns by 4 rows.
const BRect kSquare(0, 0, 79, 79);

}  // namespace

TEST(CellCanvas, FillsTheCellsWhoseCentreAShapeCovers)
{
	// The slanted side is x + y = 79. At the centre of the first row, y = 10, that leaves x below
	// 69, which takes in column 13 (centre 67.5) but not column 14: 14 cells.
	const BPoint triangle[] = {{0, 0}, {79, 0}, {0, 79}};
	// The square without its lower left quarter, so the last two rows start at column 8, where x
	// is 40.
	const BPoint notched[] = {{0, 0}, {79, 0}, {79, 79}, {40, 79}, {40, 40}, {0, 40}};
	// Column c has its centre at x = 5c + 2.5, and content row r at y = 20r + 10. The first
	// rectangle, x from 10 to 40, thus takes columns 2 (12.5) to 7 (37.5) and leaves out column 8
	// (42.5); its bottom edge at 50 still takes in the centre of the third row. The thin ones
	// reach no centre and go by their middle: x = 11 is in column 2.
	const Case cases[] = {
		{"a rectangle", [](CellCanvas& c) { c.Fill(Shape::Rect(BRect(10, 10, 40, 50)), Ink()); },
			{"..######........", "..######........", "..######........", "................"}},
		{"a rectangle too thin for a centre gets the column its middle is in",
			[](CellCanvas& c) { c.Fill(Shape::Rect(BRect(10, 0, 12, 79)), Ink()); },
			{"..#.............", "..#.............", "..#.............", "..#............."}},
		{"an ellipse", [](CellCanvas& c) { c.Fill(Shape::Ellipse(kSquare), Ink()); },
			{"...##########...", "################", "################", "...##########..."}},
		{"an ellipse too thin for a row's centre is drawn as its rectangle",
			[](CellCanvas& c) { c.Fill(Shape::Ellipse(BRect(0, 45, 79, 49)), Ink()); },
			{"................", "................", "################", "................"}},
		{"a round rectangle",
			[](CellCanvas& c) { c.Fill(Shape::RoundRect(kSquare, 20, 20), Ink()); },
			{".##############.", "################", "################", ".##############."}},
		{"a round rectangle's radii are at most half its sides",
			[](CellCanvas& c) { c.Fill(Shape::RoundRect(kSquare, 500, 500), Ink()); },
			{"...##########...", "################", "################", "...##########..."}},
		{"an arc's wedge, counter-clockwise from three o'clock",
			[](CellCanvas& c) { c.Fill(Shape::Arc(kSquare, 0, 90), Ink()); },
			{"........#####...", "........########", "................", "................"}},
		{"a clockwise sweep", [](CellCanvas& c) { c.Fill(Shape::Arc(kSquare, 0, -90), Ink()); },
			{"................", "................", "........########", "........#####..."}},
		{"a polygon", [&](CellCanvas& c) { c.Fill(Shape::Polygon(triangle), Ink()); },
			{"##############..", "##########......", "######..........", "##.............."}},
		{"a concave polygon", [&](CellCanvas& c) { c.Fill(Shape::Polygon(notched), Ink()); },
			{"################", "################", "........########", "........########"}},
		{"a line has no inside",
			[](CellCanvas& c) { c.Fill(Shape::Line(BPoint(0, 10), BPoint(79, 10)), Ink()); },
			{"................", "................", "................", "................"}},
	};
	for (const Case& c : cases)
		Check(c);
}

TEST(CellCanvas, StrokesFollowTheEdgeOfWhatTheShapeFills)
{
	// An outline runs through the outermost cells that a fill of the same shape covers, not around
	// them. The filled ellipse has columns 3 to 12 in its first row and all 16 in its second, so
	// its outline has corners at 3 and 12 and steps out to the sides one row down.
	const Case cases[] = {
		{"a rectangle", [](CellCanvas& c) { c.Stroke(Shape::Rect(kSquare), Ink(), 1); },
			{"┌──────────────┐", "│..............│", "│..............│", "└──────────────┘"}},
		{"a wide pen is heavy", [](CellCanvas& c) { c.Stroke(Shape::Rect(kSquare), Ink(), 2); },
			{"┏━━━━━━━━━━━━━━┓", "┃..............┃", "┃..............┃", "┗━━━━━━━━━━━━━━┛"}},
		{"a rectangle two cells high keeps its sides apart",
			[](CellCanvas& c) { c.Stroke(Shape::Rect(BRect(0, 0, 79, 39)), Ink(), 1); },
			{"┌──────────────┐", "└──────────────┘", "................", "................"}},
		{"a one-row rectangle is a line",
			[](CellCanvas& c) { c.Stroke(Shape::Rect(BRect(10, 20, 40, 39)), Ink(), 1); },
			{"................", "..──────........", "................", "................"}},
		{"a round rectangle",
			[](CellCanvas& c) { c.Stroke(Shape::RoundRect(kSquare, 20, 20), Ink(), 1); },
			{".╭────────────╮.", "╭╯............╰╮", "╰╮............╭╯", ".╰────────────╯."}},
		{"an ellipse", [](CellCanvas& c) { c.Stroke(Shape::Ellipse(kSquare), Ink(), 1); },
			{"...╭────────╮...", "╭──╯........╰──╮", "╰──╮........╭──╯", "...╰────────╯..."}},
		{"an arc, its upper half",
			[](CellCanvas& c) { c.Stroke(Shape::Arc(kSquare, 0, 180), Ink(), 1); },
			{"...╭────────╮...", "───╯........╰───", "................", "................"}},
		{"lines across, down and slanted",
			[](CellCanvas& c) {
				// The row at y = 10 is the first one, and x from 30 to 79 is columns 6 to 15.
				c.Stroke(Shape::Line(BPoint(30, 10), BPoint(79, 10)), Ink(), 1);
				// Column 8, from the second row down. The pen of 2 makes this line heavy beside
				// the light ones.
				c.Stroke(Shape::Line(BPoint(40, 30), BPoint(40, 79)), Ink(), 2);
				// From the centre of column 0 in the first row to that of column 3 in the last, so
				// each row moves it on by one column.
				c.Stroke(Shape::Line(BPoint(2.5f, 10), BPoint(17.5f, 70)), Ink(), 1);
				c.Stroke(Shape::Line(BPoint(77.5f, 30), BPoint(67.5f, 70)), Ink(), 1);
			},
			{"╲.....──────────", ".╲......┃......╱", "..╲.....┃.....╱.", "...╲....┃....╱.."}},
	};
	for (const Case& c : cases)
		Check(c);
}

TEST(CellCanvas, PatternsShowAsShades)
{
	// 4 of the 64 bits are set, which shows as the light shade.
	const pattern sparse = {{0x80, 0, 0x08, 0, 0x80, 0, 0x08, 0}};
	// The sparse pattern with every bit turned over, 60 of 64 set, which shows as the dark shade.
	const pattern dense = {{0x7f, 0xff, 0xf7, 0xff, 0x7f, 0xff, 0xf7, 0xff}};
	const Case cases[] = {
		{"solid low is the low colour",
			[](CellCanvas& c) {
				// The ink goes down first because the low colour looks like an untouched cell in a
				// Picture: only over ink can the second fill be seen.
				c.Fill(Shape::Rect(kSquare), Ink());
				c.Fill(Shape::Rect(BRect(0, 0, 79, 19)), Ink(B_SOLID_LOW));
			},
			{"................", "################", "################", "################"}},
		{"mixed colours, a sparse and a dense pattern",
			[&](CellCanvas& c) {
				c.Fill(Shape::Rect(BRect(0, 0, 79, 19)), Ink(B_MIXED_COLORS));
				// The ellipse's middle is at (19.5, 39.5), so its two rows differ. The centres at
				// y = 30 are 9.5 away from it and those at y = 50 are 10.5 away; at the left end
				// that is just enough to keep column 0 (centre 2.5) in the upper row and out of
				// the lower.
				c.Fill(Shape::Ellipse(BRect(0, 20, 39, 59)), Ink(sparse));
				c.Fill(Shape::Rect(BRect(40, 20, 79, 39)), Ink(dense));
			},
			{"▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒", "░░░░░░░.▓▓▓▓▓▓▓▓", ".░░░░░░.........", "................"}},
	};
	for (const Case& c : cases)
		Check(c);

	// Mixed colours in B_OP_COPY paint both: the shade in the high colour on
	// the low one.
	CellGrid surface = Window();
	CellCanvas canvas(surface);
	// One cell, (0, 1). Its colours are read from the surface, since a Picture shows the shade but
	// not what it is painted with.
	canvas.Fill(Shape::Rect(BRect(0, 0, 4, 19)), Ink(B_MIXED_COLORS));
	EXPECT_EQ(surface.At(0, 1).style.fore, kInk);
	EXPECT_EQ(surface.At(0, 1).style.back, kPaper);
}

TEST(CellCanvas, DrawingModesCombineWithWhatIsThere)
{
	const rgb_color ground = {100, 100, 100, 255};
	const rgb_color text = {0, 0, 255, 255};
	// The starting cell is an "x" in the text colour on the ground, so back, fore and glyph
	// together tell whether a mode replaced the cell, recoloured it or left it alone.
	struct ModeCase {
		const char* what;
		Paint paint;
		rgb_color back;  // the cell's ground afterwards
		rgb_color fore;  // its text colour
		const char* glyph;
	};
	// The red of 200 takes the sum with the ground's 100 past 255 and the difference below 0, so
	// add and subtract must stop at the ends of the range.
	const rgb_color high = {200, 50, 0, 255};
	const rgb_color low = {10, 20, 30, 255};
	const rgb_color translucent = {255, 0, 0, 128};
	// Modes that compute a colour do so for the ground and the text apart, and keep the character.
	// Blend gives (100 + 200) / 2 = 150 for the ground's red and 255 / 2, cut to 127, for the
	// text's blue. Alpha weighs by 128/255: the ground's red becomes 255 * 128/255 + 100 *
	// 127/255, rounded to 178. Select changes the ground because its high colour is the ground's
	// own; the text is neither of its two colours and stays.
	const ModeCase cases[] = {
		{"copy blanks the cell in the high colour", {high, low, B_SOLID_HIGH, B_OP_COPY}, high,
			high, " "},
		{"over with solid high is the same", {high, low, B_SOLID_HIGH, B_OP_OVER}, high, high, " "},
		{"over leaves the low bits alone", {high, low, B_SOLID_LOW, B_OP_OVER}, ground, text, "x"},
		{"over with mixed colours shades on the ground", {high, low, B_MIXED_COLORS, B_OP_OVER},
			ground, high, "▒"},
		{"erase paints the low colour", {high, low, B_SOLID_HIGH, B_OP_ERASE}, low, low, " "},
		{"invert keeps the character", {high, low, B_SOLID_HIGH, B_OP_INVERT}, {155, 155, 155, 255},
			{255, 255, 0, 255}, "x"},
		{"add", {high, low, B_SOLID_HIGH, B_OP_ADD}, {255, 150, 100, 255}, {200, 50, 255, 255},
			"x"},
		{"subtract", {high, low, B_SOLID_HIGH, B_OP_SUBTRACT}, {0, 50, 100, 255}, {0, 0, 255, 255},
			"x"},
		{"blend", {high, low, B_SOLID_HIGH, B_OP_BLEND}, {150, 75, 50, 255}, {100, 25, 127, 255},
			"x"},
		{"min", {high, low, B_SOLID_HIGH, B_OP_MIN}, {100, 50, 0, 255}, {0, 0, 0, 255}, "x"},
		{"max", {high, low, B_SOLID_HIGH, B_OP_MAX}, {200, 100, 100, 255}, {200, 50, 255, 255},
			"x"},
		{"select swaps the high colour for the low", {ground, low, B_SOLID_HIGH, B_OP_SELECT}, low,
			text, "x"},
		{"alpha blends by the high colour's alpha", {translucent, low, B_SOLID_HIGH, B_OP_ALPHA},
			{178, 50, 50, 255}, {128, 0, 127, 255}, "x"},
	};
	for (const ModeCase& c : cases) {
		CellGrid surface = Window();
		surface.Print(0, 1, "x", CellStyle{text, ground, 0}, CellRect{0, 0, 16, 5});
		CellCanvas canvas(surface);
		// The rectangle is exactly the cell that holds the "x".
		canvas.Fill(Shape::Rect(BRect(0, 0, 4, 19)), c.paint);
		const BPrivate::Cell& cell = surface.At(0, 1);
		EXPECT_EQ(cell.style.back, c.back) << c.what;
		EXPECT_EQ(cell.style.fore, c.fore) << c.what;
		EXPECT_EQ(cell.Glyph(), c.glyph) << c.what;
	}
}

TEST(CellCanvas, TextSitsOnItsBaselineAndKeepsTheGroundOutsideCopy)
{
	// Unlike the paper in ground and marks, so the cases show whether drawing text replaced the
	// style below it or built on it.
	const CellStyle selected{{0, 0, 0, 255}, {90, 90, 90, 255}, BPrivate::kReverse};
	struct TextCase {
		const char* what;
		BPoint baseline;
		const BFont* font;
		drawing_mode mode;
		int row;
		CellStyle style;
	};
	// The row does not follow from the baseline's own pixel: 24 and 25 are already in the second
	// content row, 20 to 39, yet the text goes in the first, since the middle of its line lies
	// above the baseline. A baseline at 35 has the line in the second row, which is surface row 2.
	const TextCase cases[] = {
		{"copy puts the low colour behind it", BPoint(0, 15), be_plain_font, B_OP_COPY, 1,
			{kInk, kPaper, 0}},
		{"the row that holds the middle of its line", BPoint(0, 24), be_plain_font, B_OP_COPY, 1,
			{kInk, kPaper, 0}},
		{"half a row down: the row a rectangle filled behind the line takes", BPoint(0, 25),
			be_plain_font, B_OP_COPY, 1, {kInk, kPaper, 0}},
		{"the next row", BPoint(0, 35), be_bold_font, B_OP_COPY, 2,
			{kInk, kPaper, BPrivate::kBold}},
		{"over keeps the ground and its marks", BPoint(0, 15), be_bold_font, B_OP_OVER, 1,
			{kInk, selected.back, BPrivate::kReverse | BPrivate::kBold}},
	};
	for (const TextCase& c : cases) {
		CellGrid surface = Window();
		surface.Fill(CellRect{0, 1, 16, 5}, selected);
		CellCanvas canvas(surface);
		canvas.DrawText("abc", c.baseline, *c.font, Ink(B_SOLID_HIGH, c.mode));
		// The blank in column 3 shows that the text ends with its last character.
		EXPECT_EQ(surface.RowText(c.row).substr(0, 4), "abc ") << c.what;
		EXPECT_EQ(surface.At(1, c.row).style, c.style) << c.what;
		EXPECT_EQ(surface.At(3, c.row).style, selected) << c.what << ": after the text";
	}

	// In B_OP_ALPHA the text's colour is blended with the ground.
	CellGrid surface = Window();
	// Pure blue below and pure red above, so each channel shows the share of one of them.
	surface.Fill(CellRect{0, 1, 16, 5}, CellStyle{{0, 0, 0, 255}, {0, 0, 255, 255}, 0});
	CellCanvas canvas(surface);
	canvas.DrawText("a", BPoint(0, 15), *be_plain_font,
		Paint{{255, 0, 0, 128}, kPaper, B_SOLID_HIGH, B_OP_ALPHA});
	// Red is 255 * 128/255 = 128 and blue 255 * 127/255 = 127. Only the character's colour is
	// mixed; the ground stays, unlike under a Fill in this mode.
	EXPECT_EQ(surface.At(0, 1).style.fore, (rgb_color{128, 0, 127, 255}));
	EXPECT_EQ(surface.At(0, 1).style.back, (rgb_color{0, 0, 255, 255}));
}

TEST(CellCanvas, ClipsToTheRectanglesPushed)
{
	const Case cases[] = {
		{"one clip",
			[](CellCanvas& c) {
				// A clip takes whole cells by their centres, as a fill does: columns 2 to 7 and
				// the second and third content rows. The edge at y = 60 only touches the fourth
				// row, whose centre is at 70.
				c.PushClip(BRect(10, 20, 40, 60));
				c.Fill(Shape::Rect(kSquare), Ink());
			},
			{"................", "..######........", "..######........", "................"}},
		{"nested clips meet; popping one gives the outer back",
			[](CellCanvas& c) {
				c.PushClip(BRect(10, 20, 40, 60));
				// Meets the first clip in x from 30 to 40, which leaves columns 6 and 7.
				c.PushClip(BRect(30, 0, 79, 79));
				c.Fill(Shape::Rect(kSquare), Ink());
				c.PopClip();
				// Columns 2 and 3 lie outside the inner clip but inside the outer one, so this
				// text shows only if the pop gave the outer clip back.
				c.DrawText("ab", BPoint(10, 35), *be_plain_font, Ink());
			},
			{"................", "..ab..##........", "......##........", "................"}},
		{"a stroke is clipped, and keeps the edge it would have had",
			[](CellCanvas& c) {
				c.PushClip(BRect(0, 0, 39, 79));
				// The clip ends after column 7. The outline breaks off there, with no corner or
				// side drawn along the cut.
				c.Stroke(Shape::Ellipse(kSquare), Ink(), 1);
			},
			{"...╭────........", "╭──╯............", "╰──╮............", "...╰────........"}},
	};
	for (const Case& c : cases)
		Check(c);

	CellGrid surface = Window();
	CellCanvas canvas(surface);
	canvas.PushClip(BRect(12, 25, 40, 60));
	// The bounds come back in pixels, widened or narrowed to the cells the clip takes: columns 2
	// to 7 are x from 10 to 39, and content rows 1 and 2, counted from 0, are y from 20 to 59.
	EXPECT_EQ(canvas.ClipBounds(), BRect(10, 20, 39, 59));
	// The cursor is set in surface cells, title row included, so the clip spans columns 2 to 7 and
	// rows 2 and 3 here.
	canvas.SetCursor(0, 1);
	EXPECT_FALSE(canvas.HasCursor()) << "a cursor outside the clip";
	canvas.SetCursor(3, 2);
	EXPECT_EQ(canvas.CursorColumn(), 3);
	EXPECT_EQ(canvas.CursorRow(), 2);
	// This lies beyond the surface and the clip before it, so nothing is left and the bounds are
	// no valid rectangle.
	canvas.PushClip(BRect(100, 100, 120, 120));
	EXPECT_FALSE(canvas.ClipBounds().IsValid());
}
