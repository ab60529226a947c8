// Rectangles, and where pixels land in cells.
#include <CellGeometry.h>
#include <Point.h>
#include <Rect.h>

#include <gtest/gtest.h>

#include <ostream>

using BPrivate::CellRect;
using BPrivate::CellsOf;
using BPrivate::PixelAt;

namespace BPrivate {
// Defined in BPrivate so that argument-dependent lookup finds it when gtest prints a CellRect.
// Outside that namespace a failed comparison would not use it.
static std::ostream& operator<<(std::ostream& out, const CellRect& r)
{
	// The brackets show the range as half open: left and top belong to it, right and bottom are
	// one past the end.
	return out << "cells[" << r.left << "," << r.top << " .. " << r.right << "," << r.bottom << ")";
}
}  // namespace BPrivate

static std::ostream& operator<<(std::ostream& out, const BRect& r)
{
	return out << "BRect(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

TEST(Geometry, RectangleOperations)
{
	const BRect a(0, 0, 400, 400);
	EXPECT_EQ(a.Width(), 400);
	EXPECT_TRUE(a.Contains(BPoint(400, 400)));  // edges belong to the rectangle
	EXPECT_FALSE(a.Contains(BPoint(400.5f, 0)));
	// The intersection takes the larger left and top and the smaller right and bottom; the union
	// on the next line does the reverse.
	EXPECT_EQ(BRect(10, 10, 50, 50) & BRect(30, 0, 90, 20), BRect(30, 10, 50, 20));
	EXPECT_EQ(BRect(10, 10, 50, 50) | BRect(30, 0, 90, 20), BRect(10, 0, 90, 50));
	// Disjoint rectangles give left 20 and right 10, and a left beyond the right is not valid.
	EXPECT_FALSE((BRect(0, 0, 10, 10) & BRect(20, 20, 30, 30)).IsValid());
	EXPECT_FALSE(BRect(0, 0, 10, 10).Intersects(BRect(11, 0, 20, 10)));
	// Sharing the single corner point (10, 10) is enough, because edges belong to both rectangles.
	EXPECT_TRUE(BRect(0, 0, 10, 10).Intersects(BRect(10, 10, 20, 20)));
	EXPECT_EQ(BRect(5, 5, 10, 10).OffsetToCopy(0, 0), BRect(0, 0, 5, 5));
	EXPECT_EQ(BRect(0, 0, 100, 50).InsetByCopy(10, 5), BRect(10, 5, 90, 45));
	EXPECT_FALSE(BRect().IsValid());

	BPoint p(500, -3);
	// Each coordinate is clamped by itself: x from 500 down to 400, y from -3 up to 0.
	p.ConstrainTo(a);
	EXPECT_EQ(p, BPoint(400, 0));
}

// A cell is covered when its centre (5c + 2.5, 20r + 10) lies in the
// rectangle, edges included; surface row 0 is the title row, so content
// rows are one lower.
TEST(Geometry, PixelsToCells)
{
	struct Case {
		const char* what;
		BRect rect;
		CellRect cells;
	};
	// "Cancel" traced: 5c + 2.5 lies in 190 to 250 for c = 38 to 49, so the columns are 38 to 50
	// with the end excluded. 20r + 10 lies in 370 to 390 for r = 18 and 19, and the title row
	// moves these to 19 to 21. Columns left of the window come out negative and are not clipped.
	const Case cases[] = {
		{"the whole 400 by 400 window", BRect(0, 0, 400, 400), {0, 1, 80, 21}},
		{"check box box", BRect(5, 10, 250, 160), {1, 1, 50, 9}},
		{"path box, below it", BRect(5, 170, 250, 330), {1, 9, 50, 18}},
		{"Cancel", BRect(190, 370, 250, 390), {38, 19, 50, 21}},
		{"Back", BRect(260, 370, 320, 390), {52, 19, 64, 21}},
		{"Next", BRect(330, 370, 390, 390), {66, 19, 78, 21}},
		{"a field 30 high", BRect(15, 215, 245, 245), {3, 12, 49, 13}},
		{"a centre on the left edge", BRect(2.5f, 0, 7.5f, 10), {0, 1, 2, 2}},
		{"between centres on both axes", BRect(2.6f, 10.1f, 7.4f, 29.9f), {1, 2, 2, 3}},
		{"too thin: gets the cell of its middle", BRect(11, 21, 12, 22), {2, 2, 3, 3}},
		{"a horizontal line between centres", BRect(0, 15, 100, 15), {0, 1, 20, 2}},
		{"a vertical line between centres", BRect(14, 0, 14, 40), {2, 1, 3, 3}},
		{"left of the window", BRect(-20, 0, -1, 10), {-4, 1, 0, 2}},
		{"not a rectangle", BRect(10, 10, 5, 5), {0, 0, 0, 0}},
	};
	for (const Case& c : cases)
		EXPECT_EQ(CellsOf(c.rect), c.cells) << c.what << ": " << c.rect;
}

TEST(Geometry, PixelAtIsTheCellCentre)
{
	// Rows are surface rows, so row 1 is the first content row and its centre is at y = 10.
	EXPECT_EQ(PixelAt(0, 1), BPoint(2.5f, 10));
	// 66 * 5 + 2.5 = 332.5, and (19 - 1) * 20 + 10 = 370.
	EXPECT_EQ(PixelAt(66, 19), BPoint(332.5f, 370));
	for (int column : {0, 7, 79}) {
		for (int row : {1, 5, 20}) {
			// A rectangle of no size on a centre still covers that centre, since edges are
			// included, so CellsOf must give back exactly the one cell. The columns and rows tried
			// include the first and last of the 80 by 20 content cells.
			const CellRect cell = CellsOf(BRect(PixelAt(column, row), PixelAt(column, row)));
			EXPECT_EQ(cell, (CellRect{column, row, column + 1, row + 1}))
				<< "cell " << column << "," << row;
		}
	}
}
