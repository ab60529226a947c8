/*
 * Checks how a cell's colours and attributes are reduced to what a terminal with a given number of
 * colours can show. Index picks the nearest palette entry for one colour, and Map turns a whole
 * style into a foreground, a background and attributes. The fewer colours there are, the more the
 * attributes must carry: with none, contrast itself becomes reverse or dim.
 */
#include "ColorMap.h"

#include <gtest/gtest.h>

#include <string>

using BPrivate::CellStyle;
using BPrivate::ColorMap;
using BPrivate::TerminalStyle;

namespace {

std::string Text(rgb_color color)
{
	std::string text = "(";
	text += std::to_string(color.red);
	text += ',';
	text += std::to_string(color.green);
	text += ',';
	text += std::to_string(color.blue);
	text += ')';
	return text;
}

constexpr rgb_color kBlack = {0, 0, 0, 255};
constexpr rgb_color kWhite = {255, 255, 255, 255};
constexpr rgb_color kPanel = {216, 216, 216, 255};
constexpr rgb_color kFaint = {150, 150, 150, 255};
constexpr rgb_color kBlue = {0, 0, 229, 255};

}  // namespace

TEST(TerminalColorMapTest, NearestPaletteColour)
{
	struct Case {
		int colors;
		rgb_color color;
		int index;
	};
	// The panel's 216 lies 1 from the cube's 215 and 2 from the ramp's 218, so the cube wins: 16 +
	// 36 * 4 + 6 * 4 + 4 = 188. The grey 128 is on the ramp exactly, at 232 + 12 = 244. Without
	// colours the index is -1.
	const Case cases[] = {
		// 256 colours: the cube (16 + 36 r + 6 g + b over 0, 95, 135, 175,
		// 215, 255) or the grey ramp (232 + n for 8 + 10 n).
		{256, kBlack, 16},
		{256, kWhite, 231},
		{256, kPanel, 188},
		{256, {128, 128, 128, 255}, 244},
		{256, {255, 0, 0, 255}, 196},
		{256, kBlue, 20},
		{256, {255, 203, 0, 255}, 220},
		// 16 and 8: the basic colours.
		{16, kBlack, 0},
		{16, {250, 250, 250, 255}, 15},
		{16, {220, 220, 220, 255}, 7},
		{16, {10, 10, 230, 255}, 4},
		{16, {0, 200, 0, 255}, 2},
		{8, kWhite, 7},
		{8, {255, 0, 0, 255}, 1},
		// A terminal with 88 colours is used as one with 16.
		{88, {250, 250, 250, 255}, 15},
		{0, kWhite, -1},
	};
	for (const Case& c : cases) {
		EXPECT_EQ(ColorMap(c.colors).Index(c.color), c.index)
			<< c.colors << " colours, " << Text(c.color);
	}
}

TEST(TerminalColorMapTest, TextNeverTakesTheColourOfItsGround)
{
	// Faint grey on the panel: both are nearest to white with 8 colours.
	TerminalStyle style = ColorMap(8).Map({kFaint, kPanel, 0});
	// The ground keeps its nearest colour and the text gives way, here to black.
	EXPECT_EQ(style.back, 7);
	EXPECT_EQ(style.fore, 0);
	// On a dark ground the text turns white instead.
	style = ColorMap(8).Map({{60, 60, 60, 255}, {20, 20, 20, 255}, 0});
	EXPECT_EQ(style.back, 0);
	EXPECT_EQ(style.fore, 7);
	// The same colour on purpose stays the same.
	style = ColorMap(8).Map({kPanel, kPanel, 0});
	// Only colours that differ before mapping are kept apart; equal ones may meet.
	EXPECT_EQ(style.fore, style.back);
}

TEST(TerminalColorMapTest, WithoutColoursContrastBecomesAttributes)
{
	struct Case {
		const char* what;
		CellStyle style;
		uint8 attributes;
	};
	// Light on dark becomes reverse, and a reverse already asked for cancels it: white on blue
	// with kReverse ends with no attribute.
	const Case cases[] = {
		{"dark on light", {kBlack, kPanel, 0}, 0},
		{"light on dark", {kWhite, kBlue, 0}, BPrivate::kReverse},
		{"faint", {kFaint, kPanel, 0}, BPrivate::kDim},
		{"reversed dark on light", {kBlack, kPanel, BPrivate::kReverse}, BPrivate::kReverse},
		{"reversed light on dark", {kWhite, kBlue, BPrivate::kReverse}, 0},
		{"bold underlined", {kBlack, kWhite, BPrivate::kBold | BPrivate::kUnderline},
			BPrivate::kBold | BPrivate::kUnderline},
	};
	for (const Case& c : cases) {
		TerminalStyle style = ColorMap(0).Map(c.style);
		EXPECT_EQ(style.fore, -1) << c.what;
		EXPECT_EQ(style.back, -1) << c.what;
		EXPECT_EQ(style.attributes, c.attributes) << c.what;
	}
}

TEST(TerminalColorMapTest, FieldsAreUnderlinedWhereTheirGroundLooksLikeThePanels)
{
	// With 8 colours the field's white and the panel's grey both map to 7, and with none there is
	// no ground to see, so only the underline marks a field.
	const CellStyle field = {kBlack, kWhite, BPrivate::kField};
	const CellStyle reversed = {kBlack, kWhite, BPrivate::kField | BPrivate::kReverse};
	struct Case {
		int colors;
		bool underlined;
	};
	const Case cases[] = {{256, false}, {16, false}, {8, true}, {0, true}};
	for (const Case& c : cases) {
		ColorMap map(c.colors);
		uint8 underline = c.underlined ? BPrivate::kUnderline : 0;
		// Reverse is masked out, as only the underline is in question here; any other bit left in
		// the result, kField included, still fails the comparison.
		EXPECT_EQ(map.Map(field).attributes & ~BPrivate::kReverse, underline) << c.colors;
		EXPECT_EQ(map.Map(reversed).attributes & ~BPrivate::kReverse, underline) << c.colors;
		EXPECT_EQ(map.Map({kBlack, kPanel, 0}).attributes, 0) << c.colors << ": not a field";
	}
}
