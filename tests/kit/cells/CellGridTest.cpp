// The cell grid: UTF-8 text in cells, wide and combining characters,
// clipping, and copying one surface into another.
#include <CellGrid.h>
#include <Graphemes.h>

#include <gtest/gtest.h>

#include <string>

using BPrivate::Cell;
using BPrivate::CellGrid;
using BPrivate::CellRect;
using BPrivate::CellStyle;

namespace {

// The style of a cell nobody has written to, used for whatever is there before the step under
// test.
const CellStyle kPlain = Cell().style;
const CellStyle kRed = {{255, 0, 0, 255}, {0, 0, 0, 255}, BPrivate::kBold};
// Larger than any surface here, so that only the surface's own edges cut. A CellRect is left, top,
// right, bottom, with right and bottom just past the last cell.
constexpr CellRect kAll{0, 0, 1000, 1000};

// An eight-cell row of dots, so that untouched cells show.
CellGrid Dots(int columns = 8)
{
	CellGrid surface(columns, 1);
	surface.Print(0, 0, std::string(columns, '.'), kPlain, kAll);
	return surface;
}

}  // namespace

TEST(CellGrid, PrintsUtf8IntoCells)
{
	// The text is printed over dots and over what "before" left. "row" is the whole row
	// afterwards, and "end" is the column Print returns, where text that follows would go on.
	struct Case {
		const char* what;
		const char* before;  // printed first, at column 0
		int column;
		const char* text;
		CellRect clip;
		const char* row;
		int end;
	};
	// The end counts characters that were read but left out: "a日" from column 1 ends at 4 although
	// the clip stops at 3. Reading stops once a character would start at the surface's edge, so
	// "abc日d" from 5 ends at 8, while a "日" that starts in column 7 is still read and gives 9. In
	// the three cases of long clusters 13 bytes stay and 15 or 16 are too many; the marks dropped
	// take no column, so "z" follows in column 1. "a\xff" and "b" are separate literals because b
	// would count as a hex digit of the escape.
	const Case cases[] = {
		{"plain text", "", 2, "abc", kAll, "..abc...", 5},
		{"wide characters take two cells", "", 0, "日本", kAll, "日本....", 4},
		{"a combining mark joins its base", "", 0, "e\u0301x", kAll, "e\u0301x......", 2},
		{"several marks join one base", "", 1, "a\u0301\u0323b", kAll, ".a\u0301\u0323b.....", 3},
		{"a wide character cut by the clip's right edge is left out", "", 1, "a日", {0, 0, 3, 1},
			".a......", 4},
		{"a wide character cut by the clip's left edge is left out", "", 1, "日b", {2, 0, 8, 1},
			"...b....", 4},
		{"the surface's edge clips like a clip, and ends the reading", "", 5, "abc日d", kAll,
			".....abc", 8},
		{"a wide character does not fit the last column", "", 7, "日", kAll, "........", 9},
		{"writing over the second half of a wide character blanks the first", "..日", 3, "x", kAll,
			".. x....", 4},
		{"writing over the first half blanks the second", "..日", 2, "x", kAll, "..x ....", 3},
		{"a wide character over two others", "ab日", 1, "本", kAll, "a本 ....", 3},
		{"a malformed byte shows as the replacement character", "", 0,
			"a\xff"
			"b",
			kAll, "a\ufffdb.....", 3},
		{"a truncated sequence is one bad byte", "", 0, "\xe6\x97", kAll, "\ufffd\ufffd......", 2},
		{"an overlong encoding is refused", "", 0, "\xc0\xaf", kAll, "\ufffd\ufffd......", 2},
		{"control characters take no cell", "", 0, "a\nb\tc", kAll, "abc.....", 3},
		{"a mark with no base stands on a space", "", 0, "\u0301z", kAll, " \u0301z......", 2},
		{"a cluster too long for a cell keeps the characters that fit", "", 0,
			"e\u0301\u0301\u0301\u0301\u0301\u0301\u0301z", kAll,
			"e\u0301\u0301\u0301\u0301\u0301\u0301z......", 2},
		{"a long cluster of three-byte marks is cut between marks", "", 0,
			"a\u20d7\u20d7\u20d7\u20d7\u20d7z", kAll, "a\u20d7\u20d7\u20d7\u20d7z......", 2},
		{"marks with no base, too many for a cell", "", 0,
			"\u0301\u0301\u0301\u0301\u0301\u0301\u0301z", kAll,
			" \u0301\u0301\u0301\u0301\u0301\u0301z......", 2},
		{"a row outside the clip is untouched, and not read", "", 2, "abc", {0, 1, 8, 2},
			"........", 2},
	};
	for (const Case& c : cases) {
		CellGrid surface = Dots();
		surface.Print(0, 0, c.before, kPlain, kAll);
		// In another style than the rest, at the case's column and under its clip; the text before
		// went in unclipped.
		const int end = surface.Print(c.column, 0, c.text, kRed, c.clip);
		EXPECT_EQ(surface.RowText(0), c.row) << c.what;
		EXPECT_EQ(end, c.end) << c.what;
	}
}

TEST(CellGrid, WideCharacterCellsCarryStyleAndContinuation)
{
	CellGrid surface = Dots();
	surface.Print(3, 0, "日", kRed, kAll);
	EXPECT_EQ(surface.At(3, 0).Glyph(), "日");
	// The second cell is empty, not a space, which tells it from a blank and lets RowText give the
	// character once for its two columns.
	EXPECT_EQ(surface.At(4, 0).Glyph(), "");
	EXPECT_EQ(surface.At(3, 0).style, kRed);
	EXPECT_EQ(surface.At(4, 0).style, kRed);
	EXPECT_EQ(surface.At(5, 0).style, kPlain);
}

TEST(CellGrid, FillOverHalfOfAWideCharacterBlanksTheOtherHalf)
{
	CellGrid surface = Dots();
	surface.Print(0, 0, "日本", kPlain, kAll);
	// Columns 1 and 2: the second half of "日" and the first half of "本". The halves left in
	// columns 0 and 3 become blanks but keep their own style, as the fill does not reach them.
	surface.Fill(CellRect{1, 0, 3, 1}, kRed);
	EXPECT_EQ(surface.RowText(0), "    ....");
	EXPECT_EQ(surface.At(0, 0).style, kPlain);
	EXPECT_EQ(surface.At(1, 0).style, kRed);
	EXPECT_EQ(surface.At(3, 0).style, kPlain);
}

TEST(CellGrid, BlitKeepsWideCharactersWholeOrBlanksThem)
{
	// "日" takes columns 0 and 1 of the source, "a" column 2 and "b" column 3.
	CellGrid source(4, 1);
	source.Print(0, 0, "日ab", kRed, kAll);

	struct Case {
		const char* what;
		int column;
		CellRect clip;
		const char* row;
	};
	// A wide character that is cut leaves a blank in the half that is inside the clip, where Print
	// would leave the cell untouched. At column 1 with a clip from 2, "日" would take columns 1 and
	// 2: the dot in 1 stays, 2 becomes a blank, and "ab" follows in 3 and 4.
	const Case cases[] = {
		{"inside", 2, kAll, "..日ab.."},
		{"cut by the surface's right edge", 6, kAll, "......日"},
		{"cut by the right edge of the surface, the wide half", 7, kAll, "....... "},
		{"the clip cuts the first half off", 1, {2, 0, 8, 1}, ".. ab..."},
		{"the clip cuts the second half off", 1, {0, 0, 2, 1}, ". ......"},
		{"a negative position", -1, kAll, " ab....."},
	};
	for (const Case& c : cases) {
		CellGrid target = Dots();
		target.Blit(source, c.column, 0, c.clip);
		EXPECT_EQ(target.RowText(0), c.row) << c.what;
	}

	// Wide characters of the target that the copy cuts in two go whole.
	CellGrid target = Dots();
	target.Print(0, 0, "日本日本", kPlain, kAll);
	CellGrid ab(2, 1);
	ab.Print(0, 0, "ab", kRed, kAll);
	// Covers columns 1 and 2, the second half of the first "日" and the first half of the first
	// "本"; the pair from column 4 on is not touched.
	target.Blit(ab, 1, 0, kAll);
	EXPECT_EQ(target.RowText(0), " ab 日本");
	EXPECT_EQ(target.At(0, 0).style, kPlain);
	EXPECT_EQ(target.At(1, 0).style, kRed);
	EXPECT_EQ(target.At(3, 0).style, kPlain);
}

TEST(CellGrid, TextMeasures)
{
	struct Case {
		const char* text;
		int columns;
		std::vector<size_t> graphemes;  // byte length of each, in order
	};
	const Case cases[] = {
		{"", 0, {}},
		{"abc", 3, {1, 1, 1}},
		{"日本", 4, {3, 3}},
		{"e\u0301", 1, {3}},
		{"a\u0301\u0323b", 2, {5, 1}},
		{"x\xff", 2, {1, 1}},
		{"a\nb", 2, {1, 1, 1}},
		{"\U0001F600!", 3, {4, 1}},
		// Marks after a control or a malformed byte have no base to join.
		{"\x01\u0301\u0301x", 2, {1, 4, 1}},
		{"\xff\u0301", 2, {1, 2}},
		{"\u0301a", 2, {2, 1}},
		// Malformed bytes, one at a time, however like a character they look.
		{"\xe0\xa0\xc3\xa9", 3, {1, 1, 2}},
		{"a\x80\x80\u0301", 4, {1, 1, 1, 2}},
		{"\xe2\x82", 2, {1, 1}},
		{"\xf0\x9f\x98\x80\x80", 3, {4, 1}},
	};
	for (const Case& c : cases) {
		const std::string_view text = c.text;
		EXPECT_EQ(BPrivate::TextColumns(text), c.columns) << '"' << c.text << '"';
		std::vector<size_t> lengths;
		std::vector<size_t> starts;
		// Each length moves the offset on, so the loop ends only because a grapheme inside the
		// text is never 0 bytes long.
		for (size_t offset = 0; offset < text.size();) {
			starts.push_back(offset);
			lengths.push_back(BPrivate::NextGraphemeLength(text, offset));
			offset += lengths.back();
		}
		EXPECT_EQ(lengths, c.graphemes) << '"' << c.text << '"';
		// Stepping back from each grapheme's end finds its start.
		for (size_t i = 0; i < starts.size(); i++) {
			EXPECT_EQ(BPrivate::PreviousGraphemeOffset(text, starts[i] + lengths[i]), starts[i])
				<< '"' << c.text << "\" grapheme " << i;
		}
	}
	// At either end of the text there is nowhere to step: the offset stays 0 and the length is 0.
	EXPECT_EQ(BPrivate::PreviousGraphemeOffset("abc", 0), 0u);
	EXPECT_EQ(BPrivate::NextGraphemeLength("abc", 3), 0u);
}

TEST(CellGrid, MeasuresOnlyAsFarAsAsked)
{
	// The byte offsets are a 0, b 1, "日" 2, "本" 5, e with its mark 8 and f 11; the text is 12
	// bytes long.
	const std::string_view text = "ab日本e\u0301f";  // 8 columns
	struct Case {
		int limit;
		int columns;
	};
	// Counting stops as soon as the sum is above the limit. With a limit of 2, "ab" is not above
	// it yet, so "日" is still added and gives 4. A result above the limit therefore says only that
	// the text does not fit, not how wide it is.
	const Case counted[] = {{100, 8}, {8, 8}, {7, 8}, {3, 4}, {2, 4}, {1, 2}, {0, 1}};
	for (const Case& c : counted)
		EXPECT_EQ(BPrivate::TextColumns(text, c.limit), c.columns) << "limit " << c.limit;

	// "end" and "start" are byte offsets and "columns" is the room there is: the start is the
	// earliest one from which the text up to the end still fits.
	struct Fit {
		size_t end;
		int columns;
		size_t start;
	};
	// With 3 columns before the end, "f" and the accented e take 2, and "本" would make 4, so the
	// start stays at 8. No room at all gives the end itself, an empty piece.
	const Fit fits[] = {
		{text.size(), 100, 0},
		{text.size(), 3, 8},  // "e\u0301f"
		{text.size(), 2, 8},
		{text.size(), 1, 11},  // "f"
		{text.size(), 0, text.size()},
		{8, 4, 2},  // "日本"
		{8, 3, 5},  // "本": half of "日" would not do
		{2, 5, 0},
	};
	for (const Fit& f : fits) {
		EXPECT_EQ(BPrivate::StartToFit(text, f.end, f.columns), f.start)
			<< "end " << f.end << ", " << f.columns << " columns";
	}
}
